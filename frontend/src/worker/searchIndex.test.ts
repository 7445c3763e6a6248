import { describe, expect, it } from "vitest";
import MiniSearch from "minisearch";
import { MAX_QUERY_TERMS, MAX_WORD, queryTerms, searchTerms } from "../core/searchTerms";
import { TermIndex } from "./searchIndex";

describe("search terms", () => {
  it("splits ASCII text at the same characters as the Unicode rule", () => {
    const unicode = /[\r\n\p{Z}\p{P}]+/u;
    for (let c = 0; c < 128; c++) {
      const text = `ab${String.fromCharCode(c)}cd`;
      const expected = text.split(unicode).map((t) => t.toLowerCase()).filter((t) => t !== "");
      expect([c, searchTerms(text)]).toEqual([c, expected]);
    }
    for (const text of ["", "---", "x", " ..Hello,,  World!! ", "\r\nA.B\r\n", "end."]) {
      expect(searchTerms(text)).toEqual(text.split(unicode).map((t) => t.toLowerCase()).filter((t) => t !== ""));
    }
    expect(searchTerms("Grüße—aus\u00a0Köln «Ja»")).toEqual(["grüße", "aus", "köln", "ja"]);
    expect(searchTerms("a+b $5 <x>\ttab")).toEqual(["a+b", "$5", "<x>\ttab"]);
  });
});

describe("the terms of a query", () => {
  it("takes each term once, none that another term begins with, and at most MAX_QUERY_TERMS", () => {
    expect(queryTerms("ab Abc x ab abc b")).toEqual({ terms: ["abc", "x", "b"], typed: 3 });
    const many = Array.from({ length: 5_000 }, (_, i) => `t${i + 1_000}`).join(" ");
    const { terms, typed } = queryTerms(`${many} ${many}`);
    expect([terms.length, terms[0], typed]).toEqual([MAX_QUERY_TERMS, "t1000", 5_000]);
  });

  it("finds a word longer than MAX_WORD characters by itself and by its beginnings, not by another word of its first MAX_WORD", () => {
    const long = `${"x".repeat(MAX_WORD)}tail`;
    const index = new TermIndex();
    index.add(7, [`a ${long} b`]);
    index.add(8, [`a ${"x".repeat(MAX_WORD - 1)}y`]);
    index.add(9, [`a ${"x".repeat(MAX_WORD)}other b ${"x".repeat(MAX_WORD)}`]);
    index.add(10, [`Ä ${long.toUpperCase()}`]);
    const cases: [string, number[]][] = [
      [long, [7, 10]],
      [long.slice(0, MAX_WORD + 2), [7, 10]],
      [`${"x".repeat(MAX_WORD)}o`, [9]],
      ["x".repeat(MAX_WORD), [7, 9, 10]],
      ["x".repeat(10), [7, 8, 9, 10]],
      [`${long} a b`, [7]],
      [`${long}s`, []],
      [`${long} ${"x".repeat(MAX_WORD)}o`, []],
    ];
    for (const [query, found] of cases) expect([query, index.matching(queryTerms(query).terms)]).toEqual([query, found]);
  });
});

describe("prefix matching", () => {
  it("finds every word a prefix begins across many batches of new words sorted in, of any characters", () => {
    // of one, two and three bytes each in the word table, and a pair of surrogates
    const letters = ["a", "b", "é", "ā", "ω", "z", "0", "中", "\u{1d11e}"];
    let seed = 11;
    const next = (n: number) => (seed = (seed * 1103515245 + 12345) % 2 ** 31) % n;
    const word = () => Array.from({ length: 1 + next(10) }, () => letters[next(letters.length)]).join("");
    const index = new TermIndex();
    const docs: string[][] = [];
    for (let id = 0; id < 600; id++) {
      docs.push(Array.from({ length: 500 }, word));
      index.add(id, [docs[id]!.join(" ")]);
    }
    for (let q = 0; q < 60; q++) {
      const prefix = word().slice(0, 1 + next(6));
      const expected = docs.flatMap((words, id) => (words.some((w) => w.startsWith(prefix)) ? [id] : []));
      expect([prefix, index.matching([prefix])]).toEqual([prefix, expected]);
    }
  });

  it("finds the documents an AND search with prefixes of MiniSearch finds, through removals and re-additions", () => {
    const words = ["apple", "Apricot", "banana", "BAND", "bandit", "cherry", "2024", "05", "Grüße", "ΟΔΟΣ", "köln", "a+b"];
    const glue = [" ", ", ", "\n", ".", "—", " «"];
    let seed = 3;
    const next = (n: number) => (seed = (seed * 1103515245 + 12345) % 2 ** 31) % n;
    const text = () => Array.from({ length: 1 + next(4) }, () => words[next(words.length)] + glue[next(glue.length)]).join("");
    const unicode = (t: string) => t.split(/[\r\n\p{Z}\p{P}]+/u);
    const processTerm = (t: string) => (t === "" ? null : t.toLowerCase());
    const oracle = new MiniSearch<{ id: number; a: string; b: string }>({
      fields: ["a", "b"],
      tokenize: unicode,
      processTerm,
      searchOptions: { prefix: true, combineWith: "AND", fuzzy: false, tokenize: unicode, processTerm },
    });
    const index = new TermIndex();
    const put = (id: number) => {
      const doc = { id, a: text(), b: text() };
      if (oracle.has(id)) oracle.discard(id);
      oracle.add(doc);
      index.add(id, [doc.a, doc.b]);
    };
    const drop = (id: number) => {
      oracle.discard(id);
      index.remove(id);
    };
    const queries = ["ap", "band a", "b c 2", "grü", "05 2024", "zz", "apple banana cherry", "οδο", "a+", "köln ban"];
    const same = (stage: string) => {
      for (const query of queries) {
        const expected = oracle.search(query).map((r) => r.id).sort((x, y) => x - y);
        expect([stage, query, index.matching(searchTerms(query)).sort((x, y) => x - y)]).toEqual([stage, query, expected]);
      }
    };
    for (let id = 0; id < 2500; id++) put(id);
    same("added");
    const extra = (id: number, a: string) => {
      oracle.add({ id, a, b: "" });
      index.add(id, [a, ""]);
    };
    extra(9998, Array.from({ length: 60_000 }, (_, k) => `x${k}`).join(" "));
    extra(9999, "zebra Apfel bandwagon x7");
    queries.push("x1", "x5999", "x7 ze", "apf", "bandw");
    same("many new words");
    for (let id = 0; id < 2500; id++) if (id % 3 !== 0) drop(id);
    same("removed past the clean-up");
    for (let id = 0; id < 2500; id += 7) put(id);
    same("added again");
    index.clear();
    expect(index.matching(["a"])).toEqual([]);
  });
});
