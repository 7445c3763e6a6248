// The queue of the reads asked of the page: at most `parallel` "read" messages open at once, and
// besides them at most `ahead` reads of announced files, each answered by a "readResult" or
// "readError" of the same number and generation; reads of announced files wait behind every other;
// cancelled reads the page never answers free their slots after `staleMs`. What is read and when is the broker's choice (`readBroker.ts`).
import { ReadClosedError } from "./errors";
import type { ReadAnswer, ReadRequest } from "./protocol";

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
  /** Read ahead of an announced addition: waits behind every other read. */
  early?: boolean;
}

export class ReadQueue {
  private gen = 0;
  private queue: QueuedRead[] = [];
  private open = new Map<number, QueuedRead>();
  private nextReq = 1;
  private staleTimer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly post: (message: ReadRequest) => void,
    private readonly parallel: number,
    private staleMs: number,
    private readonly ahead = parallel,
  ) {}

  get generation(): number {
    return this.gen;
  }

  setGeneration(gen: number): void {
    this.gen = gen;
  }

  setStaleMs(ms: unknown): void {
    if (typeof ms === "number" && Number.isFinite(ms) && ms >= 0) this.staleMs = ms;
  }

  /** Bytes `start` to `end` of the file at `path`, as the page answers them. */
  request(owner: object, path: string, start: number, end: number, whole: boolean, group?: Group, early = false) {
    return new Promise<ArrayBuffer>((resolve, reject) => {
      const request: QueuedRead = { owner, path, start, end, whole, resolve, reject, done: false, group, early };
      group?.members.push(request);
      const before = early ? -1 : this.queue.findIndex((queued) => queued.early);
      if (before < 0) this.queue.push(request);
      else this.queue.splice(before, 0, request);
      this.pump();
    });
  }

  /** A "readResult" or "readError" of the page. */
  answer(message: ReadAnswer): void {
    if (message.gen !== this.gen) return;
    const request = this.open.get(message.reqId);
    if (!request) return;
    this.open.delete(message.reqId);
    if (message.op === "readError") this.fail(request, new Error(message.message || "read failed"));
    else if (message.data instanceof ArrayBuffer) this.settle(request, message.data);
    else this.fail(request, new Error("read answered no ArrayBuffer"));
    this.pump();
  }

  /** Ends the reads that pass the test, queued or open, with `ReadClosedError`. */
  cancel(test: (request: QueuedRead) => boolean): void {
    const now = Date.now();
    const cancelled = this.queue.filter(test);
    this.queue = this.queue.filter((request) => !test(request));
    for (const request of this.open.values()) {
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

  private pump(): void {
    this.freeStale();
    const waiting: QueuedRead[] = [];
    for (const request of this.queue) {
      if (request.done) continue;
      if (this.slotsOf(request.early).length >= this.limit(request.early)) waiting.push(request);
      else this.send(request);
    }
    this.queue = waiting;
    this.scheduleStale();
  }

  private send(request: QueuedRead): void {
    const reqId = this.nextReq++;
    this.open.set(reqId, request);
    const message: ReadRequest = { kind: "read", gen: this.gen, reqId, path: request.path, start: request.start, end: request.end };
    if (request.whole) message.whole = true;
    try {
      this.post(message);
    } catch (error) {
      this.open.delete(reqId);
      this.fail(request, error);
    }
  }

  /** The open reads of announced files (`early`) or of the others. */
  private slotsOf(early = false): [number, QueuedRead][] {
    return [...this.open].filter(([, request]) => Boolean(request.early) === early);
  }

  private limit(early = false): number {
    return early ? this.ahead : this.parallel;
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
  private staleSlots(): [number, QueuedRead][] | undefined {
    for (const early of [false, true]) {
      const slots = this.slotsOf(early);
      if (slots.length < this.limit(early) || !this.queue.some((request) => Boolean(request.early) === early)) continue;
      if (slots.every(([, request]) => request.endedAt !== undefined)) return slots;
    }
    return undefined;
  }

  private freeStale(): void {
    const slots = this.staleSlots();
    if (!slots) return;
    const now = Date.now();
    if (slots.some(([, request]) => now - request.endedAt! < this.staleMs)) return;
    for (const [reqId] of slots) this.open.delete(reqId);
  }

  private scheduleStale(): void {
    const slots = this.staleSlots();
    if (this.staleTimer !== null || !slots) return;
    const latest = Math.max(...slots.map(([, request]) => request.endedAt!));
    const wait = Math.max(0, latest + this.staleMs - Date.now());
    this.staleTimer = setTimeout(() => {
      this.staleTimer = null;
      this.pump();
    }, wait);
  }
}
