// Folders, messages, recipients and attachments of a PST or OST file over its node database.
import { decompressRtf } from "../rtf/rtf";
import { type ByteProvider, type NodeEntry, PstFile } from "./pstFile";
import { ListedProperties, NodeContext, Properties, Table } from "./pstTables";
import { NodeSet } from "./nodeSet";
import { grownColumns } from "../bytes/grownArray";
import { PID, PSETID } from "../outlook/mapiIds";

export const NID_ROOT_FOLDER = 0x122;
const NID_MESSAGE_STORE = 0x21;
const NID_RECIPIENTS = 0x692;
const NID_ATTACHMENTS = 0x671;
const NID_NAME_TO_ID_MAP = 0x61;
const tableNid = (folder: number, type: number) => (folder & ~0x1f) | type;

/** An opened PST or OST file. */
export class PstArchive {
  private constructor(readonly file: PstFile) {}

  static async open(provider: ByteProvider, size: number): Promise<PstArchive> {
    return new PstArchive(await PstFile.open(provider, size));
  }

  async root(): Promise<PstFolder> {
    return PstFolder.open(this.file, NID_ROOT_FOLDER);
  }

  /** The display name of the file's message store; empty when it has none or it cannot be read. */
  async storeName(): Promise<string> {
    const node = this.file.findNode(NID_MESSAGE_STORE);
    if (!node) return "";
    const context = await NodeContext.open(this.file, node.data, node.sub).catch(() => null);
    return context ? Properties.fromContext(context).string(PID.displayName).catch(() => "") : "";
  }

  /** A folder's handle, its properties read when they are asked for. */
  folder(nid: number): PstFolder {
    return PstFolder.at(this.file, nid);
  }

  /** A message (or other item) node, read whole. */
  async message(nid: number): Promise<PstMessage> {
    const node = this.file.node(nid);
    return PstMessage.open(this.file, node.data, node.sub);
  }

  private named: Promise<Map<string, number>> | null = null;

  /** The property id of a named property (its set's GUID in lower case, and its number or name), or null. */
  async namedId(set: string, name: number | string): Promise<number | null> {
    this.named ??= this.namedProperties().then((map) => {
      const byName = new Map<string, number>();
      for (const [id, entry] of map) byName.set(`${entry.guid}|${entry.name}`, id);
      return byName;
    });
    return (await this.named).get(`${set.toLowerCase()}|${name}`) ?? null;
  }

  /** The node ids of the messages directly below a folder, in node order. */
  messageNodes(folderNid: number): number[] {
    return messageNodes(this.file, folderNid);
  }

  /** Named properties: property id (0x8000 and up) to {guid index or GUID, name or number}. */
  async namedProperties(): Promise<Map<number, { guid: string; name: string | number }>> {
    const node = this.file.node(NID_NAME_TO_ID_MAP);
    const props = Properties.fromContext(await NodeContext.open(this.file, node.data, node.sub));
    const [guids, entries, strings] = await Promise.all([props.binary(PID.nameidStreamGuid), props.binary(PID.nameidStreamEntry), props.binary(PID.nameidStreamString)]);
    return readNameMap(guids ?? new Uint8Array(0), entries ?? new Uint8Array(0), strings ?? new Uint8Array(0));
  }

  close(): void {
    this.file.close();
  }
}

function guidText(b: Uint8Array, at: number): string {
  const hex = (from: number, to: number, reverse: boolean) => {
    const part = [...b.subarray(at + from, at + to)];
    return (reverse ? part.reverse() : part).map((x) => x.toString(16).padStart(2, "0")).join("");
  };
  return `${hex(0, 4, true)}-${hex(4, 6, true)}-${hex(6, 8, true)}-${hex(8, 10, false)}-${hex(10, 16, false)}`;
}

