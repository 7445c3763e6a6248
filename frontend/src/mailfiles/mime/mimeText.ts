// The text and HTML bodies of a MIME message for the search index, read straight from its bytes:
// the parts a reader shows as the message (no attachments), decoded from their transfer encoding
// and charset; a message forwarded inline adds its sender, recipients, subject and bodies. Nothing is built per part but strings and byte views, so
// that indexing thousands of messages costs no round trip to the host per part.
import { decodeBase64 } from "./base64Decoding";
import { isSpaceCode } from "./htmlScan";
import { decodeHeaderWords, headerFields, headerText } from "./mailHeaders";
import { decoderFor } from "../rtf/rtf";

export interface MimeBodies {
  text: string;
  html: string;
}

const MAX_DEPTH = 8;
const utf8 = new TextDecoder("utf-8");

/** The plain and HTML bodies of the message in `bytes`; each part of a kind joined by a line break. */
export function mimeBodies(bytes: Uint8Array): MimeBodies {
  // An MBOX of a From line (and a header) on every line holds a million of these: no body, no text.
  if (headerEnd(bytes).body >= bytes.length) return { text: "", html: "" };
  const bodies = { text: [] as string[], html: [] as string[] };
  collect(bytes, bodies, 0, "text/plain");
  return { text: bodies.text.join("\n"), html: bodies.html.join("\n") };
}

function collect(part: Uint8Array, bodies: { text: string[]; html: string[] }, depth: number, implied: string): void {
  const split = headerEnd(part);
  const fields = headerFields(headerText(part.subarray(0, split.header)));
  const [token, params] = parameters(fields.get("content-type") ?? implied);
  // A type without a subtype keeps the default subtype of text (RFC 2045).
  const type = token === "text" ? "text/plain" : token;
  const body = part.subarray(split.body);
  if (type.startsWith("multipart/")) {
    if (depth >= MAX_DEPTH || !params.boundary) return;
    const inner = type === "multipart/digest" ? "message/rfc822" : "text/plain";
    for (const child of multipartChildren(body, params.boundary)) collect(child, bodies, depth + 1, inner);
    return;
  }
  const [disposition] = parameters(fields.get("content-disposition") ?? "");
  const encoding = (fields.get("content-transfer-encoding") ?? "").trim().toLowerCase();
  if (disposition === "attachment") return;
  if (type === "message/rfc822" && encoding !== "base64" && encoding !== "quoted-printable" && depth < MAX_DEPTH) {
    const inner = headerFields(headerText(body.subarray(0, headerEnd(body).header)));
    const names = FORWARDED.filter((name) => inner.has(name));
    bodies.text.push(names.map((name) => decodeHeaderWords(inner.get(name)!)).join("\n"));
    collect(body, bodies, depth + 1, "text/plain");
    return;
  }
  if (type !== "text/plain" && type !== "text/html") return;
  const text = decodeText(decodeTransfer(body, encoding), params.charset);
  (type === "text/html" ? bodies.html : bodies.text).push(text);
}

const FORWARDED = ["from", "to", "cc", "subject"];

/** The most of a header that is read for its fields (64 KiB, as for the list); the rest of it is dropped. */
const HEADER_LIMIT = 65_536;

/**
 * Where the header ends (at most HEADER_LIMIT bytes of it read) and the body begins: after the first
 * empty line (CRLF, LF or CR line ends).
 */
function headerEnd(bytes: Uint8Array): { header: number; body: number } {
  const bounded = (header: number, body: number) => ({ header: Math.min(header, HEADER_LIMIT), body });
  for (let i = 0; i < bytes.length; i++) {
    const c = bytes[i];
    if (c !== 10 && c !== 13) continue;
    if (i === 0) return { header: 0, body: c === 13 && bytes[1] === 10 ? 2 : 1 };
    const end = c === 13 && bytes[i + 1] === 10 ? i + 2 : i + 1;
    const next = bytes[end];
    if (next === 10) return bounded(end, end + 1);
    if (next === 13) return bounded(end, bytes[end + 1] === 10 ? end + 2 : end + 1);
    i = end - 1;
  }
  return bounded(bytes.length, bytes.length);
}

/** A Content-Type or Content-Disposition value: its lower-cased token and its parameters. */
function parameters(value: string): [string, Record<string, string>] {
  const semicolon = value.indexOf(";");
  const token = (semicolon < 0 ? value : value.slice(0, semicolon)).trim().toLowerCase();
  const params: Record<string, string> = {};
  const quotes = new QuotedStrings(value);
  for (let at = semicolon; at >= 0; ) {
    const param = parameterAt(value, at, quotes);
    if (param) params[param.name.toLowerCase()] = param.value;
    at = value.indexOf(";", param ? param.end : at + 1);
  }
  return [token, params];
}

const isSpaceAt = (text: string, at: number) => at < text.length && isSpaceCode(text.charCodeAt(at));
const skipSpace = (text: string, at: number) => {
  while (isSpaceAt(text, at)) at++;
  return at;
};

