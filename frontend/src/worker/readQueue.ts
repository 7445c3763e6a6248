// The queue of the reads asked of the page, each answered by a "readResult" or "readError" of the
// same number and generation: at most `parallel` open at once (up to `wholes` while they read small
// files whole), and in slots of their own at most `ahead` reads of announced files; cancelled reads
// the page never answers free their slots after `staleMs`. What is read and when is the broker's
// choice (`readBroker.ts`).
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
  /** Read ahead of an announced addition: takes a slot of the reads ahead. */
  early?: boolean;
}

export class ReadQueue {
  private gen = 0;
  /** The reads waiting for a slot: the additions' and texts' own, and those of announced files. */
  private queues: Record<"own" | "early", QueuedRead[]> = { own: [], early: [] };
  private open = new Map<number, QueuedRead>();
  private nextReq = 1;
  private staleTimer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly post: (message: ReadRequest) => void,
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

  setStaleMs(ms: unknown): void {
    if (typeof ms === "number" && Number.isFinite(ms) && ms >= 0) this.staleMs = ms;
  }

  /** Bytes `start` to `end` of the file at `path`, as the page answers them. */
  request(owner: object, path: string, start: number, end: number, whole: boolean, group?: Group, early = false) {
    return new Promise<ArrayBuffer>((resolve, reject) => {
      const request: QueuedRead = { owner, path, start, end, whole, resolve, reject, done: false, group, early };
      group?.members.push(request);
      this.queues[early ? "early" : "own"].push(request);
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
    const cancelled = [...this.queues.own, ...this.queues.early].filter(test);
    this.queues.own = this.queues.own.filter((request) => !test(request));
    this.queues.early = this.queues.early.filter((request) => !test(request));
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
    for (const early of [false, true]) {
      const queue = this.queues[early ? "early" : "own"];
      let open = this.slotsOf(early).length;
      while (queue.length > 0 && (queue[0]!.done || open < this.limit(queue[0]!))) {
        const request = queue.shift()!;
        if (request.done) continue;
        this.send(request);
        open += 1;
      }
    }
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

  private limit({ early, whole }: QueuedRead): number {
    return early ? this.ahead : whole ? Math.max(this.wholes, this.parallel) : this.parallel;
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
      const next = this.queues[early ? "early" : "own"][0];
      if (!next || slots.length < this.limit(next)) continue;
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
