// The node database of a PST or OST file in the Unicode layout: header, node and block B-trees, data
// blocks and their XBLOCK trees, subnode trees, and the permutative encoding. Every count, offset and
// size taken from the file is checked before it is followed or allocated.
import { ParentOrder } from "./nodeParents";
import { NodeSet } from "./nodeSet";

type Inflate = (data: Uint8Array, options: { out: Uint8Array }) => Uint8Array;

/**
 * fflate's inflater, loaded with the first file of the 4 KiB layout (the only one with compressed blocks);
 * a failed load is tried again with the next file.
 */
let inflater: Promise<Inflate> | undefined;
const loadInflater = () =>
  (inflater ??= import("fflate").then(
    (m) => m.unzlibSync,
    (error) => {
      inflater = undefined;
      throw error;
    },
  ));

/**
 * `readFile` fills `buffer` from `offset` with up to `length` bytes read at `position` and answers how
 * many were read; `bytes` answers up to `length` bytes at `position`, which the caller leaves as they are.
 */
export interface ByteProvider {
  readFile(buffer: Uint8Array, offset: number, length: number, position: number): Promise<number>;
  bytes(position: number, length: number): Promise<Uint8Array>;
  /** Like `bytes`, at once: the bytes when they are read already (all `length` of them), else null. */
  bytesNow?(position: number, length: number): Uint8Array | null;
  close(): void;
}

export class PstFormatError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "PstFormatError";
  }
}

const fail = (what: string): never => {
  throw new PstFormatError(`Damaged PST file: ${what}`);
};

export interface NodeEntry {
  nid: number;
  data: number;
  sub: number;
  parent: number;
}

interface BlockEntry {
  ib: number;
  cb: number;
  inflated: number;
}

interface TreePage {
  view: DataView;
  count: number;
  entrySize: number;
  level: number;
}

/** The data blocks of a data tree, and the one buffer of its own they fill when there are several. */
interface DataTree {
  blocks: Uint8Array[];
  joined: Uint8Array | null;
}

export interface SubnodeEntry {
  data: number;
  sub: number;
}

// [MS-PST] permutative encoding: the byte table of encoding, inverted for decoding.
const ENCODE = [
  65, 54, 19, 98, 168, 33, 110, 187, 244, 22, 204, 4, 127, 100, 232, 93, 30, 242, 203, 42, 116, 197, 94, 53, 210,
  149, 71, 158, 150, 45, 154, 136, 76, 125, 132, 63, 219, 172, 49, 182, 72, 95, 246, 196, 216, 57, 139, 231, 35, 59,
  56, 142, 200, 193, 223, 37, 177, 32, 165, 70, 96, 78, 156, 251, 170, 211, 86, 81, 69, 124, 85, 0, 7, 201, 43, 157,
  133, 155, 9, 160, 143, 173, 179, 15, 99, 171, 137, 75, 215, 167, 21, 90, 113, 102, 66, 191, 38, 74, 107, 152, 250,
  234, 119, 83, 178, 112, 5, 44, 253, 89, 58, 134, 126, 206, 6, 235, 130, 120, 87, 199, 141, 67, 175, 180, 28, 212,
  91, 205, 226, 233, 39, 79, 195, 8, 114, 128, 207, 176, 239, 245, 40, 109, 190, 48, 77, 52, 146, 213, 14, 60, 34,
  50, 229, 228, 249, 159, 194, 209, 10, 129, 18, 225, 238, 145, 131, 118, 227, 151, 230, 97, 138, 23, 121, 164, 183,
  220, 144, 122, 92, 140, 2, 166, 202, 105, 222, 80, 26, 17, 147, 185, 82, 135, 88, 252, 237, 29, 55, 73, 27, 106,
  224, 41, 51, 153, 189, 108, 217, 148, 243, 64, 84, 111, 240, 198, 115, 184, 214, 62, 101, 24, 68, 31, 221, 103, 16,
  241, 12, 25, 236, 174, 3, 161, 20, 123, 169, 11, 255, 248, 163, 192, 162, 1, 247, 46, 188, 36, 104, 117, 13, 254,
  186, 47, 181, 208, 218, 61,
];
const DECODE = new Uint8Array(256);
ENCODE.forEach((b, i) => (DECODE[b] = i));
/** The decoding of two bytes read as one little-endian 16-bit value (the byte order of the platforms). */
const DECODE_PAIRS = new Uint16Array(65_536);
for (let n = 0; n < 65_536; n++) DECODE_PAIRS[n] = DECODE[n & 255] | (DECODE[n >> 8] << 8);

