// The next small back-end files, read while the worker takes one. The files of a folder are added one
// after another, and each small file is read whole at the start of its turn: with its bytes already
// on their way, a turn no longer waits for its read.
import { readsWhole } from "../worker/protocol";

/** At most this many files are read ahead at once (each under 1 MiB). */
export const FILES_AHEAD = 8;

export type ReadWhole = (path: string) => Promise<unknown>;

export class WholeReadAhead {
  private coming: string[] = [];
  private place = new Map<string, number>();
  private started = 0;
  private read = new Map<string, { at: number; bytes: Promise<unknown> }>();

  constructor(private readonly readWhole: ReadWhole) {}

  /** The files about to be added, in order; the small ones among them are read ahead. */
  expect(files: readonly { path: string; size: number }[]): void {
    this.clear();
    this.coming = files.filter((f) => readsWhole(f.size)).map((f) => f.path);
    for (const [at, path] of this.coming.entries()) if (!this.place.has(path)) this.place.set(path, at);
    this.fill();
  }

  /**
   * The whole of `path` as read ahead, once; undefined when it was not read ahead. Files expected before
   * it are passed over, and a failed read ahead is read again.
   */
  take(path: string): Promise<unknown> | undefined {
    const at = this.place.get(path);
    if (at === undefined) return undefined;
    const entry = this.read.get(path);
    for (const [other, { at: before }] of this.read) if (before <= at) this.read.delete(other);
    this.place.delete(path);
    this.started = Math.max(this.started, at + 1);
    this.fill();
    return entry?.at === at ? entry.bytes.catch(() => this.readWhole(path)) : undefined;
  }

  clear(): void {
    this.coming = [];
    this.place.clear();
    this.read.clear();
    this.started = 0;
  }

  private fill(): void {
    while (this.read.size < FILES_AHEAD && this.started < this.coming.length) {
      const at = this.started++;
      const path = this.coming[at];
      if (this.place.get(path) !== at) continue;
      const bytes = Promise.resolve().then(() => this.readWhole(path));
      bytes.catch(() => undefined); // a failure is met again when the file's turn comes
      this.read.set(path, { at, bytes });
    }
  }
}