/**
 * One parameter `; name = value` at the semicolon at `at`, as `/;\s*([^\s=;]+)\s*=\s*(?:"((?:[^"\\]|\\.)*)"|([^\s;]*))/`
 * reads it: a quoted value with backslash escapes resolved, else the value up to white space or ";".
 */
function parameterAt(text: string, at: number, quotes: QuotedStrings): { name: string; value: string; end: number } | null {
  const nameStart = skipSpace(text, at + 1);
  let i = nameStart;
  while (i < text.length && text[i] !== "=" && text[i] !== ";" && !isSpaceAt(text, i)) i++;
  if (i === nameStart) return null;
  const name = text.slice(nameStart, i);
  i = skipSpace(text, i);
  if (text[i] !== "=") return null;
  i = skipSpace(text, i + 1);
  const close = text[i] === '"' ? quotes.closing(i + 1) : -1;
  if (close >= 0) return { name, value: text.slice(i + 1, close).replace(/\\(.)/g, "$1"), end: close + 1 };
  let end = i;
  while (end < text.length && text[end] !== ";" && !isSpaceAt(text, end)) end++;
  return { name, value: text.slice(i, end), end };
}

/**
 * The closing quotes of quoted strings. A string that does not close stops where its scan fails; a
 * later string starting inside that stretch, behind an escaped quote, fails at the same place, so that
 * stretch is never scanned again.
 */
class QuotedStrings {
  private from = -1;
  private failedAt = -1;
  constructor(private readonly text: string) {}

  /** The position of the quote that closes a string whose content starts at `start`; -1 when none does. */
  closing(start: number): number {
    if (start > this.from && start <= this.failedAt) return -1;
    const text = this.text;
    let i = start;
    while (i < text.length) {
      const c = text[i];
      if (c === '"') return i;
      if (c !== "\\") i++;
      else if (i + 1 < text.length && !"\n\r\u2028\u2029".includes(text[i + 1])) i += 2;
      else break;
    }
    this.from = start;
    this.failedAt = i;
    return -1;
  }
}

/** The parts between the boundary lines of a multipart body (the line break before a boundary belongs to it). */
function multipartChildren(body: Uint8Array, boundary: string): Uint8Array[] {
  const marker = new TextEncoder().encode("--" + boundary);
  const children: Uint8Array[] = [];
  let start = -1;
  for (let at = 0; at < body.length; ) {
    const lineEnd = body.indexOf(10, at);
    const next = lineEnd < 0 ? body.length : lineEnd + 1;
    if (startsWith(body, marker, at)) {
      const closing = body[at + marker.length] === 45 && body[at + marker.length + 1] === 45;
      if (start >= 0) children.push(body.subarray(start, lineBreakBefore(body, at)));
      if (closing) return children;
      start = next;
    }
    at = next;
  }
  if (start >= 0 && start < body.length) children.push(body.subarray(start));
  return children;
}

function lineBreakBefore(body: Uint8Array, at: number): number {
  if (at > 0 && body[at - 1] === 10) at--;
  if (at > 0 && body[at - 1] === 13) at--;
  return at;
}

function startsWith(bytes: Uint8Array, prefix: Uint8Array, at: number): boolean {
  if (at + prefix.length > bytes.length) return false;
  for (let i = 0; i < prefix.length; i++) if (bytes[at + i] !== prefix[i]) return false;
  return true;
}

function decodeTransfer(body: Uint8Array, encoding: string): Uint8Array {
  if (encoding === "base64") return decodeBase64(body);
  if (encoding === "quoted-printable") return decodeQuotedPrintable(body);
  return body;
}

const hex = (byte: number) => (byte >= 48 && byte <= 57 ? byte - 48 : byte >= 65 && byte <= 70 ? byte - 55 : byte >= 97 && byte <= 102 ? byte - 87 : -1);

function decodeQuotedPrintable(body: Uint8Array): Uint8Array {
  const out = new Uint8Array(body.length);
  let n = 0;
  for (let i = 0; i < body.length; i++) {
    const byte = body[i];
    if (byte !== 61) {
      out[n++] = byte;
      continue;
    }
    const high = hex(body[i + 1]);
    const low = hex(body[i + 2]);
    if (high >= 0 && low >= 0) {
      out[n++] = high * 16 + low;
      i += 2;
      continue;
    }
    // a soft line break: "=" with blanks after it up to the end of the line
    let j = i + 1;
    while (body[j] === 32 || body[j] === 9) j++;
    if (body[j] === 13) j++;
    if (j >= body.length || body[j] === 10) {
      i = j;
      continue;
    }
    out[n++] = byte;
  }
  return out.subarray(0, n);
}

function decodeText(bytes: Uint8Array, charset: string | undefined): string {
  const decoder = (charset && decoderFor(charset.trim().toLowerCase())) || utf8;
  return decoder.decode(bytes).replace(/\r\n/g, "\n");
}
