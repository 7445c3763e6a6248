// The rows of the node index ordered by their parents, so that the nodes below a folder are found at
// once: the rows in that order, and beside them their parents' ids in the same order, searched by
// halves first among every RUN-th of them (few enough to stay in the caches), then within one run.

/** How many parents of the order go between two that the first search looks at. */
const RUN = 64;

export class ParentOrder {
  /** The rows of the node index in the order of their parents, rows of one parent in their own order. */
  readonly rows: Uint32Array;
  /** The parent of each row of `rows`, at the same place. */
  private readonly parents: Uint32Array;
  private readonly firsts: Uint32Array;

  /** Orders `count` rows by `parentOf` (32 bits), 16 at a time, each pass keeping the order before it. */
  constructor(count: number, parentOf: (row: number) => number) {
    let order = new Uint32Array(count);
    for (let row = 0; row < count; row++) order[row] = row;
    let next = new Uint32Array(count);
    for (const shift of [0, 16]) {
      const starts = new Uint32Array(65_537);
      for (let i = 0; i < count; i++) starts[((parentOf(order[i]) >>> shift) & 0xffff) + 1]++;
      for (let digit = 0; digit < 65_536; digit++) starts[digit + 1] += starts[digit];
      for (let i = 0; i < count; i++) next[starts[(parentOf(order[i]) >>> shift) & 0xffff]++] = order[i];
      [order, next] = [next, order];
    }
    this.rows = order;
    // the second array's room is taken for the parents
    this.parents = next;
    for (let i = 0; i < count; i++) this.parents[i] = parentOf(order[i]);
    this.firsts = new Uint32Array(Math.ceil(count / RUN));
    for (let run = 0; run < this.firsts.length; run++) this.firsts[run] = this.parents[run * RUN];
  }

  /** The parent of the row at place `at` of `rows`, or -1 past its end. */
  parentAt(at: number): number {
    return at < this.parents.length ? this.parents[at] : -1;
  }

  /** The first place of `rows` whose row has `parent` as its parent, or where it would be. */
  first(parent: number): number {
    const { firsts, parents } = this;
    // the last run whose first parent lies below `parent`: the place is in it, or is where the next one starts
    let low = 0;
    let high = firsts.length - 1;
    while (low < high) {
      const mid = (low + high + 1) >>> 1;
      if (firsts[mid] < parent) low = mid;
      else high = mid - 1;
    }
    let from = low * RUN;
    let to = Math.min(parents.length, from + RUN);
    while (from < to) {
      const mid = (from + to) >>> 1;
      if (parents[mid] < parent) from = mid + 1;
      else to = mid;
    }
    return from;
  }
}
