// A number for each of many 32-bit keys. A reader numbers its nodes and folders as it meets them, so
// most keys come in ascending order: those go to the end of a sorted run, where the key just given is
// found at its end and a new one is known to be new by the run's last key alone, without a walk
// through slots spread over megabytes (a cache miss each). A key below the run's last that the run
// lacks goes into hash slots (`NumberSlots`); the run only grows past its last key, so no key is in
// both. A key taken out of the run leaves its place marked empty, found again if it comes back.
import { grown } from "./grownArray";
import { NumberSlots } from "./numberSlots";

/** Keys the run has room for at first. */
const FIRST_RUN = 64;

export class NumberKeys {
  private keys = new Uint32Array(FIRST_RUN);
  /** The number of each key of the run plus one, 0 for a key taken out. */
  private numbers = new Uint32Array(FIRST_RUN);
  private length = 0;
  private live = 0;
  private readonly slots = new NumberSlots();

  get size(): number {
    return this.live + this.slots.size;
  }

  /** The number of a key (a whole number from 0 below 2 ** 32), or undefined. */
  get(key: number): number | undefined {
    const at = this.runPlace(key);
    if (at < 0) return this.slots.size === 0 ? undefined : this.slots.get(key);
    const held = this.numbers[at];
    return held === 0 ? undefined : held - 1;
  }

  /** Gives a key its number, a whole number from 0 below 2 ** 32 - 1. */
  set(key: number, number: number): void {
    this.put(key, number, true);
  }

  /** Gives a key its number unless it has one; answers whether it had none. */
  add(key: number, number: number): boolean {
    return this.put(key, number, false);
  }

  /** Takes a key out; answers whether it was in. */
  delete(key: number): boolean {
    const at = this.runPlace(key);
    if (at < 0) return this.slots.delete(key);
    if (this.numbers[at] === 0) return false;
    this.numbers[at] = 0;
    this.live--;
    return true;
  }

  /** Gives a key its number, one that has one only when `replace`; answers whether the key had none. One search for both. */
  private put(key: number, number: number, replace: boolean): boolean {
    const at = this.runPlace(key);
    if (at >= 0) {
      const had = this.numbers[at] !== 0;
      if (had && !replace) return false;
      if (!had) this.live++;
      this.numbers[at] = number + 1;
      return !had;
    }
    if (this.length > 0 && key <= this.keys[this.length - 1]) {
      if (!replace) return this.slots.add(key, number);
      const had = this.slots.get(key) !== undefined;
      this.slots.set(key, number);
      return !had;
    }
    if (this.length === this.keys.length) {
      this.keys = grown(this.keys, this.length + 1, (n) => new Uint32Array(n));
      this.numbers = grown(this.numbers, this.length + 1, (n) => new Uint32Array(n));
    }
    this.keys[this.length] = key;
    this.numbers[this.length++] = number + 1;
    this.live++;
    return true;
  }

  /** The place of a key in the run, or -1: its last place first, then by halves. */
  private runPlace(key: number): number {
    const { keys, length } = this;
    if (length === 0 || key > keys[length - 1] || key < keys[0]) return -1;
    if (key === keys[length - 1]) return length - 1;
    let low = 0;
    let high = length - 2;
    while (low <= high) {
      const mid = (low + high) >>> 1;
      if (keys[mid] === key) return mid;
      if (keys[mid] < key) low = mid + 1;
      else high = mid - 1;
    }
    return -1;
  }
}
