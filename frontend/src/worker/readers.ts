// The one module interface through which the message store reaches the format readers: recognition
// and the EML, MBOX and MSG readers, and the Outlook readers (`MessageReader`) of PST, OST and OLM files.
import type { MailFile } from "../mailfiles/bytes/mailFile";
import type { HeaderSummary } from "../mailfiles/mime/mailHeaders";
import type { MboxStart } from "../mailfiles/mbox/mbox";
import type { MessageReader } from "../mailfiles/outlook/outlookReader";
import type { PstFinding } from "../mailfiles/pst/pstHeader";
import type { LoadedMessage, MailFormat, MessageSummary, RawMessage } from "./protocol";

export type { HeaderSummary } from "../mailfiles/mime/mailHeaders";
export type { MboxStart } from "../mailfiles/mbox/mbox";
export type { MessageReader, ScanFolder, ScanMessage, ScanOptions, ScanSink } from "../mailfiles/outlook/outlookReader";
export type { PstFinding } from "../mailfiles/pst/pstHeader";

export type OutlookFormat = "pst" | "ost" | "olm";

/** Everything the store calls of the readers; tests hand the store stand-ins. */
export interface MailReaders {
  sniffFormat(name: string, head: Uint8Array): MailFormat | null;
  /** Whether a ZIP file's entry names are those of an OLM export. */
  looksLikeOlm(file: MailFile): Promise<boolean>;
  checkPstHeader(head: Uint8Array): PstFinding;
  scanMbox(
    file: MailFile,
    onMessage: (start: MboxStart) => void,
    onProgress: (bytesDone: number) => void,
    cancelled: () => boolean,
  ): Promise<void>;
  parseHeaderSummary(header: Uint8Array, fallbackDate?: number): HeaderSummary;
  readMboxMessage(file: MailFile, start: number, end: number): Promise<Uint8Array>;
  loadMimeMessage(bytes: Uint8Array, summary: MessageSummary): Promise<LoadedMessage>;
  readMsgFile(bytes: Uint8Array, summary: MessageSummary): Promise<LoadedMessage>;
  /** The EML text generated from a loaded MSG message. */
  buildMsgEml(message: LoadedMessage, maxBytes?: number): Promise<RawMessage>;
  rawMbox(file: MailFile, start: number, end: number, maxBytes?: number): Promise<RawMessage>;
  rawEml(file: MailFile, maxBytes?: number): Promise<RawMessage>;
  extractSearchText(message: LoadedMessage): string;
  /** The search text of an EML or MBOX message read from its bytes, without loading it for reading. */
  mimeSearchText(bytes: Uint8Array): string;
  openOutlook(format: OutlookFormat, file: MailFile, progress: (fraction: number) => void): Promise<MessageReader>;
}