function readNameMap(guids: Uint8Array, entries: Uint8Array, strings: Uint8Array) {
  const map = new Map<number, { guid: string; name: string | number }>();
  const ev = new DataView(entries.buffer, entries.byteOffset, entries.byteLength);
  const sv = new DataView(strings.buffer, strings.byteOffset, strings.byteLength);
  const utf16 = new TextDecoder("utf-16le");
  for (let at = 0; at + 8 <= entries.length; at += 8) {
    const value = ev.getUint32(at, true);
    const guidField = ev.getUint16(at + 4, true);
    const index = ev.getUint16(at + 6, true);
    const guidIndex = guidField >>> 1;
    const guid =
      guidIndex === 1 ? PSETID.mapi : guidIndex === 2 ? PSETID.publicStrings : 16 * (guidIndex - 3) + 16 <= guids.length && guidIndex >= 3 ? guidText(guids, 16 * (guidIndex - 3)) : "";
    let name: string | number = value;
    if (guidField & 1) {
      if (value + 4 > strings.length) continue;
      const length = sv.getUint32(value, true);
      if (value + 4 + length > strings.length) continue;
      name = utf16.decode(strings.subarray(value + 4, value + 4 + length));
    }
    map.set(0x8000 + index, { guid, name });
  }
  return map;
}

/** The node ids of the messages the node tree holds directly below a folder, in node order. */
const messageNodes = (file: PstFile, folderNid: number): number[] => file.childIds(folderNid, 4);

/** A folder's contents table beside the message nodes below it that no row of the table names. */
interface ItemNodes {
  table: Table | null;
  untabled: number[];
}

/** One entry of a folder's quick listing of its items. */
export interface ListedItem {
  nid: number;
  subject: string;
  messageClass: string;
}

/** What a folder is listed by: its name, its class and how many items it says it holds. */
export interface FolderFacts {
  name: string;
  cls: string;
  count: number;
}

/** The properties an item is listed by when its folder's contents table has no row for it. */
const ITEM_LISTED = [PID.subject, PID.messageClass];

/** The properties a folder is listed by: name, class and count of its items. */
const FOLDER_LISTED = [PID.displayName, PID.containerClass, PID.contentCount];

/** The facts of the folder last read at hand: one holder for all of them. */
const FOLDER_FACTS = new ListedProperties([PID.displayName, PID.containerClass], [PID.contentCount]);

/** Reads a folder's facts where no read is needed (its block is at hand, and its texts in it); answers whether it did. */
function readFactsNow(file: PstFile, node: NodeEntry): boolean {
  const context = NodeContext.openNow(file, node.data, node.sub);
  return context !== null && FOLDER_FACTS.readNow(context);
}

/** Adds a folder to a level with its facts where no read is needed; answers whether it did. */
function addNow(level: FolderLevel, file: PstFile, node: NodeEntry): boolean {
  if (!readFactsNow(file, node)) return false;
  level.add(node.nid, FOLDER_FACTS.texts[0], FOLDER_FACTS.texts[1], FOLDER_FACTS.numbers[0]);
  return true;
}

/**
 * Sibling folders by column, their nodes and facts: a level of a million folders makes no object of
 * its own a folder, holds its numbers in typed arrays, and keeps one text of a class its siblings share.
 */
export class FolderLevel {
  nids: Uint32Array;
  counts: Float64Array;
  /** The names and classes of the folders at places below `length` (the lists may have more room). */
  readonly names: string[];
  readonly classes: string[];
  length = 0;

  /** `room`: how many folders it holds before it grows (a hierarchy table's rows), made at once: a level of a million is not grown a folder at a time. */
  constructor(room = 0) {
    this.nids = new Uint32Array(room);
    this.counts = new Float64Array(room);
    this.names = new Array<string>(room);
    this.classes = new Array<string>(room);
  }

  add(nid: number, name: string, cls: string, count: number): void {
    const at = this.place();
    this.nids[at] = nid;
    this.counts[at] = count;
    this.names[at] = name;
    this.classes[at] = at > 0 && this.classes[at - 1] === cls ? this.classes[at - 1] : cls;
  }

  /** Adds the folder at place `at` of another level. */
  addFrom(level: FolderLevel, at: number): void {
    this.add(level.nids[at], level.names[at], level.classes[at], level.counts[at]);
  }

  /** Keeps the folders whose node `keep` answers true for, in their order; lets the others go. */
  retain(keep: (nid: number) => boolean): void {
    let kept = 0;
    for (let at = 0; at < this.length; at++) {
      if (!keep(this.nids[at])) continue;
      this.nids[kept] = this.nids[at];
      this.counts[kept] = this.counts[at];
      this.names[kept] = this.names[at];
      this.classes[kept] = this.classes[at];
      kept++;
    }
    this.length = this.names.length = this.classes.length = kept;
  }

