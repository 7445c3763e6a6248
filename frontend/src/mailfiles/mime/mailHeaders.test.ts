import { describe, expect, it } from "vitest";
import { headerFields } from "./mailHeaders";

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
    ["folding before any field is dropped", " lost\nA: 1\n", { a: "1" }],
    ["nothing", "", {}],
  ];
  it.each(cases)("%s", (_what, text, fields) => {
    expect(Object.fromEntries(headerFields(text))).toEqual(fields);
  });
});
