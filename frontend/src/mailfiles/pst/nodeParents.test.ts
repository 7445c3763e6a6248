import { describe, expect, it } from "vitest";
import { ParentOrder } from "./nodeParents";

describe("ParentOrder", () => {
  it("finds every row of a parent, in row order, as a filter of all rows does", () => {
    // parents with one child, with hundreds (across many runs), absent ones between, and the edges of 32 bits
    let seed = 11;
    const next = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0);
    const choices = [0, 1, 0xffffffff, 0x80000000, 0x122, 0x8022];
    const parents = Array.from({ length: 5000 }, (_, row) => (row % 7 === 0 ? choices[next() % choices.length] : (next() % 300) * 32 + 2));
    const order = new ParentOrder(parents.length, (row) => parents[row]);
    for (const parent of [...choices, 2, 34, 3, 299 * 32 + 2, 300 * 32 + 2, 0x7fffffff]) {
      const found: number[] = [];
      for (let at = order.first(parent); order.parentAt(at) === parent; at++) found.push(order.rows[at]);
      expect(found).toEqual(parents.flatMap((p, row) => (p === parent ? [row] : [])));
    }
  });

  it("has nothing to find in an index of no nodes", () => {
    const order = new ParentOrder(0, () => 0);
    expect(order.parentAt(order.first(0))).toBe(-1);
  });
});
