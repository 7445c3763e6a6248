// Writing MIME: dates, encoded words, quoted-printable, base64 and parts, as CRLF-delimited UTF-8 pieces.

import type { LoadedMessage, MailAddress, MessageAttachment, RawMessage } from "./mailMessage";
import { utf8Cut } from "../bytes/utf8Cut";

export const CRLF = "\r\n";
const WORD_BYTES = 30;
const LINE = 76;
const BASE64_BLOCK = 34_200;
const utf8 = new TextEncoder();

const DAYS = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"];
const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
const two = (n: number) => String(n).padStart(2, "0");

/** The RFC 5322 date of a time in UTC ("Mon, 01 Jan 2024 10:00:00 +0000"). */
export function formatMailDate(ms: number): string {
  const d = new Date(ms);
  return (
    `${DAYS[d.getUTCDay()]}, ${two(d.getUTCDate())} ${MONTHS[d.getUTCMonth()]} ${d.getUTCFullYear()} ` +
    `${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())} +0000`
  );
}

/** Whether a text holds a character outside printable ASCII. */
export const needsEncoding = (text: string) => /[^\x20-\x7e]/.test(text);

/** The text as RFC 2047 encoded words of at most 30 UTF-8 bytes each, one per folded line. */
export function encodeHeaderWords(text: string): string {
  const words: string[] = [];
  let collected: number[] = [];
  for (const ch of text.replace(/[\r\n\t]+/g, " ")) {
    const bytes = utf8.encode(ch);
    if (collected.length + bytes.length > WORD_BYTES && collected.length > 0) {
      words.push(encodedWord(collected));
      collected = [];
    }
    collected.push(...bytes);
  }
  if (collected.length > 0) words.push(encodedWord(collected));
  return words.join(CRLF + " ");
}

const encodedWord = (bytes: number[]) => `=?UTF-8?B?${base64(Uint8Array.from(bytes))}?=`;

const HEXDIGITS = "0123456789ABCDEF";

/** The text as quoted-printable lines of at most 76 characters, joined by CRLF. */
export function encodeQuotedPrintable(text: string): string {
  const lines = text.replace(/\r\n?/g, "\n").split("\n");
  return lines.map(quotedLine).join(CRLF);
}

/** A line that quoted-printable leaves as it is: printable ASCII without "=", no white space at its end. */
const PLAIN_LINE = /^[\t\x20-\x3c\x3e-\x7e]*[\x21-\x3c\x3e-\x7e]$/;

const HEX_CODES = Uint8Array.from(HEXDIGITS, (c) => c.charCodeAt(0));
const ascii = new TextDecoder();

/** One line in quoted-printable, written as ASCII bytes: soft breaks ("=" and CRLF) keep lines to 76. */
function quotedLine(line: string): string {
  if (line.length < LINE && PLAIN_LINE.test(line)) return line;
  const bytes = utf8.encode(line);
  const out = new Uint8Array(3 * bytes.length + 3 * (Math.ceil((3 * bytes.length) / 73) + 1));
  let o = 0;
  let column = 0;
  for (let i = 0; i < bytes.length; i++) {
    const b = bytes[i];
    const last = i === bytes.length - 1;
    const plain = ((b === 0x20 || b === 0x09) && !last) || (b >= 33 && b <= 126 && b !== 0x3d);
    const size = plain ? 1 : 3;
    if (column + size > LINE - 1) {
      out[o++] = 0x3d;
      out[o++] = 13;
      out[o++] = 10;
      column = 0;
    }
    if (plain) {
      out[o++] = b;
    } else {
      out[o++] = 0x3d;
      out[o++] = HEX_CODES[b >> 4];
      out[o++] = HEX_CODES[b & 15];
    }
    column += size;
  }
  return ascii.decode(out.subarray(0, o));
}

/** The bytes in base64, without line breaks. */
export function base64(bytes: Uint8Array): string {
  const parts: string[] = [];
  for (let start = 0; start < bytes.length; start += BASE64_BLOCK) {
    parts.push(base64Block(bytes.subarray(start, Math.min(bytes.length, start + BASE64_BLOCK))));
  }
  return parts.join("");
}

function base64Block(bytes: Uint8Array): string {
  let binary = "";
  for (let i = 0; i < bytes.length; i += 8192) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192) as unknown as number[]);
  }
  return btoa(binary);
}

