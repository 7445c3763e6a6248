// Recognition of a mail file's format from its name and first bytes, for the worker and the extract
// mode alike.
import { latin1 } from "./bytes/bytes";
import { isFromLine } from "./mbox/mbox";

/** The formats of mail files the program reads. */
export type MailFormat = "eml" | "mbox" | "msg" | "pst" | "ost" | "olm";

const COMPOUND_FILE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
const PST = [0x21, 0x42, 0x44, 0x4e];
const ZIP = [0x50, 0x4b, 0x03, 0x04];
const HEADER_LINE = /^(received|from|to|subject|date|message-id|mime-version|return-path|delivered-to|content-type):/im;
const LF = 0x0a;

const startsWith = (bytes: Uint8Array, signature: number[]) =>
  bytes.length >= signature.length && signature.every((b, i) => bytes[i] === b);

/**
 * The format of a file by its name and first bytes (4 KiB are enough); "zip" for a ZIP file of no
 * other format, which may still be an OLM export by the names of its entries; null for none.
 */
export function recognise(name: string, head: Uint8Array): MailFormat | "zip" | null {
  const lower = name.toLowerCase();
  if (startsWith(head, COMPOUND_FILE)) return "msg";
  if (startsWith(head, PST)) return lower.endsWith(".ost") || (head[8] === 0x53 && head[9] === 0x4f) ? "ost" : "pst";
  if (lower.endsWith(".olm") && startsWith(head, ZIP)) return "olm";
  const lineEnd = head.indexOf(LF);
  if (isFromLine(head, 0, lineEnd < 0 ? head.length : lineEnd)) return "mbox";
  if (lower.endsWith(".eml")) return "eml";
  if (HEADER_LINE.test(latin1(head, 0, Math.min(head.length, 2048)))) return "eml";
  return startsWith(head, ZIP) ? "zip" : null;
}
