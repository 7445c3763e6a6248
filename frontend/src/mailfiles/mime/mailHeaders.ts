// The quick parse of a message header into the fields the list shows: senders, recipients,
// subject and date, with RFC 2047 encoded words.
import { decoderFor, decodeWindows1252 } from "../rtf/rtf";
import { isSpaceCode } from "./htmlScan";
import type { MailAddress } from "./mailMessage";

/** The header fields of a message that the list shows. */
export interface HeaderSummary {
  from: string;
  fromAddress: string;
  to: string;
  subject: string;
  date: number;
  maybeAttachments: boolean;
}

const strictUtf8 = new TextDecoder("utf-8", { fatal: true });
const utf8 = new TextDecoder("utf-8");

/** Header bytes as text: UTF-8 when they are valid UTF-8, else windows-1252. */
export function headerText(bytes: Uint8Array): string {
  try {
    return strictUtf8.decode(bytes);
  } catch {
    return decodeWindows1252(bytes);
  }
}

/**
 * Walks the fields of a header up to its first empty line, taking its lines where they stand (not split
 * out first); a line ends at a line feed, a carriage return or both. A field's name is printable ASCII
 * without blanks up to its colon, looked for within its line only; a line of any other start (not
 * folded) is no field and ends the field before it. `nameAt` names the field from its start to its
 * colon (null: a field not wanted); `take` is given each wanted field with its value, folded lines
 * joined by one blank, trimmed.
 */
function walkFields<N>(text: string, nameAt: (start: number, end: number) => N | null, take: (name: N, value: string) => void): void {
  let name: N | null = null;
  let value = "";
  const length = text.length;
  const ends = new LineEnds(text);
  for (let at = 0; at < length; ) {
    const end = ends.after(at);
    const next = end < length && text.charCodeAt(end) === 13 && text.charCodeAt(end + 1) === 10 ? end + 2 : end + 1;
    if (end === at) break;
    const first = text.charCodeAt(at);
    if (first === 32 || first === 9) {
      if (name !== null) value += ` ${text.slice(at, end).trim()}`;
    } else {
      if (name !== null) take(name, value.trim());
      const colon = nameEnd(text, at, end);
      name = colon > at && text.charCodeAt(colon) === 58 ? nameAt(at, colon) : null;
      if (name !== null) value = text.slice(colon + 1, end);
    }
    at = next;
  }
  if (name !== null) take(name, value.trim());
}

/**
 * The line ends of a text (a line feed, a carriage return, or both), each found where the next line
 * ends: the next carriage return and the next line feed are each searched for once and kept until
 * passed, so that a text of one kind of line end is read once for the other kind, not once per line.
 */
class LineEnds {
  private cr = -1;
  private lf = -1;
  constructor(private readonly text: string) {}

  /** Where the line from `at` ends: its carriage return or line feed, or the text's end. */
  after(at: number): number {
    if (this.cr < at) this.cr = this.found("\r", at);
    if (this.lf < at) this.lf = this.found("\n", at);
    return Math.min(this.cr, this.lf, this.text.length);
  }

  private found(end: string, at: number): number {
    const i = this.text.indexOf(end, at);
    return i < 0 ? Infinity : i;
  }
}

/** Where the printable ASCII without blanks from `start` on ends, at most at `end`: at a field's colon, or elsewhere in a line that is no field. */
function nameEnd(text: string, start: number, end: number): number {
  let i = start;
  for (let c = text.charCodeAt(i); i < end && c > 32 && c < 127 && c !== 58; c = text.charCodeAt(++i));
  return i;
}

/** The header fields by lower-cased name (the first occurrence of a name counts), up to the first empty line. */
export function headerFields(text: string): Map<string, string> {
  const fields = new Map<string, string>();
  walkFields(
    text,
    (start, end) => text.slice(start, end).toLowerCase(),
    (name, value) => {
      if (!fields.has(name)) fields.set(name, value);
    },
  );
  return fields;
}

/** The header fields the list is made of, by lower-cased name. */
export interface ListedFields {
  from?: string;
  to?: string;
  cc?: string;
  subject?: string;
  date?: string;
  "content-type"?: string;
}
type Listed = keyof ListedFields;
const LISTED: readonly Listed[] = ["from", "to", "cc", "subject", "date", "content-type"];

