// A small, tolerant XML reader for the message, contact and calendar files of OLM archives. It never
// fails: malformed input keeps what can be read, and at most 63 elements are open at a time, so deep
// or hostile nesting costs no more than its length.
// Imports no other format folder.

export interface XmlNode {
  name: string;
  attrs: Map<string, string>;
  children: XmlNode[];
  text: string;
}

const MAX_STACK = 64;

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

/** The five named references and numeric ones; a reference to 0 vanishes, invalid ones stay as written. */
export function decodeXmlEntities(text: string): string {
  if (!text.includes("&")) return text;
  return text.replace(/&(#?[0-9A-Za-z]+);/g, (whole, body: string) => {
    const value = body.startsWith("#") ? numericReference(body) : NAMED[body];
    return value ?? whole;
  });
}

const normalizeLines = (text: string) => text.replace(/\r\n?/g, "\n");

const newNode = (name: string): XmlNode => ({ name, attrs: new Map(), children: [], text: "" });

const isSpace = (c: string | undefined) => c === " " || c === "\t" || c === "\n" || c === "\r";

class XmlScanner {
  private at = 0;
  private readonly stack: XmlNode[];

  constructor(
    private readonly input: string,
    readonly document: XmlNode,
  ) {
    this.stack = [document];
    if (input.startsWith("\ufeff")) this.at = 1;
  }

  private get top(): XmlNode {
    return this.stack[this.stack.length - 1]!;
  }

  private appendText(raw: string, decode: boolean): void {
    if (raw !== "") this.top.text += normalizeLines(decode ? decodeXmlEntities(raw) : raw);
  }

  private skipPast(marker: string): void {
    const found = this.input.indexOf(marker, this.at);
    this.at = found < 0 ? this.input.length : found + marker.length;
  }

  run(): void {
    while (this.at < this.input.length) {
      const lt = this.input.indexOf("<", this.at);
      if (lt < 0) {
        this.appendText(this.input.slice(this.at), true);
        return;
      }
      this.appendText(this.input.slice(this.at, lt), true);
      this.at = lt;
      this.markup();
    }
  }

  private markup(): void {
    const rest = (s: string) => this.input.startsWith(s, this.at);
    if (rest("<!--")) this.skipPast("-->");
    else if (rest("<![CDATA[")) this.cdata();
    else if (rest("<?")) this.skipPast("?>");
    else if (rest("<!")) this.declaration();
    else if (rest("</")) this.endTag();
    else this.startTag();
  }

  private cdata(): void {
    const start = this.at + "<![CDATA[".length;
    const end = this.input.indexOf("]]>", start);
    this.appendText(this.input.slice(start, end < 0 ? this.input.length : end), false);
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

  private readName(stops: (c: string) => boolean): string {
    const start = this.at;
    while (this.at < this.input.length && !stops(this.input[this.at]!)) this.at++;
    return this.input.slice(start, this.at);
  }

  private skipSpace(): void {
    while (isSpace(this.input[this.at])) this.at++;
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
    return this.readName((c) => isSpace(c) || c === "/" || c === ">");
  }

  private startTag(): void {
    this.at++;
    const node = newNode(this.readName((c) => isSpace(c) || c === "/" || c === ">"));
    let empty = false;
    while (this.at < this.input.length && this.input[this.at] !== ">") {
      const c = this.input[this.at]!;
      if (isSpace(c)) this.at++;
      else if (c === "/") {
        empty = true;
        this.at++;
      } else this.attribute(node);
    }
    this.at++;
    this.top.children.push(node);
    if (!empty && this.stack.length < MAX_STACK) this.stack.push(node);
  }

  private attribute(node: XmlNode): void {
    const name = this.readName((c) => c === "=" || isSpace(c) || c === "/" || c === ">");
    this.skipSpace();
    let value = "";
    if (this.input[this.at] === "=") {
      this.at++;
      value = this.attributeValue();
    }
    if (name !== "") node.attrs.set(name, decodeXmlEntities(value));
  }
}

export function parseOlmXml(text: string): XmlNode {
  const scanner = new XmlScanner(text, newNode("#document"));
  scanner.run();
  return scanner.document;
}

/** The first child element of that name, as written. */
export const childNamed = (node: XmlNode | undefined, name: string): XmlNode | undefined =>
  node?.children.find((child) => child.name === name);

/** The text of the first child of that name; a missing element reads as empty text. */
export const childText = (node: XmlNode | undefined, name: string): string => childNamed(node, name)?.text ?? "";
