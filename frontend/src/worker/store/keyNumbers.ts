// A number for each of many keys, as a Map of them would keep it, but the keys that are whole numbers
// of 32 bits (those a PST reader gives its folders) in typed arrays, so that a file of a million
// folders costs the collector no entry to walk or move. Other keys (texts, other numbers) go into a Map.
//
// A reader that numbers its folders in the order it announces them gives its keys in ascending
// order: those are appended to a sorted run, where the key just given is found at its end and a new
// one is known to be new by the run's last key alone, without a walk through slots spread over
// megabytes. A key below the run's last that the run lacks goes into slots found by a hash
// (`NumberSlots`); the run only grows past its last key, so no key is in both.
import { grown } from "../../mailfiles/bytes/grownArray";
import { NumberSlots } from "../../mailfiles/bytes/numberSlots";

/** Keys the run has room for at first. */
const FIRST_RUN = 64;

export class KeyNumbers<Key extends string | number> {
  private runKeys = new Uint32Array(FIRST_RUN);
  private runNumbers = new Uint32Array(FIRST_RUN);
  private runLength = 0;
  private readonly whole = new NumberSlots();
  private others = new Map<Key, number>();

  /** The number of a key, or undefined. */
  get(key: Key): number | undefined {
    if (!isWhole32(key)) return this.others.get(key);
    const at = this.runPlace(key);
    if (at >= 0) return this.runNumbers[at];
    return this.whole.size === 0 ? undefined : this.whole.get(key);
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
    const length = this.runLength;
    if (length === 0 || key > this.runKeys[length - 1]) {
      if (length === this.runKeys.length) {
        this.runKeys = grown(this.runKeys, length + 1, (n) => new Uint32Array(n));
        this.runNumbers = grown(this.runNumbers, length + 1, (n) => new Uint32Array(n));
      }
      this.runKeys[length] = key;
      this.runNumbers[length] = number;
      this.runLength = length + 1;
      return;
    }
    const at = this.runPlace(key);
    if (at >= 0) this.runNumbers[at] = number;
    else this.whole.set(key, number);
  }

  /** The place of a whole key in the run, or -1: the last place is looked at first. */
  private runPlace(key: number): number {
    const { runKeys } = this;
    let hi = this.runLength - 1;
    if (hi < 0 || key > runKeys[hi]) return -1;
    if (key === runKeys[hi]) return hi;
    let lo = 0;
    while (lo < hi) {
      const mid = (lo + hi) >>> 1;
      if (runKeys[mid] < key) lo = mid + 1;
      else hi = mid;
    }
    return runKeys[lo] === key ? lo : -1;
  }
}

/** Whether a key is a whole number that 32 bits without sign hold. */
function isWhole32(key: string | number): key is number {
  return typeof key === "number" && key >>> 0 === key;
}