const BASE64_DIGITS = Uint8Array.from("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", (c) => c.charCodeAt(0));
/** The two base64 digits of every 12 bits, as one little-endian 16-bit value. */
const BASE64_PAIRS = Uint16Array.from({ length: 4096 }, (_, n) => BASE64_DIGITS[n >> 6] | (BASE64_DIGITS[n & 63] << 8));
const LINE_BYTES = (LINE / 4) * 3;
const CRLF_PAIR = 13 | (10 << 8);

/** The length of `n` bytes in base64 lines of 76 characters joined by CRLF. */
const base64LinesLength = (n: number) => Math.ceil(n / 3) * 4 + 2 * Math.max(0, Math.ceil(n / LINE_BYTES) - 1);

/**
 * Writes the bytes as base64 lines into `out` from `at` on; answers where they end. Whole lines go
 * four digits at a time (`base64WholeLines`), the short last line after them (`base64LastLine`).
 */
function writeBase64Lines(bytes: Uint8Array, out: Uint8Array, at: number): number {
  const output = new DataView(out.buffer, out.byteOffset, out.byteLength);
  // A group's 32-bit read takes one byte after it: the last group of the input is left to the last line.
  const whole = Math.max(0, Math.floor((bytes.length - 1) / LINE_BYTES)) * LINE_BYTES;
  const o = base64WholeLines(new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength), whole, output, at);
  return whole === bytes.length ? o : base64LastLine(bytes, whole, output, o);
}

/**
 * The first `whole` bytes (whole lines) as base64 lines, each ended by CRLF but the first: every
 * group of three bytes is read as one 32-bit value and its four digits written as one, at any offset.
 * A loop of its own, so that the optimized code has no other way out.
 */
function base64WholeLines(input: DataView, whole: number, output: DataView, at: number): number {
  const pairs = BASE64_PAIRS;
  let o = at;
  for (let i = 0; i < whole; ) {
    if (i > 0) {
      output.setUint16(o, CRLF_PAIR, true);
      o += 2;
    }
    for (let k = 0; k < LINE_BYTES / 3; k++, i += 3, o += 4) {
      const n = input.getUint32(i) >>> 8;
      output.setUint32(o, pairs[n >>> 12] | (pairs[n & 4095] << 16), true);
    }
  }
  return o;
}

/** The bytes from `from` on (at most one line) as the last base64 line, after a CRLF when lines came before. */
function base64LastLine(bytes: Uint8Array, from: number, output: DataView, at: number): number {
  const pairs = BASE64_PAIRS;
  let o = at;
  if (from > 0) {
    output.setUint16(o, CRLF_PAIR, true);
    o += 2;
  }
  let i = from;
  for (; i + 3 <= bytes.length; i += 3, o += 4) {
    const n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    output.setUint32(o, pairs[n >>> 12] | (pairs[n & 4095] << 16), true);
  }
  if (i === bytes.length) return o;
  const second = i + 1 < bytes.length;
  const n = (bytes[i] << 16) | (second ? bytes[i + 1] << 8 : 0);
  output.setUint16(o, pairs[n >>> 12], true);
  output.setUint16(o + 2, (second ? BASE64_DIGITS[(n >>> 6) & 63] : 61) | (61 << 8), true);
  return o + 4;
}

/** Bytes to be written as base64 lines of 76 characters joined by CRLF (none after the last). */
export interface Base64Piece {
  base64: Uint8Array;
}

/** A piece of MIME text: text, bytes already encoded, or bytes to write in base64. */
export type Piece = string | Uint8Array | Base64Piece;

/** A part to write: its header lines and its body as pieces. */
export interface MimePart {
  headers: string[];
  body: () => Iterable<Piece>;
  multipart: boolean;
}

/** A "text/<kind>" part in UTF-8 and quoted-printable. */
export function textPart(kind: string, text: string): MimePart {
  return {
    headers: [`Content-Type: text/${kind}; charset=utf-8`, "Content-Transfer-Encoding: quoted-printable"],
    body: () => [encodeQuotedPrintable(text)],
    multipart: false,
  };
}

/** A multipart of the given kind with the given boundary. */
export function multipartPart(kind: string, boundary: string, parts: MimePart[]): MimePart {
  return {
    headers: [`Content-Type: multipart/${kind}; boundary="${boundary}"`],
    body: function* (): Generator<Piece> {
      for (let i = 0; i < parts.length; i++) {
        yield `${i > 0 ? CRLF : ""}--${boundary}${CRLF}`;
        yield* writePart(parts[i]);
      }
      yield `${CRLF}--${boundary}--${CRLF}`;
    },
    multipart: true,
  };
}

/** A part as pieces: its header lines joined by CRLF, an empty line, its body. */
export function* writePart(part: MimePart): Generator<Piece> {
  yield part.headers.join(CRLF) + CRLF + CRLF;
  yield* part.body();
}

