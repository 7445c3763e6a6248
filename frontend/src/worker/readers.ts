// The one module interface through which the message store reaches the format readers: recognition
// and the EML, MBOX and MSG readers, and the Outlook readers (`MessageReader`) of PST, OST and OLM files.
import type { MailFile } from "./mailFile";
import type { LoadedMessage, MailFormat, MessageSummary, RawMessage } from "./protocol";

/** The header fields of a message that the list shows. */
export interface HeaderSummary {
  from: string;
  fromAddress: string;
  to: string;
  subject: string;
  date: number;
  maybeAttachments: boolean;
}

/** One message start found by the mbox scanner. */
export interface MboxStart {
  /** Offset of the message's "From " line. */
  start: number;
  /** The header bytes (at most 64 KiB). */
  header: Uint8Array;
  /** The date of the From line, 0 when it has none. */
  envelopeDate: number;
}

/** A folder announced by an Outlook reader; parents come before their children. */
export interface ScanFolder {
  key: string;
  name: string;
  parent: string | null;
  depth: number;
}

/** A mail item announced by an Outlook reader. */
export interface ScanMessage extends HeaderSummary {
  /** The key of its folder. */
  folder: string;
  size: number;
  /** The reader's own reference of the item, handed back to `load` and `raw`. */
  ref: unknown;
  /** Search text, already cut to 20,000 characters; only when `wantText` was asked for. */
  text?: string;
}

export interface ScanSink {
  folder(entry: ScanFolder): void;
  message(entry: ScanMessage): void;
  /** Items that are not mail (contacts, appointments, tasks, notes and others). */
  skipped(count: number): void;
  progress(fraction: number): void;
}

export interface ScanOptions {
  /** Checked by the reader between items. */
  cancelled(): boolean;
  wantText: boolean;
}

/** An opened Outlook file (PST, OST or OLM). */
export interface MessageReader {
  scan(sink: ScanSink, options: ScanOptions): Promise<void>;
  load(ref: unknown, summary: MessageSummary): Promise<LoadedMessage>;
  raw(ref: unknown, summary: MessageSummary, maxBytes?: number): Promise<RawMessage>;
  dispose(): void;
}

/** How an Outlook reader module is opened: fails with `OutlookFileError` for files it refuses. */
export interface MessageReaderModule {
  open(file: MailFile, progress: (fraction: number) => void): Promise<MessageReader>;
}

export type OutlookFormat = "pst" | "ost" | "olm";

export type PstFinding = "outlook-ansi" | "outlook-encrypted" | "read" | null;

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
