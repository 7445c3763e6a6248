// A small, tolerant XML reader for the message, contact and calendar files of OLM archives. It never
// fails: malformed input keeps what can be read, and at most 63 elements are open at a time. Given a
// filter, it keeps only the elements the filter takes (and nothing inside the others), so that a file
// of many or deeply nested elements costs memory for the text taken, never for its element count.
// Imports no other format folder.

export interface XmlNode {
  name: string;
  attrs: Map<string, string>;
  children: XmlNode[];
  text: string;
}

const MAX_STACK = 64;

/** Which elements a parse keeps; without one it keeps every element. */
export interface XmlFilter {
  /** Whether an element of this name, starting inside this kept element, may be kept; only then are its attributes read. */
  name(name: string, parent: XmlNode): boolean;
  /** Whether that element, its attributes read, is kept. */
  element(node: XmlNode, parent: XmlNode): boolean;
}

const KEEP_ALL: XmlFilter = { name: () => true, element: () => true };

/** An open element: its node, or null when it is not kept. */
interface Open {
  name: string;
  node: XmlNode | null;
}

const NAMED: Record<string, string> = { lt: "<", gt: ">", amp: "&", quot: '"', apos: "'" };

function numericReference(body: string): string | undefined {
  const hex = body.startsWith("#x");
  const digits = body.slice(hex ? 2 : 1);
  if (!(hex ? /^[0-9a-fA-F]+$/ : /^[0-9]+$/).test(digits)) return undefined;
  const code = Number.parseInt(digits, hex ? 16 : 10);
  if (code === 0) return "";
  if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return undefined;
  return String.fromCodePoint(code);
}

const isReferenceCode = (c: number) => (c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x5a) || (c >= 0x61 && c <= 0x7a);

/**
 * The five named references and numeric ones; a reference to 0 vanishes, invalid ones stay as written.
 * One pass that keeps the pieces between references, so a text of millions of them costs no more than
 * its length.
 */
export function decodeXmlEntities(text: string): string {
  if (!text.includes("&")) return text;
  const parts: string[] = [];
  let kept = 0;
  for (let at = text.indexOf("&"); at >= 0; at = text.indexOf("&", at + 1)) {
    let end = at + 1;
    if (text.charCodeAt(end) === 0x23) end++;
    while (end < text.length && isReferenceCode(text.charCodeAt(end))) end++;
    if (text.charCodeAt(end) !== 0x3b || end === at + 1) continue;
    const body = text.slice(at + 1, end);
    const value = body.startsWith("#") ? numericReference(body) : Object.hasOwn(NAMED, body) ? NAMED[body] : undefined;
    if (value === undefined) continue;
    if (at > kept) parts.push(text.slice(kept, at));
    parts.push(value);
    kept = end + 1;
    at = end;
  }
  if (kept === 0) return text;
  parts.push(text.slice(kept));
  return parts.join("");
}

const normalizeLines = (text: string) => text.replace(/\r\n?/g, "\n");

const newNode = (name: string): XmlNode => ({ name, attrs: new Map(), children: [], text: "" });

const isSpace = (c: number) => c === 32 || c === 9 || c === 10 || c === 13;
const SLASH = 47;
const GT = 62;
const EQUALS = 61;
const ends = { name: (c: number) => isSpace(c) || c === SLASH || c === GT, attribute: (c: number) => c === EQUALS || isSpace(c) || c === SLASH || c === GT };

class XmlScanner {
  private at = 0;
  private readonly stack: Open[];

  constructor(
    private readonly input: string,
    readonly document: XmlNode,
    private readonly filter: XmlFilter,
  ) {
    this.stack = [{ name: document.name, node: document }];
    if (input.startsWith("\ufeff")) this.at = 1;
  }

  /** The innermost open element's node; null when that element is not kept. */
  private get top(): XmlNode | null {
    return this.stack[this.stack.length - 1]!.node;
  }

  /** Appends the text from start to end to the innermost element, when it is kept. */
  private appendText(start: number, end: number, decode: boolean): void {
    const top = this.top;
    if (end <= start || !top) return;
    const raw = this.input.slice(start, end);
    top.text += normalizeLines(decode ? decodeXmlEntities(raw) : raw);
  }

