// A small cache of read windows over a file: many small reads become reads of 64 KiB windows that
// grow to 256 KiB and 1 MiB while reading moves forward.
import { type MailFile, readBytes } from "./mailFile";

interface Window {
  start: number;
  end: number;
  bytes: Promise<Uint8Array>;
  /** Its bytes once they are read. */
  loaded?: Uint8Array;
}

export interface WindowedReaderSettings {
  sizes?: number[];
  capacity?: number;
}

export const FILE_CHANGED = "The file changed while it was being read";

export class WindowedReader {
  readonly size: number;
  private readonly sizes: number[];
  private readonly capacity: number;
  /** The least recently used first: searched from the end, the window in use is found at once. */
  private windows: Window[] = [];
  private lastEnd = -1;
  private run = 0;

  constructor(
    private readonly file: Pick<MailFile, "size" | "slice">,
    settings: WindowedReaderSettings = {},
  ) {
    this.size = file.size;
    this.sizes = settings.sizes ?? [65_536, 262_144, 1_048_576];
    this.capacity = Math.max(2, settings.capacity ?? 8);
  }

  async read(position: number, length: number): Promise<Uint8Array> {
    if (!(length > 0) || position < 0 || position >= this.size) return new Uint8Array(0);
    const end = Math.min(this.size, position + length);
    if (end - position >= this.sizes[this.sizes.length - 1]) return readBytes(this.file, position, end);
    const out = new Uint8Array(end - position);
    await this.copyWindows(out, 0, position, end);
    return out;
  }

  /**
   * The bytes at `position`, to be left as they are: a view into the window holding them when one
   * holds them all (no copy), else bytes of their own as `read` gives them.
   */
  async view(position: number, length: number): Promise<Uint8Array> {
    const end = Math.min(this.size, position + length);
    const own = !(length > 0) || position < 0 || position >= this.size || end - position >= this.sizes[this.sizes.length - 1];
    if (own) return this.read(position, length);
    const window = this.windowAt(position);
    if (end > window.end) return this.read(position, length);
    const bytes = await window.bytes;
    if (bytes.length < window.end - window.start) throw new Error(FILE_CHANGED);
    return bytes.subarray(position - window.start, end - window.start);
  }

  /**
   * Like `view`, at once: a view into the window holding the bytes when it is read already, else null
   * (nothing is started).
   */
  viewNow(position: number, length: number): Uint8Array | null {
    const end = Math.min(this.size, position + length);
    if (!(length > 0) || position < 0 || position >= end) return null;
    const found = this.windows.findLastIndex((w) => w.start <= position && end <= w.end && w.loaded !== undefined);
    if (found < 0) return null;
    const window = this.windows[found];
    const bytes = window.loaded!;
    if (bytes.length < window.end - window.start) return null;
    if (found !== this.windows.length - 1) this.windows.push(...this.windows.splice(found, 1));
    return bytes.subarray(position - window.start, end - window.start);
  }

  /** Copies the bytes at `position` into `buffer` from `offset`; answers how many there were. */
  async readFile(buffer: Uint8Array, offset: number, length: number, position: number): Promise<number> {
    if (!(length > 0) || position < 0 || position >= this.size) return 0;
    const end = Math.min(this.size, position + length);
    if (end - position >= this.sizes[this.sizes.length - 1]) {
      const bytes = await readBytes(this.file, position, end);
      buffer.set(bytes, offset);
      return bytes.length;
    }
    await this.copyWindows(buffer, offset, position, end);
    return end - position;
  }

  /** Copies `position` to `end` out of the windows over them into `buffer` from `offset`. */
  private async copyWindows(buffer: Uint8Array, offset: number, position: number, end: number): Promise<void> {
    for (let at = position; at < end; ) {
      const window = this.windowAt(at);
      const bytes = await window.bytes;
      if (bytes.length < window.end - window.start) throw new Error(FILE_CHANGED);
      const to = Math.min(end, window.end);
      buffer.set(bytes.subarray(at - window.start, to - window.start), offset + at - position);
      at = to;
    }
  }

  /** Starts reading, all at once, the windows of the largest size over `start` to `end` that no window holds yet. */
  prefetch(start: number, end: number): void {
    const largest = this.sizes[this.sizes.length - 1];
    for (let at = Math.floor(Math.max(0, start) / largest) * largest; at < Math.min(end, this.size); at += largest) {
      if (!this.holds(at, at + largest)) this.startWindow(at, largest).bytes.catch(() => {});
    }
  }

  clear(): void {
    this.windows = [];
  }

  private windowAt(position: number): Window {
    const found = this.windows.findLastIndex((w) => w.start <= position && position < w.end);
    if (found >= 0) {
      const [window] = this.windows.splice(found, 1);
      this.windows.push(window);
      return window;
    }
    const largest = this.sizes[this.sizes.length - 1];
    const sequential =
      this.lastEnd >= 0 && position >= this.lastEnd - this.sizes[0] && position <= this.lastEnd + 2 * largest;
    this.run = sequential ? Math.min(this.run + 1, this.sizes.length - 1) : 0;
    const size = this.sizes[this.run];
    return this.startWindow(Math.floor(position / size) * size, size);
  }

  /** Starts reading a window; a failed read drops it, so that a later read tries again. */
  private startWindow(start: number, size: number): Window {
    const window: Window = { start, end: Math.min(start + size, this.size), bytes: Promise.resolve(new Uint8Array(0)) };
    window.bytes = readBytes(this.file, window.start, window.end).then(
      (bytes) => (window.loaded = bytes),
      (error) => {
        this.windows = this.windows.filter((w) => w !== window);
        throw error;
      },
    );
    this.windows.push(window);
    while (this.windows.length > this.capacity) this.windows.shift();
    this.lastEnd = window.end;
    return window;
  }

  /** Whether one window holds `start` to `end` (or to the end of the file). */
  private holds(start: number, end: number): boolean {
    return this.windows.some((w) => w.start <= start && Math.min(end, this.size) <= w.end);
  }
}