const MAX_TREE_DEPTH = 8;
const MAX_DATA_TREE_BYTES = 1 << 30;
const MAX_SUBNODE_ENTRIES = 1 << 20;
const RECENT_BYTES = 2 << 20;
/** What a kept block costs: its bytes, and the buffer and entry they take (a folder's blocks are a few hundred bytes). */
const keptBytes = (data: Uint8Array) => data.length + 1024;
const SPAN_BYTES = 4 << 20;
/** Leaf pages of a B-tree read at the same time: few enough to bound the windows being read at once. */
const LEAVES_AT_ONCE = 8;

/** Whether block `b` starts after block `a` ends, with no more than a block trailer and padding between them. */
const follows = (a: BlockEntry, b: BlockEntry) => b.ib >= a.ib + a.cb && b.ib - (a.ib + a.cb) <= 128;

/**
 * Writes `stored` with the permutative encoding undone into `out` from `at` on, four bytes at a time
 * (as two pairs), at any offsets; `out` may be `stored` itself, at the same place.
 */
function decodeInto(stored: Uint8Array, out: Uint8Array, at: number): void {
  const from = new DataView(stored.buffer, stored.byteOffset, stored.byteLength);
  const to = new DataView(out.buffer, out.byteOffset, out.byteLength);
  const words = stored.length - (stored.length % 4);
  for (let i = 0; i < words; i += 4) {
    const w = from.getUint32(i, true);
    to.setUint32(at + i, DECODE_PAIRS[w & 0xffff] | (DECODE_PAIRS[w >>> 16] << 16), true);
  }
  for (let i = words; i < stored.length; i++) out[at + i] = DECODE[stored[i]];
}

/** A 64-bit little-endian value as a number; values beyond 2^53 are refused. */
export function u64(view: DataView, at: number): number {
  const high = view.getUint32(at + 4, true);
  if (high >= 0x200000) fail("a 64-bit value out of range");
  return high * 0x1_0000_0000 + view.getUint32(at, true);
}

const viewOf = (b: Uint8Array) => new DataView(b.buffer, b.byteOffset, b.byteLength);

/** The keys of `KeyIndex` a run of which is looked for by its first key. */
const RUN = 64;
/** Entries collected in a piece of `KeyIndex` before it is sealed (four numbers each). */
const PIECE_ENTRIES = 65_536;

type Column = Float64Array | Uint32Array | Uint16Array;

/** A column for `length` whole numbers from 0 to `max`: 16 or 32 bits when they fit. */
const columnFor = (max: number, length: number): Column =>
  max < 0x1_0000 ? new Uint16Array(length) : max < 0x1_0000_0000 ? new Uint32Array(length) : new Float64Array(length);

/**
 * The leaf entries of a B-tree as number columns sorted by key, searched by halves: far smaller than
 * objects, each column as narrow as its largest value lets it be (a node id takes 4 bytes, a block's
 * size 2, a block id or offset 4 in a file below 4 GiB).
 */
class KeyIndex {
  /** The entries collected, four whole numbers from 0 each, in pieces of room that need no copy as they grow. */
  private pieces: (Float64Array | null)[] = [];
  private collected = 0;
  private columns: Column[] = [];

