// What the readers need of a file: a browser file, or a back-end file read through the page.

export interface MailFile {
  readonly name: string;
  readonly size: number;
  slice(start?: number, end?: number): { arrayBuffer(): Promise<ArrayBuffer> };
  /** Back-end files only: ends its reads and lets go of its path. */
  close?(): void;
  /** Back-end files only: starts reading bytes `start` to `end` (the whole file when none are given), asked for soon. */
  fetchAhead?(start?: number, end?: number): void;
}

/** The file from byte `offset` on, as a file of its own; closing it closes the file. */
export function fileFrom(file: MailFile, offset: number): MailFile {
  const size = Math.max(0, file.size - offset);
  return {
    name: file.name,
    size,
    slice: (start?: number, end?: number) => {
      const [from, to] = sliceRange(start, end, size);
      return file.slice(offset + from, offset + to);
    },
    close: file.close && (() => file.close!()),
    fetchAhead: file.fetchAhead && ((start = 0, end = size) => file.fetchAhead!(offset + start, offset + end)),
  };
}

/** Bytes `start` to `end` (end exclusive) of a file. */
export async function readBytes(file: Pick<MailFile, "slice">, start: number, end: number): Promise<Uint8Array> {
  if (end <= start) return new Uint8Array(0);
  return new Uint8Array(await file.slice(start, end).arrayBuffer());
}

function sliceBound(value: number | undefined, absent: number, size: number): number {
  if (value === undefined) return absent;
  const n = Number.isNaN(value) ? 0 : Math.trunc(value);
  return n < 0 ? Math.max(0, size + n) : Math.min(n, size);
}

/** The range `Blob.slice(start, end)` takes of a file of `size` bytes: negative bounds count from the end. */
export function sliceRange(start: number | undefined, end: number | undefined, size: number): [number, number] {
  const from = sliceBound(start, 0, size);
  return [from, Math.max(from, sliceBound(end, size, size))];
}
