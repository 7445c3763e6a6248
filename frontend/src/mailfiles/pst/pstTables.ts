// Heap-on-node, BTH, property contexts and table contexts of a PST node.
import { withoutTrailingNuls } from "../bytes/bytes";
import { decodeWindows1252 } from "../rtf/rtf";
import { PstFormatError, type PstFile, type SubnodeEntry } from "./pstFile";

const fail = (what: string): never => {
  throw new PstFormatError(`Damaged PST file: ${what}`);
};

const viewOf = (b: Uint8Array) => new DataView(b.buffer, b.byteOffset, b.byteLength);
/** Little-endian values read straight from the bytes, for the hot paths (a DataView each time costs more). */
const u16 = (b: Uint8Array, at: number) => b[at] | (b[at + 1] << 8);
const u32 = (b: Uint8Array, at: number) => (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)) >>> 0;
const MAX_BTH_LEVELS = 8;
const MAX_TABLE_ROWS = 1 << 22;
const MAX_COLUMNS = 1024;

/** The allocations of a heap-on-node spread over the blocks of its data tree. */
export class Heap {
  readonly clientSig: number;
  readonly userRoot: number;

  constructor(private readonly blocks: Uint8Array[]) {
    const first = blocks[0];
    if (!first || first.length < 12 || first[2] !== 0xec) fail("a heap without its signature");
    this.clientSig = first[3];
    this.userRoot = u32(first, 4);
  }

  /** The bytes of one heap id (empty for id 0). */
  get(hid: number): Uint8Array {
    if (hid === 0) return new Uint8Array(0);
    if ((hid & 0x1f) !== 0) fail("a heap id of the wrong type");
    const index = (hid >>> 5) & 0x7ff;
    const block = this.blocks[hid >>> 16] ?? fail("a heap id beyond its blocks");
    if (block.length < 2) fail("a heap block without its map");
    const map = u16(block, 0);
    if (map + 4 > block.length) fail("a heap map beyond its block");
    const count = u16(block, map);
    if (index < 1 || index > count || map + 4 + 2 * (count + 1) > block.length) fail("a heap id beyond its map");
    const start = u16(block, map + 4 + 2 * (index - 1));
    const end = u16(block, map + 4 + 2 * index);
    if (start > end || end > map) fail("a heap allocation out of place");
    return block.subarray(start, end);
  }
}

/**
 * Visits the records of a BTH in order: each with the page that holds it and the offsets of its key
 * and data (the key's size is the BTH's, the data's the rest of the record), no object made for each.
 */
function eachBthRecord(heap: Heap, hid: number, visit: (page: Uint8Array, key: number, data: number, dataSize: number) => void): void {
  const header = heap.get(hid);
  if (header.length < 8 || header[0] !== 0xb5) fail("a BTH without its header");
  const keySize = header[1];
  const dataSize = header[2];
  const levels = header[3];
  if (keySize < 1 || keySize > 16 || levels > MAX_BTH_LEVELS) fail("a BTH of impossible shape");
  // a BTH of one level is its root page alone: no page is met twice, so none is remembered
  const seen = levels > 0 ? new Set<number>() : null;
  const walk = (at: number, level: number) => {
    if (at === 0) return;
    if (seen?.has(at)) fail("a loop in a BTH");
    seen?.add(at);
    const records = heap.get(at);
    const size = keySize + (level > 0 ? 4 : dataSize);
    if (records.length % size !== 0) fail("a BTH page of impossible size");
    for (let i = 0; i < records.length; i += size) {
      if (level > 0) walk(u32(records, i + keySize), level - 1);
      else visit(records, i, i + keySize, dataSize);
    }
  };
  walk(u32(header, 4), levels);
}

/** One value: its type, and its bytes in place or the heap or subnode id that holds them. */
interface Cell {
  type: number;
  inline?: Uint8Array;
  hnid?: number;
}