  /** Collects one entry: its key and three values. */
  add(key: number, a: number, b: number, c: number): void {
    const at = 4 * (this.collected++ % PIECE_ENTRIES);
    if (at === 0) this.pieces.push(new Float64Array(4 * PIECE_ENTRIES));
    const piece = this.pieces[this.pieces.length - 1]!;
    piece[at] = key;
    piece[at + 1] = a;
    piece[at + 2] = b;
    piece[at + 3] = c;
  }

  /**
   * Turns the collected entries into sorted columns (a later entry of the same key wins). The entries
   * of a B-tree come in key order, so the sort is left out when they do, and then each piece is let go
   * of once its entries are in the columns: the entries are not held twice.
   */
  seal(): void {
    const { pieces } = this;
    const count = this.collected;
    // One pass over the pieces: whether the keys come in order, how many differ and each column's
    // largest value.
    let sorted = true;
    let distinct = 0;
    let last = -1;
    const max = [0, 0, 0, 0];
    for (let p = 0; p < pieces.length; p++) {
      const piece = pieces[p]!;
      const end = 4 * Math.min(count - p * PIECE_ENTRIES, PIECE_ENTRIES);
      for (let at = 0; at < end; at += 4) {
        const key = piece[at];
        if (key < last) sorted = false;
        if (key !== last) distinct++;
        last = key;
        for (let column = 0; column < 4; column++) if (piece[at + column] > max[column]) max[column] = piece[at + column];
      }
    }
    if (sorted) return this.sealSorted(max, distinct);
    const value = (entry: number, column: number) => pieces[Math.floor(entry / PIECE_ENTRIES)]![4 * (entry % PIECE_ENTRIES) + column];
    const order = new Uint32Array(count);
    for (let i = 0; i < count; i++) order[i] = i;
    order.sort((x, y) => value(x, 0) - value(y, 0) || x - y);
    const kept = order.filter((i, n) => n + 1 === count || value(order[n + 1], 0) !== value(i, 0));
    this.columns = max.map((largest) => columnFor(largest, kept.length));
    for (let row = 0; row < kept.length; row++) for (let column = 0; column < 4; column++) this.columns[column][row] = value(kept[row], column);
    this.sealed();
  }

  /**
   * The entries collected in key order into the columns, the last of each key kept, each column by a
   * line of its own; each piece let go of once its entries are in.
   */
  private sealSorted(max: number[], distinct: number): void {
    const { pieces } = this;
    const count = this.collected;
    const [keys, a, b, c] = (this.columns = max.map((largest) => columnFor(largest, distinct)));
    let row = -1;
    let last = -1;
    for (let p = 0; p < pieces.length; p++) {
      const piece = pieces[p]!;
      const end = 4 * Math.min(count - p * PIECE_ENTRIES, PIECE_ENTRIES);
      for (let at = 0; at < end; at += 4) {
        // a later entry of the same key takes the row of the one before
        if (piece[at] !== last) row++;
        last = piece[at];
        keys[row] = last;
        a[row] = piece[at + 1];
        b[row] = piece[at + 2];
        c[row] = piece[at + 3];
      }
      pieces[p] = null;
    }
    this.sealed();
  }

  /** The first keys of the runs, once the columns are made; the collected entries let go of. */
  private sealed(): void {
    const keys = this.columns[0];
    this.firsts = new Float64Array(Math.ceil(keys.length / RUN));
    for (let run = 0; run < this.firsts.length; run++) this.firsts[run] = keys[run * RUN];
    this.pieces = [];
    this.collected = 0;
  }

  /** The first key of every RUN keys: a key is looked for among them first, then in its run alone. */
  private firsts = new Float64Array(0);

  get size(): number {
    return this.columns[0]?.length ?? 0;
  }

