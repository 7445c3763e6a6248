// The words of an index in sorted order, for the ranges of the words a prefix begins: runs of sorted
// word numbers, each new batch sorted into a run of its own and runs of like length merged, as a
// binary counter carries, up to a bound, so that sorting N words costs a copy of each number a few
// times, whatever the order the words come in. A batch is sorted by the digits of a number made of
// each word's first bytes, its key, and runs merged by their keys, kept beside the runs that may
// still merge; only words alike in those are compared byte by byte. The runs up to the bound stand
// one after another in one segment and two merge in its place, the first copied aside, so that
// neither a merge nor a batch takes memory of its own (new memory costs the system a fault a page
// as it is first written), and a segment filled leaves its keys' room to the next.
import { grownColumns } from "../mailfiles/bytes/grownArray";
import { type WordTable, wordBytes } from "./wordTable";

/**
 * Runs grow by merging up to this many words, a segment's: beyond, they stand side by side, which
 * costs a query a search more each and spares the copies of merging them.
 */
const MAX_RUN = 1 << 21;
/** The bits of a key each of the four passes of a batch's sort orders by, and a half of a key's 48. */
const DIGIT_BITS = 12;
const DIGITS = 4;
const HALF = 2 ** (2 * DIGIT_BITS);
const DIGIT_VALUES = 1 << DIGIT_BITS;
const DIGIT_MASK = DIGIT_VALUES - 1;

/** Sorted runs one after another: word numbers in the order of their words, and the key of each beside it. */
interface Run {
  words: Int32Array;
  keys: Float64Array;
}

export class WordOrder {
  /** The runs of the segments filled before; their keys are those of their words again. */
  private full: Int32Array[] = [];
  /**
   * The segment being filled: its first `used` places runs of `lengths`, the rest room for more; its
   * keys stay for the next segment.
   */
  private segment: Run = { words: new Int32Array(0), keys: new Float64Array(0) };
  private lengths: number[] = [];
  private used = 0;
  /** Where the first of two runs is copied while they merge. */
  private aside: Run = { words: new Int32Array(0), keys: new Float64Array(0) };
  /** Room for a batch while it is sorted: its keys, their low and high halves twice, and two orders of its places. */
  private batch: [Float64Array, Int32Array, Int32Array, Int32Array, Int32Array, Int32Array, Int32Array] = [
    new Float64Array(0),
    ...Array.from({ length: 6 }, () => new Int32Array(0)),
  ] as [Float64Array, Int32Array, Int32Array, Int32Array, Int32Array, Int32Array, Int32Array];
  /** Per digit of a batch's keys, the count of each of its values. */
  private readonly counts = new Int32Array(DIGITS * DIGIT_VALUES);
  /** The words numbered from here on wait to be sorted in. */
  private next = 0;

  /** `maxRun` bounds a segment (a test's small one). */
  constructor(
    private readonly table: WordTable,
    private readonly maxRun = MAX_RUN,
  ) {}

  /** The order of the words of a table given in their order already. */
  static inOrder(table: WordTable): WordOrder {
    const order = new WordOrder(table);
    const n = (order.next = table.size);
    if (n > 0) order.full.push(Int32Array.from({ length: n }, (_, w) => w));
    return order;
  }

  /** How many words wait to be sorted in. */
  get waiting(): number {
    return this.table.size - this.next;
  }

  /** The sorted runs of word numbers, the waiting words sorted in. */
  sorted(): Int32Array[] {
    const n = this.waiting;
    if (n > 0) {
      if (this.used > 0 && this.used + n > this.maxRun) {
        this.full.push(...this.segmentRuns());
        this.segment.words = new Int32Array(0);
        this.lengths = [];
        this.used = 0;
      }
      this.makeRoom(this.used + n);
      this.sortBatch(this.next, this.table.size);
      this.next = this.table.size;
      this.carry(n);
    }
    return [...this.full, ...this.segmentRuns()];
  }

  /** Every word number in the order of the words. */
  all(): Int32Array {
    const runs = this.sorted();
    const total = runs.reduce((n, run) => n + run.length, 0);
    const { table } = this;
    const words = new Int32Array(total);
    const keys = new Float64Array(total);
    let at = 0;
    for (const run of runs) {
      words.set(run, at);
      for (const w of run) keys[at++] = table.key(w);
    }
    this.full = [];
    this.segment = { words, keys };
    this.lengths = [];
    this.used = 0;
    for (const run of runs) this.carry(run.length);
    while (this.lengths.length > 1) this.mergeLast();
    return words;
  }

  /** The runs of the segment being filled. */
  private segmentRuns(): Int32Array[] {
    let end = 0;
    return this.lengths.map((length) => this.segment.words.subarray(end, (end += length)));
  }

