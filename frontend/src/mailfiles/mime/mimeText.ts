// The search text of a MIME message, read straight from its bytes: the parts a reader shows as the
// message (no attachments), decoded from their transfer encoding and charset in pieces, and no further
// than the text is complete; a message forwarded inline adds its sender, recipients, subject and
// bodies. The parts are found in one pass over the lines, as deep as the reader nests them, every
// boundary line told by a look-up of the boundaries open around it, so that the cost is bounded by the
// bytes whatever the nesting. Nothing is built per part but strings and byte views, so that indexing
// thousands of messages costs no round trip to the host per part.
import { Base64Decoding } from "./base64Decoding";
import { isSpaceCode } from "./htmlScan";
import { decodeHeaderWords, headerFields, headerText } from "./mailHeaders";
import { HtmlText } from "./htmlText";
import { SearchText } from "./searchText";
import { decoderFor } from "../rtf/rtf";

/** Parts nest at most this deep (multiparts and messages forwarded inline alike), as the reader reads them. */
const MAX_DEPTH = 256;
/** Messages forwarded inline within one another are read at most this deep, as the reader shows them. */
const MAX_FORWARDED = 10;
/** A body is decoded in pieces of about this many bytes, each ending at a line end. */
const PIECE = 16_384;
const utf8 = new TextDecoder("utf-8");
const LF = 10;
const CR = 13;
const DASH = 45;

/** The search text of the message in `bytes` (as `extractSearchText` makes it of the loaded message). */
export function mimeSearchText(bytes: Uint8Array): string {
  // An MBOX of a From line (and a header) on every line holds a million of these: no body, no text.
  if (headerEnd(bytes).body >= bytes.length) return "";
  const walk = new PartWalk(bytes, true);
  walk.run();
  return walk.text();
}

/**
 * The search text of a message whose bytes come in pieces, the same as `mimeSearchText` takes of them
 * joined: only the bytes not yet read through are kept (the line being read, a part's header, and up
 * to a piece of a body not yet decoded), so that a message of any size costs a window of its bytes.
 * Once `done`, the bytes still to come change nothing.
 */
export class MimeTextStream {
  private readonly walk = new PartWalk(EMPTY, false);
  /** The bytes pushed after the last line end handed to the walk. */
  private held = new GrownBytes();

  get done(): boolean {
    return this.walk.done;
  }

  push(piece: Uint8Array): void {
    if (this.walk.done || piece.length === 0) return;
    // the walk reads whole lines, but the rest of a body that runs to the end needs no line ends (but in quoted-printable)
    const cut = this.walk.takesAnyBytes() ? piece.length : piece.lastIndexOf(LF) + 1;
    if (cut === 0) return this.held.add(piece);
    this.walk.more(this.held.take(), piece.subarray(0, cut));
    this.held.add(piece.subarray(cut));
    this.walk.run();
  }

  /** The text, once every piece is pushed. */
  end(): string {
    if (!this.walk.done) {
      this.walk.more(this.held.take(), EMPTY, true);
      this.walk.run();
    }
    return this.walk.text();
  }
}

/** The search text of a message read in pieces: no more of them is read once its text is complete. */
export async function piecesSearchText(pieces: AsyncIterable<Uint8Array>): Promise<string> {
  const stream = new MimeTextStream();
  for await (const piece of pieces) {
    stream.push(piece);
    if (stream.done) break;
  }
  return stream.end();
}

const EMPTY = new Uint8Array(0);

/** Bytes appended in pieces, in room that doubles. */
class GrownBytes {
  private bytes = EMPTY;
  private length = 0;

  add(piece: Uint8Array): void {
    if (this.length + piece.length > this.bytes.length) {
      const grown = new Uint8Array(Math.max(2 * this.bytes.length, this.length + piece.length, 4096));
      grown.set(this.bytes.subarray(0, this.length));
      this.bytes = grown;
    }
    this.bytes.set(piece, this.length);
    this.length += piece.length;
  }

  /** The bytes added, given out; none are kept. */
  take(): Uint8Array {
    const taken = this.bytes.subarray(0, this.length);
    this.bytes = EMPTY;
    this.length = 0;
    return taken;
  }
}

/** A part whose body is read as text: its kind, transfer encoding, where its body not yet decoded starts, and its decoding (by its charset) so far. */
interface Leaf {
  html: boolean;
  encoding: string;
  start: number;
  /** Whether its decoding began (its text is taken), and whether it is left out (an HTML body after plain text). */
  begun: boolean;
  skipped: boolean;
  decoder: TextDecoder;
  base64: Base64Decoding | null;
}

