// A set of node ids (unsigned 32-bit numbers) in typed arrays: a file of a million folders and
// messages asks whether a node was met a million times, and the engine's own sets take several
// memory reads a question (their buckets, then their entries) where these mostly take one, or none
// beyond the last id for ids met in ascending order, as a file's nodes mostly are.
import { NumberKeys } from "../bytes/numberKeys";

export class NodeSet {
  private readonly ids = new NumberKeys();

  get size(): number {
    return this.ids.size;
  }

  has(id: number): boolean {
    return this.ids.get(id) !== undefined;
  }

  add(id: number): this {
    this.ids.set(id, 0);
    return this;
  }

  /** Adds an id; answers whether it was not in before. */
  addNew(id: number): boolean {
    return this.ids.add(id, 0);
  }

  /** Takes an id out; answers whether it was in. */
  delete(id: number): boolean {
    return this.ids.delete(id);
  }
}