/** Which listed field the name `text[start, end)` (printable ASCII) names, its letters in either case. */
function listedName(text: string, start: number, end: number): Listed | undefined {
  for (const listed of LISTED) if (listed.length === end - start && namedAs(text, start, listed)) return listed;
  return undefined;
}

/** Whether `text` at `start` holds `name` (lower-case letters and "-") with its letters in either case. */
function namedAs(text: string, start: number, name: string): boolean {
  for (let i = 0; i < name.length; i++) {
    const c = text.charCodeAt(start + i);
    const wanted = name.charCodeAt(i);
    if (c !== wanted && !(wanted >= 0x61 && c === wanted - 0x20)) return false;
  }
  return true;
}

/** The listed fields of a header as `headerFields` finds them, without keeping the others. */
export function listedFields(text: string): ListedFields {
  const found: ListedFields = { from: undefined, to: undefined, cc: undefined, subject: undefined, date: undefined, "content-type": undefined };
  walkFields(
    text,
    (start, end) => listedName(text, start, end) ?? null,
    (name, value) => {
      if (found[name] === undefined) found[name] = value;
    },
  );
  return found;
}

export function parseHeaderSummary(header: Uint8Array): HeaderSummary {
  const fields = listedFields(headerText(header));
  // An empty sender or subject is what decoding and parsing an empty text gives.
  const sender = fields.from ? parseAddress(decodeHeaderWords(fields.from)) : { name: "", address: "" };
  const type = fields["content-type"];
  return {
    from: sender.name || sender.address,
    fromAddress: sender.address,
    to: displayRecipients(fields.to ?? fields.cc ?? ""),
    subject: fields.subject ? decodeHeaderWords(fields.subject) : "",
    date: parseMailDate(fields.date),
    maybeAttachments: type !== undefined && /^multipart\/(mixed|report)/.test(type.toLowerCase()),
  };
}

const ENCODED_WORD = /=\?([^?]+)\?([bBqQ])\?([^?]*)\?=/g;
const BETWEEN_WORDS = /(=\?[^?]+\?[bBqQ]\?[^?]*\?=)\s+(?==\?[^?]+\?[bBqQ]\?[^?]*\?=)/g;

function wordBytes(encoding: string, text: string): Uint8Array {
  if (encoding === "b") return Uint8Array.from(atob(text.replace(/\s+/g, "")), (c) => c.charCodeAt(0));
  const bytes: number[] = [];
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === "_") bytes.push(0x20);
    else if (c === "=" && /^[0-9a-f]{2}$/i.test(text.slice(i + 1, i + 3))) {
      bytes.push(parseInt(text.slice(i + 1, i + 3), 16));
      i += 2;
    } else bytes.push(text.charCodeAt(i) & 0xff);
  }
  return Uint8Array.from(bytes);
}

/** RFC 2047: encoded words decoded, the white space between two adjacent ones dropped. */
export function decodeHeaderWords(text: string): string {
  if (!text.includes("=?")) return text;
  return text.replace(BETWEEN_WORDS, "$1").replace(ENCODED_WORD, (word, charset: string, encoding: string, data: string) => {
    try {
      const label = charset.split("*")[0].toLowerCase();
      return (decoderFor(label) ?? utf8).decode(wordBytes(encoding.toLowerCase(), data));
    } catch {
      return word;
    }
  });
}

/** A content id without its angle brackets; undefined when it is empty. */
export const bareContentId = (contentId: string | undefined) => contentId?.replace(/^\s*<|>\s*$/g, "").trim() || undefined;

/** The name and address of one mailbox text (already decoded). */
export function parseAddress(text: string): MailAddress {
  const bracket = /<([^<>]*)>/.exec(text);
  if (bracket) {
    let name = text.slice(0, bracket.index).trim();
    if (name.length >= 2 && name.startsWith('"') && name.endsWith('"')) name = name.slice(1, -1).replace(/\\(.)/g, "$1");
    return { name, address: bracket[1].trim() };
  }
  return { name: "", address: bareAddress(text) ?? text.trim() };
}

const NOT_IN_BARE_ADDRESS = new Set(["<", ">", ",", ";", '"']);

/**
 * The first run of characters other than white space, angle brackets, commas, semicolons and double
 * quotes that holds an at sign with text on both sides (what `/[^\s<>,;"]+@[^\s<>,;"]+/` finds, in one pass).
 */
