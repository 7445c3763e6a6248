// The page's client of the explorer's worker: starts it, numbers the calls and matches their answers,
// keeps the folder list and status the worker pushes, hands the worker's reads of back-end files to
// its read server (`readServer.ts`), and replaces the worker when it does not answer a request to
// clear in time. The extract mode's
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
  type RequestOf,
  type RequestOp,
  type StoreStatus,
  type WorkerMessage,
} from "../worker/protocol";
import { FolderMirror } from "./folderMirror";
import { type HostReads, type ReadAsker, ReadServer, errorMessage } from "./readServer";
import { ExtractError, type ExtractOptions, type ExtractProgress, type ExtractResult } from "../mailfiles/outlook/itemRecords";

export type { FileDescriptor } from "../worker/protocol";

export type { ReadAnswerValue } from "./readServer";

export interface FileSourceOptions extends HostReads {
  /** Sent with "singlesName" after every start of a worker. */
  singlesFolderName?: string;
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
  onReplace?: AddResult | AddResult[];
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
  private readonly folders = new FolderMirror();
  private state: StoreStatus = initialStatus();
  private listeners = new Set<() => void>();
  private disposed = false;
  private readonly reads: ReadServer;
  private singlesName: string | undefined;

  constructor(
    private readonly options: FileSourceOptions = {},
    private readonly createWorker: () => WorkerPort = startModuleWorker,
  ) {
    this.singlesName = options.singlesFolderName;
    this.reads = new ReadServer(options);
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
    const refusal = this.refusal([file]);
    if (refusal) return Promise.reject(refusal);
    return this.call({ op: "addDescriptor", desc: this.sendable(file), ...limit(maxBytes) }, { onReplace: closed });
  }

  /**
   * Back-end files added one after another in one request, answered together, each by its own result in
   * the order given; all answer "closed" when the worker is replaced.
   */
  addFiles(files: readonly FileDescriptor[], { maxBytes }: { maxBytes?: number } = {}): Promise<AddResult[]> {
    const refusal = this.refusal(files);
    if (refusal) return Promise.reject(refusal);
    const descs = files.map((file) => this.sendable(file));
    const closed = descs.map((): AddResult => ({ ok: false, reason: "closed" }));
    return this.call({ op: "addDescriptors", descs, ...limit(maxBytes) }, { onReplace: closed });
  }

  /** Why back-end files cannot be added, if they cannot: an invalid descriptor, or no reads of the host. */
  private refusal(files: readonly FileDescriptor[]): Error | null {
    const problem = files.map(descriptorProblem).find((text) => text !== null);
    if (problem) return new Error(problem);
    return this.options.readRange ? null : new Error(NO_READ_RANGE);
  }

  /** The descriptor the worker is sent, its file now readable. */
  private sendable(file: FileDescriptor): FileDescriptor {
    const desc = this.reads.allow(file);
    if (file.folder !== undefined) desc.folder = file.folder;
    return desc;
  }

  /** The files about to be added, in order: the worker reads the small back-end ones among them ahead. */
  expect(files: readonly (File | FileDescriptor)[]): void {
    if (!this.options.readWhole) return;
    const descs = files.filter((f): f is FileDescriptor => isDescriptor(f) && !descriptorProblem(f)).map((f) => this.reads.allow(f, false));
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
        const answer = await this.call({ op: "extract", desc: this.reads.allow(file) }, { onProgress, started: (id) => (reqId = id) });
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
    this.reads.forgetFiles();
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
    return this.folders.folders;
  }

  dispose(): void {
    this.disposed = true;
    this.detach();
    this.waiting.clear();
    this.listeners.clear();
    this.reads.letGoOfHost();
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
      if (this.options.readFiles) init.batches = true;
      if (this.options.staleReadMs !== undefined) init.staleMs = this.options.staleReadMs;
      void this.call(init).catch(() => undefined);
    }
    if (this.singlesName !== undefined) void this.call({ op: "singlesName", name: this.singlesName }).catch(() => undefined);
  }

  private handle(message: WorkerMessage): void {
    switch (message.kind) {
      case "change":
        this.folders.apply(message.folders);
        this.state = message.status;
        this.notify();
        return;
      case "read":
        void this.reads.serve(message, this.asker());
        return;
      case "readFiles":
        void this.reads.serveFiles(message, this.asker());
        return;
      case "release":
        this.reads.release(message.path);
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

  /** The worker now asking, as long as it is the current one. */
  private asker(): ReadAsker {
    const worker = this.worker;
    return { post: (m, transfer) => worker.postMessage(m, transfer), current: () => this.worker === worker && !this.disposed };
  }

  private call<Op extends RequestOp>(
    request: RequestOf<Op>,
    { onReplace, onProgress, started }: { onReplace?: Waiting["onReplace"]; onProgress?: Waiting["onProgress"]; started?: (reqId: number) => void } = {},
  ): Promise<Answers[Op]> {
    const reqId = this.nextReqId++;
    started?.(reqId);
    return new Promise<Answers[Op]>((resolve, reject) => {
      this.waiting.set(reqId, { resolve: resolve as (value: unknown) => void, reject, onReplace, onProgress });
      this.worker.postMessage({ ...request, reqId });
    });
  }

  private respawn(): void {
    this.detach();
    const waiting = [...this.waiting.values()];
    this.waiting.clear();
    for (const call of waiting) {
      if (call.onReplace) call.resolve(call.onReplace);
      else call.reject(new Error("closed"));
    }
    this.reads.letGoOfHost();
    this.folders.clear();
    this.state = initialStatus();
    this.spawn();
    this.notify();
  }

  private detach(): void {
    this.worker.onmessage = null;
    this.worker.onerror = null;
    this.worker.terminate();
  }

  private notify(): void {
    for (const listener of [...this.listeners]) listener();
  }
}

function limit(maxBytes: number | undefined): { maxBytes?: number } {
  return maxBytes === undefined ? {} : { maxBytes };
}