export { toArrayBuffer } from "../bytes/bytes";

/** Header folding: the items after "Name: ", a new line with one blank before an item that would pass 76. */
export function foldItems(name: string, items: string[]): string {
  let text = `${name}: ${items[0] ?? ""}`;
  let lineStart = 0;
  for (const item of items.slice(1)) {
    if (text.length - lineStart + 1 + item.length > LINE) {
      text += CRLF;
      lineStart = text.length;
    }
    text += " " + item;
  }
  return text;
}

/** Address-list items for folding: each ends with a comma except the last. */
export const listItems = (texts: string[]) => texts.map((t, i) => (i < texts.length - 1 ? t + "," : t));

const ATEXT_NAME = /^[A-Za-z0-9 !#$%&'*+\-/=?^_`{|}~]*$/;
const quoted = (text: string) => `"${text.replace(/["\\]/g, (c) => "\\" + c)}"`;

/** The address written for a person without one (the reserved top-level domain invalid). */
export const PLACEHOLDER_ADDRESS = "unknown@unknown.invalid";

/** A person of an MSG file; one whose address is no e-mail address (an X.500 name, none) gets the
 * placeholder, as a name alone is no address readers accept. */
function msgAddress(person: MailAddress): string {
  const name = person.name.replace(/[\r\n\t]/g, " ").trim();
  const given = person.address.replace(/[\s<>]/g, "");
  const address = /^[^@]+@[^@]+$/.test(given) ? given : "";
  if (!name) return address;
  const shown = needsEncoding(name) ? encodeHeaderWords(name) : ATEXT_NAME.test(name) ? name : quoted(name);
  return `${shown} <${address || PLACEHOLDER_ADDRESS}>`;
}

function msgAddressHeader(name: string, persons: MailAddress[]): string[] {
  const texts = persons.map(msgAddress).filter((t) => t !== "");
  return texts.length > 0 ? [foldItems(name, listItems(texts))] : [];
}

/** A MIME parameter, in RFC 2231 form when the value is not printable ASCII. */
function msgParameter(name: string, value: string): string {
  const clean = value.replace(/[\r\n\t]/g, " ");
  return needsEncoding(clean) ? `${name}*=UTF-8''${percentEncode(clean)}` : `${name}=${quoted(clean)}`;
}

/** The type, transfer encoding and body an attachment of `type` is written with. A message or multipart
 * body may carry no encoding but 7bit, 8bit or binary: a message whose bytes stand as a message body (no
 * NUL, no CR outside CRLF, lines of at most 998 bytes) goes as it is, in 7bit or 8bit (message/partial
 * and message/external-body only in 7bit); any other such body, and every multipart one (its boundary is
 * not known here), as application/octet-stream in base64. */
export function attachmentEncoding(type: string, data: Uint8Array): { type: string; encoding: string; body: Piece[] } {
  if (!/^(?:message|multipart)\//i.test(type)) return { type, encoding: "base64", body: [{ base64: data }] };
  const eightBit = data.some((b) => b >= 0x80);
  const sevenBitOnly = /^message\/(?:partial|external-body)$/i.test(type);
  if (/^message\//i.test(type) && standsAsIs(data) && !(eightBit && sevenBitOnly)) {
    return { type, encoding: eightBit ? "8bit" : "7bit", body: [data] };
  }
  return { type: "application/octet-stream", encoding: "base64", body: [{ base64: data }] };
}

/** Whether bytes can be a 7bit or 8bit body: no NUL, every CR before an LF, no line over 998 bytes. */
function standsAsIs(data: Uint8Array): boolean {
  let line = 0;
  for (let i = 0; i < data.length; i++) {
    const b = data[i];
    if (b === 0 || (b === 0x0d && data[i + 1] !== 0x0a)) return false;
    line = b === 0x0a ? 0 : line + 1;
    if (line > 998) return false;
  }
  return true;
}

/** A URI component with ' ( ) * also percent-encoded. */
export const percentEncode = (text: string) =>
  encodeURIComponent(text).replace(/['()*]/g, (c) => "%" + c.charCodeAt(0).toString(16).toUpperCase());

function msgAttachmentPart(attachment: MessageAttachment, inline: boolean): MimePart {
  const type = attachment.mimeType.replace(/[^A-Za-z0-9_.+\-/]/g, "") || "application/octet-stream";
  const disposition = `Content-Disposition: ${inline ? "inline" : "attachment"}; ${msgParameter("filename", attachment.name)}`;
  const written = attachmentEncoding(type, attachment.data);
  if (written.encoding !== "base64") {
    // A message inside the message (as buildMsgEml writes them) is written as it is.
    return { headers: [`Content-Type: ${written.type}`, `Content-Transfer-Encoding: ${written.encoding}`, disposition], body: () => written.body, multipart: false };
  }
  const contentId = (attachment.contentId ?? "").replace(/[<>\s]/g, "");
  const headers = [
    `Content-Type: ${written.type}; ${msgParameter("name", attachment.name)}`,
    "Content-Transfer-Encoding: base64",
    disposition,
  ];
  if (contentId) headers.push(`Content-ID: <${contentId}>`);
  return { headers, body: () => written.body, multipart: false };
}

/** A boundary of the MSG text; messages inside it (depth 1 and on) take their own. */
const msgBoundary = (kind: string, depth: number) => (depth === 0 ? `=_korvanta_${kind}` : `=_korvanta_${depth}_${kind}`);

function* msgEmlPieces(message: LoadedMessage, depth: number): Generator<Piece> {
  const headers: string[] = [];
  if (message.header.date > 0) headers.push("Date: " + formatMailDate(message.header.date));
  headers.push(...msgAddressHeader("From", message.fromList));
  headers.push(...msgAddressHeader("To", message.toList));
  headers.push(...msgAddressHeader("Cc", message.ccList));
  const subject = message.header.subject.replace(/[\r\n\t]/g, " ").trim();
  if (subject) {
    headers.push(needsEncoding(subject) ? "Subject: " + encodeHeaderWords(subject) : foldItems("Subject", subject.split(/ +/)));
  }
  headers.push("MIME-Version: 1.0");

  const html = message.html;
  const inline = html ? message.attachments.filter((a) => a.inline && a.contentId) : [];
  const regular = message.attachments.filter((a) => !inline.includes(a));
  let htmlPart: MimePart | null = null;
  if (html) {
    htmlPart = textPart("html", html);
    if (inline.length > 0) {
      htmlPart = multipartPart("related", msgBoundary("related", depth), [htmlPart, ...inline.map((a) => msgAttachmentPart(a, true))]);
    }
  }
  const plainPart = message.text ? textPart("plain", message.text) : null;
  let body: MimePart =
    plainPart && htmlPart
      ? multipartPart("alternative", msgBoundary("alternative", depth), [plainPart, htmlPart])
      : (plainPart ?? htmlPart ?? textPart("plain", ""));
  if (regular.length > 0) {
    body = multipartPart("mixed", msgBoundary("mixed", depth), [body, ...regular.map((a) => msgAttachmentPart(a, false))]);
  }
  yield headers.join(CRLF) + CRLF;
  yield* writePart(body);
}

const ASCII = /^[\x00-\x7f]*$/;

/**
 * The UTF-8 bytes of pieces, written into one buffer sized up front; stops once more than `stopAfter`
 * bytes are held, of a base64 piece writing only the lines needed to get there.
 */
export function collectPieces(pieces: Iterable<Piece>, stopAfter: number): Uint8Array {
  const held: Piece[] = [];
  let length = 0;
  for (const piece of pieces) {
    let part = piece;
    if (typeof part === "string") {
      if (!ASCII.test(part)) part = utf8.encode(part);
    } else if (!(part instanceof Uint8Array)) {
      // n whole lines take 78n - 2 bytes: as many as pass stopAfter.
      const lines = Math.floor((stopAfter - length + 2) / (LINE + 2)) + 1;
      if (lines * LINE_BYTES < part.base64.length) part = { base64: part.base64.subarray(0, lines * LINE_BYTES) };
    }
    held.push(part);
    length += typeof part === "string" || part instanceof Uint8Array ? part.length : base64LinesLength(part.base64.length);
    if (length > stopAfter) break;
  }
  const out = new Uint8Array(length);
  let at = 0;
  for (const part of held) {
    if (typeof part === "string") at += utf8.encodeInto(part, out.subarray(at)).written;
    else if (part instanceof Uint8Array) {
      out.set(part, at);
      at += part.length;
    } else at = writeBase64Lines(part.base64, out, at);
  }
  return out;
}

/** The EML text of a loaded MSG message, cut at a whole character after at most `max` bytes. */
export function buildMsgEml(message: LoadedMessage, max = Infinity, depth = 0): RawMessage {
  const bytes = collectPieces(msgEmlPieces(message, depth), max + 4);
  const truncated = bytes.length > max;
  return { bytes: truncated ? bytes.slice(0, utf8Cut(bytes, max)) : bytes, truncated, generated: true };
}
