// The distinct words of an index, each under a number of its own, found by a hash of their characters
// (open addressing): a word is looked up as a range of the text it stands in, so a word met again,
// as most words are, is neither cut out of its text nor hashed by the engine. The words come from
// outside, so the hash starts from a seed of the table's own, chosen at random, its low bits (those
// that pick a slot) turn on every bit of the word, and no walk along the slots grows long: one that
// would is a reason to build the slots anew, twice as many, and under a new seed when a walk in those
// still would (as walks a little past the bound come by chance among millions of words, the hashes
// kept are placed again first, and hashed anew only when that was not enough).
//
// The words are no strings of the engine's: their characters stand one after another in one byte
// array, each UTF-16 code unit in the one to three bytes UTF-8 gives a character of its value, so
// that an ASCII word takes a byte a character, the bytes of two words compare as their strings do,
// and millions of words cost the collector nothing to walk.
import { mixed, randomSeed } from "../mailfiles/bytes/hashMix";
import { grown } from "../mailfiles/bytes/grownArray";

/** The most slots a lookup walks before the slots are built anew. */
const MAX_WALK = 48;

/** FNV-1a over UTF-16 code units, one step; start with the table's `seed`. */
export const hashStep = (hash: number, code: number): number => Math.imul(hash ^ code, 16777619);

/** The hash of `text[start, end)` from `seed`, before mixing: what `WordTable.id` is given. */
export function wordHash(text: string, seed: number, start = 0, end = text.length): number {
  let hash = seed;
  for (let i = start; i < end; i++) hash = hashStep(hash, text.charCodeAt(i));
  return hash;
}

/** Writes the code unit `code` at `at` in one to three bytes; answers the position after it. */
function putUnit(bytes: Uint8Array, at: number, code: number): number {
  if (code < 0x80) {
    bytes[at] = code;
    return at + 1;
  }
  if (code < 0x800) {
    bytes[at] = 0xc0 | (code >> 6);
    bytes[at + 1] = 0x80 | (code & 0x3f);
    return at + 2;
  }
  bytes[at] = 0xe0 | (code >> 12);
  bytes[at + 1] = 0x80 | ((code >> 6) & 0x3f);
  bytes[at + 2] = 0x80 | (code & 0x3f);
  return at + 3;
}

/** The code unit whose bytes start at `at`. */
function unitAt(bytes: Uint8Array, at: number): number {
  const lead = bytes[at];
  if (lead < 0x80) return lead;
  if (lead < 0xe0) return ((lead & 0x1f) << 6) | (bytes[at + 1] & 0x3f);
  return ((lead & 0x0f) << 12) | ((bytes[at + 1] & 0x3f) << 6) | (bytes[at + 2] & 0x3f);
}

/** How many bytes the code unit of this first byte takes. */
const unitBytes = (lead: number): number => (lead < 0x80 ? 1 : lead < 0xe0 ? 2 : 3);

/** The bytes of `text` as the table keeps a word's. */
export function wordBytes(text: string): Uint8Array {
  const bytes = new Uint8Array(3 * text.length);
  let at = 0;
  for (let i = 0; i < text.length; i++) at = putUnit(bytes, at, text.charCodeAt(i));
  return bytes.subarray(0, at);
}

/** The bytes of a word's key: its first ones, as digits of base 256. */
const KEY_BYTES = 6;

const FIRST_SLOTS = 1024;
/** How many times its length an array of the words grows to (`grown`). */
export const WORDS_GROWTH = 4;
/** How many words' first slots `ids` reads at once. */
const GROUP = 64;

/** `size` free slots: pairs of a word's number plus one, 0 in a free slot, and its mixed hash. */
const freeSlots = (size: number): Int32Array => new Int32Array(2 * size);

export class WordTable {
  /** The bytes of every word, one after another. */
  private bytes = new Uint8Array(8 * FIRST_SLOTS);
  /** Word `w` is `bytes[starts[w], starts[w + 1])`; numbers are given in order from 0. */
  private starts = new Uint32Array(FIRST_SLOTS / 2 + 1);
  private count = 0;
  /** Pairs of a word's number plus one (0 in a free slot) and its mixed hash; never more than half full. */
  private slots = freeSlots(FIRST_SLOTS);
  /** Where `ids` answers. */
  private found = new Int32Array(1024);
  /** What `ids` read ahead, kept so that the reads are made. */
  touched = 0;

