// Reads ZIP archives in place: the central directory from the end of the file, and single entries on
// demand. Works over any source with a size and ranged reads, so archives of many gigabytes cost only
// their directory and the entries asked for.

import { concatBytes } from "../bytes/bytes";

export interface ZipSource {
  readonly size: number;
  read(position: number, length: number): Promise<Uint8Array>;
}

export interface ZipEntry {
  name: string;
  method: number;
  flags: number;
  csize: number;
  usize: number;
  offset: number;
  isDir: boolean;
}

export class ZipError extends Error {}

const END_SIG = 0x06054b50;
const LOCATOR_SIG = 0x07064b50;
const END64_SIG = 0x06064b50;
const CENTRAL_SIG = 0x02014b50;
const LOCAL_SIG = 0x04034b50;
const END_LENGTH = 22;
const END_SEARCH = END_LENGTH + 65_535;
const CENTRAL_LENGTH = 46;
const LOCAL_LENGTH = 30;
const MAX_WHOLE_ENTRY = 536_870_912;
const DEFAULT_INFLATE_LIMIT = 8_388_608;
const U32_MAX = 0xffffffff;
const INFLATE_PIECE = 16_384;
/** Compressed bytes given to the inflater at a time while only a prefix is wanted: at most about 1 MiB out. */
const PREFIX_PIECE = 1_024;
/** What one archive may unpack in all, each entry counted once: the larger of 1 GiB and 100 times its size. */
const INFLATE_FLOOR = 1 << 30;
const INFLATE_RATIO = 100;

const fail = (text: string): never => {
  throw new ZipError(`ZIP: ${text}`);
};

const view = (bytes: Uint8Array) => new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);

function u64(data: DataView, at: number): number {
  const low = data.getUint32(at, true);
  const high = data.getUint32(at + 4, true);
  if (high >= 0x200000) fail("value out of range");
  return high * 0x1_0000_0000 + low;
}

const utf8Strict = new TextDecoder("utf-8", { fatal: true });
const utf8 = new TextDecoder("utf-8");
const cp1252 = new TextDecoder("windows-1252");

function decodeName(bytes: Uint8Array, flags: number): string {
  if (flags & 0x800) return utf8.decode(bytes);
  try {
    return utf8Strict.decode(bytes);
  } catch {
    return cp1252.decode(bytes);
  }
}

export function isZip(bytes: Uint8Array): boolean {
  return bytes.length >= 4 && view(bytes).getUint32(0, true) === LOCAL_SIG;
}

/** The central directory: where it starts and its length (its count of entries is not needed, see `readZipDirectory`). */
interface DirectoryPlace {
  size: number;
  offset: number;
}

function findEndRecord(tail: Uint8Array): number {
  const data = view(tail);
  for (let p = tail.length - END_LENGTH; p >= 0; p--) {
    if (data.getUint32(p, true) === END_SIG && p + END_LENGTH + data.getUint16(p + 20, true) === tail.length) return p;
  }
  return fail("no end record");
}

const hasLocator = (tail: Uint8Array, end: number) => end >= 20 && view(tail).getUint32(end - 20, true) === LOCATOR_SIG;

async function zip64Place(source: ZipSource, tail: Uint8Array, end: number): Promise<DirectoryPlace> {
  if (!hasLocator(tail, end)) fail("ZIP64 locator missing");
  const recordAt = u64(view(tail), end - 20 + 8);
  const record = await source.read(recordAt, 56);
  if (record.length < 56 || view(record).getUint32(0, true) !== END64_SIG) fail("ZIP64 end record missing");
  const data = view(record);
  return { size: u64(data, 40), offset: u64(data, 48) };
}

async function directoryPlace(source: ZipSource): Promise<DirectoryPlace> {
  if (source.size < END_LENGTH) fail("file too short");
  const length = Math.min(source.size, END_SEARCH);
  const tail = await source.read(source.size - length, length);
  if (tail.length < length) fail("no end record");
  const end = findEndRecord(tail);
  const data = view(tail);
  const place = { size: data.getUint32(end + 12, true), offset: data.getUint32(end + 16, true) };
  if (place.size === U32_MAX || place.offset === U32_MAX) return zip64Place(source, tail, end);
  // 65,535 entries or more, written with a ZIP64 end record or without one (the count cut to 16 bits)
  if (data.getUint16(end + 10, true) === 0xffff && hasLocator(tail, end)) return zip64Place(source, tail, end);
  return place;
}

