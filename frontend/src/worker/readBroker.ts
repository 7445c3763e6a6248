// The worker's file broker: back-end files cannot be opened in the worker, so their byte ranges are
// asked of the page ("read" messages) and come back as "readResult" or "readError". Every read of a
// back-end file passes here, and so does all reading ahead: up to 28 MiB of ranges per file (the next
// blocks of a scan, told by the reader, or a step guessed from a run of equal steps), and the next
// small files of the additions the page announced, each read whole. This module is the policy (what
// is read, kept and read ahead); the queue of the messages to the page is `readQueue.ts`.
import { type ReadAnswer, type ReadFilesRequest, type ReadRequest, READ_CHUNK, readsWhole, WHOLE_BELOW } from "./protocol";
import { type Group, ReadQueue } from "./readQueue";

/** Reads shorter than this are never guessed ahead. */
export const READ_AHEAD_FROM = 1_048_576;
/** A file's ranges read ahead are at most this many bytes in all (one range alone may be longer). */
export const AHEAD_BYTES = 7 * READ_CHUNK;
/**
 * At most this many announced small files, of at most FILES_AHEAD_BYTES in all, are read ahead at
 * once: each read costs the page about a millisecond however small, so many are kept under way.
 */
export const FILES_AHEAD = 32;
export const FILES_AHEAD_BYTES = 8 * 1_048_576;
/**
 * Where the page reads many files in one request, a read costs it little per file, and a few batches
 * under way keep this many files (of at most this many bytes) read ahead: enough to cover the trip of a
 * batch at the pace the store files them.
 */
export const BATCHED_FILES_AHEAD = 512;
export const BATCHED_FILES_AHEAD_BYTES = 16 * 1_048_576;
/** At most this many reads of whole small files an addition or the texts ask for are under way at once. */
export const WHOLES_AT_ONCE = 32;

export interface ReadBrokerSettings {
  parallel?: number;
  chunk?: number;
  wholeBelow?: number;
  wholeCache?: number;
  staleMs?: number;
  /** Told when no open file refers to a path any longer. */
  release?: (path: string, gen: number) => void;
}

interface WholeEntry {
  bytes: Promise<Uint8Array>;
  size: number;
}

interface Range {
  start: number;
  end: number;
}

interface Announced {
  path: string;
  size: number;
}

export class ReadBroker {
  readonly chunk: number;
  readonly wholeBelow: number;
  readonly wholeCache: number;
  private reads: ReadQueue;
  private wholes = new Map<object, WholeEntry>();
  private wholeBytes = 0;
  private paths = new Map<string, number>();
  /** The ranges read ahead of each file, in the order told, and the last range read of it. */
  private aheads = new Map<object, (Range & { bytes: Promise<Uint8Array> })[]>();
  private lastRead = new Map<object, Range>();
  /** The small files the page is about to add, in order, and those of them read ahead. */
  private announced: Announced[] = [];
  private announcedAt = new Map<string, number>();
  private announcedNext = 0;
  private early = new Map<string, { at: number; size: number; bytes: Promise<ArrayBuffer> }>();
  private readonly earlyOwner = {};

  private batches = false;

  constructor(
    post: (message: ReadRequest | ReadFilesRequest) => void,
    private readonly settings: ReadBrokerSettings = {},
  ) {
    this.reads = new ReadQueue(post, Math.max(1, settings.parallel ?? 8), Math.max(0, settings.staleMs ?? 10_000), FILES_AHEAD, WHOLES_AT_ONCE);
    this.chunk = Math.max(1, settings.chunk ?? READ_CHUNK);
    this.wholeBelow = settings.wholeBelow ?? WHOLE_BELOW;
    this.wholeCache = settings.wholeCache ?? 33_554_432;
  }

  setGeneration(gen: number): void {
    this.reads.setGeneration(gen);
  }

  setStaleMs(ms: unknown): void {
    this.reads.setStaleMs(ms);
  }