  /**
   * Room in the segment for `length` words: twice what it holds while it is the first (a small index
   * keeps small columns), else a segment's whole (a place never written costs no memory).
   */
  private makeRoom(length: number): void {
    const { words, keys } = this.segment;
    if (length > words.length) {
      this.segment.words = new Int32Array(Math.max(length, this.full.length > 0 ? this.maxRun : Math.min(this.maxRun, 2 * words.length)));
      this.segment.words.set(words.subarray(0, this.used));
    }
    if (length > keys.length) {
      this.segment.keys = new Float64Array(this.segment.words.length);
      this.segment.keys.set(keys.subarray(0, this.used));
    }
  }

  /** A run of `length` words placed after the segment's runs: it merges with those before it as a binary counter carries. */
  private carry(length: number): void {
    const { lengths } = this;
    lengths.push(length);
    this.used += length;
    while (lengths.length > 1 && lengths[lengths.length - 2] < 2 * lengths[lengths.length - 1]) this.mergeLast();
  }

  /** Merges the segment's last two runs in their place, the first copied aside. */
  private mergeLast(): void {
    const b = this.lengths.pop()!;
    const a = this.lengths.pop()!;
    const start = this.used - a - b;
    const { words, keys } = this.segment;
    const [leftWords, leftKeys] = grownColumns(a, this.aside.words, this.aside.keys);
    this.aside = { words: leftWords, keys: leftKeys };
    leftWords.set(words.subarray(start, start + a));
    leftKeys.set(keys.subarray(start, start + a));
    const end = start + a + b;
    let i = 0;
    let j = start + a;
    let k = start;
    // k never passes j: the places written are those of the words taken.
    while (i < a && j < end) {
      if (keys[j] !== leftKeys[i] ? keys[j] < leftKeys[i] : this.table.compare(words[j], leftWords[i]) < 0) {
        words[k] = words[j];
        keys[k++] = keys[j++];
      } else {
        words[k] = leftWords[i];
        keys[k++] = leftKeys[i++];
      }
    }
    words.set(leftWords.subarray(i, a), k);
    keys.set(leftKeys.subarray(i, a), k);
    this.lengths.push(a + b);
  }

  /**
   * The words numbered `[first, end)` into the segment after its runs, in order: sorted by the
   * digits of the keys, the last first (as counting sorts keep the order they are given, the keys
   * end in order), then each group of words of one key by their bytes.
   */
  private sortBatch(first: number, end: number): void {
    const n = end - first;
    this.batch = grownColumns(n, ...this.batch);
    const [batchKeys, low, high, low2, high2, from, to] = this.batch;
    // The counts of every digit's values, all taken in one pass, then where each value's places start.
    const counts = this.counts.fill(0);
    for (let i = 0; i < n; i++) {
      const key = this.table.key(first + i);
      const upper = Math.floor(key / HALF);
      const lower = key - upper * HALF;
      batchKeys[i] = key;
      low[i] = lower;
      high[i] = upper;
      counts[lower & DIGIT_MASK]++;
      counts[DIGIT_VALUES + (lower >> DIGIT_BITS)]++;
      counts[2 * DIGIT_VALUES + (upper & DIGIT_MASK)]++;
      counts[3 * DIGIT_VALUES + (upper >> DIGIT_BITS)]++;
    }
    for (let d = 0, at = 0; d < counts.length; d++) {
      if (d % DIGIT_VALUES === 0) at = 0;
      const count = counts[d];
      counts[d] = at;
      at += count;
    }
    // A pass for each digit, each carrying the halves the passes after it read, so that it reads in order.
    for (let i = 0; i < n; i++) {
      const j = counts[low[i] & DIGIT_MASK]++;
      to[j] = i;
      low2[j] = low[i];
      high2[j] = high[i];
    }
    for (let i = 0; i < n; i++) {
      const j = counts[DIGIT_VALUES + (low2[i] >> DIGIT_BITS)]++;
      from[j] = to[i];
      high[j] = high2[i];
    }
    for (let i = 0; i < n; i++) {
      const j = counts[2 * DIGIT_VALUES + (high[i] & DIGIT_MASK)]++;
      to[j] = from[i];
      high2[j] = high[i];
    }
    for (let i = 0; i < n; i++) from[counts[3 * DIGIT_VALUES + (high2[i] >> DIGIT_BITS)]++] = to[i];
    const at = this.used;
    const { words, keys } = this.segment;
    for (let i = 0; i < n; i++) {
      words[at + i] = first + from[i];
      keys[at + i] = batchKeys[from[i]];
    }
    for (let start = at; start < at + n; ) {
      let stop = start + 1;
      while (stop < at + n && keys[stop] === keys[start]) stop++;
      if (stop - start > 1) words.subarray(start, stop).sort((a, b) => this.table.compare(a, b));
      start = stop;
    }
  }
}

/** The places `[first, end)` of `run` whose words (of `table`) begin with `prefix`. */
export function prefixRange(run: Int32Array, table: WordTable, prefix: string): [number, number] {
  const bytes = wordBytes(prefix);
  let lo = 0;
  let hi = run.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (table.compareTo(run[mid], bytes) < 0) lo = mid + 1;
    else hi = mid;
  }
  const first = lo;
  hi = run.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (table.begins(run[mid], bytes)) lo = mid + 1;
    else hi = mid;
  }
  return [first, lo];
}
