// A number for each of many keys, as a Map of them would keep it, but the keys that are whole numbers
// of 32 bits (those a PST reader gives its folders) in typed arrays found by a hash (open addressing),
// so that a file of a million folders costs the collector no entry to walk or move. Other keys (texts,
// other numbers) go into a Map. The keys come from a file, so the hash starts from a seed of the
// table's own, chosen at random, and is mixed so that each bit of the key turns on every slot bit.
import { mixed, randomSeed } from "../../mailfiles/bytes/hashMix";

/** Slots the table has at first: a power of two. */
const FIRST_SLOTS = 64;

export class KeyNumbers<Key extends string | number> {
  private readonly seed = randomSeed();
  /**
   * Two numbers a slot, side by side so that a lookup reads one place of memory: its key, and its
   * number plus one, 0 where the slot is free.
   */
  private slots = new Uint32Array(2 * FIRST_SLOTS);
  private filled = 0;
  private others = new Map<Key, number>();

  /** The number of a key, or undefined. */
  get(key: Key): number | undefined {
    if (!isWhole32(key)) return this.others.get(key);
    const held = this.slots[this.slot(key) + 1];
    return held === 0 ? undefined : held - 1;
  }

  has(key: Key): boolean {
    return this.get(key) !== undefined;
  }

  /** Gives a key its number, a whole number from 0 below 2 ** 32 - 1. */
  set(key: Key, number: number): void {
    if (!isWhole32(key)) {
      this.others.set(key, number);
      return;
    }
    let at = this.slot(key);
    if (this.slots[at + 1] === 0) {
      // at most half the slots filled, so that a walk along them stays short
      if (4 * (this.filled + 1) > this.slots.length) {
        this.spread(2 * this.slots.length);
        at = this.slot(key);
      }
      this.filled++;
      this.slots[at] = key;
    }
    this.slots[at + 1] = number + 1;
  }

  /** Where a key's slot begins: its own, or the free one where it would go. */
  private slot(key: number): number {
    const { slots } = this;
    const mask = slots.length - 2;
    let at = (mixed(key ^ this.seed) << 1) & mask;
    while (slots[at + 1] !== 0 && slots[at] !== key) at = (at + 2) & mask;
    return at;
  }

  /** Places every key again in slots of `length` numbers. */
  private spread(length: number): void {
    const old = this.slots;
    this.slots = new Uint32Array(length);
    for (let at = 0; at < old.length; at += 2) {
      if (old[at + 1] === 0) continue;
      const to = this.slot(old[at]);
      this.slots[to] = old[at];
      this.slots[to + 1] = old[at + 1];
    }
  }
}

/** Whether a key is a whole number that 32 bits without sign hold. */
function isWhole32(key: string | number): key is number {
  return typeof key === "number" && key >>> 0 === key;
}