function bareAddress(text: string): string | undefined {
  let start = 0;
  let at = -1;
  for (let i = 0; i <= text.length; i++) {
    const c = text[i];
    if (i === text.length || NOT_IN_BARE_ADDRESS.has(c) || isSpaceCode(text.charCodeAt(i))) {
      if (at >= 0 && at < i - 1) return text.slice(start, i);
      start = i + 1;
      at = -1;
    } else if (c === "@" && i > start && at < 0) {
      at = i;
    }
  }
  return undefined;
}

/** Splits an address list at the commas outside quotes and angle brackets. */
export function splitAddressList(text: string): string[] {
  const pieces: string[] = [];
  let quoted = false;
  let angle = 0;
  let start = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === "\\" && quoted) i++;
    else if (c === '"') quoted = !quoted;
    else if (!quoted && c === "<") angle++;
    else if (!quoted && c === ">") angle = Math.max(0, angle - 1);
    else if (c === "," && !quoted && angle === 0) {
      pieces.push(text.slice(start, i));
      start = i + 1;
    }
  }
  pieces.push(text.slice(start));
  if (pieces.length > 0 && pieces[pieces.length - 1].trim() === "") pieces.pop();
  return pieces;
}

/** The first recipient's name (else address) and " +n" for n further recipients. */
export function displayRecipients(text: string): string {
  if (text === "") return "";
  const pieces = splitAddressList(decodeHeaderWords(text));
  if (pieces.length === 0) return "";
  const first = parseAddress(pieces[0]);
  const label = first.name || first.address;
  return pieces.length > 1 ? `${label} +${pieces.length - 1}` : label;
}

const MONTHS = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"];
const ZONES: Record<string, number> = { ut: 0, utc: 0, gmt: 0, z: 0, est: -5, edt: -4, cst: -6, cdt: -5, mst: -7, mdt: -6, pst: -8, pdt: -7 };
// Each run of white space has one way to match, so a failing date is given up in linear time.
const RFC5322_DATE = /^(?:[a-z]+\s*(?:,\s*)?)?(\d{1,2})\s+([a-z]{3})[a-z]*\.?\s+(\d{2,4})\s+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([+-]\d{4}|[a-z]+))?/i;

/** A trimmed text without a comment in parentheses (with no parentheses inside) at its end. */
function withoutTrailingComment(text: string): string {
  if (!text.endsWith(")")) return text;
  const open = text.lastIndexOf("(", text.length - 2);
  return open >= 0 && text.lastIndexOf(")", text.length - 2) < open ? text.slice(0, open) : text;
}

/** The minutes east of UTC of a numeric zone ("+0130"); 0 for none of 24 hours or more or of more than 59 minutes. */
function zoneMinutes(zone: string): number {
  const [hours, minutes] = [Number(zone.slice(1, 3)), Number(zone.slice(3, 5))];
  if (hours > 23 || minutes > 59) return 0;
  return (zone[0] === "-" ? -1 : 1) * (hours * 60 + minutes);
}

/** Milliseconds of an RFC 5322 date-time (a trailing zone comment is ignored); 0 when invalid. */
export function parseMailDate(text: string | undefined): number {
  if (!text) return 0;
  const value = withoutTrailingComment(text.trim()).trim();
  const m = RFC5322_DATE.exec(value);
  if (!m) return /^\d{4}-\d\d-\d\d/.test(value) ? Date.parse(value) || 0 : 0;
  const month = MONTHS.indexOf(m[2].toLowerCase());
  let year = Number(m[3]);
  if (m[3].length <= 2) year += year < 50 ? 2000 : 1900;
  else if (m[3].length === 3) year += 1900;
  const [day, hour, minute, second] = [Number(m[1]), Number(m[4]), Number(m[5]), Number(m[6] ?? 0)];
  if (month < 0 || day < 1 || hour > 23 || minute > 59 || second > 60) return 0;
  let offset = 0;
  if (m[7] && /^[+-]/.test(m[7])) offset = zoneMinutes(m[7]);
  else if (m[7]) offset = (ZONES[m[7].toLowerCase()] ?? 0) * 60;
  const local = Date.UTC(year, month, day, hour, minute, Math.min(second, 59));
  if (new Date(local).getUTCDate() !== day) return 0;
  return local - offset * 60_000;
}