export const PT = {
  int16: 0x02, int32: 0x03, float: 0x04, double: 0x05, currency: 0x06, appTime: 0x07, error: 0x0a, boolean: 0x0b,
  object: 0x0d, int64: 0x14, string8: 0x1e, unicode: 0x1f, time: 0x40, guid: 0x48, binary: 0x102,
  multiString8: 0x101e, multiUnicode: 0x101f,
} as const;

const PC_INLINE = new Set<number>([PT.int16, PT.int32, PT.float, PT.error, PT.boolean]);
const TC_INLINE = new Set<number>([PT.int16, PT.int32, PT.float, PT.double, PT.currency, PT.appTime, PT.error, PT.boolean, PT.int64, PT.time]);

/** The subnodes of a node without any; never written. */
const NO_SUBNODES: ReadonlyMap<number, SubnodeEntry> = new Map();

/** Where the bytes of a heap or subnode id come from. */
export class NodeContext {
  constructor(
    readonly file: PstFile,
    readonly heap: Heap,
    readonly subnodes: ReadonlyMap<number, SubnodeEntry>,
  ) {}

  static async open(file: PstFile, dataBid: number, subBid: number): Promise<NodeContext> {
    // most nodes have no subnodes: only a node with some reads both at once
    if (subBid === 0) return NodeContext.openNow(file, dataBid, subBid) ?? new NodeContext(file, new Heap(await file.dataBlocks(dataBid)), NO_SUBNODES);
    const [blocks, subnodes] = await Promise.all([file.dataBlocks(dataBid), file.subnodes(subBid)]);
    return new NodeContext(file, new Heap(blocks), subnodes);
  }

  /** Like `open`, at once for a node of one block, kept or read already, and no subnodes; else null. */
  static openNow(file: PstFile, dataBid: number, subBid: number): NodeContext | null {
    const blocks = subBid === 0 ? file.dataBlocksNow(dataBid) : null;
    return blocks ? new NodeContext(file, new Heap(blocks), NO_SUBNODES) : null;
  }

  /** The bytes of a heap or subnode id, as a copy of their own. */
  async resolve(hnid: number): Promise<Uint8Array> {
    if ((hnid & 0x1f) === 0) return this.heap.get(hnid).slice();
    return this.file.data(this.subnode(hnid).data);
  }

  /** The bytes of a heap or subnode id, to be read and left as they are. */
  async view(hnid: number): Promise<Uint8Array> {
    if ((hnid & 0x1f) === 0) return this.heap.get(hnid);
    return this.file.dataView(this.subnode(hnid).data);
  }

  private subnode(hnid: number): SubnodeEntry {
    return this.subnodes.get(hnid) ?? fail(`subnode ${hnid} missing`);
  }
}

const FILETIME_EPOCH_MS = 11_644_473_600_000;
const utf16 = new TextDecoder("utf-16le");

/** A text property's bytes as text (UTF-16 or 8-bit as windows-1252). */
const textOf = (type: number, bytes: Uint8Array) => withoutTrailingNuls(type === PT.unicode ? utf16.decode(bytes) : decodeWindows1252(bytes));

/** A number property's bytes as its number; 0 when missing or of no number type. */
function numberOf(type: number | undefined, bytes: Uint8Array | null): number {
  if (!bytes || type === undefined) return 0;
  if (type === PT.boolean && bytes.length >= 1) return bytes[0] !== 0 ? 1 : 0;
  // the whole numbers most properties hold are read in place: a view made for each costs more
  if (type === PT.int16 && bytes.length >= 2) return (u16(bytes, 0) << 16) >> 16;
  if ((type === PT.int32 || type === PT.error) && bytes.length >= 4) return u32(bytes, 0) | 0;
  const view = viewOf(bytes);
  if (type === PT.float && bytes.length >= 4) return view.getFloat32(0, true);
  if (type === PT.double && bytes.length >= 8) return view.getFloat64(0, true);
  if ((type === PT.int64 || type === PT.currency) && bytes.length >= 8) return Number(view.getBigInt64(0, true));
  return 0;
}