/** A part whose header is read next: its depth, the type it has by default, the messages forwarded inline it lies in, whether it is the header of one of them, and how far its lines were looked at. */
interface NextPart {
  depth: number;
  implied: string;
  forwarded: number;
  announce: boolean;
  scanned: number;
}

/** A multipart open around the lines read: its boundary, the type its parts have by default and its depth. */
interface Multipart {
  boundary: string;
  inner: string;
  depth: number;
  /** How many messages forwarded inline it lies in. */
  forwarded: number;
}

/** The texts of the parts, plain and HTML, as `extractSearchText` takes them: the plain text, else the HTML. */
class BodyTexts {
  readonly plain = new SearchText();
  private plainParts = 0;
  private plainChars = false;
  private readonly htmlOut = new SearchText();
  readonly html = new HtmlText(this.htmlOut);

  /** A plain part begins: parts are joined by a line break. */
  plainPart(): void {
    if (this.plainParts++ > 0) this.addPlain("\n");
  }

  addPlain(text: string): void {
    if (text !== "") this.plainChars = true;
    this.plain.add(text);
  }

  htmlPart(): void {
    this.html.add("\n");
  }

  /** Whether the plain text is the text, however the message goes on. */
  get plainFound(): boolean {
    return this.plainChars || this.plainParts > 1;
  }

  text(): string {
    return this.plainFound ? this.plain.text() : this.htmlOut.text();
  }
}

/**
 * The walk over a message's lines. Its bytes are a window (`bytes`) from where the walk still needs
 * them, ending at a line end until the last bytes came (`final`); `more` moves it on, and positions
 * are within it.
 */
class PartWalk {
  private readonly texts = new BodyTexts();
  private readonly open: Multipart[] = [];
  /** The place in `open` of each boundary: the outermost one for a boundary declared twice. */
  private readonly places = new Map<string, number>();
  private longest = 0;
  private leaf: Leaf | null = null;
  /** Where the next line starts, and where the last line read as a body's began. */
  private at = 0;
  private lineStart = 0;
  private next: NextPart | null = { depth: 0, implied: "text/plain", forwarded: 0, announce: false, scanned: 0 };

  constructor(
    private bytes: Uint8Array,
    private final: boolean,
  ) {}

  /** Whether no byte to come can change the text: the plain text is complete, or the rest is of a body read as far as it is wanted, or of none. */
  get done(): boolean {
    if (this.texts.plain.complete) return true;
    if (this.next !== null || this.open.length > 0) return false;
    const leaf = this.leaf;
    return leaf === null || leaf.skipped || (leaf.begun && (leaf.html ? this.texts.html.complete : this.texts.plain.complete));
  }

  /** Whether the rest is one body, which may be handed over cut anywhere (a quoted-printable one only at line ends). */
  takesAnyBytes(): boolean {
    return this.next === null && this.open.length === 0 && this.leaf?.encoding !== "quoted-printable";
  }

  /**
   * Moves the window on: the body read so far is decoded as far as it surely goes (up to the line before
   * the one being read, or the window's end when the rest is one body), what the walk no longer needs
   * goes, and `held` and `piece` come after what stays.
   */
  more(held: Uint8Array, piece: Uint8Array, final = false): void {
    const leaf = this.leaf;
    if (leaf) {
      const sure = this.next === null && this.open.length === 0 ? this.at : this.lineStart;
      if (sure > leaf.start) this.decodeLeaf(sure);
    }
    const keep = Math.min(this.at, leaf ? leaf.start : this.at);
    const kept = this.bytes.subarray(keep);
    this.bytes = kept.length + held.length === 0 ? piece : joined(kept, held, piece);
    this.at -= keep;
    this.lineStart -= keep;
    if (leaf) leaf.start -= keep;
    if (this.next) this.next.scanned -= keep;
    this.final = final;
  }

  /** Reads the lines of the window, as far as it holds whole ones. */
  run(): void {
    const { bytes } = this;
    while (!this.texts.plain.complete) {
      const next = this.next;
      if (next) {
        const split = this.headerAt(this.at, Math.max(this.at, next.scanned));
        // a header is read once it ends within the window
        if (split.header >= bytes.length && !this.final) return void (next.scanned = bytes.length);
        this.next = null;
        this.at = this.part(this.at, next, split);
        continue;
      }
      // with no multipart open, the part being read runs to the end
      if (this.open.length === 0) {
        this.at = bytes.length;
        if (this.leaf) this.decodeLeaf(this.at);
        return;
      }
      if (this.at >= bytes.length) return;
      const at = this.at;
      const lf = bytes.indexOf(LF, at);
      const end = lf < 0 ? bytes.length : lf + 1;
      const place = bytes[at] === DASH && bytes[at + 1] === DASH ? this.boundaryAt(at, lf < 0 ? bytes.length : lf) : null;
      if (place) this.at = this.boundary(place, at, end);
      else [this.lineStart, this.at] = [at, end];
    }
  }

