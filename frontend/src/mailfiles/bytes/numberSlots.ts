// A number for each of many 32-bit keys in one typed array found by a hash (open addressing), so that
// a file of a million folders or messages costs the collector no entry to walk or move, and a lookup
// reads one place of memory where the engine's maps and sets read several. The keys come from a
// file, so the hash starts from a seed of the table's own, chosen at random, mixed so that each bit
// of the key turns on every slot bit.
import { mixed, randomSeed } from "./hashMix";

/** Slots the table has at first: a power of two. */
const FIRST_SLOTS = 64;

export class NumberSlots {
  private readonly seed = randomSeed();
  /**
   * Two numbers a slot, side by side: its key, and its number plus one, 0 where the slot is free. At
   * most half the slots are filled, and each key stands at or after its home slot with no free slot
   * between, so that a walk along them stays short and ends at the first free one.
   */
  private slots = new Uint32Array(2 * FIRST_SLOTS);
  private filled = 0;

  get size(): number {
    return this.filled;
  }

  /** The number of a key (a whole number from 0 below 2 ** 32), or undefined. */
  get(key: number): number | undefined {
    const held = this.slots[this.slot(key) + 1];
    return held === 0 ? undefined : held - 1;
  }

  /** Gives a key its number, a whole number from 0 below 2 ** 32 - 1. */
  set(key: number, number: number): void {
    let at = this.slot(key);
    if (this.slots[at + 1] === 0) at = this.fill(key, at);
    this.slots[at + 1] = number + 1;
  }

  /** Gives a key its number unless it has one; answers whether it had none. One walk along the slots for both. */
  add(key: number, number: number): boolean {
    const at = this.slot(key);
    if (this.slots[at + 1] !== 0) return false;
    // the place first: filling may grow the slots into a new array
    const placed = this.fill(key, at);
    this.slots[placed + 1] = number + 1;
    return true;
  }

  /** Puts a new key in its free slot `at` (found again when the slots grow first); answers where it went. */
  private fill(key: number, at: number): number {
    if (4 * (this.filled + 1) > this.slots.length) {
      this.spread(2 * this.slots.length);
      at = this.slot(key);
    }
    this.filled++;
    this.slots[at] = key;
    return at;
  }

  /** Takes a key out; answers whether it was in. The keys after it in its run move back, so no walk stops early. */
  delete(key: number): boolean {
    const { slots } = this;
    const mask = slots.length - 2;
    let hole = this.slot(key);
    if (slots[hole + 1] === 0) return false;
    for (let at = (hole + 2) & mask; slots[at + 1] !== 0; at = (at + 2) & mask) {
      // a key may fill the hole when its home lies cyclically at or before the hole
      const home = this.home(slots[at]);
      if (((at - home) & mask) >= ((at - hole) & mask)) {
        slots[hole] = slots[at];
        slots[hole + 1] = slots[at + 1];
        hole = at;
      }
    }
    slots[hole] = 0;
    slots[hole + 1] = 0;
    this.filled--;
    return true;
  }

  /** Where a key's slot begins: its own, or the free one where it would go. */
  private slot(key: number): number {
    const { slots } = this;
    const mask = slots.length - 2;
    let at = this.home(key);
    while (slots[at + 1] !== 0 && slots[at] !== key) at = (at + 2) & mask;
    return at;
  }

  private home(key: number): number {
    return (mixed(key ^ this.seed) << 1) & (this.slots.length - 2);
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
