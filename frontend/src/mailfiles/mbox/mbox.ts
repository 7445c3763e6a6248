// MBOX files: found message starts in blocks of about 4 MiB (only each message's header is kept), and
// a message's bytes read back without its From line, unquoted.
import { textStart } from "../bytes/bytes";
import { type MailFile, readBytes } from "../bytes/mailFile";
import type { RawMessage } from "../mime/mailMessage";
import { TEXT_PIECE } from "../mailReader";
import { utf8Cut } from "../bytes/utf8Cut";
import { Turns } from "../bytes/giveWay";

const OVERLAP = 65_536;
/**
 * A block with the byte before it and the 64 KiB after it is 4 MiB: one read of a file read in pieces
 * of 4 MiB, taken as it comes, without a copy.
 */
export const MBOX_BLOCK = 4_194_304 - OVERLAP - 1;
/** The scan holds its block and has the next seven read ahead: 32 MiB in all. */
const AHEAD_BLOCKS = 7;
const HEADER_LIMIT = 65_536;
const GIVE_WAY_MS = 50;
const GIVE_WAY_MAX_MS = 200;
const LF = 0x0a;
const CR = 0x0d;

/** One message start found by the mbox scanner. */
export interface MboxStart {
  /** Offset of the message's "From " line. */
  start: number;
  /** The header bytes (at most 64 KiB): a view into the block being scanned, to be read before the scan goes on and not kept. */
  header: Uint8Array;
}

const isDigit = (b: number) => b >= 0x30 && b <= 0x39;
const isWord = (b: number | undefined) =>
  b !== undefined && (isDigit(b) || (b >= 0x41 && b <= 0x5a) || (b >= 0x61 && b <= 0x7a) || b === 0x5f);
/** White space as `\s` reads a Latin-1 character. */
const isBlank = (b: number) => b === 0x20 || (b >= 0x09 && b <= 0x0d) || b === 0xa0;

/**
 * The From-line test on the line from `start` to `end` (end exclusive): "From ", a character that is no
 * white space, and later a time (two digits, a colon, two digits) or a year (four digits as a word of
 * their own) within the first 400 bytes: what `/^From \S+.*(?:\d\d:\d\d|\b\d{4}\b)/s` finds there, read
 * from the bytes without making a text of them.
 */
export function isFromLine(bytes: Uint8Array, start: number, end: number): boolean {
  if (end - start < 6) return false;
  if (bytes[start] !== 0x46 || bytes[start + 1] !== 0x72 || bytes[start + 2] !== 0x6f) return false;
  if (bytes[start + 3] !== 0x6d || bytes[start + 4] !== 0x20 || isBlank(bytes[start + 5]!)) return false;
  const stop = Math.min(end, start + 400);
  const at = (i: number) => (i < stop ? bytes[i] : undefined);
  for (let i = start + 6; i + 4 <= stop; i++) {
    if (!isDigit(bytes[i]!) || !isDigit(bytes[i + 1]!)) continue;
    if (bytes[i + 2] === 0x3a && i + 5 <= stop && isDigit(bytes[i + 3]!) && isDigit(bytes[i + 4]!)) return true;
    if (isDigit(bytes[i + 2]!) && isDigit(bytes[i + 3]!) && !isWord(at(i - 1)) && !isWord(at(i + 4))) return true;
  }
  return false;
}

/**
 * The end of a message header: the first empty line, or the next From line (the next message starts
 * there), at most 64 KiB on.
 */
function headerEnd(bytes: Uint8Array, start: number): number {
  const cap = Math.min(bytes.length, start + HEADER_LIMIT);
  let at = start;
  while (at < cap) {
    if (bytes[at] === LF || (bytes[at] === CR && bytes[at + 1] === LF)) return at;
    const next = bytes.indexOf(LF, at);
    if (isFromLine(bytes, at, next < 0 ? bytes.length : next)) return at;
    if (next < 0 || next >= cap) return cap;
    at = next + 1;
  }
  return cap;
}

/** The range of one block, from one byte before it (to see the line end before its first line). */
function blockRange(file: MailFile, block: number): { base: number; end: number } {
  return { base: block === 0 ? 0 : block - 1, end: Math.min(file.size, block + MBOX_BLOCK + OVERLAP) };
}