/**
 * Visits the properties of a property context in order, each by its id, its type and the place of its
 * four bytes of value (the value itself, or the heap or subnode id that holds it) in `page`.
 */
function eachProperty(context: NodeContext, visit: (id: number, type: number, page: Uint8Array, at: number) => void): void {
  if (context.heap.clientSig !== 0xbc) fail("a property context of the wrong kind");
  eachBthRecord(context.heap, context.heap.userRoot, (page, key, data, dataSize) => {
    if (data - key !== 2 || dataSize !== 6) fail("a property context of impossible shape");
    visit(u16(page, key), u16(page, data), page, data + 2);
  });
}

/** The bytes a heap or subnode id holds, at hand: none for id 0, the heap's; undefined where they lie in a subnode. */
function heldBytesNow(context: NodeContext, hnid: number): Uint8Array | undefined {
  if (hnid === 0) return new Uint8Array(0);
  return (hnid & 0x1f) === 0 ? context.heap.get(hnid) : undefined;
}

/** The bytes of a property context's value at `at` of `page`, at hand: in place for a small type; undefined where they lie in a subnode. */
const valueBytesNow = (context: NodeContext, type: number, page: Uint8Array, at: number) =>
  PC_INLINE.has(type) ? page.subarray(at, at + 4) : heldBytesNow(context, u32(page, at));

const isText = (type: number) => type === PT.unicode || type === PT.string8;

/**
 * Texts and numbers of property contexts at hand, as `Properties.stringNow` and `numberNow` read them
 * (empty or 0 when missing), without a set of properties made: for a few properties of each of very
 * many contexts, such as the folders of a file. One holder is read into for context after context;
 * it reads at most 31 properties (a bit of a number each marks those still to be read).
 */
export class ListedProperties {
  readonly texts: string[];
  readonly numbers: number[];

  constructor(
    private readonly textIds: readonly number[],
    private readonly numberIds: readonly number[],
  ) {
    this.texts = textIds.map(() => "");
    this.numbers = numberIds.map(() => 0);
  }

  /** Reads them from a context at hand; answers false where one of them lies in a subnode, to be read. */
  readNow(context: NodeContext): boolean {
    const { texts, numbers, textIds, numberIds } = this;
    texts.fill("");
    numbers.fill(0);
    // a bit for each property whose bytes lie in a subnode, texts first; a later record of an id
    // stands for it, as in a set of properties
    let pending = 0;
    eachProperty(context, (id, type, page, at) => {
      const text = textIds.indexOf(id);
      const number = text < 0 ? numberIds.indexOf(id) : -1;
      if (text < 0 && number < 0) return;
      const bit = 1 << (text >= 0 ? text : textIds.length + number);
      const bytes = text < 0 || isText(type) ? valueBytesNow(context, type, page, at) : null;
      pending = bytes === undefined ? pending | bit : pending & ~bit;
      if (text >= 0) texts[text] = bytes ? textOf(type, bytes) : "";
      else numbers[number] = bytes ? numberOf(type, bytes) : 0;
    });
    return pending === 0;
  }
}

/** The properties of a property context or of one table row, read by property id. */
export class Properties {
  constructor(
    private readonly cells: Map<number, Cell>,
    private readonly context: NodeContext,
  ) {}

  /** The property context of a node; with `only`, its properties of those ids alone. */
  static fromContext(context: NodeContext, only?: readonly number[]): Properties {
    const cells = new Map<number, Cell>();
    eachProperty(context, (id, type, page, at) => {
      if (only && !only.includes(id)) return;
      cells.set(id, PC_INLINE.has(type) ? { type, inline: page.subarray(at, at + 4) } : { type, hnid: u32(page, at) });
    });
    return new Properties(cells, context);
  }

  has(id: number): boolean {
    return this.cells.has(id);
  }

  type(id: number): number | undefined {
    return this.cells.get(id)?.type;
  }

