import { describe, expect, it } from "vitest";
import { WordOrder, prefixRange } from "./wordOrder";
import { WordTable, wordHash } from "./wordTable";

describe("the sorted order of an index's words", () => {
  it("keeps every word once in sorted runs across segments, finds each prefix's words, and merges them all in order", () => {
    // Few letters make many words alike in their first six bytes (their keys); letters of one, two
    // and three bytes each, and a pair of surrogates.
    const letters = ["a", "b", "é", "中", "\u{1d11e}", "z"];
    let seed = 5;
    const next = (n: number) => (seed = (seed * 1103515245 + 12345) % 2 ** 31) % n;
    const word = () => Array.from({ length: 1 + next(9) }, () => letters[next(letters.length)]).join("");
    const table = new WordTable(7);
    const order = new WordOrder(table, 1_000);
    const byNumber: string[] = [];
    for (let batch = 0; batch < 30; batch++) {
      for (let k = next(400); k >= 0; k--) {
        const w = word();
        if (table.id(w, 0, w.length, wordHash(w, table.seed)) === byNumber.length) byNumber.push(w);
      }
      const runs = order.sorted();
      const inRuns = runs.map((run) => [...run].map((w) => byNumber[w]));
      expect(inRuns.map((run) => run.every((w, i) => i === 0 || run[i - 1] < w))).toEqual(runs.map(() => true));
      expect(inRuns.flat().sort()).toEqual([...byNumber].sort());
      const prefix = word().slice(0, 1 + next(4));
      const found = runs.flatMap((run) => [...run.subarray(...prefixRange(run, table, prefix))].map((w) => byNumber[w]));
      expect([prefix, found.sort()]).toEqual([prefix, byNumber.filter((w) => w.startsWith(prefix)).sort()]);
    }
    expect(order.sorted().length).toBeGreaterThan(3);
    expect([...order.all()].map((w) => byNumber[w])).toEqual([...byNumber].sort());
  });
});