  private skipPast(marker: string): void {
    const found = this.input.indexOf(marker, this.at);
    this.at = found < 0 ? this.input.length : found + marker.length;
  }

  run(): void {
    while (this.at < this.input.length) {
      const lt = this.input.indexOf("<", this.at);
      if (lt < 0) {
        this.appendText(this.at, this.input.length, true);
        return;
      }
      this.appendText(this.at, lt, true);
      this.at = lt;
      this.markup();
    }
  }

  private markup(): void {
    const next = this.input.charCodeAt(this.at + 1);
    if (next === 33 /* ! */) {
      if (this.input.startsWith("<!--", this.at)) this.skipPast("-->");
      else if (this.input.startsWith("<![CDATA[", this.at)) this.cdata();
      else this.declaration();
    } else if (next === 63 /* ? */) this.skipPast("?>");
    else if (next === SLASH) this.endTag();
    else this.startTag();
  }

  private cdata(): void {
    const start = this.at + "<![CDATA[".length;
    const end = this.input.indexOf("]]>", start);
    this.appendText(start, end < 0 ? this.input.length : end, false);
    this.at = end < 0 ? this.input.length : end + 3;
  }

  private declaration(): void {
    let depth = 0;
    for (let i = this.at + 2; i < this.input.length; i++) {
      const c = this.input[i];
      if (c === "[") depth++;
      else if (c === "]") depth--;
      else if (c === ">" && depth <= 0) {
        this.at = i + 1;
        return;
      }
    }
    this.at = this.input.length;
  }

  private endTag(): void {
    const close = this.input.indexOf(">", this.at);
    const end = close < 0 ? this.input.length : close;
    const name = this.input.slice(this.at + 2, end).trim();
    this.at = close < 0 ? this.input.length : close + 1;
    for (let i = this.stack.length - 1; i > 0; i--) {
      if (this.stack[i]!.name === name) {
        this.stack.length = i;
        return;
      }
    }
  }

  private readName(stops: (c: number) => boolean): string {
    const start = this.at;
    while (this.at < this.input.length && !stops(this.input.charCodeAt(this.at))) this.at++;
    return this.input.slice(start, this.at);
  }

  private skipSpace(): void {
    while (isSpace(this.input.charCodeAt(this.at))) this.at++;
  }

  private attributeValue(): string {
    this.skipSpace();
    const quote = this.input[this.at];
    if (quote === '"' || quote === "'") {
      const end = this.input.indexOf(quote, this.at + 1);
      const value = this.input.slice(this.at + 1, end < 0 ? this.input.length : end);
      this.at = end < 0 ? this.input.length : end + 1;
      return value;
    }
    return this.readName(ends.name);
  }

  private startTag(): void {
    this.at++;
    const name = this.readName(ends.name);
    const parent = this.top;
    const node = parent && this.filter.name(name, parent) ? newNode(name) : null;
    let empty = false;
    while (this.at < this.input.length) {
      const c = this.input.charCodeAt(this.at);
      if (c === GT) break;
      if (isSpace(c)) this.at++;
      else if (c === SLASH) {
        empty = true;
        this.at++;
      } else this.attribute(node);
    }
    this.at++;
    const kept = node && parent && this.filter.element(node, parent) ? node : null;
    if (kept) parent!.children.push(kept);
    if (!empty && this.stack.length < MAX_STACK) this.stack.push({ name, node: kept });
  }

  /** Reads an attribute; stores it when the element's node is kept. */
  private attribute(node: XmlNode | null): void {
    const name = this.readName(ends.attribute);
    this.skipSpace();
    let value = "";
    if (this.input.charCodeAt(this.at) === EQUALS) {
      this.at++;
      value = this.attributeValue();
    }
    if (node && name !== "") node.attrs.set(name, decodeXmlEntities(value));
  }
}

export function parseOlmXml(text: string, filter: XmlFilter = KEEP_ALL): XmlNode {
  const scanner = new XmlScanner(text, newNode("#document"), filter);
  scanner.run();
  return scanner.document;
}

/** The first child element of that name, as written. */
export const childNamed = (node: XmlNode | undefined, name: string): XmlNode | undefined =>
  node?.children.find((child) => child.name === name);

/** The text of the first child of that name; a missing element reads as empty text. */
export const childText = (node: XmlNode | undefined, name: string): string => childNamed(node, name)?.text ?? "";
