// A number for each of many keys, as a Map of them would keep it, but the keys that are whole numbers
// of 32 bits (those a PST reader gives its folders) in typed arrays (`NumberKeys`: a sorted run of
// those given in ascending order, as a reader announces its folders, and hash slots for the others),
// so that a file of a million folders costs the collector no entry to walk or move and each new
// folder no walk through slots spread over megabytes. Other keys (texts, other numbers) go into a Map.
import { NumberKeys } from "../../mailfiles/bytes/numberKeys";

export class KeyNumbers<Key extends string | number> {
  private readonly whole = new NumberKeys();
  private others = new Map<Key, number>();

  /** The number of a key, or undefined. */
  get(key: Key): number | undefined {
    return isWhole32(key) ? this.whole.get(key) : this.others.get(key);
  }

  has(key: Key): boolean {
    return this.get(key) !== undefined;
  }

  /** Gives a key its number, a whole number from 0 below 2 ** 32 - 1. */
  set(key: Key, number: number): void {
    if (isWhole32(key)) this.whole.set(key, number);
    else this.others.set(key, number);
  }
}

/** Whether a key is a whole number that 32 bits without sign hold. */
function isWhole32(key: string | number): key is number {
  return typeof key === "number" && key >>> 0 === key;
}
