// A back-end file inside the worker, read through the page; to the readers it looks like a browser file.
// Reading ahead is the broker's: a file under 1 MiB is read whole once, a longer read of a larger one
// may have its next step on the way (see ReadBroker).
import { ReadClosedError } from "./errors";
import { type MailFile, sliceRange } from "../mailfiles/bytes/mailFile";
import { toArrayBuffer } from "../mailfiles/bytes/bytes";
import { type FileDescriptor, readsWhole } from "./protocol";
import type { ReadBroker } from "./readBroker";

export class RemoteFile implements MailFile {
  readonly path: string;
  readonly name: string;
  readonly size: number;
  private closedFlag = false;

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
    return this.broker.read(this, this.path, start, end, this.size);
  }

  /** Has the broker start reading bytes `start` to `end` (the whole file when none are given). */
  fetchAhead(start = 0, end = this.size): void {
    if (this.closedFlag) return;
    if (this.small) this.broker.whole(this, this.path, this.size).catch(() => undefined); // met again by the read
    else if (end > start) this.broker.readAhead(this, this.path, Math.max(0, start), Math.min(end, this.size));
  }

  close(): void {
    if (this.closedFlag) return;
    this.closedFlag = true;
    this.broker.abort(this);
    this.broker.closed(this.path);
  }
}
