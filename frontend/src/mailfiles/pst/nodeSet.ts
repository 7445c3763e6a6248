// A set of node ids (unsigned 32-bit numbers) in typed slots: a file of a million folders and
// messages asks whether a node was met a million times, and the engine's own sets take several
// memory reads a question (their buckets, then their entries) where the slots mostly take one.
import { NumberSlots } from "../bytes/numberSlots";

export class NodeSet {
  private readonly slots = new NumberSlots();

  get size(): number {
    return this.slots.size;
  }

  has(id: number): boolean {
    return this.slots.get(id) !== undefined;
  }

  add(id: number): this {
    this.slots.set(id, 0);
    return this;
  }

  /** Adds an id; answers whether it was not in before. */
  addNew(id: number): boolean {
    return this.slots.add(id, 0);
  }

  /** Takes an id out; answers whether it was in. */
  delete(id: number): boolean {
    return this.slots.delete(id);
  }
}
