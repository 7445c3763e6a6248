// The answers the back end gives the pages are spelled once, in backend/common/answer_shapes.json; the
// back end's tests hold what it writes to that file, and this test holds the page's types (core/types.ts)
// to it: a key added, dropped or renamed on either side fails one of the two. A key ending in "?" is one
// the page takes as optional.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";

const shapes: Record<string, string[]> = JSON.parse(
  readFileSync(join(__dirname, "../../../backend/common/answer_shapes.json"), "utf8"),
);
const typesText = readFileSync(join(__dirname, "types.ts"), "utf8");

/** The members of an exported interface of `source`, in order, an optional one with "?" after its name. */
function interfaceKeys(source: string, name: string): string[] {
  const start = source.search(new RegExp(`export interface ${name}\\b[^{]*\\{`));
  if (start < 0) throw new Error(`types.ts declares no interface ${name}`);
  const keys: string[] = [];
  let depth = 0;
  for (const line of source.slice(source.indexOf("{", start)).split("\n")) {
    const member = depth === 1 ? /^\s*(\w+)(\?)?\s*:/.exec(line) : null;
    if (member) keys.push(member[1] + (member[2] ?? ""));
    for (const c of line.replace(/\/\*.*?\*\/|\/\/.*$/g, "")) depth += c === "{" ? 1 : c === "}" ? -1 : 0;
    if (depth === 0) break;
  }
  return keys;
}

describe("answer shapes", () => {
  it.each(Object.keys(shapes))("the page's %s has the keys both sides hold", (name) => {
    expect(interfaceKeys(typesText, name)).toEqual(shapes[name]);
  });

  it("reads an interface's own members only, with their optional marks", () => {
    const source = "export interface A extends B {\n  /** a { note */\n  x: number;\n  y?: { z: string };\n  w: () => void;\n}\nexport interface C { q: 1 }";
    expect(interfaceKeys(source, "A")).toEqual(["x", "y?", "w"]);
    expect(() => interfaceKeys(source, "D")).toThrow("no interface D");
  });
});
