// The page's client of the explorer's worker: starts it, numbers the calls and matches their answers,
// keeps the folder list and status the worker pushes, serves the worker's reads of back-end files,
// and replaces the worker when it does not answer a request to clear in time. The extract mode's
// Outlook files are read in the worker too (`extract`), so that every read of them passes one broker.
import {
  type AddResult,
  type Answers,
  type FileDescriptor,
  type FolderInfo,
  type ListQuery,
  type ListResult,
  type LoadedMessage,
  type RawMessage,
  READ_CHUNK,
  type ReadRequest,
  type RequestOf,
  type RequestOp,
  type StoreStatus,
  WHOLE_BELOW,
  type WorkerMessage,
} from "../worker/protocol";
import { ExtractError, type ExtractOptions, type ExtractProgress, type ExtractResult } from "../mailfiles/outlook/itemRecords";

export type { FileDescriptor } from "../worker/protocol";

export type ReadAnswerValue = ArrayBuffer | ArrayBufferView | Promise<ArrayBuffer | ArrayBufferView>;

export interface FileSourceOptions {
  /** Sent with "singlesName" after every start of a worker. */
  singlesFolderName?: string;
  readRange?: (path: string, start: number, end: number) => ReadAnswerValue;
  readWhole?: (path: string) => ReadAnswerValue;
  release?: (path: string) => void;
  /** Time-out of one read; a value not above 0 means 45,000 ms. */
  readTimeoutMs?: number;
  staleReadMs?: number;
}

/** What the client needs of a worker; the real one is a module worker of the page. */
export interface WorkerPort {
  postMessage(message: unknown, transfer?: Transferable[]): void;
  terminate(): void;
  onmessage: ((event: { data: WorkerMessage }) => void) | null;
  onerror: ((event: { message?: string }) => void) | null;
}

interface Waiting {
  resolve: (value: unknown) => void;
  reject: (error: unknown) => void;
  /** For additions: the answer when the worker is replaced. */
  onReplace?: AddResult;
  /** For extractions: told of their progress. */
  onProgress?: (progress: ExtractProgress) => void;
}

const CLEAR_WAIT_MS = 1_500;
const NO_READ_RANGE = "not supported: a FileDescriptor needs FileSourceOptions.readRange";
const initialStatus = (): StoreStatus => ({ indexProgress: 1, textProgress: 1, headersOnly: false });

function startModuleWorker(): WorkerPort {
  return new Worker(new URL("../worker/worker.ts", import.meta.url), { type: "module" }) as unknown as WorkerPort;
}

/** Whether a value handed to `addFile` is a back-end file rather than a browser file. */
export function isDescriptor(file: unknown): file is FileDescriptor {
  if (typeof file !== "object" || file === null) return false;
  const record = file as { path?: unknown; slice?: unknown };
  return typeof record.path === "string" && typeof record.slice !== "function";
}

/** The error text of an invalid descriptor, or null when it may be sent. */
export function descriptorProblem(desc: FileDescriptor): string | null {
  if (typeof desc.name !== "string") return "invalid FileDescriptor: name must be a string";
  if (typeof desc.size !== "number" || !Number.isFinite(desc.size) || desc.size < 0)
    return "invalid FileDescriptor: size must be a finite number of bytes, 0 or more";
  if (desc.folder !== undefined && typeof desc.folder !== "string")
    return "invalid FileDescriptor: folder must be a string when it is given";
  return null;
}

export class FileSource {
  private worker!: WorkerPort;
  private gen = 0;
  private nextReqId = 1;
  private waiting = new Map<number, Waiting>();
  private folders: FolderInfo[] = [];
  private state: StoreStatus = initialStatus();
  private listeners = new Set<() => void>();
  private disposed = false;
  private readable = new Map<string, number>();
  private held = new Set<string>();
  private timeouts = new Set<ReturnType<typeof setTimeout>>();
  private singlesName: string | undefined;

  constructor(
    private readonly options: FileSourceOptions = {},
    private readonly createWorker: () => WorkerPort = startModuleWorker,
  ) {
    this.singlesName = options.singlesFolderName;
    this.spawn();
  }

  /** Names the folder of single messages, in this worker and in every later one. */
  nameSingles(name: string): void {
    this.singlesName = name;
    void this.call({ op: "singlesName", name }).catch(() => undefined);
  }

  addFile(file: File | FileDescriptor, { maxBytes }: { maxBytes?: number } = {}): Promise<AddResult> {
    const closed: AddResult = { ok: false, reason: "closed" };
    if (!isDescriptor(file)) return this.call({ op: "addFile", file, ...limit(maxBytes) }, { onReplace: closed });
    const problem = descriptorProblem(file);
    if (problem) return Promise.reject(new Error(problem));
    if (!this.options.readRange) return Promise.reject(new Error(NO_READ_RANGE));
    const desc = this.allow(file);
    if (file.folder !== undefined) desc.folder = file.folder;
    return this.call({ op: "addDescriptor", desc, ...limit(maxBytes) }, { onReplace: closed });
  }