  ids(): number[] {
    return [...this.cells.keys()];
  }

  async bytes(id: number): Promise<Uint8Array | null> {
    const cell = this.cells.get(id);
    if (!cell) return null;
    if (cell.inline) return cell.inline.slice();
    return cell.hnid ? this.context.resolve(cell.hnid) : new Uint8Array(0);
  }

  /** Like `bytes`, but without a copy: for the readers below, which only decode them. */
  private async held(id: number): Promise<Uint8Array | null> {
    const now = this.heldNow(id);
    return now !== undefined ? now : this.context.view(this.cells.get(id)!.hnid!);
  }

  /** Like `held`, at once: undefined for bytes that lie in a subnode, to be read. */
  private heldNow(id: number): Uint8Array | null | undefined {
    const cell = this.cells.get(id);
    if (!cell) return null;
    return cell.inline ?? heldBytesNow(this.context, cell.hnid ?? 0);
  }

  /** A text property (UTF-16 or 8-bit as windows-1252); empty when missing or of another type. */
  async string(id: number): Promise<string> {
    return this.stringNow(id) ?? textOf(this.type(id)!, (await this.held(id)) ?? new Uint8Array(0));
  }

  /** Like `string`, at once: null for a text that lies in a subnode, to be read. */
  stringNow(id: number): string | null {
    const type = this.type(id);
    if (type === undefined || !isText(type)) return "";
    const bytes = this.heldNow(id);
    return bytes === undefined ? null : textOf(type, bytes ?? new Uint8Array(0));
  }

  /** A number property; 0 when missing. */
  async number(id: number): Promise<number> {
    const now = this.heldNow(id);
    return numberOf(this.type(id), now !== undefined ? now : await this.held(id));
  }

  /** Like `number`, at once: null for a number that lies in a subnode, to be read. */
  numberNow(id: number): number | null {
    const now = this.heldNow(id);
    return now === undefined ? null : numberOf(this.type(id), now);
  }

  async bool(id: number): Promise<boolean> {
    const bytes = await this.held(id);
    return this.type(id) === PT.boolean && !!bytes && bytes.length > 0 && bytes[0] !== 0;
  }

  /** A time property as milliseconds since 1970; null when missing. */
  async time(id: number): Promise<number | null> {
    if (this.type(id) !== PT.time) return null;
    const bytes = await this.held(id);
    if (!bytes || bytes.length < 8) return null;
    return Number(viewOf(bytes).getBigUint64(0, true) / 10_000n) - FILETIME_EPOCH_MS;
  }

  /** A binary property; null when missing or of another type. */
  async binary(id: number): Promise<Uint8Array | null> {
    return this.type(id) === PT.binary ? this.bytes(id) : null;
  }

  /** A property as a plain value: text, number, boolean, Date, bytes or a list of texts; undefined when missing. */
  async value(id: number): Promise<string | number | boolean | Date | Uint8Array | string[] | undefined> {
    const type = this.type(id);
    if (type === undefined) return undefined;
    if (type === PT.unicode || type === PT.string8) return this.string(id);
    if (type === PT.boolean) return this.bool(id);
    if (type === PT.time) {
      const ms = await this.time(id);
      return ms === null ? undefined : new Date(ms);
    }
    if (type === PT.binary || type === PT.guid) return (await this.bytes(id)) ?? undefined;
    if (type === PT.multiUnicode || type === PT.multiString8) return this.strings(id, type);
    if ([PT.int16, PT.int32, PT.float, PT.double, PT.int64, PT.currency, PT.appTime].includes(type as never)) return this.number(id);
    return undefined;
  }