  /** The place of the next folder, made room for. */
  private place(): number {
    if (this.length >= this.nids.length) [this.nids, this.counts] = grownColumns(this.length + 1, this.nids, this.counts);
    return this.length++;
  }
}

/**
 * A folder by its node and the three properties the reader lists it by, read once: when it is opened,
 * or for a handle (`at`) when one of them is first asked for. A folder of a file of many thousand
 * folders keeps no more than a message's record does: it is its facts itself, no object of their own.
 */
export class PstFolder implements FolderFacts {
  name = "";
  cls = "";
  count = 0;
  private known = false;

  private constructor(
    private readonly file: PstFile,
    readonly nid: number,
  ) {}

  static at(file: PstFile, nid: number): PstFolder {
    return new PstFolder(file, nid);
  }

  static async open(file: PstFile, nid: number): Promise<PstFolder> {
    const folder = new PstFolder(file, nid);
    if (!folder.readNow()) await folder.facts();
    return folder;
  }

  facts(): Promise<FolderFacts> {
    return this.known ? Promise.resolve(this) : this.read();
  }

  private async read(): Promise<FolderFacts> {
    const node = this.file.node(this.nid);
    const props = Properties.fromContext(await NodeContext.open(this.file, node.data, node.sub), FOLDER_LISTED);
    const [name, cls, count] = [await props.string(PID.displayName), await props.string(PID.containerClass), await props.number(PID.contentCount)];
    return this.know(name, cls, count);
  }

  private know(name: string, cls: string, count: number): this {
    this.name = name;
    this.cls = cls;
    this.count = count;
    this.known = true;
    return this;
  }

  /** Reads the facts at once where no read is needed; answers whether it did. */
  private readNow(): boolean {
    const known = readFactsNow(this.file, this.file.node(this.nid));
    if (known) this.know(FOLDER_FACTS.texts[0], FOLDER_FACTS.texts[1], FOLDER_FACTS.numbers[0]);
    return known;
  }

  private async table(type: number): Promise<Table | null> {
    const node = this.file.findNode(tableNid(this.nid, type));
    if (!node) return null;
    const now = NodeContext.openNow(this.file, node.data, node.sub);
    return (now && Table.openNow(now)) ?? Table.open(now ?? (await NodeContext.open(this.file, node.data, node.sub)));
  }

  /** Like `table`, at once where no read is needed; undefined where one is. */
  private tableNow(type: number): Table | null | undefined {
    const node = this.file.findNode(tableNid(this.nid, type));
    if (!node) return null;
    const now = NodeContext.openNow(this.file, node.data, node.sub);
    return (now && Table.openNow(now)) ?? undefined;
  }

  /** Whether the folder has no subfolders, known at once: it has no hierarchy table, or one of no rows at hand. */
  leaf(): boolean {
    try {
      const table = this.tableNow(0x0d);
      return table === null || (table !== undefined && table.length === 0);
    } catch {
      // a damaged table is left to the read of the subfolders, which lists none
      return false;
    }
  }

  /** The subfolders its hierarchy table names, by column; each one's facts read at once where they are at hand. */
  async subfolderLevel(): Promise<FolderLevel> {
    const table = await this.table(0x0d);
    const level = new FolderLevel(table?.length ?? 0);
    for (let i = 0; table && i < table.length; i++) {
      const nid = table.rowId(i);
      const node = nid === this.nid ? null : this.file.findNode(nid);
      if (!node || addNow(level, this.file, node)) continue;
      const { name, cls, count } = await PstFolder.at(this.file, nid).facts();
      level.add(nid, name, cls, count);
    }
    return level;
  }

  async subfolders(): Promise<PstFolder[]> {
    const { nids, names, classes, counts, length } = await this.subfolderLevel();
    return Array.from({ length }, (_, i) => new PstFolder(this.file, nids[i]).know(names[i], classes[i], counts[i]));
  }

  /** The folder's items: the nodes its contents table names, then those the node tree holds below it that the table leaves out. */
  private async itemNodes(): Promise<ItemNodes> {
    return this.itemNodesNow() ?? this.untabled(await this.table(0x0e));
  }

  /** Like `itemNodes`, at once where the contents table needs no read; else null. */
  private itemNodesNow(): ItemNodes | null {
    const now = this.tableNow(0x0e);
    return now === undefined ? null : this.untabled(now);
  }

