// The documents of each word of an index, ascending: a word found in one document keeps that number
// alone, as most words of a mailbox do; the others keep the gaps between their documents in bytes,
// seven bits a byte with the high bit on all but a number's last byte, so that a posting takes one
// or two bytes where a list of numbers takes eight.
import { grown } from "../mailfiles/bytes/grownArray";
import { WORDS_GROWTH } from "./wordTable";

/** The most bytes one number can take (32 bits in 7-bit groups). */
const MOST_BYTES = 5;
/** A list starts with room for its first two numbers. */
const FIRST_BYTES = 2 * MOST_BYTES;

/** Writes `value` (0 to 2^31 - 1) at `at`; answers the position after it. */
function put(bytes: Uint8Array, at: number, value: number): number {
  while (value >= 0x80) {
    bytes[at++] = (value & 0x7f) | 0x80;
    value >>>= 7;
  }
  bytes[at++] = value;
  return at;
}

export class PostingLists {
  /** Per word: its one document, or the complement (`~l`) of its list's number `l` once it has more. */
  private firsts = new Int32Array(1024);
  private count = 0;
  /** The lists of the words found in more than one document; per list the bytes in use and its last document. */
  private lists: Uint8Array[] = [];
  private used = new Int32Array(64);
  private lasts = new Int32Array(64);
  /** Where `docs` decodes a list. */
  private found = new Int32Array(1024);

  /** The number of words; they are numbered from 0 in the order they came. */
  get size(): number {
    return this.count;
  }

  /**
   * Word `w` is in document `n`: `w` is a word known or the next number, and `n` is no lower than the
   * word's documents so far (the same document again is kept once).
   */
  add(w: number, n: number): void {
    if (w === this.count) {
      if (w >= this.firsts.length) this.firsts = grown(this.firsts, w + 1, (size) => new Int32Array(size), WORDS_GROWTH);
      this.firsts[w] = n;
      this.count++;
      return;
    }
    const first = this.firsts[w];
    if (first >= 0) {
      if (first !== n) this.start(w, first, n);
      return;
    }
    const l = ~first;
    const last = this.lasts[l];
    if (last === n) return;
    const bytes = grown(this.lists[l], this.used[l] + MOST_BYTES, (size) => new Uint8Array(size));
    this.lists[l] = bytes;
    this.used[l] = put(bytes, this.used[l], n - last);
    this.lasts[l] = n;
  }

  /** The documents of word `w`, ascending; the answer is valid until the next call. */
  docs(w: number): Int32Array {
    const first = this.firsts[w];
    if (first >= 0) {
      this.found[0] = first;
      return this.found.subarray(0, 1);
    }
    const list = this.lists[~first];
    const end = this.used[~first];
    // Every posting takes a byte at least.
    if (this.found.length < end) this.found = new Int32Array(Math.max(end, this.found.length * 2));
    const out = this.found;
    let count = 0;
    let doc = 0;
    for (let at = 0; at < end; ) {
      let byte = list[at++];
      let gap = byte & 0x7f;
      for (let scale = 0x80; byte >= 0x80; scale *= 0x80) {
        byte = list[at++];
        gap += (byte & 0x7f) * scale;
      }
      doc += gap;
      out[count++] = doc;
    }
    return out.subarray(0, count);
  }

  private start(w: number, first: number, n: number): void {
    const l = this.lists.length;
    const bytes = new Uint8Array(FIRST_BYTES);
    this.used = grown(this.used, l + 1, (size) => new Int32Array(size));
    this.lasts = grown(this.lasts, l + 1, (size) => new Int32Array(size));
    this.used[l] = put(bytes, put(bytes, 0, first), n - first);
    this.lasts[l] = n;
    this.lists.push(bytes);
    this.firsts[w] = ~l;
  }
}