  private async strings(id: number, type: number): Promise<string[]> {
    const bytes = (await this.held(id)) ?? new Uint8Array(0);
    if (bytes.length < 4) return [];
    const view = viewOf(bytes);
    const count = view.getUint32(0, true);
    if (count > (bytes.length - 4) / 4) return [];
    const offsets = Array.from({ length: count }, (_, i) => view.getUint32(4 + 4 * i, true));
    return offsets.map((start, i) => {
      const end = i + 1 < count ? offsets[i + 1] : bytes.length;
      const part = start <= end && end <= bytes.length ? bytes.subarray(start, end) : new Uint8Array(0);
      return withoutTrailingNuls(type === PT.multiUnicode ? utf16.decode(part) : decodeWindows1252(part));
    });
  }

  /** The node id of an object property (an embedded message or a stream). */
  async objectNid(id: number): Promise<number | null> {
    const cell = this.cells.get(id);
    if (!cell || cell.type !== PT.object || !cell.hnid) return null;
    if ((cell.hnid & 0x1f) !== 0) return cell.hnid;
    const held = this.context.heap.get(cell.hnid);
    return held.length >= 4 ? viewOf(held).getUint32(0, true) : null;
  }
}

interface Column {
  type: number;
  offset: number;
  size: number;
  bit: number;
}

/**
 * The rows of a table, found by index in the blocks that hold them: a table's blocks may repeat one
 * block many times, so no object is made per row until a row is asked for.
 */
class RowBlocks {
  /** The index of the first row of each block. */
  private readonly starts: Uint32Array;
  length = 0;

  constructor(
    private readonly blocks: Uint8Array[],
    private readonly rowSize: number,
  ) {
    this.starts = new Uint32Array(blocks.length);
    for (let b = 0; b < blocks.length; b++) {
      this.starts[b] = this.length;
      this.length += Math.floor(blocks[b].length / rowSize);
      if (this.length > MAX_TABLE_ROWS) fail("a table with too many rows");
    }
  }

  /** The bytes of row `index` (0 to length - 1). */
  row(index: number): Uint8Array {
    const low = this.blockOf(index);
    const at = (index - this.starts[low]!) * this.rowSize;
    return this.blocks[low]!.subarray(at, at + this.rowSize);
  }

  /** The row id (the first four bytes) of row `index`, read in place where the row holds four bytes. */
  id(index: number): number {
    if (this.rowSize < 4) return u32(this.row(index), 0);
    const low = this.blockOf(index);
    return u32(this.blocks[low]!, (index - this.starts[low]!) * this.rowSize);
  }

  /** The place of the block that holds row `index`. */
  private blockOf(index: number): number {
    let low = 0;
    let high = this.starts.length - 1;
    while (low < high) {
      const mid = (low + high + 1) >>> 1;
      if (this.starts[mid]! <= index) low = mid;
      else high = mid - 1;
    }
    return low;
  }
}

/**
 * The columns of the table read last, with the bytes of its header they come from (its shape and its
 * columns, not where its rows are): the tables of one kind in a file share them, and a file of a
 * million folders has a million contents tables.
 */
let lastColumns: { head: number[]; columns: Map<number, Column> } | null = null;

/** The columns of the table read last when a header describes the same ones, else null. */
function sharedColumns(info: Uint8Array, count: number): Map<number, Column> | null {
  const head = lastColumns?.head;
  if (!head || head.length !== 10 + count * 8) return null;
  for (let i = 0; i < 10; i++) if (info[i] !== head[i]) return null;
  for (let i = 0; i < count * 8; i++) if (info[22 + i] !== head[10 + i]) return null;
  return lastColumns!.columns;
}

/** A table context: its columns and its rows, each row read as properties. */
export class Table {
  private constructor(
    private readonly context: NodeContext,
    private readonly columns: Map<number, Column>,
    private readonly rows: RowBlocks,
    private readonly cebOffset: number,
  ) {}

  static async open(context: NodeContext): Promise<Table> {
    const layout = Table.layout(context);
    const blocks = Table.rowsNow(context, layout) ?? (await context.file.dataBlocks(context.subnodes.get(layout.rowsHnid)!.data));
    return new Table(context, layout.columns, new RowBlocks(blocks, Math.max(1, layout.rowSize)), layout.cebOffset);
  }

