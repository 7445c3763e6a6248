// The records and messages exchanged between the explorer page and its worker. Both ends import
// this module and nothing else of each other.
import type { LoadedMessage, MessageSummary, RawMessage } from "../mailfiles/mime/mailMessage";
import type { ExtractProgress, ExtractReason, ExtractResult } from "../mailfiles/outlook/itemRecords";
import type { MailFormat } from "../mailfiles/recognise";

export type {
  LoadedMessage,
  MailAddress,
  MessageAttachment,
  MessageSummary,
  RawMessage,
} from "../mailfiles/mime/mailMessage";

/** A back-end mail file as the folder listing reports it and as the page hands it to the worker. */
export interface FileDescriptor {
  path: string;
  name: string;
  size: number;
  /** Relative folder of an EML file inside an opened folder. */
  folder?: string;
}

export type { MailFormat } from "../mailfiles/recognise";

export type AddFailure = "too-large" | "unsupported" | "read" | "closed" | "outlook-ansi" | "outlook-encrypted";

export type AddResult = { ok: true; format: MailFormat; folderId: string } | { ok: false; reason: AddFailure };

export interface FolderInfo {
  id: string;
  name: string;
  format: MailFormat;
  count: number;
  ready: boolean;
  /** Outlook files only: the id of the file's root folder. */
  fileId?: string;
  /** Outlook roots only: items that are not mail and were not listed. */
  skipped?: number;
  /** Folders inside an Outlook file only: nesting level, 0 at the top. */
  depth?: number;
}

/**
 * The folders changed since the change pushed before: with `reset`, every folder known before is gone;
 * the folders made or changed since (new ones after the known ones, in order), the ids of those taken
 * out, and the files (their root folders' ids) every folder of which became ready, its other members
 * as they were. Applied in turn to an empty list, the changes give the list the worker's `folders`
 * answers.
 */
export interface FolderChanges {
  reset: boolean;
  folders: FolderInfo[];
  removed: string[];
  readyFiles: string[];
}

/** The worker's status; in the worker its one writer is the store's `StatusBoard`. */
export interface StoreStatus {
  /** Written as a placement scans a file (through its sink) and when a folder is closed. */
  indexProgress: number;
  /** Written by the text indexer. */
  textProgress: number;
  /** Written by the text indexer, once, when the store stops indexing texts. */
  headersOnly: boolean;
  /** Written by an addition that failed or broke off. */
  error?: string;
}

export type SortOrder = "date-desc" | "date-asc" | "size-desc" | "size-asc" | "from-asc" | "subject-asc";

export interface ListQuery {
  folderId: string;
  query?: string;
  sort?: SortOrder;
  locale?: string;
  offset?: number;
  limit?: number;
}

export interface ListResult {
  total: number;
  items: MessageSummary[];
}

/** Requests of the page; the worker answers each with one "res" or "err" of the same `reqId`. */
export type Request =
  /** `batches`: the page reads many whole files in one request ("readFiles"). */
  | { op: "init"; gen: number; staleMs?: number; batches?: boolean }
  | { op: "addFile"; file: Blob & { name: string }; maxBytes?: number }
  | { op: "addDescriptor"; desc: FileDescriptor; maxBytes?: number }
  /** Back-end files added one after another, answered together, each by its own result in the order given. */
  | { op: "addDescriptors"; descs: FileDescriptor[]; maxBytes?: number }
  | { op: "list"; q: ListQuery }
  | { op: "ids"; q: ListQuery }
  /** The live folders in order, from the `offset`-th (0 unless given), at most `limit` of them (all unless given). */
  | { op: "folders"; offset?: number; limit?: number }
  | { op: "closeFolder"; folderId: string }
  | { op: "clear" }
  | { op: "singlesName"; name: string }
  | { op: "load"; id: number }
  | { op: "raw"; id: number; maxBytes?: number }
  /** The files about to be added, in order: the small ones are read ahead. */
  | { op: "expect"; files: FileDescriptor[] }
  /** The contacts, events, tasks and notes of a back-end Outlook file; its progress comes as "extractProgress". */
  | { op: "extract"; desc: FileDescriptor }
  /** Stops the extraction asked for by request `target`, which then answers "aborted". */
  | { op: "stopExtract"; target: number };

export type RequestOp = Request["op"];
export type RequestOf<Op extends RequestOp> = Extract<Request, { op: Op }>;

/** The result of each request, as its "res" carries it. */
export interface Answers {
  init: null;
  addFile: AddResult;
  addDescriptor: AddResult;
  addDescriptors: AddResult[];
  list: ListResult;
  ids: number[];
  folders: FolderInfo[];
  /** The ids of the messages gone with the folder. */
  closeFolder: number[];
  clear: null;
  singlesName: null;
  load: LoadedMessage;
  raw: RawMessage;
  expect: null;
  extract: ExtractAnswer;
  stopExtract: null;
}

/** An extraction's records, or why there are none. */
export type ExtractAnswer = { ok: true; result: ExtractResult } | { ok: false; reason: ExtractReason; detail: string };

export type WorkerRequest = { reqId: number } & Request;

/** The page's answers to the worker's "read" messages; they are not answered in turn. */
export type ReadAnswer =
  | { op: "readResult"; gen: number; reqId: number; data: ArrayBuffer }
  | { op: "readError"; gen: number; reqId: number; message: string }
  /** The answer of a "readFiles": per file, in the order asked, its bytes or the text of its failure. */
  | { op: "readFilesResult"; gen: number; reqId: number; parts: (ArrayBuffer | string)[] };

export type PageMessage = WorkerRequest | ReadAnswer;

export interface ReadRequest {
  kind: "read";
  gen: number;
  reqId: number;
  path: string;
  start: number;
  end: number;
  whole?: true;
}

/** Small back-end files, each read whole (the first `size` bytes of each): a batch of whole reads. */
export interface ReadFilesRequest {
  kind: "readFiles";
  gen: number;
  reqId: number;
  files: { path: string; size: number }[];
}

export type WorkerMessage =
  | { kind: "res"; reqId: number; result: Answers[RequestOp] }
  | { kind: "err"; reqId: number; message: string }
  | { kind: "change"; folders: FolderChanges; status: StoreStatus }
  | { kind: "extractProgress"; reqId: number; progress: ExtractProgress }
  | ReadRequest
  | ReadFilesRequest
  | { kind: "release"; gen: number; path: string };

/** Ranges of one read message are at most this long (4 MiB). */
export const READ_CHUNK = 4_194_304;
/** Back-end files smaller than this (1 MiB) are read whole. */
export const WHOLE_BELOW = 1_048_576;

/** Whether a back-end file of `size` bytes is read whole, once, and every read cut from it. */
export function readsWhole(size: number, below: number = WHOLE_BELOW): boolean {
  return size > 0 && size < below;
}