  /** The text, once the walk read every byte (or was done). */
  text(): string {
    if (!this.texts.plain.complete) this.endLeaf(this.bytes.length);
    this.texts.html.end();
    return this.texts.text();
  }

  /** The multipart whose delimiter (or, `last`, whose closing delimiter) the line from `at` to `end` is; the outermost of two. */
  private boundaryAt(at: number, end: number): { place: number; last: boolean } | null {
    const { bytes } = this;
    if (end > at && bytes[end - 1] === CR) end--;
    while (end > at + 2 && (bytes[end - 1] === 32 || bytes[end - 1] === 9)) end--;
    if (end - at - 2 > this.longest + 2) return null;
    const line = latin1.decode(bytes.subarray(at + 2, end));
    const whole = this.places.get(line);
    const closing = line.endsWith("--") ? this.places.get(line.slice(0, -2)) : undefined;
    if (closing !== undefined && (whole === undefined || closing < whole)) return { place: closing, last: true };
    return whole === undefined ? null : { place: whole, last: false };
  }

  /** A boundary line from `at` to `next`: the parts inside its multipart end; where the walk goes on. */
  private boundary({ place, last }: { place: number; last: boolean }, at: number, next: number): number {
    this.endLeaf(lineBreakBefore(this.bytes, at));
    const { depth, inner, forwarded } = this.open[place];
    this.closeFrom(last ? place : place + 1);
    if (!last) this.next = { depth: depth + 1, implied: inner, forwarded, announce: false, scanned: next };
    return next;
  }

  /** Closes the multiparts from `place` in on. */
  private closeFrom(place: number): void {
    const closed = this.open.splice(place);
    for (let i = 0; i < closed.length; i++) if (this.places.get(closed[i].boundary) === place + i) this.places.delete(closed[i].boundary);
  }

  /**
   * Reads the header of a part at `start`, which ends as `split` says (`depth` deep, within `forwarded`
   * messages forwarded inline, of type `implied` unless it says otherwise; `announce`: the header of a
   * message forwarded inline, whose sender, recipients and subject are text), and begins its body;
   * answers where the walk goes on. A header ends at its first empty line, or at a boundary line of the
   * multiparts open (the part then has no body).
   */
  private part(start: number, { depth, implied, forwarded, announce }: NextPart, split: { header: number; body: number }): number {
    const fields = headerFields(headerText(this.bytes.subarray(start, Math.min(split.header, start + HEADER_LIMIT))));
    if (announce) {
      this.texts.plainPart();
      this.texts.addPlain(FORWARDED.filter((name) => fields.has(name)).map((name) => decodeHeaderWords(fields.get(name)!)).join("\n"));
    }
    if (split.body < 0) return split.header;
    const [token, params] = parameters(fields.get("content-type") ?? implied);
    // A type without a subtype keeps the default subtype of text (RFC 2045).
    const type = token === "text" ? "text/plain" : token;
    if (type.startsWith("multipart/")) {
      const inner = type === "multipart/digest" ? "message/rfc822" : "text/plain";
      if (depth < MAX_DEPTH && params.boundary) this.openMultipart({ boundary: params.boundary, inner, depth, forwarded });
      return split.body;
    }
    const [disposition] = parameters(fields.get("content-disposition") ?? "");
    const encoding = (fields.get("content-transfer-encoding") ?? "").trim().toLowerCase();
    if (disposition === "attachment") return split.body;
    if (type === "message/rfc822" && encoding !== "base64" && encoding !== "quoted-printable" && depth < MAX_DEPTH && forwarded < MAX_FORWARDED) {
      this.next = { depth: depth + 1, implied: "text/plain", forwarded: forwarded + 1, announce: true, scanned: split.body };
      return split.body;
    }
    if (type === "text/plain" || type === "text/html") {
      const shared = (params.charset && decoderFor(params.charset.trim().toLowerCase())) || utf8;
      // a walk over pieces keeps a decoder of its own between them: another one may decode meanwhile
      const decoder = this.final ? shared : new TextDecoder(shared.encoding);
      const base64 = encoding === "base64" ? new Base64Decoding(PIECE) : null;
      this.leaf = { html: type === "text/html", encoding, start: split.body, begun: false, skipped: false, decoder, base64 };
      this.lineStart = split.body;
    }
    return split.body;
  }