function applyZip64(entry: ZipEntry, data: DataView, start: number, end: number): void {
  let at = start;
  const take = (): number | undefined => {
    if (at + 8 > end) return undefined;
    const value = u64(data, at);
    at += 8;
    return value;
  };
  if (entry.usize === U32_MAX) entry.usize = take() ?? entry.usize;
  if (entry.csize === U32_MAX) entry.csize = take() ?? entry.csize;
  if (entry.offset === U32_MAX) entry.offset = take() ?? entry.offset;
}

function readExtra(entry: ZipEntry, data: DataView, start: number, end: number): void {
  let at = start;
  while (at + 4 <= end) {
    const id = data.getUint16(at, true);
    const length = data.getUint16(at + 2, true);
    const fieldEnd = at + 4 + length;
    if (fieldEnd > end) return;
    if (id === 1) applyZip64(entry, data, at + 4, fieldEnd);
    at = fieldEnd;
  }
}

function readHeader(directory: Uint8Array, at: number): { entry: ZipEntry; nameLength: number; next: number } {
  const data = view(directory);
  if (at + CENTRAL_LENGTH > directory.length || data.getUint32(at, true) !== CENTRAL_SIG) fail("broken directory");
  const flags = data.getUint16(at + 8, true);
  const nameLength = data.getUint16(at + 28, true);
  const extraLength = data.getUint16(at + 30, true);
  const commentLength = data.getUint16(at + 32, true);
  const nameStart = at + CENTRAL_LENGTH;
  const nameBytes = directory.subarray(nameStart, Math.min(directory.length, nameStart + nameLength));
  const name = decodeName(nameBytes, flags);
  const entry: ZipEntry = {
    name,
    method: data.getUint16(at + 10, true),
    flags,
    csize: data.getUint32(at + 20, true),
    usize: data.getUint32(at + 24, true),
    offset: data.getUint32(at + 42, true),
    isDir: name.endsWith("/"),
  };
  const extraStart = nameStart + nameLength;
  readExtra(entry, data, extraStart, Math.min(directory.length, extraStart + extraLength));
  return { entry, nameLength, next: extraStart + extraLength + commentLength };
}

/**
 * Refuses entries whose records overlap one another or the directory: each record (its local header
 * with the entry's name, and its compressed data) must end before the next one begins, so that no
 * stored byte is unpacked for two entries. Written archives never share a record; a shared one makes
 * a small file unpack to many times its size.
 */
function checkSeparate(records: { offset: number; end: number }[], directoryOffset: number): void {
  const byPlace = [...records].sort((a, b) => a.offset - b.offset);
  for (let i = 0; i < byPlace.length; i++) {
    if (byPlace[i]!.end > (i + 1 < byPlace.length ? byPlace[i + 1]!.offset : directoryOffset)) fail("entries overlap");
  }
}

export async function readZipDirectory(source: ZipSource): Promise<ZipEntry[]> {
  const place = await directoryPlace(source);
  if (place.offset + place.size > source.size) fail("directory beyond the end of the file");
  const directory = await source.read(place.offset, place.size);
  const entries: ZipEntry[] = [];
  const records: { offset: number; end: number }[] = [];
  // Every record up to the directory's end: an archive of more than 65,535 entries without ZIP64
  // records gives their count cut to 16 bits.
  let at = 0;
  while (at < directory.length) {
    const { entry, nameLength, next } = readHeader(directory, at);
    entries.push(entry);
    records.push({ offset: entry.offset, end: entry.offset + LOCAL_LENGTH + nameLength + entry.csize });
    at = next;
  }
  checkSeparate(records, place.offset);
  return entries;
}

/**
 * What the entries of one archive may unpack to in all: each entry counts once, with its declared
 * size, however often it is read again; a prefix counts what was inflated for it.
 */
export class InflateBudget {
  private left: number;
  private readonly counted = new WeakSet<ZipEntry>();

  constructor(archiveSize: number) {
    this.left = Math.max(INFLATE_FLOOR, INFLATE_RATIO * archiveSize);
  }

  /** Takes the entry's size from what is left, once; fails when too little is left. */
  entry(entry: ZipEntry): void {
    if (this.counted.has(entry)) return;
    this.take(entry.usize);
    this.counted.add(entry);
  }

