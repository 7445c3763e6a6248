// Tags and elements of an HTML body found by plain scans, each in time linear in the text: what the
// patterns `<[^>]*>` and `<style\b[^>]*>[\s\S]*?<\/style\s*>` match, without their backtracking, which
// takes quadratic time on a body of many "<" or of many unclosed elements.

const LT = 0x3c;
const GT = 0x3e;
const SLASH = 0x2f;

/** Whether a code unit is white space as `\s` of a regular expression counts it. */
export function isSpaceCode(c: number): boolean {
  if (c <= 0x20) return c === 0x20 || (c >= 0x09 && c <= 0x0d);
  if (c < 0xa0) return false;
  return (
    c === 0xa0 || c === 0x1680 || (c >= 0x2000 && c <= 0x200a) || c === 0x2028 || c === 0x2029 ||
    c === 0x202f || c === 0x205f || c === 0x3000 || c === 0xfeff
  );
}

const isWordCode = (c: number) =>
  (c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x5a) || (c >= 0x61 && c <= 0x7a) || c === 0x5f;

/** Whether `name` (lower case ASCII) stands at `at`, its letters in any case. */
function nameAt(text: string, at: number, name: string): boolean {
  if (at + name.length > text.length) return false;
  for (let k = 0; k < name.length; k++) {
    const c = text.charCodeAt(at + k);
    const want = name.charCodeAt(k);
    if (c !== want && !(want >= 0x61 && want <= 0x7a && c === want - 0x20)) return false;
  }
  return true;
}

/** The first of `names` that stands at `at` as a whole word (`\b` after it); undefined when none does. */
function wordAt(text: string, at: number, names: readonly string[]): string | undefined {
  for (const name of names) {
    if (nameAt(text, at, name) && !isWordCode(text.charCodeAt(at + name.length))) return name;
  }
  return undefined;
}

/** The end (after its ">") of a closing tag `</name\s*>` at `at`; -1 when there is none there. */
function closingTagEnd(text: string, at: number, name: string): number {
  if (text.charCodeAt(at) !== LT || text.charCodeAt(at + 1) !== SLASH || !nameAt(text, at + 2, name)) return -1;
  let i = at + 2 + name.length;
  while (i < text.length && isSpaceCode(text.charCodeAt(i))) i++;
  return text.charCodeAt(i) === GT ? i + 1 : -1;
}

/**
 * Finds the first closing tag of a name from a position on. A search that found none is remembered:
 * no later search for that name from further on can find one, so none scans the rest again.
 */
class ClosingTags {
  private readonly none = new Map<string, number>();
  constructor(private readonly text: string) {}

  /** The start and end of the first `</name\s*>` at or after `from`; null when there is none. */
  find(name: string, from: number): { start: number; end: number } | null {
    if (from >= (this.none.get(name) ?? Infinity)) return null;
    for (let at = this.text.indexOf("</", from); at >= 0; at = this.text.indexOf("</", at + 1)) {
      const end = closingTagEnd(this.text, at, name);
      if (end >= 0) return { start: at, end };
    }
    this.none.set(name, from);
    return null;
  }
}

/**
 * Every tag `<...>` (up to the first ">" after its "<") replaced by `by`, as `text.replace(/<[^>]*>/g, by)`
 * does; with `names`, only the start tags of those elements (lower case), as `/<(?:br|li)\b[^>]*>/gi`.
 */
export function replaceTags(text: string, by: string, names?: readonly string[]): string {
  const parts: string[] = [];
  let kept = 0;
  for (let at = text.indexOf("<"); at >= 0; at = text.indexOf("<", at + 1)) {
    const name = names ? wordAt(text, at + 1, names) : "";
    if (name === undefined) continue;
    const end = text.indexOf(">", at + 1 + name.length);
    if (end < 0) break; // no ">" follows: no tag begins later either
    parts.push(text.slice(kept, at), by);
    kept = end + 1;
    at = end;
  }
  if (kept === 0) return text;
  parts.push(text.slice(kept));
  return parts.join("");
}

/** How `replaceElements` reads an element. */
export interface ElementForm {
  /** The start tag must end in ">" (`<style\b[^>]*>`) before the content begins. */
  startTagEnds: boolean;
  /** An element without a closing tag runs to the end of the text; else it is no element. */
  openToEnd: boolean;
}

/**
 * Every element of the names (lower case, matched in any case), from its start tag to the first closing
 * tag of its name, replaced by `by`: as `/<(style|script)\b[^>]*>[\s\S]*?<\/\1\s*>/gi` does with
 * `startTagEnds`, as `/<(style|script)\b[\s\S]*?(?:<\/\1\s*>|$)/gi` with `openToEnd`.
 */
export function replaceElements(text: string, names: readonly string[], by: string, form: ElementForm): string {
  const closing = new ClosingTags(text);
  const parts: string[] = [];
  let kept = 0;
  let gt = -1; // the first ">" at or after the last start tag's name
  for (let at = text.indexOf("<"); at >= 0; at = text.indexOf("<", at + 1)) {
    const name = wordAt(text, at + 1, names);
    if (name === undefined) continue;
    let content = at + 1 + name.length;
    if (form.startTagEnds) {
      if (gt < content) gt = text.indexOf(">", content);
      if (gt < 0) break; // no start tag can end later either
      content = gt + 1;
    }
    const close = closing.find(name, content);
    if (!close && !form.openToEnd) continue;
    parts.push(text.slice(kept, at), by);
    kept = close ? close.end : text.length;
    if (!close) break;
    at = close.end - 1;
  }
  if (parts.length === 0) return text;
  parts.push(text.slice(kept));
  return parts.join("");
}