  /** The row of a key, or -1: its run found by halves among the runs' first keys, which stay in the caches, then the row within the run. */
  find(key: number): number {
    const { firsts } = this;
    let low = 0;
    let high = firsts.length - 1;
    while (low < high) {
      const mid = (low + high + 1) >>> 1;
      if (firsts[mid] <= key) low = mid;
      else high = mid - 1;
    }
    const keys = this.columns[0];
    if (!keys) return -1;
    let first = low * RUN;
    let last = Math.min(keys.length, first + RUN) - 1;
    while (first <= last) {
      const mid = (first + last) >>> 1;
      if (keys[mid] === key) return mid;
      if (keys[mid] < key) first = mid + 1;
      else last = mid - 1;
    }
    return -1;
  }

  value(row: number, column: number): number {
    return this.columns[column][row];
  }
}

/**
 * The places of the B-tree pages met, each a multiple of 64: a tree of a few hundred thousand pages
 * asks of each whether it was met, and typed slots answer with fewer reads of memory than the engine's
 * sets. Places beyond what 32 bits count in 64-byte steps (files of 256 GiB and more) go into a set.
 */
class PagesMet {
  private readonly near = new NodeSet();
  private readonly far = new Set<number>();

  get size(): number {
    return this.near.size + this.far.size;
  }

  /** Adds a page's place; answers whether it was not met before. */
  addNew(ib: number): boolean {
    if (ib / 64 <= 0xffff_ffff) return this.near.addNew(ib / 64);
    const fresh = !this.far.has(ib);
    this.far.add(ib);
    return fresh;
  }
}

export class PstFile {
  readonly size: number;
  readonly pageSize: number;
  readonly encrypted: boolean;
  private inflate: Inflate | null = null;
  /** Node id, data and subnode block ids, parent's node id. */
  private readonly nodes = new KeyIndex();
  /** Block id, its place in the file, its stored and inflated sizes. */
  private readonly blocks = new KeyIndex();

  private constructor(
    private readonly provider: ByteProvider,
    size: number,
    header: Uint8Array,
  ) {
    this.size = size;
    const view = viewOf(header);
    if (view.getUint32(0, true) !== 0x4e444221) fail("no PST signature");
    const version = view.getUint16(10, true);
    if (version !== 23 && version !== 36) fail(`version ${version}`);
    this.pageSize = version === 36 ? 4096 : 512;
    const crypt = header[513];
    if (crypt > 1) fail(`encryption ${crypt}`);
    this.encrypted = crypt === 1;
  }

  /** Opens a file: reads its header, then the block and the node B-trees whole. */
  static async open(provider: ByteProvider, size: number): Promise<PstFile> {
    if (!(size >= 1024)) fail("shorter than its header");
    const header = new Uint8Array(1024);
    if ((await provider.readFile(header, 0, 1024, 0)) < 1024) fail("short header");
    const file = new PstFile(provider, size, header);
    if (file.pageSize === 4096) file.inflate = await loadInflater();
    const view = viewOf(header);
    // each index sealed once its tree is read: the entries collected of one tree are held at a time
    await file.readTree(u64(view, 240), u64(view, 232), "block");
    file.blocks.seal();
    await file.readTree(u64(view, 224), u64(view, 216), "node");
    file.nodes.seal();
    return file;
  }

  close(): void {
    this.recent.clear();
    this.recentBytes = 0;
    this.provider.close();
  }

  /** The bytes at `position`, exactly `length` of them or a failure; they may be the provider's, to be left as they are. */
  private async view(position: number, length: number): Promise<Uint8Array> {
    this.within(position, length);
    const bytes = await this.provider.bytes(position, length);
    if (bytes.length < length) fail("a short read");
    return bytes;
  }

  private within(position: number, length: number): void {
    if (position < 0 || length < 0 || position + length > this.size) fail("a read beyond the end of the file");
  }

  node(nid: number): NodeEntry {
    return this.findNode(nid) ?? fail(`node ${nid} missing`);
  }

  private nodeAt(row: number): NodeEntry {
    const n = this.nodes;
    return { nid: n.value(row, 0), data: n.value(row, 1), sub: n.value(row, 2), parent: n.value(row, 3) };
  }

