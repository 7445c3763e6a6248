// A back-end file inside the worker, read through the page; to the readers it looks like a browser file.
// Long reads that step through the file (the MBOX scan's blocks, the text index's windows) are read
// one step ahead: while a reader works on one range, the next is on its way through the page.
import { ReadClosedError } from "./errors";
import { type MailFile, sliceRange } from "../mailfiles/bytes/mailFile";
import { toArrayBuffer } from "../mailfiles/bytes/bytes";
import { type FileDescriptor, readsWhole } from "./protocol";
import type { ReadBroker } from "./readBroker";

/** Reads shorter than this are never read ahead. */
export const READ_AHEAD_FROM = 1_048_576;

interface Range {
  start: number;
  end: number;
}

export class RemoteFile implements MailFile {
  readonly path: string;
  readonly name: string;
  readonly size: number;
  private closedFlag = false;
  private last: Range | null = null;
  private ahead: (Range & { bytes: Promise<Uint8Array> }) | null = null;

  constructor(
    private readonly broker: ReadBroker,
    desc: FileDescriptor,
  ) {
    this.path = desc.path;
    this.name = desc.name;
    this.size = Number.isFinite(desc.size) && desc.size > 0 ? Math.floor(desc.size) : 0;
    broker.opened(this.path);
  }

  private get small(): boolean {
    return readsWhole(this.size, this.broker.wholeBelow);
  }

  /** Like `Blob.slice`: negative bounds count from the end, the result is clamped to the file. */
  slice(start?: number, end?: number): { arrayBuffer(): Promise<ArrayBuffer> } {
    const [from, to] = sliceRange(start, end, this.size);
    return { arrayBuffer: async () => toArrayBuffer(await this.read(from, to)) };
  }

  async read(start: number, end: number): Promise<Uint8Array> {
    if (this.closedFlag) throw new ReadClosedError();
    end = Math.min(end, this.size);
    if (!(end > start)) return new Uint8Array(0);
    if (this.small) {
      const whole = await this.broker.whole(this, this.path, this.size);
      if (this.closedFlag) throw new ReadClosedError();
      return whole.slice(start, Math.min(end, whole.length));
    }
    const ahead = this.ahead;
    this.ahead = null;
    const bytes = ahead && ahead.start === start && ahead.end === end ? ahead.bytes : this.broker.read(this, this.path, start, end);
    this.readAhead({ start, end });
    return bytes;
  }

  fetchAhead(): void {
    if (this.closedFlag || !this.small) return;
    this.broker.whole(this, this.path, this.size).catch(() => undefined); // met again by the read
  }

  /**
   * After two reads of the same length of at least READ_AHEAD_FROM, the second starting after the
   * first and not past its end, the next one a step further is asked for at once.
   */
  private readAhead(range: Range): void {
    const last = this.last;
    this.last = range;
    const length = range.end - range.start;
    if (!last || length < READ_AHEAD_FROM || last.end - last.start !== length) return;
    const step = range.start - last.start;
    if (step <= 0 || step > length || range.start + step >= this.size) return;
    const next = { start: range.start + step, end: Math.min(this.size, range.end + step) };
    const bytes = this.broker.read(this, this.path, next.start, next.end);
    bytes.catch(() => undefined); // a failure reaches the read that takes these bytes, if any does
    this.ahead = { ...next, bytes };
  }

  close(): void {
    if (this.closedFlag) return;
    this.closedFlag = true;
    this.broker.abort(this);
    this.broker.closed(this.path);
  }
}
