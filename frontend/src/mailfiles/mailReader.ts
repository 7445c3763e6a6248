// The one contract of a mail file's reader, whatever its format (EML, MBOX, MSG, PST, OST, OLM): a scan
// that announces the file's folders and messages, then each message loaded, as raw text and, where the
// reader can, as search text. Each format's reader lives beside its format; `Ref` is its own
// reference of a message, handed back to it as the scan gave it.
import type { HeaderSummary } from "./mime/mailHeaders";
import type { LoadedMessage, MessageSummary, RawMessage } from "./mime/mailMessage";
import { extractSearchText } from "./mime/messageText";

/**
 * What a scan names a folder by: a text, or a number where the file numbers its folders (a store keeps
 * a number of a file of a million folders without a text of each).
 */
export type FolderKey = string | number;

/** A folder announced by a scan; parents come before their children. */
export interface ScanFolder {
  key: FolderKey;
  name: string;
  parent: FolderKey | null;
  depth: number;
}

/** A message announced by a scan. */
export interface ScanMessage<Ref = unknown> extends HeaderSummary {
  /** The key of its folder ("" in a file of one folder). */
  folder: FolderKey;
  size: number;
  /** The reader's own reference of the message, handed back to `load`, `raw` and `textSource`. */
  ref: Ref;
  /** Search text, already cut to 20,000 characters; only when `wantText` was asked for. */
  text?: string;
}

export interface ScanSink<Ref = unknown> {
  folder(entry: ScanFolder): void;
  message(entry: ScanMessage<Ref>): void;
  /** Items that are not mail (contacts, appointments, tasks, notes and others). */
  skipped(count: number): void;
  progress(fraction: number): void;
}

export interface ScanOptions {
  /** Checked by the reader between items. */
  cancelled(): boolean;
  wantText: boolean;
}

/**
 * What a message's search text is taken from: the bytes of its MIME message (the text is taken out of
 * them by `mimeSearchText`, maybe in a second worker; they may be a view the reader goes on using),
 * those bytes read in pieces one after another (a message of PIECES_FROM bytes and more: the pieces
 * are read only as far as its text needs them, so that no more than a window of it is held), or the
 * text itself.
 */
export type TextSource = { mime: Uint8Array } | { pieces: AsyncIterable<Uint8Array> } | { text: string };

/** A MIME message of this many bytes (8 MiB) or more gives its text's source in pieces. */
export const PIECES_FROM = 8_388_608;
/** The pieces such a message is read in (512 KiB: within the read windows of a file). */
export const TEXT_PIECE = 524_288;

/** The bytes from `start` to `end`, read in pieces of TEXT_PIECE by `read` (the bytes at a place, at most as many as asked for). */
export async function* bytePieces(read: (at: number, length: number) => Promise<Uint8Array>, start: number, end: number): AsyncGenerator<Uint8Array> {
  for (let at = start; at < end; ) {
    const piece = await read(at, Math.min(TEXT_PIECE, end - at));
    if (piece.length === 0) return;
    yield piece;
    at += piece.length;
  }
}

/**
 * An opened mail file. A message's search text comes with the scan (`ScanMessage.text`) or from its
 * `textSource`. Every member is asked of every reader: `readAhead` and `textsDone` do nothing in a
 * reader with nothing to read ahead (its texts come from what it has read already) or nothing kept
 * for reading texts one after another.
 */
export interface MailReader<Ref = unknown> {
  scan(sink: ScanSink<Ref>, options: ScanOptions): Promise<void>;
  load(ref: Ref, summary: MessageSummary): Promise<LoadedMessage>;
  raw(ref: Ref, summary: MessageSummary, maxBytes?: number): Promise<RawMessage>;
  dispose(): void;
  textSource(ref: Ref, summary: MessageSummary): Promise<TextSource>;
  /** Starts reading what the text of this message will be read from, so that its text waits for nothing. */
  readAhead(ref: Ref): void;
  /** The text indexer's queue ran out: what was kept for reading texts one after another goes. */
  textsDone(): void;
}

/**
 * The largest EML, MBOX or MSG message read whole (to be listed, loaded or indexed): a larger one is
 * refused with a text of ours before it is read, rather than by what its parsing runs out of.
 */
export const MAX_MESSAGE_BYTES = 268_435_456;
export const MESSAGE_TOO_LARGE = "message too large";

/** Refuses a message of more than MAX_MESSAGE_BYTES before it is read. */
export function readableMessage(length: number): void {
  if (length > MAX_MESSAGE_BYTES) throw new Error(MESSAGE_TOO_LARGE);
}

/** The text source of a reader whose messages have no MIME bytes: the text of the message loaded for reading. */
export async function loadedText<Ref>(reader: Pick<MailReader<Ref>, "load">, ref: Ref, summary: MessageSummary): Promise<TextSource> {
  return { text: extractSearchText(await reader.load(ref, summary)) };
}
