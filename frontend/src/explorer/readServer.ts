// The page's side of the explorer worker's reads of back-end files: which files the worker may read
// and up to which size, each read checked and answered within its time-out, and the host told when
// the worker no longer reads a file.
import { type FileDescriptor, READ_CHUNK, type ReadFilesRequest, type ReadRequest, WHOLE_BELOW } from "../worker/protocol";

export type ReadAnswerValue = ArrayBuffer | ArrayBufferView | Promise<ArrayBuffer | ArrayBufferView>;

/** The host's reads of its files. */
export interface HostReads {
  readRange?: (path: string, start: number, end: number) => ReadAnswerValue;
  /** The whole file, of `size` bytes when the worker was told of it. */
  readWhole?: (path: string, size: number) => ReadAnswerValue;
  /** Many small files, each whole (its first `size` bytes): per file, in order, its bytes or the text of its failure. */
  readFiles?: (files: { path: string; size: number }[]) => Promise<(ArrayBuffer | string)[]>;
  release?: (path: string) => void;
  /** Time-out of one read; a value not above 0 means 45,000 ms. */
  readTimeoutMs?: number;
}

/** Where a read's answer goes: the worker that asked, while `current` holds. */
export interface ReadAsker {
  post(message: unknown, transfer?: Transferable[]): void;
  current(): boolean;
}

export class ReadServer {
  private readable = new Map<string, number>();
  private held = new Set<string>();
  private timeouts = new Set<ReturnType<typeof setTimeout>>();

  constructor(private readonly options: HostReads) {}

  async serve(request: ReadRequest, asker: ReadAsker): Promise<void> {
    const fail = this.failer(request, asker);
    const { readRange, readWhole } = this.options;
    if (!readRange) return fail("not supported: this FileSource has no readRange");
    const refusal = this.refusal(request);
    if (refusal) return fail(`read refused: ${refusal}`);
    const read = () => (request.whole && readWhole ? readWhole(request.path, request.end) : readRange(request.path, request.start, request.end));
    const answered = await this.inTime(read, fail);
    if (!answered || !asker.current()) return;
    const data = toBuffer(answered.value, request.end - request.start);
    if (typeof data === "string") return fail(data);
    try {
      asker.post({ op: "readResult", gen: request.gen, reqId: request.reqId, data }, [data]);
    } catch (error) {
      fail(errorMessage(error));
    }
  }

  /** A batch of whole files: those refused fail on their own, the others are asked of the host in one read. */
  async serveFiles(request: ReadFilesRequest, asker: ReadAsker): Promise<void> {
    const fail = this.failer(request, asker);
    const { readFiles } = this.options;
    if (!readFiles) return fail("not supported: this FileSource reads no files in batches");
    const refusals = request.files.map(({ path, size }) => this.refusal({ path, start: 0, end: size, whole: true }));
    const asked = request.files.filter((_, i) => !refusals[i]);
    const answered = asked.length > 0 ? await this.inTime(() => readFiles(asked), fail) : { value: [] };
    if (!answered || !asker.current()) return;
    const answers = Array.isArray(answered.value) ? answered.value : [];
    let next = 0;
    const parts = request.files.map(({ size }, i) => {
      const refusal = refusals[i];
      if (refusal) return `read refused: ${refusal}`;
      const answer: unknown = answers[next++];
      return typeof answer === "string" ? answer : toBuffer(answer, size);
    });
    try {
      asker.post({ op: "readFilesResult", gen: request.gen, reqId: request.reqId, parts }, [...new Set(parts.filter((p) => p instanceof ArrayBuffer))]);
    } catch (error) {
      fail(errorMessage(error));
    }
  }

  /** Tells the worker that its request failed, while it is the worker that asked. */
  private failer({ gen, reqId }: { gen: number; reqId: number }, asker: ReadAsker): (message: string) => void {
    return (message) => {
      if (asker.current()) asker.post({ op: "readError", gen, reqId, message });
    };
  }

  /** The host's answer, or none when it failed or did not come within the time-out (the failure then told). */
  private async inTime<T>(read: () => T | Promise<T>, fail: (message: string) => void): Promise<{ value: T } | undefined> {
    let timedOut = false;
    const timeout = setTimeout(() => {
      timedOut = true;
      this.timeouts.delete(timeout);
      fail("timeout");
    }, this.readTimeout());
    this.timeouts.add(timeout);
    try {
      const value = await read();
      return timedOut ? undefined : { value };
    } catch (error) {
      if (!timedOut) fail(errorMessage(error));
      return undefined;
    } finally {
      clearTimeout(timeout);
      this.timeouts.delete(timeout);
    }
  }

  private refusal({ path, start, end, whole }: Pick<ReadRequest, "path" | "start" | "end" | "whole">): string | null {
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
  allow(file: FileDescriptor, hold = true): FileDescriptor {
    this.readable.set(file.path, Math.max(file.size, this.readable.get(file.path) ?? 0));
    if (hold) this.held.add(file.path);
    return { path: file.path, name: file.name, size: file.size };
  }

  private readTimeout(): number {
    const ms = this.options.readTimeoutMs;
    return typeof ms === "number" && ms > 0 ? ms : 45_000;
  }

  /** The worker no longer reads the file: the host is told, if it was held. */
  release(path: string): void {
    if (!this.held.delete(path)) return;
    try {
      this.options.release?.(path);
    } catch {
      // the host's bookkeeping is its own
    }
  }

  /** The worker may read none of the files it was allowed so far (the held ones are let go of when it says). */
  forgetFiles(): void {
    this.readable.clear();
  }

  /** Ends every read under way and lets go of every file (the worker was replaced or the page closes). */
  letGoOfHost(): void {
    for (const timeout of this.timeouts) clearTimeout(timeout);
    this.timeouts.clear();
    this.readable.clear();
    for (const path of [...this.held]) this.release(path);
  }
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

export function errorMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : String(error);
}
