// A back-end file as the extractor reads it: a browser-file-like object whose ranges are fetched from
// the back end in reads of at most 16 MiB.
import { toArrayBuffer } from "../../mailfiles/bytes/bytes";
import { sliceRange } from "../../mailfiles/bytes/mailFile";

export const MAX_READ = 16_777_216;

export type ReadRange = (path: string, offset: number, length: number) => Promise<Uint8Array>;

export class DescriptorFile {
  readonly size: number;

  constructor(
    readonly path: string,
    readonly name: string,
    size: number,
    private readonly readRange: ReadRange,
  ) {
    this.size = Number.isFinite(size) && size > 0 ? Math.floor(size) : 0;
  }

  slice(start?: number, end?: number): { arrayBuffer(): Promise<ArrayBuffer> } {
    const [from, to] = sliceRange(start, end, this.size);
    return { arrayBuffer: async () => toArrayBuffer(await this.read(from, to - from)) };
  }

  close(): void {}

  private async read(offset: number, length: number): Promise<Uint8Array> {
    if (length <= 0) return new Uint8Array(0);
    if (length <= MAX_READ) return (await this.readRange(this.path, offset, length)).subarray(0, length);
    const out = new Uint8Array(length);
    let filled = 0;
    while (filled < length) {
      const want = Math.min(MAX_READ, length - filled);
      const part = (await this.readRange(this.path, offset + filled, want)).subarray(0, want);
      out.set(part, filled);
      filled += part.length;
      if (part.length < want) break;
    }
    return out.subarray(0, filled);
  }
}
