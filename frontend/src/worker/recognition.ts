// Recognition of a mail file's format from its name and first bytes, and the quick header check of
// Outlook PST and OST files.
import { latin1 } from "../mailfiles/bytes/bytes";
import { isFromLine } from "../mailfiles/mbox/mbox";
import type { MailFormat } from "./protocol";

export { latin1 } from "../mailfiles/bytes/bytes";
export { isFromLine } from "../mailfiles/mbox/mbox";
export { isOlmNames } from "../mailfiles/olm/olmEntries";

const COMPOUND_FILE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
const HEADER_LINE = /^(received|from|to|subject|date|message-id|mime-version|return-path|delivered-to|content-type):/im;
const LF = 0x0a;

const startsWith = (bytes: Uint8Array, signature: number[]) =>
  bytes.length >= signature.length && signature.every((b, i) => bytes[i] === b);

export function sniffFormat(name: string, head: Uint8Array): MailFormat | null {
  const lower = name.toLowerCase();
  if (startsWith(head, COMPOUND_FILE)) return "msg";
  if (startsWith(head, [0x21, 0x42, 0x44, 0x4e])) {
    return lower.endsWith(".ost") || (head[8] === 0x53 && head[9] === 0x4f) ? "ost" : "pst";
  }
  if (lower.endsWith(".olm") && startsWith(head, [0x50, 0x4b, 0x03, 0x04])) return "olm";
  const lineEnd = head.indexOf(LF);
  if (isFromLine(head, 0, lineEnd < 0 ? head.length : lineEnd)) return "mbox";
  if (lower.endsWith(".eml")) return "eml";
  if (HEADER_LINE.test(latin1(head, 0, Math.min(head.length, 2048)))) return "eml";
  return null;
}