  /** The contents table beside the message nodes below the folder that no row of it names. */
  private untabled(table: Table | null): ItemNodes {
    const nodes = messageNodes(this.file, this.nid);
    if (!table || nodes.length === 0) return { table, untabled: nodes };
    // Both ascending, the nodes are walked beside the rows: the table's own when they are in order
    // (no copy made of each folder's), else a sorted copy of four bytes a row, however many.
    let ordered = true;
    for (let i = 1; i < table.length && ordered; i++) ordered = table.rowId(i - 1) <= table.rowId(i);
    const sorted = ordered ? null : new Uint32Array(table.length);
    if (sorted) {
      for (let i = 0; i < sorted.length; i++) sorted[i] = table.rowId(i);
      sorted.sort();
    }
    const rowAt = (at: number) => (sorted ? sorted[at] : table.rowId(at));
    // the list of nodes is this listing's own: those no row names are kept in it, in their order
    let kept = 0;
    let at = 0;
    for (const nid of nodes) {
      while (at < table.length && rowAt(at) < nid) at++;
      if (at >= table.length || rowAt(at) !== nid) nodes[kept++] = nid;
    }
    nodes.length = kept;
    return { table, untabled: nodes };
  }

  /** How many items the folder holds: the rows of its contents table and the message nodes below it that no row names. */
  async itemCount(): Promise<number> {
    const { table, untabled } = await this.itemNodes();
    return (table?.length ?? 0) + untabled.length;
  }

  /**
   * The folder's items with subject and class, reporting (index, total) before each: those its contents
   * table names, then the message nodes the node tree holds below the folder that the table leaves out
   * (a table may be empty or short while its messages are there). A node named by an earlier row, or
   * found in `listed` (the nodes listed before, to which this listing adds its own), is not listed again.
   */
  async listItems(progress: (index: number, total: number) => void = () => {}, listed = new NodeSet()): Promise<ListedItem[]> {
    // a folder whose contents table is at hand is listed without waiting for it
    const out: ListedItem[] = [];
    for (const { nid, row } of unlisted(this.itemNodesNow() ?? (await this.itemNodes()), progress, listed)) {
      listed.add(nid);
      if (!row) out.push(await this.untabledItem(nid));
      else {
        const [subject, messageClass] = [row.stringNow(PID.subject), row.stringNow(PID.messageClass)];
        out.push({ nid, subject: subject ?? (await row.string(PID.subject)), messageClass: messageClass ?? (await row.string(PID.messageClass)) });
      }
    }
    return out;
  }

  /**
   * Like `listItems`, at once where nothing needs a read: the contents table at hand with its texts,
   * and no node below the folder outside it that is not listed already. Else null, `listed` as it was.
   */
  listItemsNow(progress: (index: number, total: number) => void = () => {}, listed = new NodeSet()): ListedItem[] | null {
    const nodes = this.itemNodesNow();
    if (!nodes || nodes.untabled.some((nid) => !listed.has(nid))) return null;
    // the places `unlisted` goes through, without a generator a folder: every node not listed is a row
    const total = placeCount(nodes);
    // made to size, cut to the items listed: a list grown from empty takes room for sixteen
    const out = new Array<ListedItem>(total);
    let count = 0;
    for (let i = 0; i < total; i++) {
      progress(i, total);
      const nid = nodeAt(nodes, i);
      if (!listed.addNew(nid)) continue;
      const [subject, messageClass] = [nodes.table!.textNow(i, PID.subject), nodes.table!.textNow(i, PID.messageClass)];
      if (subject === null || messageClass === null) {
        listed.delete(nid);
        for (let k = 0; k < count; k++) listed.delete(out[k].nid);
        return null;
      }
      out[count++] = { nid, subject, messageClass };
    }
    out.length = count;
    return out;
  }

  /** An item no row of the contents table names, listed by its own properties (a mail item when they cannot be read). */
  private async untabledItem(nid: number): Promise<ListedItem> {
    try {
      const node = this.file.node(nid);
      const props = Properties.fromContext(await NodeContext.open(this.file, node.data, node.sub), ITEM_LISTED);
      return { nid, subject: await props.string(PID.subject), messageClass: await props.string(PID.messageClass) };
    } catch {
      return { nid, subject: "", messageClass: "" };
    }
  }
}

