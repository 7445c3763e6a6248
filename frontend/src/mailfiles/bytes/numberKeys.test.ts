import { describe, expect, it } from "vitest";
import { NumberKeys } from "./numberKeys";

describe("NumberKeys", () => {
  it.each([
    ["ascending keys, some given again, some out of order", (i: number) => (i % 9 === 0 ? (i * 7) % 5000 : 100 + i * 3)],
    ["keys at random", (i: number) => (Math.imul(i, 2654435761) >>> 0) % 7000],
    ["the edges of the range", (i: number) => [0, 1, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff][i % 6] ?? 0],
  ])("answers as a map does through sets, adds and deletes of %s", (_, keyOf) => {
    const ours = new NumberKeys();
    const theirs = new Map<number, number>();
    let seed = 5;
    const next = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0);
    for (let step = 0; step < 30_000; step++) {
      // mostly keys in order of the steps, and now and then one met before
      const key = keyOf(next() % 10 === 0 ? next() % (step + 1) : step);
      const op = next() % 6;
      if (op === 0) expect(ours.delete(key)).toBe(theirs.delete(key));
      else if (op === 1) {
        expect(ours.add(key, step)).toBe(!theirs.has(key));
        if (!theirs.has(key)) theirs.set(key, step);
      } else if (op < 4) {
        ours.set(key, step);
        theirs.set(key, step);
      } else expect(ours.get(key)).toBe(theirs.get(key));
      expect(ours.size).toBe(theirs.size);
    }
    for (const [key, number] of theirs) expect(ours.get(key)).toBe(number);
    for (let key = 0; key < 8000; key++) expect(ours.get(key)).toBe(theirs.get(key));
  });
});