  /** Like `open`, at once for a table whose rows need no read, or lie in one block kept or read already; else null. */
  static openNow(context: NodeContext): Table | null {
    const layout = Table.layout(context);
    const blocks = Table.rowsNow(context, layout);
    return blocks ? new Table(context, layout.columns, new RowBlocks(blocks, Math.max(1, layout.rowSize)), layout.cebOffset) : null;
  }

  /** A table's columns and the shape and place of its rows, from its header. */
  private static layout(context: NodeContext): { columns: Map<number, Column>; rowSize: number; cebOffset: number; rowsHnid: number } {
    const { heap } = context;
    if (heap.clientSig !== 0x7c) fail("a table of the wrong kind");
    const info = heap.get(heap.userRoot);
    if (info.length < 22 || info[0] !== 0x7c) fail("a table without its header");
    const count = info[1];
    if (count > MAX_COLUMNS || 22 + count * 8 > info.length) fail("table columns beyond their header");
    const cebOffset = u16(info, 6);
    const rowSize = u16(info, 8);
    return { columns: sharedColumns(info, count) ?? Table.columns(info, count, rowSize, cebOffset), rowSize, cebOffset, rowsHnid: u32(info, 14) };
  }

  /** The columns a table's header describes, checked against its rows' shape; kept for the next table of the same header. */
  private static columns(info: Uint8Array, count: number, rowSize: number, cebOffset: number): Map<number, Column> {
    const columns = new Map<number, Column>();
    for (let i = 0; i < count; i++) {
      const at = 22 + i * 8;
      const tag = u32(info, at);
      const column = { type: tag & 0xffff, offset: u16(info, at + 4), size: info[at + 6], bit: info[at + 7] };
      if (column.offset + column.size > rowSize || cebOffset + (column.bit >> 3) >= rowSize) fail("a table column outside its row");
      columns.set(tag >>> 16, column);
    }
    lastColumns = { head: [...info.subarray(0, 10), ...info.subarray(22, 22 + count * 8)], columns };
    return columns;
  }

  /** The blocks of a table's rows where no read is needed (none, the heap's, or one block at hand); else null. */
  private static rowsNow(context: NodeContext, { rowsHnid, rowSize }: { rowsHnid: number; rowSize: number }): Uint8Array[] | null {
    if (rowsHnid === 0 || rowSize === 0) return [];
    if ((rowsHnid & 0x1f) === 0) return [context.heap.get(rowsHnid)];
    return context.file.dataBlocksNow((context.subnodes.get(rowsHnid) ?? fail("table rows missing")).data);
  }

  get length(): number {
    return this.rows.length;
  }

  rowId(index: number): number {
    return this.rows.id(index);
  }

  /** A text cell of row `index` as `row(index).stringNow(id)` reads it, without the row's properties made. */
  textNow(index: number, id: number): string | null {
    const column = this.columns.get(id);
    if (!column || !isText(column.type) || column.size !== 4) return "";
    const row = this.rows.row(index);
    if ((row[this.cebOffset + (column.bit >> 3)] & (0x80 >> (column.bit & 7))) === 0) return "";
    const bytes = heldBytesNow(this.context, u32(row, column.offset));
    return bytes === undefined ? null : textOf(column.type, bytes);
  }

  /** The cells of one row as properties. */
  row(index: number): Properties {
    const row = this.rows.row(index);
    const cells = new Map<number, Cell>();
    for (const [id, c] of this.columns) {
      if ((row[this.cebOffset + (c.bit >> 3)] & (0x80 >> (c.bit & 7))) === 0) continue;
      const value = row.subarray(c.offset, c.offset + c.size);
      if (TC_INLINE.has(c.type)) cells.set(id, { type: c.type, inline: value });
      else if (c.size === 4) cells.set(id, { type: c.type, hnid: u32(row, c.offset) });
    }
    return new Properties(cells, this.context);
  }
}