  take(bytes: number): void {
    if (bytes > this.left) fail("the archive unpacks to more than 100 times its size");
    this.left -= bytes;
  }
}

async function dataStart(source: ZipSource, entry: ZipEntry): Promise<number> {
  const head = await source.read(entry.offset, LOCAL_LENGTH);
  if (head.length < LOCAL_LENGTH || view(head).getUint32(0, true) !== LOCAL_SIG) fail("broken entry");
  const data = view(head);
  return entry.offset + LOCAL_LENGTH + data.getUint16(26, true) + data.getUint16(28, true);
}

async function readStored(source: ZipSource, entry: ZipEntry, length: number): Promise<Uint8Array> {
  if (length === 0) return new Uint8Array(0);
  const bytes = await source.read(await dataStart(source, entry), length);
  if (bytes.length < length) fail("entry cut off");
  return bytes;
}

let inflaterModule: Promise<typeof import("fflate")> | undefined;
const inflater = () => (inflaterModule ??= import("fflate"));

// The output goes straight into one buffer of the declared size; its pages are only taken as the
// stream fills them, so a small entry that declares a large size costs no more memory than it unpacks to.
async function inflateExactly(compressed: Uint8Array, size: number): Promise<Uint8Array> {
  const { Inflate } = await inflater();
  const out = new Uint8Array(size);
  let filled = 0;
  const stream = new Inflate((chunk) => {
    if (filled + chunk.length > size) fail("entry unpacks to more than it declares");
    out.set(chunk, filled);
    filled += chunk.length;
  });
  try {
    // Small pieces keep each burst of output small, so an overflow stops the stream early.
    for (let at = 0; at < compressed.length; at += INFLATE_PIECE) {
      stream.push(compressed.subarray(at, at + INFLATE_PIECE), at + INFLATE_PIECE >= compressed.length);
    }
    if (compressed.length === 0) stream.push(compressed, true);
  } catch (error) {
    if (error instanceof ZipError) throw error;
    fail("entry does not unpack to its declared size");
  }
  if (filled !== size) fail("entry does not unpack to its declared size");
  return out;
}

/** The first `maxLength` bytes the stream yields (fewer when it ends before); the rest is not inflated. */
async function inflatePrefix(compressed: Uint8Array, maxLength: number, budget?: InflateBudget): Promise<Uint8Array> {
  const { Inflate } = await inflater();
  const chunks: Uint8Array[] = [];
  let filled = 0;
  const stream = new Inflate((chunk) => {
    chunks.push(chunk);
    filled += chunk.length;
  });
  try {
    for (let at = 0; filled < maxLength && at < compressed.length; at += PREFIX_PIECE) {
      stream.push(compressed.subarray(at, at + PREFIX_PIECE), at + PREFIX_PIECE >= compressed.length);
    }
  } catch {
    fail("entry does not unpack to its declared size");
  }
  budget?.take(filled);
  return concatBytes(chunks).subarray(0, maxLength);
}

/** The entry's bytes; with a budget, its size is first taken from what the archive may still unpack. */
export async function readZipEntry(source: ZipSource, entry: ZipEntry, budget?: InflateBudget): Promise<Uint8Array> {
  if (entry.flags & 1) fail("encrypted entry");
  if (entry.usize > MAX_WHOLE_ENTRY) fail("entry too large");
  if (entry.method !== 0 && entry.method !== 8) fail(`compression method ${entry.method} is not supported`);
  if (entry.method === 8) budget?.entry(entry);
  const compressed = await readStored(source, entry, entry.csize);
  return entry.method === 0 ? compressed : inflateExactly(compressed, entry.usize);
}

export async function readZipEntryPrefix(
  source: ZipSource,
  entry: ZipEntry,
  maxLength: number,
  inflateLimit = DEFAULT_INFLATE_LIMIT,
  budget?: InflateBudget,
): Promise<Uint8Array | undefined> {
  if (entry.flags & 1) return undefined;
  if (entry.method === 0) return readStored(source, entry, Math.min(entry.csize, maxLength));
  if (entry.usize > inflateLimit) return undefined;
  if (entry.method !== 8) fail(`compression method ${entry.method} is not supported`);
  return inflatePrefix(await readStored(source, entry, entry.csize), maxLength, budget);
}
