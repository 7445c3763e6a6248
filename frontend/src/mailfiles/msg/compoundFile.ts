// The structure of a compound file (the container of Outlook MSG files), checked before the MSG reader
// walks it: every sector chain the reader follows ends inside the file without a loop, no sector
// belongs to two chains, every stream's chain covers its size, and the directory is a tree. The MSG
// reader follows chains until their end and allocates what a directory entry claims, so one damaged
// number would otherwise make it loop or allocate without bound. The check itself keeps one byte per
// sector of the file and reads each sector at most once.

const SIGNATURE = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
const HEADER_FAT_ENTRIES = 109;
const ENTRY_SIZE = 128;
const MINI_SECTOR = 64;
const MINI_CUTOFF = 4096;
const NO_ENTRY = 0xffffffff;
/** The MSG reader reads sector numbers as signed values and ends a chain at any negative one. */
const CHAIN_END = 0x80000000;
const STORAGE = 1;
/** The two values that end the DIFAT and its entries: a free sector and the end of a chain. */
const isFree = (sector: number) => sector === 0xffffffff || sector === 0xfffffffe;
const STREAM = 2;

/** A compound file whose structure the MSG reader cannot be trusted with. */
export class CompoundFileError extends Error {
  constructor(what: string) {
    super(`The MSG file is damaged: ${what}`);
    this.name = "CompoundFileError";
  }
}

interface Entry {
  type: number;
  left: number;
  right: number;
  child: number;
  start: number;
  size: number;
}

class CompoundFile {
  private readonly view: DataView;
  readonly sectorSize: number;
  readonly sectors: number;
  private readonly owner: Uint8Array;
  private fat: number[] = [];
  private miniFat: number[] = [];
  private miniOwner = new Uint8Array(0);

  constructor(private readonly bytes: Uint8Array) {
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (bytes.length < 512 || SIGNATURE.some((b, i) => bytes[i] !== b)) throw new CompoundFileError("no compound-file header");
    const shift = this.u16(30);
    if (shift !== 9 && shift !== 12) throw new CompoundFileError(`sectors of 2^${shift} bytes`);
    if (this.u16(32) !== 6 || this.u32(56) !== MINI_CUTOFF) throw new CompoundFileError("mini sectors of another size");
    this.sectorSize = 1 << shift;
    this.sectors = Math.max(0, Math.ceil((bytes.length - this.sectorSize) / this.sectorSize));
    this.owner = new Uint8Array(this.sectors);
  }

  u16(at: number): number {
    return at + 2 <= this.bytes.length ? this.view.getUint16(at, true) : 0;
  }

  u32(at: number): number {
    return at + 4 <= this.bytes.length ? this.view.getUint32(at, true) : 0;
  }

  private sectorAt(sector: number): number {
    return (sector + 1) * this.sectorSize;
  }

  private checkSector(sector: number): void {
    if (sector >= this.sectors) throw new CompoundFileError("a sector number beyond the end of the file");
  }

  /** The sectors of the FAT, from the header and the DIFAT chain, as the MSG reader gathers them. */
  readFat(): void {
    const count = this.u32(44);
    if (count > this.sectors) throw new CompoundFileError("more FAT sectors than the file holds");
    const inHeader = Math.min(count, HEADER_FAT_ENTRIES);
    for (let i = 0; i < inHeader; i++) this.fat.push(this.u32(76 + 4 * i));
    let remaining = count - inHeader;
    let next = this.u32(68);
    const difatSectors = this.u32(72);
    if (difatSectors > this.sectors) throw new CompoundFileError("more DIFAT sectors than the file holds");
    const perSector = this.sectorSize / 4 - 1;
    const seen = new Set<number>();
    for (let i = 0; i < difatSectors && !isFree(next); i++) {
      this.checkSector(next);
      if (seen.has(next)) throw new CompoundFileError("the DIFAT chain loops");
      seen.add(next);
      const at = this.sectorAt(next);
      for (let j = 0, n = Math.min(remaining, perSector); j < n; j++) {
        const sector = this.u32(at + 4 * j);
        if (isFree(sector)) break;
        this.fat.push(sector);
      }
      remaining -= Math.min(remaining, perSector);
      next = this.u32(at + 4 * perSector);
    }
    for (const sector of this.fat) this.checkSector(sector);
  }

  private nextIn(table: number[], sector: number): number {
    const perSector = this.sectorSize / 4;
    const tableSector = table[Math.floor(sector / perSector)];
    if (tableSector === undefined) return CHAIN_END;
    return this.u32(this.sectorAt(tableSector) + 4 * (sector % perSector));
  }

