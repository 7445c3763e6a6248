// A small, tolerant XML reader for the message, contact and calendar files of OLM archives. It never
// fails: malformed input keeps what can be read, and at most 63 elements are open at a time. Given a
// filter, it keeps only the elements the filter takes (and nothing inside the others), so that a file
// of many or deeply nested elements costs memory for the text taken, never for its element count.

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

const NO_CODE = -1;

/** The code of one of the five named references whose name runs from `from` to `end`, or -1. */
function namedReference(text: string, from: number, end: number): number {
  const c = (i: number) => text.charCodeAt(from + i);
  switch (end - from) {
    case 2:
      return c(1) !== 0x74 /* t */ ? NO_CODE : c(0) === 0x6c /* l */ ? 0x3c : c(0) === 0x67 /* g */ ? 0x3e : NO_CODE;
    case 3:
      return c(0) === 0x61 && c(1) === 0x6d && c(2) === 0x70 /* amp */ ? 0x26 : NO_CODE;
    case 4:
      if (c(0) === 0x71 && c(1) === 0x75 && c(2) === 0x6f && c(3) === 0x74 /* quot */) return 0x22;
      return c(0) === 0x61 && c(1) === 0x70 && c(2) === 0x6f && c(3) === 0x73 /* apos */ ? 0x27 : NO_CODE;
    default:
      return NO_CODE;
  }
}

/** The code point of the numeric reference whose body (after "&#") runs from `from` to `end`, or -1. */
function numericReference(text: string, from: number, end: number): number {
  const hex = text.charCodeAt(from) === 0x78; /* x */
  let at = hex ? from + 1 : from;
  if (at === end) return NO_CODE;
  let code = 0;
  for (; at < end; at++) {
    const digit = digitValue(text.charCodeAt(at), hex ? 16 : 10);
    if (digit < 0) return NO_CODE;
    // Past the last code point the value only has to stay too large.
    code = Math.min(code * (hex ? 16 : 10) + digit, 0x110000);
  }
  return code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ? NO_CODE : code;
}

function digitValue(c: number, base: number): number {
  const value = c >= 0x30 && c <= 0x39 ? c - 0x30 : c >= 0x61 && c <= 0x66 ? c - 0x57 : c >= 0x41 && c <= 0x46 ? c - 0x37 : 99;
  return value < base ? value : -1;
}

const isReferenceCode = (c: number) => (c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x5a) || (c >= 0x61 && c <= 0x7a);

/** Pieces of a decoded text: slices of the source and runs of decoded characters, joined at the end. */
class DecodedText {
  private readonly parts: string[] = [];
  private readonly codes: number[] = [];

  slice(text: string, from: number, to: number): void {
    if (to <= from) return;
    this.flush();
    this.parts.push(text.slice(from, to));
  }

  code(code: number): void {
    if (code > 0xffff) this.codes.push(0xd7c0 + (code >> 10), 0xdc00 + (code & 0x3ff));
    else if (code !== 0) this.codes.push(code);
    if (this.codes.length >= 4_096) this.flush();
  }

  text(): string {
    this.flush();
    return this.parts.join("");
  }

  private flush(): void {
    if (this.codes.length === 0) return;
    this.parts.push(this.codes.length === 1 ? String.fromCharCode(this.codes[0]!) : String.fromCharCode.apply(null, this.codes));
    this.codes.length = 0;
  }
}

/**
 * The five named references and numeric ones; a reference to 0 vanishes, invalid ones stay as written.
 * One pass that keeps the pieces between references and joins runs of references into one piece each,
 * so a text of millions of references costs no more than its length.
 */
export function decodeXmlEntities(text: string): string {
  let at = text.indexOf("&");
  if (at < 0) return text;
  let out: DecodedText | undefined;
  let kept = 0;
  for (; at >= 0; at = text.indexOf("&", at + 1)) {
    const numeric = text.charCodeAt(at + 1) === 0x23; /* # */
    let end = numeric ? at + 2 : at + 1;
    while (end < text.length && isReferenceCode(text.charCodeAt(end))) end++;
    if (text.charCodeAt(end) !== 0x3b /* ; */ || end === at + 1) continue;
    const code = numeric ? numericReference(text, at + 2, end) : namedReference(text, at + 1, end);
    if (code === NO_CODE) continue;
    out ??= new DecodedText();
    out.slice(text, kept, at);
    out.code(code);
    kept = end + 1;
    at = end;
  }
  if (!out) return text;
  out.slice(text, kept, text.length);
  return out.text();
}

const normalizeLines = (text: string) => (text.includes("\r") ? text.replace(/\r\n?/g, "\n") : text);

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
