// The words of an index in sorted order, for the ranges of the words a prefix begins: runs of sorted
// word numbers, each new batch sorted into a run of its own and runs of like length merged, as a
// binary counter carries, up to a bound, so that sorting N words costs a copy of each number a few
// times, whatever the order the words come in. A batch is sorted by the digits of a number made of
// each word's first bytes, its key, and runs merged by their keys, kept beside them; only words alike
// in those are compared byte by byte.
import { type WordTable, wordBytes } from "./wordTable";

/**
 * Runs grow by merging up to this many words: beyond, they stand side by side, which costs a query a
 * search more each and spares the copies (and the memory while one is made) of merging them.
 */
const MAX_RUN = 1 << 21;
/** The bits of a key each pass of a batch's sort orders by, the passes that order by all of a key's 48, and a half of them. */
const DIGIT_BITS = 12;
const DIGITS = 4;
const HALF = 2 ** (2 * DIGIT_BITS);

/** A sorted run: word numbers in the order of their words, and the key of each beside it. */
interface Run {
  words: Int32Array;
  keys: Float64Array;
}

export class WordOrder {
  /** Sorted runs, longest first. */
  private runs: Run[] = [];
  /** The words numbered from here on wait to be sorted in. */
  private next = 0;

  constructor(private readonly table: WordTable) {}

  /** The order of the words of a table given in their order already. */
  static inOrder(table: WordTable): WordOrder {
    const order = new WordOrder(table);
    const n = (order.next = table.size);
    if (n > 0) order.runs.push({ words: Int32Array.from({ length: n }, (_, w) => w), keys: Float64Array.from({ length: n }, (_, w) => table.key(w)) });
    return order;
  }

  /** How many words wait to be sorted in. */
  get waiting(): number {
    return this.table.size - this.next;
  }

  /** The sorted runs of word numbers, the waiting words sorted in. */
  sorted(): Int32Array[] {
    if (this.waiting > 0) {
      this.runs.push(this.sortBatch(this.next, this.table.size));
      this.next = this.table.size;
      const runs = this.runs;
      while (runs.length > 1 && runs[runs.length - 2].words.length < 2 * runs[runs.length - 1].words.length && this.mergeable(runs)) {
        const last = runs.pop()!;
        runs.push(this.merge(runs.pop()!, last));
      }
    }
    return this.runs.map((run) => run.words);
  }

  /** Whether the last two runs together stay within MAX_RUN. */
  private mergeable(runs: Run[]): boolean {
    return runs[runs.length - 2].words.length + runs[runs.length - 1].words.length <= MAX_RUN;
  }

  /** Every word number in the order of the words. */
  all(): Int32Array {
    this.sorted();
    const runs = this.runs;
    while (runs.length > 1) {
      const last = runs.pop()!;
      runs.push(this.merge(runs.pop()!, last));
    }
    return runs[0]?.words ?? new Int32Array(0);
  }

  /**
   * The words numbered `[first, end)` in order: sorted by the digits of the keys, the last first (as
   * counting sorts keep the order they are given, the keys end in order), then each group of words of
   * one key by their bytes.
   */
  private sortBatch(first: number, end: number): Run {
    const n = end - first;
    const batchKeys = new Float64Array(n);
    // Each key's high and low halves, whose digits the passes take.
    const halves = [new Int32Array(n), new Int32Array(n)];
    let from = new Int32Array(n);
    let to = new Int32Array(n);
    for (let i = 0; i < n; i++) {
      const key = this.table.key(first + i);
      const high = Math.floor(key / HALF);
      batchKeys[i] = key;
      halves[0][i] = key - high * HALF;
      halves[1][i] = high;
      from[i] = i;
    }
    const counts = new Int32Array(1 << DIGIT_BITS);
    const mask = counts.length - 1;
    for (let digit = 0; digit < DIGITS; digit++) {
      const half = halves[digit >> 1];
      const shift = (digit & 1) * DIGIT_BITS;
      counts.fill(0);
      for (let i = 0; i < n; i++) counts[(half[from[i]] >> shift) & mask]++;
      for (let d = 0, at = 0; d < counts.length; d++) {
        const count = counts[d];
        counts[d] = at;
        at += count;
      }
      for (let i = 0; i < n; i++) to[counts[(half[from[i]] >> shift) & mask]++] = from[i];
      [from, to] = [to, from];
    }
    const words = new Int32Array(n);
    const keys = new Float64Array(n);
    for (let i = 0; i < n; i++) {
      words[i] = first + from[i];
      keys[i] = batchKeys[from[i]];
    }
    for (let start = 0; start < words.length; ) {
      let stop = start + 1;
      while (stop < words.length && keys[stop] === keys[start]) stop++;
      if (stop - start > 1) words.subarray(start, stop).sort((a, b) => this.table.compare(a, b));
      start = stop;
    }
    return { words, keys };
  }

  private merge(a: Run, b: Run): Run {
    const length = a.words.length + b.words.length;
    const words = new Int32Array(length);
    const keys = new Float64Array(length);
    let i = 0;
    let j = 0;
    let k = 0;
    for (; i < a.words.length && j < b.words.length; k++) {
      const fromB = b.keys[j] !== a.keys[i] ? b.keys[j] < a.keys[i] : this.table.compare(b.words[j], a.words[i]) < 0;
      if (fromB) {
        words[k] = b.words[j];
        keys[k] = b.keys[j++];
      } else {
        words[k] = a.words[i];
        keys[k] = a.keys[i++];
      }
    }
    words.set(a.words.subarray(i), k);
    keys.set(a.keys.subarray(i), k);
    words.set(b.words.subarray(j), k + a.words.length - i);
    keys.set(b.keys.subarray(j), k + a.words.length - i);
    return { words, keys };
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