/**
 * Reports every message start of the file, block by block, the first one the bytes of
 * `readFirstBlock` when they are given. The file is told the next seven blocks while this one is
 * scanned (a back-end file has them read meanwhile), and the scan gives way to the
 * worker's other work every 50 ms, or less often where a turn is dear (see `Turns`), at most 200 ms.
 */
export async function scanMbox(
  file: MailFile,
  onMessage: (start: MboxStart) => void,
  onProgress: (bytesDone: number) => void,
  cancelled: () => boolean,
  firstBlock?: Promise<Uint8Array>,
): Promise<void> {
  const turns = new Turns(GIVE_WAY_MS, GIVE_WAY_MAX_MS);
  for (let block = 0; block < file.size; block += MBOX_BLOCK) {
    if (cancelled()) return;
    const { base, end } = blockRange(file, block);
    const read = block === 0 && firstBlock ? firstBlock : readBytes(file, base, end);
    readBlocksAhead(file, block + MBOX_BLOCK, AHEAD_BLOCKS);
    const bytes = await read;
    const limit = Math.min(file.size, block + MBOX_BLOCK) - base;
    let at = block === 0 ? textStart(bytes) : block - base;
    if (block > 0 && bytes[0] !== LF) {
      const next = bytes.indexOf(LF, at);
      at = next < 0 ? bytes.length : next + 1;
    }
    while (at < limit && at < bytes.length) {
      const lf = bytes.indexOf(LF, at);
      const lineEnd = lf < 0 ? bytes.length : lf;
      if (isFromLine(bytes, at, lineEnd)) {
        const headerStart = Math.min(bytes.length, lineEnd + 1);
        onMessage({
          start: base + at,
          header: bytes.subarray(headerStart, headerEnd(bytes, headerStart)),
        });
        if (turns.due) {
          await turns.giveWay();
          if (cancelled()) return;
        }
      }
      if (lf < 0) break;
      at = lf + 1;
    }
    onProgress(Math.min(file.size, block + MBOX_BLOCK));
  }
}

/** Tells the file the `count` blocks from `block` on, to be read meanwhile (a back-end file has them read). */
function readBlocksAhead(file: MailFile, block: number, count: number): void {
  for (let next = block; next < file.size && next < block + count * MBOX_BLOCK; next += MBOX_BLOCK) {
    const range = blockRange(file, next);
    file.fetchAhead?.(range.base, range.end);
  }
}

/**
 * The first block of a scan, read before the scan starts, alone (it comes soonest when no other read
 * shares the way); the file is told the blocks after it once it is there.
 */
export async function readFirstBlock(file: MailFile): Promise<Uint8Array> {
  const { base, end } = blockRange(file, 0);
  const first = await readBytes(file, base, end);
  readBlocksAhead(file, MBOX_BLOCK, AHEAD_BLOCKS);
  return first;
}

/** Whether the line at `at` is ">" one or more times, then "From ". */
function quotedFrom(bytes: Uint8Array, at: number): boolean {
  if (bytes[at] !== 0x3e) return false;
  let i = at;
  while (bytes[i] === 0x3e) i++;
  return bytes[i] === 0x46 && bytes[i + 1] === 0x72 && bytes[i + 2] === 0x6f && bytes[i + 3] === 0x6d && bytes[i + 4] === 0x20;
}

/** Whether a line from `at` to `end` is a quoted From line. */
function quotesFrom(bytes: Uint8Array, at: number, end: number): boolean {
  while (at < end) {
    if (quotedFrom(bytes, at)) return true;
    const lf = bytes.indexOf(LF, at);
    if (lf < 0) return false;
    at = lf + 1;
  }
  return false;
}

/**
 * A message's bytes without its From line and final line end, with ">From " lines unquoted (mboxrd):
 * bytes of their own, or (`view`) a view into `bytes` when no line is unquoted.
 */
