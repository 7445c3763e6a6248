// The answers the back end gives the pages are spelled once, in backend/common/answer_shapes.json: each
// shape's keys with their types, and the types the page names whose members no shape spells. The back
// end's tests hold what it writes to that file, and this test holds the page's types (core/types.ts,
// read by the parser the build uses) to it: a key added, dropped, renamed, made optional or given
// another type on either side fails one of the two. A key ending in "?" is one the page takes as optional.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { parseAst } from "rolldown/parseAst";
import { describe, expect, it } from "vitest";

interface ShapesFile {
  version: number;
  named: Record<string, "string" | "object">;
  shapes: Record<string, Record<string, string>>;
}

const file: ShapesFile = JSON.parse(readFileSync(join(__dirname, "../../../backend/common/answer_shapes.json"), "utf8"));
const typesText = readFileSync(join(__dirname, "types.ts"), "utf8");

interface Node {
  type: string;
  start: number;
  end: number;
  [member: string]: unknown;
}

/** The exported declarations of `source` by name. */
function declarations(source: string): Map<string, Node> {
  const found = new Map<string, Node>();
  for (const statement of parseAst(source, { lang: "ts" }, "types.ts").body as unknown as Node[]) {
    const declaration = statement.type === "ExportNamedDeclaration" ? (statement.declaration as Node | null) : null;
    if (declaration?.id) found.set((declaration.id as { name: string }).name, declaration);
  }
  return found;
}

/** The members of an interface, "name" or "name?" to its type as written, blanks made single. */
function memberTypes(source: string, declaration: Node): Record<string, string> {
  if (declaration.type !== "TSInterfaceDeclaration") throw new Error("not an interface");
  const members: Record<string, string> = {};
  for (const member of (declaration.body as { body: Node[] }).body) {
    const key = (member.key as { name: string }).name + (member.optional ? "?" : "");
    const type = (member.typeAnnotation as { typeAnnotation: Node }).typeAnnotation;
    members[key] = source.slice(type.start, type.end).replace(/\s+/g, " ");
  }
  return members;
}

/** "string" for a union of string literals, "object" for an interface. */
function namedKind(declaration: Node): string {
  if (declaration.type === "TSInterfaceDeclaration") return "object";
  const type = declaration.typeAnnotation as Node;
  const literals = type.type === "TSUnionType" ? (type.types as Node[]) : [type];
  const strings = literals.every((t) => t.type === "TSLiteralType" && typeof (t.literal as { value: unknown }).value === "string");
  return strings ? "string" : type.type;
}

const declared = declarations(typesText);

describe("answer shapes", () => {
  it("are of the version both sides read", () => {
    expect(file.version).toBe(2);
  });

  it.each(Object.keys(file.shapes))("the page's %s has the keys and types both sides hold", (name) => {
    const declaration = declared.get(name);
    expect(declaration, `types.ts declares no ${name}`).toBeDefined();
    expect(Object.entries(memberTypes(typesText, declaration!))).toEqual(Object.entries(file.shapes[name]));
  });

  it.each(Object.keys(file.named))("the page's %s is what the answers hold of it", (name) => {
    const declaration = declared.get(name);
    expect(declaration, `types.ts declares no ${name}`).toBeDefined();
    expect(namedKind(declaration!)).toBe(file.named[name]);
  });

  it("reads an interface's own members with their optional marks and types", () => {
    const source = 'export interface A extends B {\n  /** a { note */\n  x: number;\n  y?: { z: string };\n  w: string |\n    null;\n}\nexport type K = "a" | "b";\nexport type N = 1 | 2;';
    const found = declarations(source);
    expect(memberTypes(source, found.get("A")!)).toEqual({ x: "number", "y?": "{ z: string }", w: "string | null" });
    expect([namedKind(found.get("A")!), namedKind(found.get("K")!), namedKind(found.get("N")!)]).toEqual(["object", "string", "TSUnionType"]);
  });
});
