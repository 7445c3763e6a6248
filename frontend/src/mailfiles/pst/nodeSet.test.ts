import { describe, expect, it } from "vitest";
import { NodeSet } from "./nodeSet";

describe("NodeSet", () => {
  it.each([
    ["node ids of one kind", (i: number) => ((i % 3000) << 5) | 4],
    ["ids that differ in their high bits only", (i: number) => ((i % 500) << 24) >>> 0],
    ["the edges of the range", (i: number) => [0, 1, 0xffffffff, 0x80000000, 0x7fffffff][i % 5]],
  ])("answers as the engine's set does through adds and deletes of %s", (_, idOf) => {
    const ours = new NodeSet();
    const theirs = new Set<number>();
    let seed = 7;
    const next = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0);
    for (let step = 0; step < 40_000; step++) {
      const id = idOf(next() % 9000);
      const op = next() % 3;
      if (op === 0) expect(ours.delete(id)).toBe(theirs.delete(id));
      else if (op === 1 && step % 2 === 0) {
        expect(ours.addNew(id)).toBe(!theirs.has(id));
        theirs.add(id);
      } else if (op === 1) {
        ours.add(id);
        theirs.add(id);
      } else expect(ours.has(id)).toBe(theirs.has(id));
      expect(ours.size).toBe(theirs.size);
    }
    for (const id of theirs) expect(ours.has(id)).toBe(true);
  });
});
