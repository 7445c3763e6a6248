import { describe, expect, it } from "vitest";
import { type ListedFields, headerFields, listedFields } from "./mailHeaders";

describe("headerFields", () => {
  const cases: [string, string, Record<string, string>][] = [
    ["LF lines, names lower-cased, values trimmed", "From: Anna\nSUBJECT:  Hi  \n", { from: "Anna", subject: "Hi" }],
    ["CRLF lines", "From: Anna\r\nTo: Bob\r\n", { from: "Anna", to: "Bob" }],
    ["folded lines joined by one blank", "Subject: one\r\n two\n\tthree\n", { subject: "one two three" }],
    ["the first of a name counts", "To: a\nTo: b\n", { to: "a" }],
    ["the header ends at its first empty line", "A: 1\n\nB: 2\n", { a: "1" }],
    ["an empty line of a CR alone ends it too", "A: 1\r\n\r\nB: 2\n", { a: "1" }],
    ["no line end at the end", "A: 1\nB: 2", { a: "1", b: "2" }],
    ["a line without a colon ends the field before it", "A: 1\nnot a field\n more\nB: x: y\n", { a: "1", b: "x: y" }],
    ["a colon first names nothing", ":x\nA: 1\n", { a: "1" }],
    ["a colon is looked for within its line", "not a field\nA: 1\n", { a: "1" }],
    ["CR line ends, and an empty line of them", "A: 1\rB: 2\r\rC: 3\r", { a: "1", b: "2" }],
    ["CR line ends, a line feed in the body", "A: 1\rB: 2\r\rbody\n", { a: "1", b: "2" }],
    ["CR line ends beside LF and CRLF ones", "A: 1\rB: 2\nC: 3\r\nD: 4\r\n\rE: 5\n", { a: "1", b: "2", c: "3", d: "4" }],
    ["a name with a Unicode blank names nothing, the later field counts", "Subject\u00a0: fake\nSubject: real\n", { subject: "real" }],
    ["a name with a blank or a letter beyond ASCII names nothing", "Subject : a\nFröm: b\nFrom: c\n", { from: "c" }],
    ["folding before any field is dropped", " lost\nA: 1\n", { a: "1" }],
    ["nothing", "", {}],
  ];
  it.each(cases)("%s", (_what, text, fields) => {
    expect(Object.fromEntries(headerFields(text))).toEqual(fields);
  });
});

describe("listedFields", () => {
  it("finds the listed fields as headerFields does, whatever the case, blanks or letters of their names", () => {
    const names = ["From", "FROM", "from ", " To", "to", "Cc", "CC\t", "Subject", "sUbJeCt", "Sub ject", "Date", "DATE",
      "Content-Type", "content-type", "Content\rType", "Content_Type", "X-From", "Fröm", "Subİect", "\u00a0Subject",
      "Subject\u00a0", "\u212aate", "Datum"];
    const values = [" a", "", "  b  ", " =?utf-8?q?x?= ", " multipart/mixed; x"];
    const lines = [...names.flatMap((name, i) => [`${name}:${values[i % values.length]}`]), " folded", "\tmore", "no colon", ":x"];
    let seed = 11;
    const next = (n: number) => (seed = (seed * 1103515245 + 12345) % 2 ** 31) % n;
    const listed: (keyof ListedFields)[] = ["from", "to", "cc", "subject", "date", "content-type"];
    for (let round = 0; round < 2_000; round++) {
      const text = Array.from({ length: 1 + next(8) }, () => lines[next(lines.length)]).join(next(2) ? "\r\n" : "\n");
      const all = headerFields(text);
      const expected = Object.fromEntries(listed.map((name) => [name, all.get(name)]));
      expect([text, listedFields(text)]).toEqual([text, expected]);
    }
  });
});