  /** The files about to be added, in order: the worker reads the small back-end ones among them ahead. */
  expect(files: readonly (File | FileDescriptor)[]): void {
    if (!this.options.readWhole) return;
    const descs = files.filter((f): f is FileDescriptor => isDescriptor(f) && !descriptorProblem(f)).map((f) => this.allow(f, false));
    void this.call({ op: "expect", files: descs }).catch(() => undefined);
  }

  /**
   * The contacts, events, tasks and notes of a back-end Outlook file, read in the worker. Fails only with
   * `ExtractError`; an extraction cut short by the replacement of the worker is asked of the next one.
   */
  async extract(file: FileDescriptor, { signal, onProgress }: ExtractOptions = {}): Promise<ExtractResult> {
    const problem = descriptorProblem(file) ?? (this.options.readRange ? null : NO_READ_RANGE);
    if (problem) throw new ExtractError("read", problem);
    for (;;) {
      if (signal?.aborted) throw new ExtractError("aborted");
      const worker = this.worker;
      let reqId = 0;
      const stop = () => void this.call({ op: "stopExtract", target: reqId }).catch(() => undefined);
      signal?.addEventListener("abort", stop);
      try {
        const answer = await this.call({ op: "extract", desc: this.allow(file) }, { onProgress, started: (id) => (reqId = id) });
        if (answer.ok) return answer.result;
        throw new ExtractError(answer.reason, answer.detail);
      } catch (error) {
        if (error instanceof ExtractError) throw error;
        if (this.disposed || this.worker === worker) throw new ExtractError("read", errorMessage(error));
      } finally {
        signal?.removeEventListener("abort", stop);
      }
    }
  }

  closeFolder(folderId: string): Promise<number[]> {
    return this.call({ op: "closeFolder", folderId });
  }

  listFolders(): Promise<FolderInfo[]> {
    return this.call({ op: "folders" });
  }

  listMessages(q: ListQuery): Promise<ListResult> {
    return this.call({ op: "list", q });
  }

  listIds(q: ListQuery): Promise<number[]> {
    return this.call({ op: "ids", q });
  }

  loadMessage(id: number): Promise<LoadedMessage> {
    return this.call({ op: "load", id });
  }

  loadRaw(id: number, maxBytes?: number): Promise<RawMessage> {
    return this.call({ op: "raw", id, ...limit(maxBytes) });
  }

  /** Closes everything; a worker that does not answer within 1.5 s is replaced. Never rejects. */
  async clear(): Promise<void> {
    if (this.disposed) return;
    this.readable.clear();
    let timer: ReturnType<typeof setTimeout> | undefined;
    const answered = await Promise.race([
      this.call({ op: "clear" }).then(
        () => true,
        () => false,
      ),
      new Promise<boolean>((resolve) => (timer = setTimeout(() => resolve(false), CLEAR_WAIT_MS))),
    ]);
    clearTimeout(timer);
    if (!answered && !this.disposed) this.respawn();
  }

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  status(): StoreStatus {
    return this.state;
  }

  currentFolders(): FolderInfo[] {
    return this.folders;
  }

  dispose(): void {
    this.disposed = true;
    this.detach();
    this.waiting.clear();
    this.listeners.clear();
    this.letGoOfHost();
  }

  private spawn(): void {
    const worker = this.createWorker();
    this.worker = worker;
    this.gen += 1;
    worker.onmessage = (event) => {
      if (this.worker === worker) this.handle(event.data);
    };
    worker.onerror = (event) => {
      if (this.worker !== worker) return;
      this.state = { ...this.state, error: event.message || "worker error" };
      this.notify();
    };
    if (this.options.readRange) {
      const init: RequestOf<"init"> = { op: "init", gen: this.gen };
      if (this.options.staleReadMs !== undefined) init.staleMs = this.options.staleReadMs;
      void this.call(init).catch(() => undefined);
    }
    if (this.singlesName !== undefined) void this.call({ op: "singlesName", name: this.singlesName }).catch(() => undefined);
  }

  private handle(message: WorkerMessage): void {
    switch (message.kind) {
      case "change":
        this.folders = message.folders;
        this.state = message.status;
        this.notify();
        return;
      case "read":
        void this.serveRead(message);
        return;
      case "release":
        this.releasePath(message.path);
        return;
      case "extractProgress":
        this.waiting.get(message.reqId)?.onProgress?.(message.progress);
        return;
      case "res":
      case "err": {
        const waiting = this.waiting.get(message.reqId);
        if (!waiting) return;
        this.waiting.delete(message.reqId);
        if (message.kind === "res") waiting.resolve(message.result);
        else waiting.reject(new Error(message.message));
      }
    }
  }

