// Opening files into the worker's store one after another, as the mail view does for the files it is given
// (up to ADDS_AHEAD of them sent at once: the store files them in the order sent; where the source takes
// back-end files in batches, up to BATCHES_AHEAD batches of ADD_BATCH):
// what opened (EML files by their folder), which folder to show first (an inbox among them, else the first),
// the Outlook files by their root folder, and a notice per failure.
import type { AddResult, FileDescriptor, StoreStatus } from "../../worker/protocol";
import type { NoticeInput } from "../notices/noticeList";
import { openFailureNotice } from "./openNotices";

/** The worker's own bound when the view gives none. */
export const DEFAULT_MAX_FILE_BYTES = 1_000_000_000;
const HEAD_BYTES = 64;
/** Additions sent before the answer of the first of them: the page's answers then never keep the store waiting. */
export const ADDS_AHEAD = 32;
/** Back-end files one after another sent in one request, where the source takes them so, */
export const ADD_BATCH = 64;
/** with at most this many batches under way: a batch goes once it fits whole, so that batches, not single files, refill the way. */
export const BATCHES_AHEAD = 4;

export type MailFile = File | FileDescriptor;

export interface OpeningSource {
  /** Called for up to ADDS_AHEAD files before the first of them is answered: files them in the order called. */
  addFile(file: MailFile, options?: { maxBytes?: number }): Promise<AddResult>;
  status(): StoreStatus;
  /** Told the files before the first is added. */
  expect?(files: readonly MailFile[]): void;
  /** Adds back-end files one after another in one request: each answered by its own result, in order. */
  addFiles?(files: readonly FileDescriptor[], options?: { maxBytes?: number }): Promise<AddResult[]>;
}

export interface OpenOutcome {
  /** False when all files were closed meanwhile: nothing of the outcome applies. */
  current: boolean;
  names: string[];
  firstFolderId: string | null;
  outlook: Map<string, MailFile>;
  notices: NoticeInput[];
  /** The store's error texts already told as a failed opening. */
  reportedErrors: string[];
}

const isBrowserFile = (file: MailFile): file is File => typeof (file as File).slice === "function";

/** The folder an EML file was found in, as the page gave it; none for other files. */
const folderOf = (file: MailFile, format: string): string | undefined =>
  format === "eml" && !isBrowserFile(file) && file.folder ? file.folder : undefined;

/** A mailbox's inbox: a folder whose last part, or a file whose name without its extension, is INBOX in any case. */
function isInbox(folder: string | undefined, fileName: string): boolean {
  const name = folder === undefined ? fileName.replace(/\.[^.]*$/, "") : folder.slice(folder.lastIndexOf("/") + 1);
  return name.toLowerCase() === "inbox";
}

/** The back-end files one after another from `start`, at most `most` of them. */
function descriptorsFrom(files: readonly MailFile[], start: number, most: number): FileDescriptor[] {
  const run: FileDescriptor[] = [];
  for (let i = start; i < files.length && run.length < most; i++) {
    const file = files[i]!;
    if (isBrowserFile(file)) break;
    run.push(file);
  }
  return run;
}

async function firstBytes(file: MailFile): Promise<Uint8Array | undefined> {
  if (!isBrowserFile(file)) return undefined;
  try {
    return new Uint8Array(await file.slice(0, HEAD_BYTES).arrayBuffer());
  } catch {
    return undefined;
  }
}

/**
 * Adds the files in order, each after the one before, and takes their answers in that order; stops when
 * `stillCurrent` says all files were closed, and sends none after a failed call (those sent already still end).
 */
export async function openFiles(
  source: OpeningSource,
  files: readonly MailFile[],
  locale: string,
  stillCurrent: () => boolean,
  maxBytes?: number,
): Promise<OpenOutcome> {
  const outcome: OpenOutcome = { current: true, names: [], firstFolderId: null, outlook: new Map(), notices: [], reportedErrors: [] };
  source.expect?.(files);
  const sent: Promise<AddResult>[] = [];
  let answered = 0;
  const options = maxBytes === undefined ? {} : { maxBytes };
  const send = () => {
    while (sent.length + answered < files.length) {
      const next = answered + sent.length;
      const batch = source.addFiles ? descriptorsFrom(files, next, ADD_BATCH) : [];
      if (batch.length > 1) {
        if (sent.length + batch.length > BATCHES_AHEAD * ADD_BATCH) return;
        const adding = source.addFiles!(batch, options);
        for (let i = 0; i < batch.length; i++) {
          const one = adding.then((results): AddResult => results[i] ?? { ok: false, reason: "read" });
          one.catch(() => undefined); // met in its turn, or after the call before it failed
          sent.push(one);
        }
        continue;
      }
      if (sent.length >= (source.addFiles ? BATCHES_AHEAD * ADD_BATCH : ADDS_AHEAD)) return;
      const adding = source.addFile(files[next]!, options);
      adding.catch(() => undefined); // met in its turn, or after the call before it failed
      sent.push(adding);
    }
  };
  let inboxFound = false;
  for (const file of files) {
    send();
    const result = await sent.shift()!;
    answered++;
    if (!stillCurrent()) return { ...outcome, current: false };
    if (result.ok) {
      // EML files are named by their folder, each folder once; the first inbox opened is shown first
      const folder = folderOf(file, result.format);
      const name = folder ?? file.name;
      if (folder === undefined || !outcome.names.includes(name)) outcome.names.push(name);
      if (["pst", "ost", "olm"].includes(result.format)) outcome.outlook.set(result.folderId, file);
      if (!inboxFound && isInbox(folder, file.name)) {
        inboxFound = true;
        outcome.firstFolderId = result.folderId;
      }
      outcome.firstFolderId ??= result.folderId;
      continue;
    }
    if (result.reason === "read") {
      const error = source.status().error;
      if (error) outcome.reportedErrors.push(error);
    }
    const notice = openFailureNotice(
      {
        reason: result.reason,
        name: file.name,
        size: file.size,
        limit: maxBytes ?? DEFAULT_MAX_FILE_BYTES,
        firstBytes: result.reason === "unsupported" ? await firstBytes(file) : undefined,
      },
      locale,
    );
    if (notice) outcome.notices.push(notice);
  }
  return outcome;
}
