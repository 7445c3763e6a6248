// The queue of the reads asked of the page, each answered by a "readResult" or "readError" of the
// same number and generation: at most `parallel` open at once (up to `wholes` while they read small
// files whole), and in slots of their own at most `ahead` reads of announced files; cancelled reads
// the page never answers free their slots after `staleMs`. Where the page reads many files in one
// request (`setBatches`), the whole files waiting one after another go in batches ("readFiles",
// answered by "readFilesResult"), at most BATCHES_AT_ONCE of them open of each kind: the files asked
// for meanwhile wait and go in the next batch, so that the batches grow as the page falls behind.
// What is read and when is the broker's choice (`readBroker.ts`).
import { ReadClosedError } from "./errors";
import type { ReadAnswer, ReadFilesRequest, ReadRequest } from "./protocol";

/** A batch holds at most this many files, */
export const BATCH_FILES = 64;
/** of at most this many bytes in all (2 MiB; a file alone may be longer), */
export const BATCH_BYTES = 2_097_152;
/** and at most this many batches are open at once of the reads ahead, and as many of the others. */
export const BATCHES_AT_ONCE = 4;

/** The parts of one range read in pieces: one failing fails all. */
export interface Group {
  members: QueuedRead[];
}

export interface QueuedRead {
  owner: object;
  path: string;
  start: number;
  end: number;
  whole: boolean;
  resolve: (data: ArrayBuffer) => void;
  reject: (error: unknown) => void;
  done: boolean;
  group?: Group;
  endedAt?: number;
  /** Read ahead of an announced addition: takes a slot of the reads ahead. */
  early?: boolean;
}

/** A request sent to the page: its reads, whether of announced files, and whether of whole files. */
interface Sent {
  reads: QueuedRead[];
  early: boolean;
  whole: boolean;
}

/** When the last of a request's reads was cancelled (all of them were). */
function endedAt(sent: Sent): number {
  return Math.max(...sent.reads.map((request) => request.endedAt!));
}

export class ReadQueue {
  private gen = 0;
  /** The reads waiting for a slot: the additions' and texts' own, and those of announced files. */
  private queues: Record<"own" | "early", QueuedRead[]> = { own: [], early: [] };
  /** The requests sent and not answered, each with its reads (several for a batch). */
  private open = new Map<number, Sent>();
  private nextReq = 1;
  private staleTimer: ReturnType<typeof setTimeout> | null = null;
  private batches = false;
  private pumpQueued = false;

  constructor(
    private readonly post: (message: ReadRequest | ReadFilesRequest) => void,
    private readonly parallel: number,
    private staleMs: number,
    private readonly ahead = parallel,
    private readonly wholes = parallel,
  ) {}

  get generation(): number {
    return this.gen;
  }

  setGeneration(gen: number): void {
    this.gen = gen;
  }

  /** Whether the page reads many whole files in one request. */
  setBatches(on: boolean): void {
    this.batches = on;
  }

  setStaleMs(ms: unknown): void {
    if (typeof ms === "number" && Number.isFinite(ms) && ms >= 0) this.staleMs = ms;
  }

  /** Bytes `start` to `end` of the file at `path`, as the page answers them. */
  request(owner: object, path: string, start: number, end: number, whole: boolean, group?: Group, early = false) {
    return new Promise<ArrayBuffer>((resolve, reject) => {
      const request: QueuedRead = { owner, path, start, end, whole, resolve, reject, done: false, group, early };
      group?.members.push(request);
      this.queues[early ? "early" : "own"].push(request);
      // The whole files asked for in this turn of the loop wait for its end, to go in one batch.
      if (whole && this.batches) this.pumpSoon();
      else this.pump();
    });
  }

  /** A "readResult" or "readError" of the page. */
  answer(message: ReadAnswer): void {
    if (message.gen !== this.gen) return;
    const sent = this.open.get(message.reqId);
    if (!sent) return;
    this.open.delete(message.reqId);
    const { reads } = sent;
    if (message.op === "readError") for (const request of reads) this.fail(request, new Error(message.message || "read failed"));
    else if (message.op === "readFilesResult") reads.forEach((request, i) => this.settlePart(request, message.parts?.[i]));
    else if (reads.length === 1 && message.data instanceof ArrayBuffer) this.settle(reads[0]!, message.data);
    else for (const request of reads) this.fail(request, new Error("read answered no ArrayBuffer"));
    this.pump();
  }

  /** Ends the reads that pass the test, queued or open, with `ReadClosedError`. */
  cancel(test: (request: QueuedRead) => boolean): void {
    const now = Date.now();
    const cancelled = [...this.queues.own, ...this.queues.early].filter(test);
    this.queues.own = this.queues.own.filter((request) => !test(request));
    this.queues.early = this.queues.early.filter((request) => !test(request));
    for (const request of [...this.open.values()].flatMap((sent) => sent.reads)) {
      if (!test(request)) continue;
      request.endedAt ??= now;
      cancelled.push(request);
    }
    for (const request of cancelled) {
      if (request.done) continue;
      request.done = true;
      request.reject(new ReadClosedError());
    }
    this.scheduleStale();
  }