  /** The entry of a node, or null when the file has none of that id. */
  findNode(nid: number): NodeEntry | null {
    const row = this.nodes.find(nid);
    return row < 0 ? null : this.nodeAt(row);
  }

  /** The rows of the node index in the order of their parents, made when nodes below a parent are first asked for. */
  private byParent: ParentOrder | null = null;

  /** The ids of the nodes of one type (the low five bits of their ids) whose entry names `parent`, ascending. */
  childIds(parent: number, type: number): number[] {
    const n = this.nodes;
    const order = (this.byParent ??= new ParentOrder(n.size, (row) => n.value(row, 3)));
    const from = order.first(parent);
    let end = from;
    while (order.parentAt(end) === parent) end++;
    // made to size and cut to the nodes of the type: a list grown from empty takes room for sixteen
    const out = new Array<number>(end - from);
    let count = 0;
    for (let at = from; at < end; at++) {
      const nid = n.value(order.rows[at], 0);
      if ((nid & 0x1f) === type && nid !== parent) out[count++] = nid;
    }
    out.length = count;
    return out;
  }

  /**
   * Reads a B-tree whole, depth first. The leaf pages below one page are read in the order of their
   * places in the file, LEAVES_AT_ONCE at a time, so that their reads overlap and move forward; their
   * entries are taken in the tree's order.
   */
  private async readTree(root: number, rootBid: number, kind: "node" | "block"): Promise<void> {
    const seen = new PagesMet();
    const visit = async (ib: number, bid: number, expectedLevel: number | null): Promise<void> => {
      const page = this.treePageNow(ib, bid, kind, expectedLevel, seen) ?? (await this.treePage(ib, bid, kind, expectedLevel, seen));
      if (page.level === 0) return this.addLeaves(page, kind);
      const children = Array.from({ length: page.count }, (_, i) => {
        const at = i * page.entrySize;
        return { ib: u64(page.view, at + 16), bid: u64(page.view, at + 8) };
      });
      if (page.level > 1) {
        for (const child of children) await visit(child.ib, child.bid, page.level - 1);
        return;
      }
      const pages: TreePage[] = new Array(children.length);
      const byPlace = children.map((_, i) => i).sort((a, b) => children[a].ib - children[b].ib);
      for (let from = 0; from < byPlace.length; from += LEAVES_AT_ONCE) {
        const batch = byPlace.slice(from, from + LEAVES_AT_ONCE);
        // the pages at hand are taken at once, and only those that are not are waited for
        const now = batch.map((i) => this.treePageNow(children[i].ib, children[i].bid, kind, 0, seen));
        const read = now.every((page): page is TreePage => page !== null) ? now : await Promise.all(batch.map((i, n) => now[n] ?? this.treePage(children[i].ib, children[i].bid, kind, 0, seen)));
        batch.forEach((i, n) => (pages[i] = read[n]));
      }
      for (const leaf of pages) this.addLeaves(leaf, kind);
    };
    await visit(root, rootBid, null);
  }

  /** One B-tree page, read and checked: its entries, their size and its level. */
  private async treePage(ib: number, bid: number, kind: "node" | "block", expectedLevel: number | null, seen: PagesMet): Promise<TreePage> {
    this.admitPage(ib, seen);
    return this.pageOf(await this.view(ib, this.pageSize), bid, kind, expectedLevel);
  }

  /** Like `treePage`, at once where the page's bytes are read already; else null, and the page not noted as met. */
  private treePageNow(ib: number, bid: number, kind: "node" | "block", expectedLevel: number | null, seen: PagesMet): TreePage | null {
    const bytes = ib >= 0 && ib + this.pageSize <= this.size ? this.provider.bytesNow?.(ib, this.pageSize) : null;
    if (!bytes || bytes.length < this.pageSize) return null;
    this.admitPage(ib, seen);
    return this.pageOf(bytes, bid, kind, expectedLevel);
  }