export function unquoteMessage(bytes: Uint8Array, view = false): Uint8Array {
  const first = bytes.indexOf(LF);
  if (first < 0) return new Uint8Array(0);
  let end = bytes.length;
  if (end > first + 1 && bytes[end - 1] === LF) end--;
  if (end > first + 1 && bytes[end - 1] === CR) end--;
  return unquotedLines(bytes.subarray(first + 1, end), 0, !view);
}

/**
 * The bytes of `unquoteMessage` for the message from `start` to `end`, read in pieces of `size` one
 * after another by `read` (the bytes at a place, to be left as they are): each piece ends at a line
 * end, but where a line is longer than a piece.
 */
export async function* unquotedPieces(read: (at: number, length: number) => Promise<Uint8Array>, start: number, end: number, size = TEXT_PIECE): AsyncGenerator<Uint8Array> {
  let first = -1;
  for (let at = start; first < 0 && at < end; at += size) {
    const lf = (await read(at, Math.min(size, end - at))).indexOf(LF);
    if (lf >= 0) first = at + lf;
  }
  if (first < 0) return;
  // the final line end, as unquoteMessage drops it
  const tail = await read(Math.max(first + 1, end - 2), Math.min(2, end - first - 1));
  let stop = end;
  let k = tail.length;
  if (k > 0 && tail[k - 1] === LF) [stop, k] = [stop - 1, k - 1];
  if (k > 0 && tail[k - 1] === CR) stop--;
  for (let at = first + 1, lineStart = true, length = size; at < stop; ) {
    const piece = await read(at, Math.min(length, stop - at));
    if (piece.length === 0) return;
    const lf = piece.lastIndexOf(LF);
    // a line that the piece begins but ends before it shows whether it is quoted: read further
    if (lf < 0 && lineStart && at + piece.length < stop && quoteUndecided(piece)) {
      length *= 2;
      continue;
    }
    length = size;
    const lines = lf < 0 || at + piece.length >= stop ? piece : piece.subarray(0, lf + 1);
    // a piece that starts within a line unquotes from its next line on
    yield unquotedLines(lines, lineStart ? 0 : lines.indexOf(LF) + 1 || lines.length, false);
    lineStart = lines[lines.length - 1] === LF;
    at += lines.length;
  }
}

/** Whether a line that begins with `bytes` and goes on past them may be a quoted From line or not: ">" and the start of "From " at most. */
function quoteUndecided(bytes: Uint8Array): boolean {
  let i = 0;
  while (i < bytes.length && bytes[i] === 0x3e) i++;
  return i > 0 && bytes.length - i < 5 && FROM_SPACE.subarray(0, bytes.length - i).every((b, k) => bytes[i + k] === b);
}
const FROM_SPACE = new TextEncoder().encode("From ");

/** `bytes` with the ">From " lines from `from` on unquoted: `bytes` itself (or, `own`, a copy) when none is. */
function unquotedLines(bytes: Uint8Array, from: number, own: boolean): Uint8Array {
  if (!quotesFrom(bytes, from, bytes.length)) return own ? bytes.slice() : bytes;
  const out = new Uint8Array(bytes.length);
  out.set(bytes.subarray(0, from));
  let length = from;
  for (let at = from; at < bytes.length; ) {
    const lf = bytes.indexOf(LF, at);
    const lineEnd = lf < 0 ? bytes.length : lf + 1;
    const start = quotedFrom(bytes, at) ? at + 1 : at;
    out.set(bytes.subarray(start, lineEnd), length);
    length += lineEnd - start;
    at = lineEnd;
  }
  return length === out.length ? out : out.slice(0, length);
}

export async function readMboxMessage(file: MailFile, start: number, end: number): Promise<Uint8Array> {
  return unquoteMessage(await readBytes(file, start, end));
}

export async function rawMbox(file: MailFile, start: number, end: number, maxBytes?: number): Promise<RawMessage> {
  const partial = maxBytes !== undefined && end - start > maxBytes + 4096;
  const bytes = await readMboxMessage(file, start, partial ? start + maxBytes + 4096 : end);
  if (maxBytes === undefined || bytes.length <= maxBytes) return { bytes, truncated: partial, generated: false };
  return { bytes: bytes.slice(0, utf8Cut(bytes, maxBytes)), truncated: true, generated: false };
}