  private pumpSoon(): void {
    if (this.pumpQueued) return;
    this.pumpQueued = true;
    queueMicrotask(() => {
      this.pumpQueued = false;
      this.pump();
    });
  }

  private pump(): void {
    this.freeStale();
    for (const early of [false, true]) {
      const queue = this.queues[early ? "early" : "own"];
      while (queue.length > 0) {
        const next = queue[0]!;
        if (next.done) {
          queue.shift();
          continue;
        }
        if (this.slotsFor(next).length >= this.limit(next)) break;
        this.send(this.take(queue), early);
      }
    }
    this.scheduleStale();
  }

  /** The read at the front of the queue, with the whole files after it that fit its batch. */
  private take(queue: QueuedRead[]): QueuedRead[] {
    const first = queue.shift()!;
    const reads = [first];
    if (!first.whole || !this.batches) return reads;
    let bytes = first.end;
    while (queue.length > 0 && reads.length < BATCH_FILES) {
      const next = queue[0]!;
      if (!next.done && (!next.whole || bytes + next.end > BATCH_BYTES)) break;
      queue.shift();
      if (next.done) continue;
      reads.push(next);
      bytes += next.end;
    }
    return reads;
  }

  private send(reads: QueuedRead[], early: boolean): void {
    const reqId = this.nextReq++;
    this.open.set(reqId, { reads, early, whole: reads[0]!.whole });
    try {
      this.post(this.message(reqId, reads));
    } catch (error) {
      this.open.delete(reqId);
      for (const request of reads) this.fail(request, error);
    }
  }

  private message(reqId: number, reads: QueuedRead[]): ReadRequest | ReadFilesRequest {
    if (reads.length > 1) return { kind: "readFiles", gen: this.gen, reqId, files: reads.map(({ path, end }) => ({ path, size: end })) };
    const [request] = reads as [QueuedRead];
    const message: ReadRequest = { kind: "read", gen: this.gen, reqId, path: request.path, start: request.start, end: request.end };
    if (request.whole) message.whole = true;
    return message;
  }

  /**
   * The open requests that count against the next read's limit: those of its kind (announced files
   * or the others), and while batches are read, of whole files those of whole files alone.
   */
  private slotsFor({ early, whole }: QueuedRead): [number, Sent][] {
    const batched = this.batches && whole;
    return [...this.open].filter(([, sent]) => sent.early === Boolean(early) && (!batched || sent.whole));
  }

  private limit({ early, whole }: QueuedRead): number {
    if (this.batches && whole) return BATCHES_AT_ONCE;
    return early ? this.ahead : whole ? Math.max(this.wholes, this.parallel) : this.parallel;
  }

  /** A part of a batch's answer: the file's bytes, or the text of its failure. */
  private settlePart(request: QueuedRead, part: ArrayBuffer | string | undefined): void {
    if (part instanceof ArrayBuffer) this.settle(request, part);
    else this.fail(request, new Error(typeof part === "string" && part ? part : "read answered no ArrayBuffer"));
  }

  private settle(request: QueuedRead, data: ArrayBuffer): void {
    if (request.done) return;
    request.done = true;
    request.resolve(data);
  }

  private fail(request: QueuedRead, error: unknown): void {
    if (request.done) return;
    request.done = true;
    request.reject(error);
    for (const other of request.group?.members ?? []) this.fail(other, error);
  }

  /** The slots of a kind of read that some read waits for, held only by cancelled reads the page never answered. */
  private staleSlots(): [number, Sent][] | undefined {
    for (const early of [false, true]) {
      const next = this.queues[early ? "early" : "own"][0];
      if (!next) continue;
      const slots = this.slotsFor(next);
      if (slots.length < this.limit(next)) continue;
      if (slots.every(([, sent]) => sent.reads.every((request) => request.endedAt !== undefined))) return slots;
    }
    return undefined;
  }

  private freeStale(): void {
    const slots = this.staleSlots();
    if (!slots) return;
    const now = Date.now();
    if (slots.some(([, sent]) => now - endedAt(sent) < this.staleMs)) return;
    for (const [reqId] of slots) this.open.delete(reqId);
  }

  private scheduleStale(): void {
    const slots = this.staleSlots();
    if (this.staleTimer !== null || !slots) return;
    const latest = Math.max(...slots.map(([, sent]) => endedAt(sent)));
    const wait = Math.max(0, latest + this.staleMs - Date.now());
    this.staleTimer = setTimeout(() => {
      this.staleTimer = null;
      this.pump();
    }, wait);
  }
}