  /** Notes a page about to be read as met, failing for a page met before, misplaced or one too many for the file. */
  private admitPage(ib: number, seen: PagesMet): void {
    if (ib % 64 !== 0) fail("a misaligned B-tree page");
    if (!seen.addNew(ib)) fail("a loop in a B-tree");
    if (seen.size > this.size / this.pageSize) fail("a B-tree larger than the file");
  }

  /** A B-tree page's entries and level from its bytes, checked against what its parent said of it. */
  private pageOf(page: Uint8Array, bid: number, kind: "node" | "block", expectedLevel: number | null): TreePage {
    const view = viewOf(page);
    const wide = this.pageSize === 4096;
    const count = wide ? view.getUint16(4056, true) : page[488];
    const entrySize = wide ? page[4060] : page[490];
    const level = wide ? page[4061] : page[491];
    const area = wide ? 4056 : 488;
    const pageType = page[area + (wide ? 16 : 8)];
    if (pageType !== (kind === "node" ? 0x81 : 0x80)) fail("a B-tree page of the wrong type");
    if (u64(view, wide ? 4080 : 504) !== bid) fail("a B-tree page that is not the one referenced");
    if (level > MAX_TREE_DEPTH || (expectedLevel !== null && level !== expectedLevel)) fail("a B-tree level out of order");
    const minimum = level > 0 ? 24 : kind === "node" ? 32 : 24;
    if (entrySize < minimum || count * entrySize > area) fail("B-tree entries that do not fit their page");
    return { view, count, entrySize, level };
  }

  private addLeaves(page: TreePage, kind: "node" | "block"): void {
    const wide = this.pageSize === 4096;
    for (let i = 0; i < page.count; i++) {
      if (kind === "node") this.addNode(page.view, i * page.entrySize);
      else this.addBlock(page.view, i * page.entrySize, wide);
    }
  }

  private addNode(view: DataView, at: number): void {
    const nid = view.getUint32(at, true);
    this.nodes.add(nid, u64(view, at + 8), u64(view, at + 16), view.getUint32(at + 24, true));
  }

  private addBlock(view: DataView, at: number, wide: boolean): void {
    const bid = u64(view, at);
    const ib = u64(view, at + 8);
    const cb = view.getUint16(at + 16, true);
    const inflated = wide ? view.getUint16(at + 18, true) : cb;
    if (ib + cb > this.size) fail("a block beyond the end of the file");
    this.blocks.add(bid - (bid % 2), ib, cb, inflated);
  }

  /** The blocks read last, each with the turn of its last use. */
  private readonly recent = new Map<number, { data: Uint8Array; used: number }>();
  private recentBytes = 0;
  private uses = 0;

  /** One block's data, decoded (and inflated in the 4 KiB layout); the most recent ones are kept. */
  async block(bid: number): Promise<Uint8Array> {
    return this.blockNow(bid) ?? this.keep(bid - (bid % 2), await this.readBlock(bid - (bid % 2)));
  }

  /**
   * Like `block`, at once: the block when it is kept or its bytes are read already, else null. A block
   * stored as it is (neither encoded nor compressed) is answered as the bytes read, without a copy
   * and without being kept: the read windows hold it as long as the recent blocks would.
   */
  blockNow(bid: number): Uint8Array | null {
    const key = bid - (bid % 2);
    // a file of plain blocks keeps none: no lookup of each block in an empty map, nor a look at the
    // map's own memory to know it is empty (the count of bytes kept lies beside the fields in use)
    const kept = this.recentBytes > 0 ? this.recent.get(key) : undefined;
    if (kept) {
      kept.used = ++this.uses;
      return kept.data;
    }
    const entry = this.blockEntry(key);
    this.within(entry.ib, entry.cb);
    const stored = this.provider.bytesNow?.(entry.ib, entry.cb);
    if (!stored || stored.length < entry.cb) return null;
    if (this.storedPlain(key, entry)) return stored.length === entry.cb ? stored : stored.subarray(0, entry.cb);
    const out = new Uint8Array(entry.inflated);
    this.place(key, entry, stored, out, 0);
    return this.keep(key, out);
  }