  /** `seed` starts the hash of every word this table is given; `seeds` chooses the next when the slots are built anew. */
  constructor(
    public seed = randomSeed(),
    private readonly seeds: () => number = randomSeed,
  ) {}

  /** The number of words. */
  get size(): number {
    return this.count;
  }

  /** The number of the word `text[start, end)`, whose `wordHash` from `seed` is `hash`; a word not met before gets the next number. */
  id(text: string, start: number, end: number, hash: number): number {
    return this.find(text, start, end, mixed(hash));
  }

  /**
   * The numbers of the words `text[start, end)` of `spans`, triples of a start, an end and the word's
   * `wordHash` from `seed`, `count` of them, as `id` gives them; valid until the next call. The first
   * slots of GROUP words are read before any of them is looked up: the reads of one word's slots from
   * memory would wait on the word before, while these, all at once, overlap (and as few stay in the
   * caches and the address translations). A seed changed meanwhile hashes the words after anew.
   */
  ids(text: string, spans: Int32Array, count: number): Int32Array {
    const seed = this.seed;
    // Each word's mixed hash, in the place of its number until it is found.
    const found = (this.found = grown(this.found, count, (n) => new Int32Array(n)));
    for (let first = 0; first < count; first += GROUP) {
      const last = Math.min(count, first + GROUP);
      const { slots } = this;
      const mask = (slots.length >> 1) - 1;
      let touched = this.touched;
      for (let k = first; k < last; k++) {
        const h = mixed(spans[3 * k + 2]);
        found[k] = h;
        touched ^= slots[2 * (h & mask)];
      }
      this.touched = touched;
      for (let k = first; k < last; k++) {
        const start = spans[3 * k];
        const end = spans[3 * k + 1];
        found[k] = this.seed === seed ? this.find(text, start, end, found[k]) : this.id(text, start, end, wordHash(text, this.seed, start, end));
      }
    }
    return found.subarray(0, count);
  }

  /** `id` of the word whose mixed hash is `h`. */
  private find(text: string, start: number, end: number, h: number): number {
    const { slots } = this;
    const size = slots.length >> 1;
    const mask = size - 1;
    let slot = h & mask;
    let walk = 0;
    for (let held = slots[2 * slot]; held > 0; held = slots[2 * slot]) {
      if (slots[2 * slot + 1] === h && this.holds(held - 1, text, start, end)) return held - 1;
      slot = (slot + 1) & mask;
      walk++;
    }
    const w = this.append(text, start, end);
    if (w < size / 2 && walk <= MAX_WALK) {
      slots[2 * slot] = w + 1;
      slots[2 * slot + 1] = h;
    } else this.rebuild(w, h);
    return w;
  }

  /** Whether word `w` is `text[start, end)`. */
  private holds(w: number, text: string, start: number, end: number): boolean {
    const { bytes } = this;
    const stop = this.starts[w + 1];
    let at = this.starts[w];
    let i = start;
    for (; at < stop && i < end; i++) {
      const lead = bytes[at];
      if ((lead < 0x80 ? lead : unitAt(bytes, at)) !== text.charCodeAt(i)) return false;
      at += unitBytes(lead);
    }
    return at === stop && i === end;
  }

  /** Keeps `text[start, end)` as the next word; answers its number. */
  private append(text: string, start: number, end: number): number {
    const w = this.count;
    let at = this.starts[w];
    // The room is looked at before `grown` is called: the call costs more than the look, once a word.
    const most = at + 3 * (end - start);
    if (most > this.bytes.length) this.bytes = grown(this.bytes, most, (n) => new Uint8Array(n), WORDS_GROWTH);
    const { bytes } = this;
    for (let i = start; i < end; i++) at = putUnit(bytes, at, text.charCodeAt(i));
    if (w + 2 > this.starts.length) this.starts = grown(this.starts, w + 2, (n) => new Uint32Array(n), WORDS_GROWTH);
    this.starts[w + 1] = at;
    this.count = w + 1;
    return w;
  }

  /** Word `w` as a string. */
  word(w: number): string {
    const units: number[] = [];
    for (let at = this.starts[w]; at < this.starts[w + 1]; at += unitBytes(this.bytes[at])) units.push(unitAt(this.bytes, at));
    return String.fromCharCode(...units);
  }

