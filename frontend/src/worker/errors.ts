// The failures the worker tells apart by their class, never by their text.
export { OutlookFileError } from "../mailfiles/outlook/outlookFileError";

/** A read of a closed file, or one cancelled because its file was closed. */
export class ReadClosedError extends Error {
  constructor() {
    super("closed");
    this.name = "ReadClosedError";
  }
}

/** The store was cleared, or the folder closed, while a file was being added. */
export class StoreClosedError extends Error {
  constructor() {
    super("closed");
    this.name = "StoreClosedError";
  }
}

/** The message of any failure value. */
export function failureMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : String(error);
}