/**
 * The nodes of a folder's items not in `listed`, each after (index, total) is reported: the rows of
 * its contents table (with the row), then the nodes below it the table leaves out. A node the taker
 * adds to `listed` before going on is not given again.
 */
function* unlisted(nodes: ItemNodes, progress: (index: number, total: number) => void, listed: NodeSet): Generator<{ nid: number; row: Properties | null }> {
  const total = placeCount(nodes);
  for (let i = 0; i < total; i++) {
    progress(i, total);
    const nid = nodeAt(nodes, i);
    if (!listed.has(nid)) yield { nid, row: i < (nodes.table?.length ?? 0) ? nodes.table!.row(i) : null };
  }
}

/** How many places a folder's listing goes through: the rows of its contents table, then the nodes below it the table leaves out. */
const placeCount = ({ table, untabled }: ItemNodes) => (table?.length ?? 0) + untabled.length;

/** The node at a place of a folder's listing. */
function nodeAt({ table, untabled }: ItemNodes, place: number): number {
  const rows = table?.length ?? 0;
  return place < rows ? table!.rowId(place) : untabled[place - rows];
}

/** A message, or an embedded message, with its recipients and attachments. */
export class PstMessage {
  private constructor(
    private readonly file: PstFile,
    private readonly context: NodeContext,
    readonly props: Properties,
  ) {}

  static async open(file: PstFile, dataBid: number, subBid: number): Promise<PstMessage> {
    const context = await NodeContext.open(file, dataBid, subBid);
    return new PstMessage(file, context, Properties.fromContext(context));
  }

  /** PidTagRtfCompressed decompressed to RTF text; empty when there is none. */
  async rtf(): Promise<string> {
    const bytes = await this.props.binary(PID.rtfCompressed);
    return bytes ? decompressRtf(bytes) : "";
  }

  private async subTable(nid: number): Promise<Table | null> {
    const sub = this.context.subnodes.get(nid);
    if (!sub) return null;
    return Table.open(await NodeContext.open(this.file, sub.data, sub.sub));
  }

  private recipientRows: Promise<Table | null> | null = null;

  private recipientTable(): Promise<Table | null> {
    return (this.recipientRows ??= this.subTable(NID_RECIPIENTS));
  }

  /** How many recipients the recipient table lists. */
  async recipientCount(): Promise<number> {
    return (await this.recipientTable())?.length ?? 0;
  }

  /** One property set per recipient, of the first `limit` of them. */
  async recipients(limit = Infinity): Promise<Properties[]> {
    const table = await this.recipientTable();
    return table ? Array.from({ length: Math.min(limit, table.length) }, (_, i) => table.row(i)) : [];
  }

  private attachments: Promise<Table | null> | null = null;

  /** The attachment table, read once for all the attachments. */
  private attachmentTable(): Promise<Table | null> {
    return (this.attachments ??= this.subTable(NID_ATTACHMENTS));
  }

  /** How many attachments the attachment table lists. */
  async attachmentCount(): Promise<number> {
    return (await this.attachmentTable())?.length ?? 0;
  }

  /** The node id that row `index` of the attachment table names. */
  async attachmentNid(index: number): Promise<number> {
    const table = await this.attachmentTable();
    if (!table || index >= table.length) throw new Error("No such attachment");
    return table.rowId(index);
  }

  /** The attachment at `index` of the attachment table, read whole. */
  async attachment(index: number): Promise<PstAttachment> {
    const sub = this.context.subnodes.get(await this.attachmentNid(index));
    if (!sub) throw new Error("The attachment's data is missing");
    const context = await NodeContext.open(this.file, sub.data, sub.sub);
    return new PstAttachment(this.file, context, Properties.fromContext(context));
  }
}

export class PstAttachment {
  constructor(
    private readonly file: PstFile,
    private readonly context: NodeContext,
    readonly props: Properties,
  ) {}

  /** The message embedded in an attachment of method 5, or null. */
  async embedded(): Promise<PstMessage | null> {
    const nid = await this.props.objectNid(PID.attachData);
    const sub = nid === null ? undefined : this.context.subnodes.get(nid);
    return sub ? PstMessage.open(this.file, sub.data, sub.sub) : null;
  }
}