  /** The mixed hash of word `w` from `seed`. */
  private hashOf(w: number): number {
    let hash = this.seed;
    for (let at = this.starts[w]; at < this.starts[w + 1]; at += unitBytes(this.bytes[at])) hash = hashStep(hash, unitAt(this.bytes, at));
    return mixed(hash);
  }

  /**
   * The key of word `w`: its first KEY_BYTES bytes as digits of base 256, none past its end as 0. A
   * word before another has a key no greater than the other's.
   */
  key(w: number): number {
    const { bytes } = this;
    const start = this.starts[w];
    const end = this.starts[w + 1];
    // A word of KEY_BYTES bytes or more, as most are, has its key at once.
    if (end - start >= KEY_BYTES)
      return ((bytes[start] << 16) | (bytes[start + 1] << 8) | bytes[start + 2]) * 2 ** 24 + ((bytes[start + 3] << 16) | (bytes[start + 4] << 8) | bytes[start + 5]);
    let key = 0;
    for (let at = start; at < start + KEY_BYTES; at++) key = key * 256 + (at < end ? bytes[at] : 0);
    return key;
  }

  /** Below 0, 0 or above as word `a` comes before word `b`, is it or after it. */
  compare(a: number, b: number): number {
    return compareBytes(this.bytes, this.starts[a], this.starts[a + 1], this.bytes, this.starts[b], this.starts[b + 1]);
  }

  /** Below 0, 0 or above as word `w` comes before the word of `bytes` (`wordBytes`), is it or after it. */
  compareTo(w: number, bytes: Uint8Array): number {
    return compareBytes(this.bytes, this.starts[w], this.starts[w + 1], bytes, 0, bytes.length);
  }

  /** Whether word `w` begins with the word of `bytes` (`wordBytes`). */
  begins(w: number, bytes: Uint8Array): boolean {
    const start = this.starts[w];
    if (this.starts[w + 1] - start < bytes.length) return false;
    for (let i = 0; i < bytes.length; i++) if (this.bytes[start + i] !== bytes[i]) return false;
    return true;
  }

  /**
   * Places every word anew, `w` of mixed hash `h` the last added, in twice the slots (they are kept
   * at most half full, or a walk grew long): by the hashes kept, then, as often as a walk still grows
   * long, under a new seed in twice as many again.
   */
  private rebuild(w: number, h: number): void {
    const old = this.slots;
    this.slots = freeSlots(old.length);
    if (this.placedFrom(old) && this.place(w, h)) return;
    for (let size = 2 * old.length; ; size *= 2) {
      this.seed = this.seeds();
      this.slots = freeSlots(size);
      if (this.placedAnew()) return;
    }
  }

  /** Places every word under its hash from the seed; false when a walk is too long. */
  private placedAnew(): boolean {
    for (let w = 0; w < this.count; w++) if (!this.place(w, this.hashOf(w))) return false;
    return true;
  }

  /** Places the words of the slots `old`; false when a walk is too long. */
  private placedFrom(old: Int32Array): boolean {
    for (let slot = 0; slot < old.length; slot += 2) if (old[slot] > 0 && !this.place(old[slot] - 1, old[slot + 1])) return false;
    return true;
  }

  /** Puts word `w` of mixed hash `h` in the first free slot from it; false when that walk is too long. */
  private place(w: number, h: number): boolean {
    const { slots } = this;
    const mask = (slots.length >> 1) - 1;
    let slot = h & mask;
    for (let walk = 0; slots[2 * slot] > 0; walk++) {
      if (walk >= MAX_WALK) return false;
      slot = (slot + 1) & mask;
    }
    slots[2 * slot] = w + 1;
    slots[2 * slot + 1] = h;
    return true;
  }
}

/** Below 0, 0 or above as `a[aStart, aEnd)` comes before `b[bStart, bEnd)`, is it or after it, byte by byte. */
function compareBytes(a: Uint8Array, aStart: number, aEnd: number, b: Uint8Array, bStart: number, bEnd: number): number {
  const length = Math.min(aEnd - aStart, bEnd - bStart);
  for (let i = 0; i < length; i++) {
    const d = a[aStart + i] - b[bStart + i];
    if (d !== 0) return d;
  }
  return aEnd - aStart - (bEnd - bStart);
}
