// The one contract of a mail file's reader, whatever its format: a scan that announces the file's
// folders and messages, then each message loaded, as raw text and as search text. The Outlook
// readers keep it as they are; the EML, MBOX and MSG readers beside this file keep it too.
import type { MessageReader } from "../../mailfiles/outlook/outlookReader";
import type { MessageSummary } from "../protocol";

export type { ScanFolder, ScanMessage, ScanOptions, ScanSink } from "../../mailfiles/outlook/outlookReader";

/** An opened mail file. */
export interface MailReader extends MessageReader {
  /** The text a message is found by; without it, the text of the message loaded for reading. */
  searchText?(ref: unknown, summary: MessageSummary): Promise<string>;
  /** Starts reading what `searchText` of this message will read, so that its text waits for nothing. */
  readAhead?(ref: unknown): void;
  /** The text indexer's queue ran out: what was kept for reading texts one after another goes. */
  textsDone?(): void;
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
