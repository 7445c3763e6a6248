// The distinct words of an index, each under a number of its own, found by a hash of their characters
// (open addressing): a word is looked up as a range of the text it stands in, so a word met again,
// as most words are, is neither cut out of its text nor hashed by the engine. The words come from
// outside, so the hash starts from a seed of the table's own, chosen at random, its low bits (those
// that pick a slot) turn on every bit of the word, and no walk along the slots grows long: one that
// would is a reason to build the slots anew, twice as many, under a new seed.
import { grown } from "./grownArray";
import { ownCopy } from "./ownCopy";

/** The most slots a lookup walks before the slots are built anew. */
const MAX_WALK = 48;

/** FNV-1a over UTF-16 code units, one step; start with the table's `seed`. */
export const hashStep = (hash: number, code: number): number => Math.imul(hash ^ code, 16777619);

/** The hash's bits mixed so that each turns on all of them (the finaliser of MurmurHash3). */
export function mixed(hash: number): number {
  hash = Math.imul(hash ^ (hash >>> 16), 0x85ebca6b);
  hash = Math.imul(hash ^ (hash >>> 13), 0xc2b2ae35);
  return hash ^ (hash >>> 16);
}

/** The hash of `text[start, end)` from `seed`, before mixing: what `WordTable.id` is given. */
export function wordHash(text: string, seed: number, start = 0, end = text.length): number {
  let hash = seed;
  for (let i = start; i < end; i++) hash = hashStep(hash, text.charCodeAt(i));
  return hash;
}

export function randomSeed(): number {
  return crypto.getRandomValues(new Int32Array(1))[0];
}

const FIRST_SLOTS = 1024;

export class WordTable {
  /** The words by number; numbers are given in order from 0. */
  readonly words: string[] = [];
  /** The mixed hash of each word. */
  private hashes = new Int32Array(FIRST_SLOTS / 2);
  /** Never more than half full. */
  private slots = new Int32Array(FIRST_SLOTS).fill(-1);

  /** `seed` starts the hash of every word this table is given; `seeds` chooses the next when the slots are built anew. */
  constructor(
    public seed = randomSeed(),
    private readonly seeds: () => number = randomSeed,
  ) {}

  /** The number of the word `text[start, end)`, whose `wordHash` from `seed` is `hash`; a word not met before gets the next number. */
  id(text: string, start: number, end: number, hash: number): number {
    const { words, slots } = this;
    const mask = slots.length - 1;
    const length = end - start;
    const h = mixed(hash);
    let slot = h & mask;
    let walk = 0;
    for (let w = slots[slot]; w >= 0; w = slots[slot]) {
      if (this.hashes[w] === h && words[w].length === length && text.startsWith(words[w], start)) return w;
      slot = (slot + 1) & mask;
      walk++;
    }
    const w = words.length;
    words.push(ownCopy(text.slice(start, end)));
    this.hashes = grown(this.hashes, w + 1, (n) => new Int32Array(n));
    this.hashes[w] = h;
    if (w < slots.length / 2 && walk <= MAX_WALK) slots[slot] = w;
    else this.rebuild(walk > MAX_WALK);
    return w;
  }

  /**
   * Places every word anew: in twice the slots (they are kept at most half full, or a walk grew
   * long), under a new seed when a walk grew long, as often as one still does.
   */
  private rebuild(reseed: boolean): void {
    for (let size = this.slots.length * 2; ; size *= 2, reseed = true) {
      if (reseed) {
        this.seed = this.seeds();
        for (let w = 0; w < this.words.length; w++) this.hashes[w] = mixed(wordHash(this.words[w], this.seed));
      }
      this.slots = new Int32Array(size).fill(-1);
      if (this.placedAll()) return;
    }
  }

  private placedAll(): boolean {
    for (let w = 0; w < this.words.length; w++) if (!this.place(w)) return false;
    return true;
  }

  /** Puts word `w` in the first free slot from its hash; false when that walk is too long. */
  private place(w: number): boolean {
    const { slots } = this;
    const mask = slots.length - 1;
    let slot = this.hashes[w] & mask;
    for (let walk = 0; slots[slot] >= 0; walk++) {
      if (walk >= MAX_WALK) return false;
      slot = (slot + 1) & mask;
    }
    slots[slot] = w;
    return true;
  }
}
