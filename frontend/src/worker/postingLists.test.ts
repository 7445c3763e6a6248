import { describe, expect, it } from "vitest";
import { PostingLists } from "./postingLists";

describe("posting lists", () => {
  it("gives back every word's documents as added, across the byte sizes of their gaps", () => {
    const cases: [string, number[]][] = [
      ["one document", [7]],
      ["the same document again", [3, 3, 3]],
      ["document 0 first", [0, 1, 2]],
      ["gaps of one to five bytes", [0, 127, 128, 16_511, 16_512, 2_113_663, 2_113_664, 2 ** 31 - 1]],
      ["a large first number", [2 ** 31 - 2, 2 ** 31 - 1]],
      ["a list that grows many times", Array.from({ length: 5_000 }, (_, k) => k * 37 + (k % 3))],
    ];
    const lists = new PostingLists();
    // The words' additions interleave, as the documents of an index come.
    const longest = Math.max(...cases.map(([, docs]) => docs.length));
    for (let k = 0; k < longest; k++) cases.forEach(([, docs], w) => k < docs.length && lists.add(w, docs[k]));
    expect(lists.size).toBe(cases.length);
    for (const [w, [what, docs]] of cases.entries()) expect([what, [...lists.docs(w)]]).toEqual([what, [...new Set(docs)]]);
  });
});
