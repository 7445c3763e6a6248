// A set of node ids (unsigned 32-bit numbers) in one typed array: a file of a million folders and
// messages asks whether a node was met a million times, and the engine's own sets take several
// memory reads a question (their buckets, then their entries) where this one mostly takes one.
import { mixed, randomSeed } from "../bytes/hashMix";

/** The slot of an empty place; the id 0 is kept beside the slots. */
const EMPTY = 0;

export class NodeSet {
  /** Open addressing with linear probing, at most half full: each id at or after its home slot. */
  private slots = new Uint32Array(16);
  private shift = 28;
  private count = 0;
  private zero = false;
  private readonly seed = randomSeed();

  get size(): number {
    return this.count + (this.zero ? 1 : 0);
  }

  has(id: number): boolean {
    if (id === EMPTY) return this.zero;
    return this.slots[this.place(id)] === id;
  }

  add(id: number): this {
    if (id === EMPTY) {
      this.zero = true;
      return this;
    }
    const at = this.place(id);
    if (this.slots[at] === id) return this;
    this.slots[at] = id;
    if (++this.count * 2 > this.slots.length) this.grow();
    return this;
  }

  /** Takes an id out; answers whether it was in. The ids after it in its run move back, so no probe stops early. */
  delete(id: number): boolean {
    if (id === EMPTY) {
      const was = this.zero;
      this.zero = false;
      return was;
    }
    const { slots } = this;
    const mask = slots.length - 1;
    let hole = this.place(id);
    if (slots[hole] !== id) return false;
    for (let at = (hole + 1) & mask; slots[at] !== EMPTY; at = (at + 1) & mask) {
      // an id may fill the hole when its home lies cyclically at or before the hole
      const home = this.home(slots[at]);
      if (((at - home) & mask) >= ((at - hole) & mask)) {
        slots[hole] = slots[at];
        hole = at;
      }
    }
    slots[hole] = EMPTY;
    this.count--;
    return true;
  }

  /** The slot of an id: where it is, or the empty one where it would go. */
  private place(id: number): number {
    const { slots } = this;
    const mask = slots.length - 1;
    let at = this.home(id);
    while (slots[at] !== EMPTY && slots[at] !== id) at = (at + 1) & mask;
    return at;
  }

  /** The high bits of the id's hash: the ids come from the file, so the hash starts from a seed of the set's own. */
  private home(id: number): number {
    return mixed(id ^ this.seed) >>> this.shift;
  }

  private grow(): void {
    const old = this.slots;
    this.slots = new Uint32Array(old.length * 2);
    this.shift--;
    for (const id of old) if (id !== EMPTY) this.slots[this.place(id)] = id;
  }
}
