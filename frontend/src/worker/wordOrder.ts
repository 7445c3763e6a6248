// The words of an index in sorted order, for the ranges of the words a prefix begins: runs of sorted
// word numbers, each new batch sorted into a run of its own and runs of like length merged, as a
// binary counter carries, up to a bound, so that sorting N words costs a copy of each number a few
// times, whatever the order the words come in. A batch is sorted by the digits of a number made of
// each word's first characters, its key, and runs merged by their keys, kept beside them; only words
// alike in those are compared as strings.

/**
 * Runs grow by merging up to this many words: beyond, they stand side by side, which costs a query a
 * search more each and spares the copies (and the memory while one is made) of merging them.
 */
const MAX_RUN = 1 << 21;
/** The characters of a word its key holds, at seven bits each. */
const KEY_CHARS = 5;

/**
 * The key of a word: its first KEY_CHARS characters as digits of base 128 (none past its end as 0), up
 * to the first of 127 and above, which is 127 and ends the digits. A word before another has a key
 * no greater than the other's.
 */
function keyOf(word: string): number {
  let key = 0;
  let digits = 0;
  while (digits < KEY_CHARS && digits < word.length) {
    const c = word.charCodeAt(digits++);
    key = key * 128 + Math.min(127, c);
    if (c >= 127) break;
  }
  for (; digits < KEY_CHARS; digits++) key *= 128;
  return key;
}

/** A sorted run: word numbers in the order of their words, and the key of each beside it. */
interface Run {
  words: Int32Array;
  keys: Float64Array;
}

export class WordOrder {
  /** Sorted runs, longest first. */
  private runs: Run[] = [];
  private pending: number[] = [];

  constructor(private readonly words: string[]) {}

  /** The order of words given in their order already. */
  static inOrder(words: string[]): WordOrder {
    const order = new WordOrder(words);
    if (words.length > 0) order.runs.push({ words: Int32Array.from(words, (_, w) => w), keys: Float64Array.from(words, keyOf) });
    return order;
  }

  /** How many words wait to be sorted in. */
  get waiting(): number {
    return this.pending.length;
  }

  /** Word `w` of the table is new. */
  add(w: number): void {
    this.pending.push(w);
  }

  /** The sorted runs of word numbers, the waiting words sorted in. */
  sorted(): Int32Array[] {
    if (this.pending.length > 0) {
      this.runs.push(this.sortBatch(this.pending));
      this.pending = [];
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
   * The batch in order: sorted by the digits of the keys, the last first (as counting sorts keep the
   * order they are given, the keys end in order), then each group of words of one key as strings.
   */
  private sortBatch(batch: number[]): Run {
    const n = batch.length;
    const batchKeys = new Float64Array(n);
    let from = new Int32Array(n);
    let to = new Int32Array(n);
    for (let i = 0; i < n; i++) {
      batchKeys[i] = keyOf(this.words[batch[i]]);
      from[i] = i;
    }
    const counts = new Int32Array(128);
    for (let digit = 0, scale = 1; digit < KEY_CHARS; digit++, scale *= 128) {
      counts.fill(0);
      for (let i = 0; i < n; i++) counts[Math.floor(batchKeys[from[i]] / scale) % 128]++;
      for (let d = 0, at = 0; d < 128; d++) {
        const count = counts[d];
        counts[d] = at;
        at += count;
      }
      for (let i = 0; i < n; i++) to[counts[Math.floor(batchKeys[from[i]] / scale) % 128]++] = from[i];
      [from, to] = [to, from];
    }
    const words = new Int32Array(n);
    const keys = new Float64Array(n);
    for (let i = 0; i < n; i++) {
      words[i] = batch[from[i]];
      keys[i] = batchKeys[from[i]];
    }
    for (let start = 0; start < words.length; ) {
      let end = start + 1;
      while (end < words.length && keys[end] === keys[start]) end++;
      if (end - start > 1) words.subarray(start, end).sort((a, b) => (this.words[a] < this.words[b] ? -1 : 1));
      start = end;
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
      const fromB = b.keys[j] !== a.keys[i] ? b.keys[j] < a.keys[i] : this.words[b.words[j]] < this.words[a.words[i]];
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

/** The places `[first, end)` of `run` whose words begin with `prefix`. */
export function prefixRange(run: Int32Array, words: string[], prefix: string): [number, number] {
  let lo = 0;
  let hi = run.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (words[run[mid]] < prefix) lo = mid + 1;
    else hi = mid;
  }
  const first = lo;
  hi = run.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (words[run[mid]].startsWith(prefix)) lo = mid + 1;
    else hi = mid;
  }
  return [first, lo];
}
