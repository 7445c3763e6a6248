// @vitest-environment node
import { describe, expect, it } from "vitest";
import { cppLiterals, stringLiterals } from "./cppLiterals";

describe("the string literals of a C++ source", () => {
  it("reads literals as the compiler joins them and skips comments, characters and digit separators", () => {
    const source = `// "in a comment"\nFailure("The password " "must have" 'x' /* "not" */ "!");\nauto c = '"' + 1'000;\nx("a\\"b", R"(q"u)");`;
    expect(stringLiterals(source)).toEqual(["The password must have", "!", 'a"b', 'q"u']);
  });

  it("reads the escapes, and none in a raw literal", () => {
    expect(stringLiterals(String.raw`"\u2014 \\ \n\x41\t" R"x(\n)x"`)).toEqual(["\u2014 \\ \nA\t", "\\n"]);
  });

  it("says where each literal opens", () => {
    const source = `a = "one" "two"; b = R"(three)";`;
    expect(cppLiterals(source).map(({ start }) => source.slice(start, start + 2))).toEqual(['"o', 'R"']);
  });
});
