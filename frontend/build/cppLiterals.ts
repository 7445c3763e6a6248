// The string literals of a C++ source as the compiler reads them: adjacent literals joined, escapes read,
// raw literals kept as they stand; comments, character literals and digit separators passed over. The page
// build reads the failure marks' header with it, and the failure-contract test the back end's sources.

export interface CppLiteral {
  /** The literal's text, its adjacent literals joined. */
  text: string;
  /** Where its first literal opens (its quote, or the "R" of a raw literal). */
  start: number;
}

const SIMPLE_ESCAPES: Readonly<Record<string, string>> = { n: "\n", t: "\t", r: "\r", "0": "\0", a: "\x07", b: "\b", f: "\f", v: "\v" };

/** The text of an ordinary literal's body, its escapes read. */
function unescaped(body: string): string {
  return body.replace(/\\(?:u([0-9a-fA-F]{4})|U([0-9a-fA-F]{8})|x([0-9a-fA-F]+)|(.))/g, (_all, u?: string, big?: string, hex?: string, other?: string) => {
    const code = u ?? big ?? hex;
    if (code !== undefined) return String.fromCodePoint(parseInt(code, 16));
    return SIMPLE_ESCAPES[other!] ?? other!;
  });
}

/** The string literals of `source`, in order. */
export function cppLiterals(source: string): CppLiteral[] {
  const literals: CppLiteral[] = [];
  let joining = false;
  let i = 0;
  const add = (text: string, start: number) => {
    if (joining) literals[literals.length - 1]!.text += text;
    else literals.push({ text, start });
    joining = true;
  };
  while (i < source.length) {
    const c = source[i]!;
    if (c === "/" && (source[i + 1] === "/" || source[i + 1] === "*")) {
      const end = source[i + 1] === "/" ? source.indexOf("\n", i) : source.indexOf("*/", i + 2) + 1;
      if (end <= 0) break;
      i = end + 1;
    } else if (c === '"' && source[i - 1] === "R") {
      const open = source.indexOf("(", i);
      const close = source.indexOf(`)${source.slice(i + 1, open)}"`, open);
      add(source.slice(open + 1, close), i - 1);
      i = close + open - i + 1;
    } else if (c === "'" && /[0-9A-Fa-f]/.test(source[i - 1] ?? "")) {
      i += 1;
    } else if (c === "'" || c === '"') {
      let end = i + 1;
      while (end < source.length && source[end] !== c && source[end] !== "\n") end += source[end] === "\\" ? 2 : 1;
      if (c === '"') add(unescaped(source.slice(i + 1, end)), i);
      else joining = false;
      i = end + 1;
    } else {
      if (!/\s/.test(c)) joining = false;
      i += 1;
    }
  }
  return literals;
}

/** The texts of the string literals of `source`. */
export function stringLiterals(source: string): string[] {
  return cppLiterals(source).map((literal) => literal.text);
}