  /**
   * The sectors of a chain, until its end or `limit` sectors; a loop, a sector beyond the file or one
   * that another chain holds already refuses the file.
   */
  chain(start: number, limit = Infinity): number[] {
    const out: number[] = [];
    for (let sector = start; sector < CHAIN_END && out.length < limit; sector = this.nextIn(this.fat, sector)) {
      this.checkSector(sector);
      if (this.owner[sector]) throw new CompoundFileError("a sector chain loops or shares its sectors");
      this.owner[sector] = 1;
      out.push(sector);
    }
    return out;
  }

  /** The mini FAT: its chain as the MSG reader follows it (up to its count, ending at sector 0). */
  readMiniFat(rootStart: number): void {
    const start = this.u32(60);
    const count = this.u32(64);
    if (start !== 0 && count > 0) this.miniFat = this.chain(start, count);
    const miniSectors = (this.chain(rootStart).length * this.sectorSize) / MINI_SECTOR;
    this.miniOwner = new Uint8Array(miniSectors);
  }

  private miniChain(start: number): number {
    let length = 0;
    for (let sector = start; sector < CHAIN_END; sector = this.nextIn(this.miniFat, sector)) {
      if (sector >= this.miniOwner.length) throw new CompoundFileError("a mini sector beyond the mini stream");
      if (this.miniOwner[sector]) throw new CompoundFileError("a mini-FAT chain loops or shares its sectors");
      this.miniOwner[sector] = 1;
      length++;
    }
    return length;
  }

  /** Checks that a stream's chain covers its size, which must not exceed the file's. */
  checkStream(entry: Entry): void {
    if (entry.size === 0) return;
    if (entry.size > this.bytes.length) throw new CompoundFileError("a stream larger than the file");
    if (entry.size < MINI_CUTOFF) {
      if (this.miniChain(entry.start) * MINI_SECTOR < entry.size) throw new CompoundFileError("a stream shorter than its size");
      return;
    }
    const needed = Math.ceil(entry.size / this.sectorSize);
    if (this.chain(entry.start, needed).length < needed) throw new CompoundFileError("a stream shorter than its size");
  }

  /** The directory entries in the sectors of the directory chain. */
  readDirectory(): Entry[] {
    const entries: Entry[] = [];
    for (const sector of this.chain(this.u32(48))) {
      const at = this.sectorAt(sector);
      for (let i = 0; i < this.sectorSize / ENTRY_SIZE; i++) {
        const e = at + i * ENTRY_SIZE;
        entries.push({
          type: this.bytes[e + 0x42] ?? 0,
          left: this.u32(e + 0x44),
          right: this.u32(e + 0x48),
          child: this.u32(e + 0x4c),
          start: this.u32(e + 0x74),
          size: this.u32(e + 0x78),
        });
      }
    }
    if (entries.length === 0) throw new CompoundFileError("no directory");
    return entries;
  }
}

/**
 * Storages nested deeper than this refuse the file: the MSG reader walks storages by recursion, and an
 * embedded message takes two levels (its attachment and the message's own storage).
 */
export const MAX_STORAGE_DEPTH = 256;

/** The entries of the storage tree below the root, each reached once; a circle refuses the file. */
function treeEntries(entries: Entry[]): Entry[] {
  const reached = new Uint8Array(entries.length);
  const out: Entry[] = [];
  const pending: [index: number, depth: number][] = [[entries[0]!.child, 1]];
  reached[0] = 1;
  while (pending.length > 0) {
    const [index, depth] = pending.pop()!;
    if (index === NO_ENTRY) continue;
    if (index >= entries.length) throw new CompoundFileError("a directory entry beyond the directory");
    if (reached[index]) throw new CompoundFileError("directory entries in a circle");
    reached[index] = 1;
    const entry = entries[index]!;
    out.push(entry);
    pending.push([entry.left, depth], [entry.right, depth]);
    if (entry.type !== STORAGE) continue;
    if (depth >= MAX_STORAGE_DEPTH) throw new CompoundFileError(`storages nested more than ${MAX_STORAGE_DEPTH} deep`);
    pending.push([entry.child, depth + 1]);
  }
  return out;
}

/** Refuses (with a `CompoundFileError`) a compound file the MSG reader could not read within bounds. */
export function checkCompoundFile(bytes: Uint8Array): void {
  const file = new CompoundFile(bytes);
  file.readFat();
  const entries = file.readDirectory();
  file.readMiniFat(entries[0]!.start);
  for (const entry of treeEntries(entries)) if (entry.type === STREAM) file.checkStream(entry);
}