  /** Whether a block's stored bytes are its data: neither encoded nor compressed. */
  private storedPlain(key: number, entry: BlockEntry): boolean {
    return entry.inflated === entry.cb && !(this.encrypted && (key & 2) === 0);
  }

  private keep(key: number, data: Uint8Array): Uint8Array {
    this.recent.set(key, { data, used: ++this.uses });
    this.recentBytes += keptBytes(data);
    if (this.recentBytes > RECENT_BYTES) this.forgetOldest();
    return data;
  }

  /**
   * Lets go of the least recently used blocks down to three quarters of RECENT_BYTES, all at once:
   * a hit only marks its block's turn, so that the map is not rebuilt by a deletion per hit.
   */
  private forgetOldest(): void {
    const byUse = [...this.recent].sort((a, b) => a[1].used - b[1].used);
    for (const [key, { data }] of byUse) {
      if (this.recentBytes <= (RECENT_BYTES * 3) / 4) break;
      this.recent.delete(key);
      this.recentBytes -= keptBytes(data);
    }
  }

  private async readBlock(key: number): Promise<Uint8Array> {
    const entry = this.blockEntry(key);
    const out = new Uint8Array(entry.inflated);
    this.place(key, entry, await this.view(entry.ib, entry.cb), out, 0);
    return out;
  }

  private blockEntry(key: number): BlockEntry {
    const row = this.blocks.find(key);
    if (row < 0) fail(`block ${key} missing`);
    return { ib: this.blocks.value(row, 1), cb: this.blocks.value(row, 2), inflated: this.blocks.value(row, 3) };
  }

  /** Writes a block's stored bytes into `out` from `at` on, inflated and decoded; `stored` is left as it is. */
  private place(key: number, entry: BlockEntry, stored: Uint8Array, out: Uint8Array, at: number): void {
    const encoded = this.encrypted && (key & 2) === 0;
    if (entry.inflated === entry.cb) {
      if (encoded) decodeInto(stored, out, at);
      else out.set(stored, at);
      return;
    }
    const target = out.subarray(at, at + entry.inflated);
    let length = 0;
    try {
      length = this.inflate!(stored, { out: target }).length;
    } catch {
      fail("a compressed block that does not inflate");
    }
    if (length !== entry.inflated) fail("a compressed block of the wrong size");
    if (encoded) decodeInto(target, target, 0);
  }

  /**
   * The data blocks of an XBLOCK tree, decoded one after the other into one buffer of `total` bytes.
   * Blocks that lie one after the other in the file are taken from one read of at most SPAN_BYTES and
   * not kept among the recent blocks.
   */
  private async leafBlocks(ids: number[], entries: BlockEntry[], total: number): Promise<DataTree> {
    const joined = new Uint8Array(total);
    const blocks: Uint8Array[] = new Array(ids.length);
    let at = 0;
    for (let first = 0; first < ids.length; ) {
      let last = first;
      while (last + 1 < ids.length && follows(entries[last], entries[last + 1]) && entries[last + 1].ib + entries[last + 1].cb - entries[first].ib <= SPAN_BYTES) {
        last++;
      }
      const start = entries[first].ib;
      const span = last > first ? await this.view(start, entries[last].ib + entries[last].cb - start) : null;
      for (let i = first; i <= last; i++) {
        const entry = entries[i];
        if (span) this.place(ids[i] - (ids[i] % 2), entry, span.subarray(entry.ib - start, entry.ib - start + entry.cb), joined, at);
        else joined.set(await this.block(ids[i]), at);
        blocks[i] = joined.subarray(at, at + entry.inflated);
        at += entry.inflated;
      }
      first = last + 1;
    }
    return { blocks, joined };
  }

