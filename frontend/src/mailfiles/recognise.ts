// Recognition of a mail file's format from its name and first bytes, for the worker and the extract
// mode alike.
import { latin1, textStart } from "./bytes/bytes";
import { isFromLine } from "./mbox/mbox";

/** The formats of mail files the program reads. */
export type MailFormat = "eml" | "mbox" | "msg" | "pst" | "ost" | "olm";

/** Whether a file is named as an Outlook file (PST, OST or OLM). */
export const isOutlookName = (name: string) => /\.(pst|ost|olm)$/i.test(name);

const COMPOUND_FILE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
const PST = [0x21, 0x42, 0x44, 0x4e];
const ZIP = [0x50, 0x4b, 0x03, 0x04];
/** Files that are plainly no mail text: images, PDF, archives, compressed files, programs. */
const BINARY_SIGNATURES = [
  [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], // PNG
  [0xff, 0xd8, 0xff], // JPEG
  [0x47, 0x49, 0x46, 0x38], // GIF
  [0x25, 0x50, 0x44, 0x46, 0x2d], // PDF
  [0x1f, 0x8b], // gzip
  [0x37, 0x7a, 0xbc, 0xaf, 0x27, 0x1c], // 7-Zip
  [0x52, 0x61, 0x72, 0x21, 0x1a, 0x07], // RAR
  [0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00], // xz
  [0x7f, 0x45, 0x4c, 0x46], // ELF
  [0x52, 0x49, 0x46, 0x46], // RIFF (WebP, WAV, AVI)
  [0x49, 0x49, 0x2a, 0x00], // TIFF
  [0x4d, 0x4d, 0x00, 0x2a], // TIFF
];
const HEADER_LINE = /^(received|from|to|subject|date|message-id|mime-version|return-path|delivered-to|content-type):/im;
const LF = 0x0a;
const CR = 0x0d;

const startsWith = (bytes: Uint8Array, signature: number[]) =>
  bytes.length >= signature.length && signature.every((b, i) => bytes[i] === b);

/** Whether the line `head[start, end)` is a header field: a name of printable ASCII without blanks, then a colon. */
function isFieldLine(head: Uint8Array, start: number, end: number): boolean {
  for (let i = start; i < end; i++) {
    const c = head[i];
    if (c === 0x3a) return i > start;
    if (c <= 0x20 || c >= 0x7f) return false;
  }
  return false;
}

/**
 * Whether a head is shaped as a message header: header fields (and their folded lines) from the first
 * line up to an empty line or the end of the head, whatever bytes their values and the body hold. A
 * line the head cuts short is not judged.
 */
function isHeaderShaped(head: Uint8Array, start: number): boolean {
  for (let at = start; at < head.length; ) {
    const lf = head.indexOf(LF, at);
    if (lf < 0) return at > start;
    const end = lf > at && head[lf - 1] === CR ? lf - 1 : lf;
    if (end === at) return at > start;
    const folded = head[at] === 0x20 || head[at] === 0x09;
    if (folded ? at === start : !isFieldLine(head, at, end)) return false;
    at = lf + 1;
  }
  return true;
}

/**
 * The format of a file by its name and first bytes (4 KiB are enough); "zip" for a ZIP file of no
 * other format, which may still be an OLM export by the names of its entries; null for none. Mail text
 * is told by its first line, a From line or else (for a head that holds a NUL byte, as a body in
 * binary transfer does) by header fields up to an empty line; a known binary signature is no mail,
 * whatever the name.
 */
export function recognise(name: string, head: Uint8Array): MailFormat | "zip" | null {
  const lower = name.toLowerCase();
  if (startsWith(head, COMPOUND_FILE)) return "msg";
  if (startsWith(head, PST)) return lower.endsWith(".ost") || (head[8] === 0x53 && head[9] === 0x4f) ? "ost" : "pst";
  if (lower.endsWith(".olm") && startsWith(head, ZIP)) return "olm";
  if (startsWith(head, ZIP)) return "zip";
  if (BINARY_SIGNATURES.some((signature) => startsWith(head, signature))) return null;
  const start = textStart(head);
  const lineEnd = head.indexOf(LF, start);
  if (isFromLine(head, start, lineEnd < 0 ? head.length : lineEnd)) return "mbox";
  if (head.includes(0)) return isHeaderShaped(head, start) ? "eml" : null;
  if (lower.endsWith(".eml")) return "eml";
  return HEADER_LINE.test(latin1(head, 0, Math.min(head.length, 2048))) ? "eml" : null;
}