  /** Whether the page reads many whole files in one request: more announced files are then read ahead. */
  setBatches(on: boolean): void {
    this.batches = on;
    this.reads.setBatches(on);
  }

  /**
   * Bytes `start` to `end` of the file at `path` (of `size` bytes); fewer when the page answers short.
   * A range read ahead is taken, and those told before it are let go; a read of none lets all go.
   * After two reads of the same length of at least READ_AHEAD_FROM, the second starting after the
   * first and not past its end, the next one a step further is read ahead.
   */
  read(owner: object, path: string, start: number, end: number, size = Infinity): Promise<Uint8Array> {
    const aheads = this.aheads.get(owner) ?? [];
    const at = aheads.findIndex((ahead) => ahead.start === start && ahead.end === end);
    const rest = at < 0 ? [] : aheads.slice(at + 1);
    if (rest.length > 0) this.aheads.set(owner, rest);
    else this.aheads.delete(owner);
    const bytes = at >= 0 ? aheads[at]!.bytes : this.fetch(owner, path, start, end);
    this.guessAhead(owner, path, { start, end }, size);
    return bytes;
  }

  /**
   * Starts reading bytes `start` to `end`, asked for soon, after the file's other ranges read ahead;
   * the earliest are let go while they pass AHEAD_BYTES in all.
   */
  readAhead(owner: object, path: string, start: number, end: number): void {
    const aheads = this.aheads.get(owner) ?? [];
    if (aheads.some((known) => known.start === start && known.end === end)) return;
    const bytes = this.fetch(owner, path, start, end);
    bytes.catch(() => undefined); // a failure reaches the read that takes these bytes, if any does
    aheads.push({ start, end, bytes });
    let held = aheads.reduce((sum, ahead) => sum + rangeLength(ahead), 0);
    while (aheads.length > 1 && held > AHEAD_BYTES) held -= rangeLength(aheads.shift()!);
    this.aheads.set(owner, aheads);
  }

  /**
   * The files the page is about to add, in this order: the small ones among them are read whole,
   * FILES_AHEAD at a time (in slots of their own), behind every other read. A new announcement
   * replaces the last.
   */
  expect(files: readonly Announced[]): void {
    this.reads.cancel((request) => request.owner === this.earlyOwner);
    this.early.clear();
    this.announcedAt.clear();
    this.announcedNext = 0;
    this.announced = files.filter((f) => readsWhole(f.size, this.wholeBelow)).map((f) => ({ path: f.path, size: Math.floor(f.size) }));
    for (const [at, { path }] of this.announced.entries()) if (!this.announcedAt.has(path)) this.announcedAt.set(path, at);
    this.readAnnounced();
  }

  private async fetch(owner: object, path: string, start: number, end: number): Promise<Uint8Array> {
    const n = end - start;
    if (!(n > 0)) return new Uint8Array(0);
    if (n <= this.chunk) return cut(await this.reads.request(owner, path, start, end, false), n);
    const out = new Uint8Array(n);
    const group: Group = { members: [] };
    let shortAt = n;
    const parts: Promise<void>[] = [];
    for (let at = start; at < end; at += this.chunk) {
      const to = Math.min(end, at + this.chunk);
      parts.push(
        this.reads.request(owner, path, at, to, false, group).then((data) => {
          const got = cut(data, to - at);
          out.set(got, at - start);
          if (got.length < to - at) shortAt = Math.min(shortAt, at - start + got.length);
        }),
      );
    }
    await Promise.all(parts);
    return shortAt < n ? out.slice(0, shortAt) : out;
  }