  /**
   * A data tree: a data block, or an XBLOCK or XXBLOCK over data blocks. The XBLOCKs are read first,
   * and the data blocks' sizes are checked against the size the tree declares before any is read.
   */
  private async tree(bid: number): Promise<DataTree> {
    if (bid === 0) return { blocks: [], joined: null };
    if ((bid & 2) === 0) return { blocks: [await this.block(bid)], joined: null };
    const ids: number[] = [];
    const entries: BlockEntry[] = [];
    let total = 0;
    let declared = Math.min(MAX_DATA_TREE_BYTES, 8 * this.size);
    const leaf = (id: number) => {
      const entry = this.blockEntry(id - (id % 2));
      total += entry.inflated;
      if (total > declared) fail("a data tree larger than it says");
      ids.push(id);
      entries.push(entry);
    };
    const walk = async (id: number, maxLevel: number): Promise<void> => {
      if ((id & 2) === 0) return leaf(id);
      const data = await this.block(id);
      const view = viewOf(data);
      const level = data[1];
      const count = data.length >= 8 ? view.getUint16(2, true) : 0;
      if (data.length < 8 || data[0] !== 1 || level < 1 || level > maxLevel || 8 + count * 8 > data.length) {
        fail("a damaged XBLOCK");
      }
      if (maxLevel === 2) {
        const size = view.getUint32(4, true);
        if (size > declared) fail("a data tree too large");
        declared = size;
      }
      const children = Array.from({ length: count }, (_, i) => u64(view, 8 + i * 8));
      if (level === 2) {
        for (const child of children) await walk(child, 1);
        return;
      }
      if (children.some((child) => (child & 2) !== 0)) fail("a damaged XBLOCK");
      children.forEach(leaf);
    };
    await walk(bid, 2);
    return this.leafBlocks(ids, entries, total);
  }

  /** The data blocks of a data tree, in order. */
  async dataBlocks(bid: number): Promise<Uint8Array[]> {
    return this.dataBlocksNow(bid) ?? (await this.tree(bid)).blocks;
  }

  /** Like `dataBlocks`, at once for a tree of one block kept or read already; else null. */
  dataBlocksNow(bid: number): Uint8Array[] | null {
    if (bid === 0) return [];
    if ((bid & 2) !== 0) return null;
    const block = this.blockNow(bid);
    return block ? [block] : null;
  }

  /** A whole data tree as one array of bytes of its own. */
  async data(bid: number): Promise<Uint8Array> {
    const { blocks, joined } = await this.tree(bid);
    return joined ?? blocks[0]?.slice() ?? new Uint8Array(0);
  }

  /** A whole data tree as one array of bytes, to be read and left as it is (a block may be a kept one). */
  async dataView(bid: number): Promise<Uint8Array> {
    const { blocks, joined } = await this.tree(bid);
    return joined ?? blocks[0] ?? new Uint8Array(0);
  }

  /** The entries of a subnode tree (SLBLOCK, or SIBLOCK over them) by node id. */
  async subnodes(bid: number): Promise<Map<number, SubnodeEntry>> {
    const map = new Map<number, SubnodeEntry>();
    if (bid === 0) return map;
    const seen = new Set<number>();
    const walk = async (id: number, depth: number): Promise<void> => {
      if (seen.has(id) || depth > MAX_TREE_DEPTH) fail("a loop in a subnode tree");
      seen.add(id);
      const data = await this.block(id);
      if (data.length < 8 || data[0] !== 2) fail("a damaged subnode block");
      const level = data[1];
      const view = viewOf(data);
      const count = view.getUint16(2, true);
      const size = level === 0 ? 24 : 16;
      if (8 + count * size > data.length) fail("a damaged subnode block");
      for (let i = 0; i < count; i++) {
        const at = 8 + i * size;
        const nid = view.getUint32(at, true);
        if (level > 0) await walk(u64(view, at + 8), depth + 1);
        else map.set(nid, { data: u64(view, at + 8), sub: u64(view, at + 16) });
        if (map.size > MAX_SUBNODE_ENTRIES) fail("too many subnodes");
      }
    };
    await walk(bid, 0);
    return map;
  }
}
