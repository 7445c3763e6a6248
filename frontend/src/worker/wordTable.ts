// The distinct words of an index, each under a number of its own, found by a hash of their characters
// (open addressing): a word is looked up as a range of the text it stands in, so a word met again,
// as most words are, is neither cut out of its text nor hashed by the engine.
import { grown } from "./grownArray";
import { ownCopy } from "./ownCopy";

/** FNV-1a over UTF-16 code units, one step; start with WORD_HASH_START. */
export const WORD_HASH_START = 0x811c9dc5 | 0;
export const hashStep = (hash: number, code: number): number => Math.imul(hash ^ code, 16777619);

export function wordHash(word: string): number {
  let hash = WORD_HASH_START;
  for (let i = 0; i < word.length; i++) hash = hashStep(hash, word.charCodeAt(i));
  return hash;
}

const FIRST_SLOTS = 1024;

export class WordTable {
  /** The words by number; numbers are given in order from 0. */
  readonly words: string[] = [];
  private hashes = new Int32Array(FIRST_SLOTS / 2);
  private slots = new Int32Array(FIRST_SLOTS).fill(-1);

  /** The number of the word `text[start, end)`, whose hash is `hash`; a word not met before gets the next number. */
  id(text: string, start: number, end: number, hash: number): number {
    const { words, slots } = this;
    const mask = slots.length - 1;
    const length = end - start;
    let slot = hash & mask;
    for (let w = slots[slot]; w >= 0; w = slots[slot]) {
      if (this.hashes[w] === hash && words[w].length === length && text.startsWith(words[w], start)) return w;
      slot = (slot + 1) & mask;
    }
    const w = words.length;
    words.push(ownCopy(text.slice(start, end)));
    if (w < this.hashes.length) {
      this.hashes[w] = hash;
      slots[slot] = w;
    } else {
      this.grow();
      this.hashes[w] = hash;
      this.place(w);
    }
    return w;
  }

  // Twice the room: the slots are kept at most half full.
  private grow(): void {
    this.hashes = grown(this.hashes, this.hashes.length * 2, (n) => new Int32Array(n));
    this.slots = new Int32Array(this.slots.length * 2).fill(-1);
    for (let w = 0; w < this.words.length - 1; w++) this.place(w);
  }

  private place(w: number): void {
    const { slots } = this;
    const mask = slots.length - 1;
    let slot = this.hashes[w] & mask;
    while (slots[slot] >= 0) slot = (slot + 1) & mask;
    slots[slot] = w;
  }
}