  /** The whole (small) file at `path`, read once and kept while the budget allows. */
  whole(owner: object, path: string, size: number): Promise<Uint8Array> {
    const known = this.wholes.get(owner);
    if (known) {
      this.wholes.delete(owner);
      this.wholes.set(owner, known);
      return known.bytes;
    }
    const entry: WholeEntry = { size: 0, bytes: Promise.resolve(new Uint8Array(0)) };
    const early = this.takeAnnounced(path, size);
    const read = () => this.reads.request(owner, path, 0, size, true);
    entry.bytes = (early ? early.catch(read) : read()).then(
      (data) => {
        const bytes = cut(data, size);
        if (this.wholes.get(owner) === entry) {
          entry.size = bytes.length;
          this.wholeBytes += entry.size;
          this.trimWholes(entry);
        }
        return bytes;
      },
      (error) => {
        if (this.wholes.get(owner) === entry) this.wholes.delete(owner);
        throw error;
      },
    );
    this.wholes.set(owner, entry);
    return entry.bytes;
  }

  /** Drops the owner's whole file and range read ahead, and cancels its reads. */
  abort(owner: object): void {
    this.dropWhole(owner);
    this.aheads.delete(owner);
    this.lastRead.delete(owner);
    this.reads.cancel((request) => request.owner === owner);
  }

  opened(path: string): void {
    this.paths.set(path, (this.paths.get(path) ?? 0) + 1);
  }

  closed(path: string): void {
    const count = (this.paths.get(path) ?? 0) - 1;
    if (count > 0) {
      this.paths.set(path, count);
      return;
    }
    this.paths.delete(path);
    try {
      this.settings.release?.(path, this.reads.generation);
    } catch {
      // the page learns of the release another time, or never needs to
    }
  }

  /** A "readResult" or "readError" of the page. */
  answer(message: ReadAnswer): void {
    this.reads.answer(message);
  }

  private guessAhead(owner: object, path: string, range: Range, size: number): void {
    const last = this.lastRead.get(owner);
    this.lastRead.set(owner, range);
    const length = range.end - range.start;
    if (!last || length < READ_AHEAD_FROM || last.end - last.start !== length) return;
    const step = range.start - last.start;
    if (step <= 0 || step > length || range.start + step >= size) return;
    this.readAhead(owner, path, range.start + step, Math.min(size, range.end + step));
  }

  /** The whole of an announced file as read ahead, once; files announced before it are passed over. */
  private takeAnnounced(path: string, size: number): Promise<ArrayBuffer> | undefined {
    const at = this.announcedAt.get(path);
    if (at === undefined) return undefined;
    const entry = this.early.get(path);
    for (const [other, { at: before }] of this.early) if (before <= at) this.early.delete(other);
    this.announcedAt.delete(path);
    this.announcedNext = Math.max(this.announcedNext, at + 1);
    this.readAnnounced();
    return entry?.at === at && entry.size === size ? entry.bytes : undefined;
  }

  private readAnnounced(): void {
    let held = 0;
    for (const { size } of this.early.values()) held += size;
    const [files, most] = this.batches ? [BATCHED_FILES_AHEAD, BATCHED_FILES_AHEAD_BYTES] : [FILES_AHEAD, FILES_AHEAD_BYTES];
    while (this.early.size < files && this.announcedNext < this.announced.length) {
      const at = this.announcedNext;
      const { path, size } = this.announced[at];
      if (this.early.size > 0 && held + size > most) return;
      this.announcedNext++;
      if (this.announcedAt.get(path) !== at) continue;
      held += size;
      const bytes = this.reads.request(this.earlyOwner, path, 0, size, true, undefined, true);
      bytes.catch(() => undefined); // a failure is met again when the file's turn comes
      this.early.set(path, { at, size, bytes });
    }
  }

  private dropWhole(owner: object): void {
    const entry = this.wholes.get(owner);
    if (!entry) return;
    this.wholes.delete(owner);
    this.wholeBytes -= entry.size;
  }

  private trimWholes(keep: WholeEntry): void {
    for (const [owner, entry] of this.wholes) {
      if (this.wholeBytes <= this.wholeCache) return;
      if (entry !== keep && entry.size > 0) this.dropWhole(owner);
    }
  }
}

function rangeLength(range: Range): number {
  return range.end - range.start;
}

function cut(data: ArrayBuffer, n: number): Uint8Array {
  return new Uint8Array(data, 0, Math.min(n, data.byteLength));
}
