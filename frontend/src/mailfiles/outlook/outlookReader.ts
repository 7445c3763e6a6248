// What an Outlook file's reader (PST, OST or OLM) offers its caller: a scan that announces folders and
// mail items, then the items loaded or as EML; and the failure of a file the readers refuse.
// Imports mime/.
import type { LoadedMessage, MessageSummary, RawMessage } from "../mime/mailMessage";
import type { HeaderSummary } from "../mime/mailHeaders";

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

/** An Outlook file the readers refuse; the store answers its reason. */
export class OutlookFileError extends Error {
  readonly reason: "outlook-ansi" | "outlook-encrypted";

  constructor(reason: "outlook-ansi" | "outlook-encrypted") {
    super(reason);
    this.name = "OutlookFileError";
    this.reason = reason;
  }
}
