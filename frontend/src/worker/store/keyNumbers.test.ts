import { describe, expect, it } from "vitest";
import { KeyNumbers } from "./keyNumbers";

describe("the numbers of folder keys", () => {
  it("answers what a Map of the same keys answers, through growth and numbers given again", () => {
    const keys = new KeyNumbers<string | number>();
    const oracle = new Map<string | number, number>();
    const given: (string | number)[] = [0, -0, 1, "1", 2 ** 32 - 1, 2 ** 32, -1, 1.5, Number.NaN, "", "Inbox", 2 ** 31];
    // keys of a PST's folders (a node number a folder) and others spread over the 32 bits, all of them
    // past what the first slots hold
    for (let i = 0; i < 20_000; i++) given.push((i << 5) | 2, (Math.imul(i, 2654435761) >>> 0) | 1);
    given.forEach((key, at) => {
      keys.set(key, at);
      oracle.set(key, at);
    });
    for (let at = 0; at < given.length; at += 3) {
      keys.set(given[at], at + 7);
      oracle.set(given[at], at + 7);
    }
    for (const key of [...given, 3, "2", 2 ** 32 + 1, 64 << 5]) {
      expect(keys.get(key)).toBe(oracle.get(key));
      expect(keys.has(key)).toBe(oracle.has(key));
    }
  });

  // the run of ascending keys and the slots beside it: every order a reader may give its keys in
  it.each([
    ["ascending", (i: number) => (i << 5) | 2],
    ["descending", (i: number) => ((40_000 - i) << 5) | 2],
    ["ascending with a step back every 100", (i: number) => (i % 100 === 99 ? i - 50 : i) * 3],
    ["ascending runs one after another", (i: number) => (i % 5_000) * 7 + (i >> 12)],
    ["spread at random", (i: number) => Math.imul(i, 2654435761) >>> 0],
  ])("answers what a Map answers for keys given %s", (_order, keyOf: (i: number) => number) => {
    const keys = new KeyNumbers<number>();
    const oracle = new Map<number, number>();
    const answers: (number | undefined)[] = [];
    const expected: (number | undefined)[] = [];
    const ask = (key: number) => {
      answers.push(keys.get(key));
      expected.push(oracle.get(key));
    };
    for (let i = 0; i < 40_000; i++) {
      const key = keyOf(i);
      // a key asked before it is given, as a folder is looked for before it is made
      ask(key);
      keys.set(key, i);
      oracle.set(key, i);
      if (i % 7 === 0) {
        const again = keyOf(i >> 1);
        keys.set(again, i + 1);
        oracle.set(again, i + 1);
      }
    }
    for (let i = -3; i < 40_003; i++) {
      ask(keyOf(i) >>> 0);
      ask((keyOf(i) + 1) >>> 0);
    }
    expect(answers).toEqual(expected);
  });

  it("keeps the number 0 and the largest number apart from a free slot", () => {
    const keys = new KeyNumbers<number>();
    keys.set(5, 0);
    keys.set(6, 2 ** 32 - 2);
    expect([keys.get(5), keys.get(6), keys.has(7)]).toEqual([0, 2 ** 32 - 2, false]);
  });
});