  private call<Op extends RequestOp>(
    request: RequestOf<Op>,
    { onReplace, onProgress, started }: { onReplace?: AddResult; onProgress?: Waiting["onProgress"]; started?: (reqId: number) => void } = {},
  ): Promise<Answers[Op]> {
    const reqId = this.nextReqId++;
    started?.(reqId);
    return new Promise<Answers[Op]>((resolve, reject) => {
      this.waiting.set(reqId, { resolve: resolve as (value: unknown) => void, reject, onReplace, onProgress });
      this.worker.postMessage({ ...request, reqId });
    });
  }

  private async serveRead(request: ReadRequest): Promise<void> {
    const worker = this.worker;
    const current = () => this.worker === worker && !this.disposed;
    const fail = (message: string) => {
      if (current()) worker.postMessage({ op: "readError", gen: request.gen, reqId: request.reqId, message });
    };
    const { readRange, readWhole } = this.options;
    if (!readRange) return fail("not supported: this FileSource has no readRange");
    const refusal = this.refusal(request);
    if (refusal) return fail(`read refused: ${refusal}`);
    let timedOut = false;
    const timeout = setTimeout(() => {
      timedOut = true;
      this.timeouts.delete(timeout);
      fail("timeout");
    }, this.readTimeout());
    this.timeouts.add(timeout);
    let answer: unknown;
    try {
      answer = await (request.whole && readWhole ? readWhole(request.path) : readRange(request.path, request.start, request.end));
    } catch (error) {
      if (!timedOut) fail(errorMessage(error));
      return;
    } finally {
      clearTimeout(timeout);
      this.timeouts.delete(timeout);
    }
    if (timedOut || !current()) return;
    const data = toBuffer(answer, request.end - request.start);
    if (typeof data === "string") return fail(data);
    try {
      worker.postMessage({ op: "readResult", gen: request.gen, reqId: request.reqId, data }, [data]);
    } catch (error) {
      fail(errorMessage(error));
    }
  }

  private refusal({ path, start, end, whole }: ReadRequest): string | null {
    const size = this.readable.get(path);
    if (size === undefined) return "unknown path";
    if (!Number.isInteger(start) || !Number.isInteger(end) || start < 0 || start >= end || end > size)
      return "range outside the file";
    if (whole) return start !== 0 || end !== size || size > WHOLE_BELOW ? "not a whole small file" : null;
    return end - start > READ_CHUNK ? "range too long" : null;
  }

  /**
   * Lets the worker read the file; a held one is let go of when the worker tells it no longer reads it.
   * Answers the descriptor to send.
   */
  private allow(file: FileDescriptor, hold = true): FileDescriptor {
    this.readable.set(file.path, Math.max(file.size, this.readable.get(file.path) ?? 0));
    if (hold) this.held.add(file.path);
    return { path: file.path, name: file.name, size: file.size };
  }

  private readTimeout(): number {
    const ms = this.options.readTimeoutMs;
    return typeof ms === "number" && ms > 0 ? ms : 45_000;
  }

  private releasePath(path: string): void {
    if (!this.held.delete(path)) return;
    try {
      this.options.release?.(path);
    } catch {
      // the host's bookkeeping is its own
    }
  }

  private respawn(): void {
    this.detach();
    const waiting = [...this.waiting.values()];
    this.waiting.clear();
    for (const call of waiting) {
      if (call.onReplace) call.resolve(call.onReplace);
      else call.reject(new Error("closed"));
    }
    this.letGoOfHost();
    this.folders = [];
    this.state = initialStatus();
    this.spawn();
    this.notify();
  }

  private detach(): void {
    this.worker.onmessage = null;
    this.worker.onerror = null;
    this.worker.terminate();
  }

  private letGoOfHost(): void {
    for (const timeout of this.timeouts) clearTimeout(timeout);
    this.timeouts.clear();
    this.readable.clear();
    for (const path of [...this.held]) this.releasePath(path);
  }

  private notify(): void {
    for (const listener of [...this.listeners]) listener();
  }
}

function limit(maxBytes: number | undefined): { maxBytes?: number } {
  return maxBytes === undefined ? {} : { maxBytes };
}

/** A read's answer as a buffer of at most `n` bytes, or the refusal text. */
function toBuffer(answer: unknown, n: number): ArrayBuffer | string {
  let buffer: ArrayBuffer;
  if (answer instanceof ArrayBuffer) buffer = answer;
  else if (ArrayBuffer.isView(answer)) buffer = new Uint8Array(answer.buffer, answer.byteOffset, answer.byteLength).slice().buffer;
  else return `read answered ${typeName(answer)}, not an ArrayBuffer`;
  return buffer.byteLength > n ? buffer.slice(0, n) : buffer;
}

function typeName(value: unknown): string {
  if (value === null) return "null";
  if (typeof value !== "object") return typeof value;
  return (value as object).constructor?.name ?? "Object";
}

function errorMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : String(error);
}