  /** Opens a multipart; its boundary is kept as the line's bytes read one character each. */
  private openMultipart(multipart: Multipart): void {
    const key = latin1.decode(new TextEncoder().encode(multipart.boundary));
    if (!this.places.has(key)) this.places.set(key, this.open.length);
    this.open.push({ ...multipart, boundary: key });
    // the longest boundary met, open or closed: lines longer than it are no boundary lines
    this.longest = Math.max(this.longest, key.length);
  }

  /**
   * Where the header from `start` ends (`header`) and the body begins (`body`): after the first empty
   * line (CRLF, LF or CR line ends); `body` -1 when a boundary line of the multiparts open comes first.
   * Its lines are looked at from `from` on (those before it are none of these).
   */
  private headerAt(start: number, from = start): { header: number; body: number } {
    const { bytes } = this;
    for (let at = from; at < bytes.length; ) {
      const lf = bytes.indexOf(LF, at);
      const end = lf < 0 ? bytes.length : lf;
      if (bytes[at] === LF) return { header: at, body: at + 1 };
      if (bytes[at] === CR) return { header: at, body: bytes[at + 1] === LF ? at + 2 : at + 1 };
      if (this.open.length > 0 && bytes[at] === DASH && bytes[at + 1] === DASH && this.boundaryAt(at, end)) return { header: at, body: -1 };
      // a line of CR line ends holding an empty one
      const line = bytes.subarray(at, end);
      for (let cr = line.indexOf(CR); cr >= 0; cr = line.indexOf(CR, cr + 1)) {
        if (bytes[at + cr + 1] === CR) return { header: at + cr + 1, body: bytes[at + cr + 2] === LF ? at + cr + 3 : at + cr + 2 };
      }
      at = end + 1;
    }
    return { header: bytes.length, body: bytes.length };
  }

  /** The part being read as text ends at `end`: the rest of its body is decoded, as far as its text is wanted. */
  private endLeaf(end: number): void {
    const leaf = this.leaf;
    if (!leaf) return;
    this.decodeLeaf(end);
    this.leaf = null;
    if (!leaf.skipped) this.addLeaf(leaf, leaf.decoder.decode(leaf.base64 ? leaf.base64.bytes() : EMPTY));
  }

  /** Decodes the body of the part being read as text from where it was left up to `end`, in pieces, as far as its text is wanted. */
  private decodeLeaf(end: number): void {
    const leaf = this.leaf!;
    const { texts, bytes } = this;
    if (!leaf.begun) {
      leaf.begun = true;
      // an HTML body is read only while no plain text is found: a message's plain text is its text
      leaf.skipped = leaf.html && texts.plainFound;
      if (leaf.skipped) return;
      if (leaf.html) texts.htmlPart();
      else texts.plainPart();
    }
    const out = leaf.html ? texts.html : texts.plain;
    const { decoder, base64 } = leaf;
    for (let at = leaf.start; at < end && !leaf.skipped && !out.complete; ) {
      // the next line end after a piece's length, looked for within one more piece
      const lf = at + PIECE >= end ? -1 : bytes.subarray(at + PIECE, Math.min(end, at + 2 * PIECE)).indexOf(LF);
      const next = at + PIECE >= end ? end : lf < 0 ? Math.min(end, at + 2 * PIECE) : at + PIECE + lf + 1;
      const piece = bytes.subarray(at, next);
      if (base64) {
        base64.update(piece);
        this.addLeaf(leaf, decoder.decode(base64.takeWhole(), { stream: true }));
      } else this.addLeaf(leaf, decoder.decode(leaf.encoding === "quoted-printable" ? decodeQuotedPrintable(piece) : piece, { stream: true }));
      at = next;
    }
    leaf.start = Math.max(leaf.start, end);
  }

  private addLeaf(leaf: Leaf, text: string): void {
    if (leaf.html) this.texts.html.add(text);
    else this.texts.addPlain(text);
  }
}

/** Three runs of bytes as one. */
function joined(a: Uint8Array, b: Uint8Array, c: Uint8Array): Uint8Array {
  const out = new Uint8Array(a.length + b.length + c.length);
  out.set(a);
  out.set(b, a.length);
  out.set(c, a.length + b.length);
  return out;
}

const latin1 = new TextDecoder("windows-1252");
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

function lineBreakBefore(body: Uint8Array, at: number): number {
  if (at > 0 && body[at - 1] === 10) at--;
  if (at > 0 && body[at - 1] === 13) at--;
  return at;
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
