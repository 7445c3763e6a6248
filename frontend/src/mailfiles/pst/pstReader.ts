// The message store's reader of PST and OST files: folders in the order and depth the explorer shows,
// one summary per mail item, and items loaded as viewer messages or generated EML.
import { OutlookFileError } from "../outlook/outlookFileError";
import { readBytes, type MailFile } from "../bytes/mailFile";
import {
  cleanSubject, splitDisplayNames, summarizeNames, toRawMessage, toViewerMessage,
  type OutlookAttachment, type OutlookItem, type OutlookPerson,
} from "../outlook/outlookItem";
import { giveWay } from "../bytes/giveWay";
import { checkPstHeader } from "./pstHeader";
import type { LoadedMessage, MessageSummary, RawMessage } from "../mime/mailMessage";
import { type FolderFacts, FolderLevel, PstArchive, type ListedItem } from "./pstItems";
import { NodeSet } from "./nodeSet";
import { nameOrder } from "./folderOrder";
import { type FolderKey, type MailReader, type ScanMessage, type ScanOptions, type ScanSink, type TextSource, loadedText } from "../mailReader";
import { decodeCodePage, rtfToText } from "../rtf/rtf";
import { extractSearchText } from "../mime/messageText";
import { WindowedReader } from "../bytes/windowedReader";
import { grownColumns } from "../bytes/grownArray";
import { ItemBudget } from "../outlook/itemBudget";
import { isItemFolderClass, isMailClass } from "../outlook/itemClasses";
import { PID } from "../outlook/mapiIds";

export const IPM_SUBTREE_NID = 0x8022;
export const TECHNICAL_FOLDER = new Set(["Root - Mailbox", "Root - Public", "IPM_SUBTREE", "NON_IPM_SUBTREE"]);
const MAX_EMBEDDING = 8;
const YIELD_MS = 30;
/** How many folders, or items of a folder's listing, go between two reports of progress. */
const REPORT_EVERY = 64;
/** The read windows over a PST or OST file (see `PstReader.open`); the extract mode takes them too. */
export const PST_WINDOWS = { sizes: [65_536, 1_048_576], capacity: 32 };

/** What the reader needs of one property set of the file. */
export interface PropertyReader {
  string(id: number): Promise<string>;
  number(id: number): Promise<number>;
  time(id: number): Promise<number | null>;
  binary(id: number): Promise<Uint8Array | null>;
}

export interface PlatformMessage {
  props: PropertyReader;
  rtf(): Promise<string>;
  recipientCount(): Promise<number>;
  /** The first `limit` recipients. */
  recipients(limit: number): Promise<PropertyReader[]>;
  attachmentCount(): Promise<number>;
  /** The node that row `index` of the attachment table names. */
  attachmentNid(index: number): Promise<number>;
  attachment(index: number): Promise<{ props: PropertyReader; embedded(): Promise<PlatformMessage | null> }>;
}

export interface PlatformFolder {
  nid: number;
  /** Its facts, read once. */
  facts(): Promise<FolderFacts>;
  /** Its subfolders with their facts, by column. */
  subfolderLevel(): Promise<FolderLevel>;
  /** Whether it has no subfolders, where that is known at once (false where it is not). */
  leaf(): boolean;
  itemCount(): Promise<number>;
  /** The items of nodes not in `listed`, which gains them. */
  listItems(progress: (index: number, total: number) => void, listed?: NodeSet): Promise<ListedItem[]>;
  /** Like `listItems`, at once where nothing needs a read; else null, `listed` left as it was. */
  listItemsNow(progress: (index: number, total: number) => void, listed?: NodeSet): ListedItem[] | null;
}

/** The opened file as the reader uses it. */
export interface PlatformPst {
  root(): Promise<PlatformFolder>;
  /** The folder of a node the walk found. */
  folder(nid: number): PlatformFolder;
  message(nid: number): Promise<PlatformMessage>;
  close(): void;
}

/** Progress while the B-trees are read, from the page reads that pass by. */
export class IndexProgress {
  private readonly off: { count: number; level: number };
  private readonly stack: { count: number; done: number }[] = [];
  private trees = 0;

  constructor(
    readonly pageSize: number,
    private readonly report: (fraction: number) => void,
  ) {
    this.off = pageSize === 4096 ? { count: 4056, level: 4061 } : { count: 488, level: 491 };
  }

  seen(buffer: Uint8Array, length: number, position: number): void {
    if (this.trees >= 2 || length !== this.pageSize || position % this.pageSize !== 0) return;
    const count = buffer[this.off.count];
    const level = buffer[this.off.level];
    if (this.stack.length === 0 && level === 0) this.trees++;
    else if (level > 0) this.stack.push({ count, done: 0 });
    else this.stack[this.stack.length - 1].done++;
    while (this.stack.length > 0 && this.stack[this.stack.length - 1].done >= this.stack[this.stack.length - 1].count) {
      this.stack.pop();
      if (this.stack.length > 0) this.stack[this.stack.length - 1].done++;
      else this.trees++;
    }
    this.report(this.fraction());
  }

  fraction(): number {
    const weights = [0.85, 0.15];
    let sum = weights.slice(0, Math.min(2, this.trees)).reduce((a, b) => a + b, 0);
    if (this.trees < 2) {
      let share = 0;
      let m = 1;
      for (const entry of this.stack) {
        share += (entry.done / Math.max(1, entry.count)) * m;
        m /= Math.max(1, entry.count);
      }
      sum += weights[this.trees] * share;
    }
    return Math.min(1, sum);
  }
}

/**
 * The folders of the walk by column, in the order the explorer shows them: no object of its own a
 * folder, so that a file of a million folders costs its names and a few numbers each, the numbers in
 * typed columns that grow as folders are added and are cut to their length once the walk is done
 * (`seal`), for the scan.
 */
export class WalkedFolders {
  readonly names: string[] = [];
  nids = new Uint32Array(0);
  depths = new Int32Array(0);
  /** The place of each one's parent in the columns, -1 for none. */
  parents = new Int32Array(0);
  /** 1 where it holds items of another kind than mail (its class says so). */
  itemFolders = new Uint8Array(0);
  /** How many items it says it holds. */
  estimates = new Float64Array(0);

  get length(): number {
    return this.names.length;
  }

  /** Adds a folder; answers its place. */
  add(nid: number, name: string, depth: number, parent: number, cls: string, estimate: number): number {
    const at = this.names.length;
    // the columns grow together, so one of them tells whether they all have room
    if (at >= this.nids.length) {
      [this.nids, this.depths, this.parents, this.itemFolders, this.estimates] = grownColumns(at + 1, this.nids, this.depths, this.parents, this.itemFolders, this.estimates);
    }
    this.names.push(name);
    this.nids[at] = nid;
    this.depths[at] = depth;
    this.parents[at] = parent;
    this.itemFolders[at] = isItemFolderClass(cls) ? 1 : 0;
    this.estimates[at] = Math.max(0, estimate);
    return at;
  }

  /** Cuts the columns to the folders added. */
  seal(): this {
    const { length } = this;
    [this.nids, this.depths, this.parents, this.itemFolders, this.estimates] = [
      this.nids.slice(0, length), this.depths.slice(0, length), this.parents.slice(0, length), this.itemFolders.slice(0, length), this.estimates.slice(0, length)];
    return this;
  }

  /** The key a folder is announced by: its node's number. */
  key(at: number): number {
    return this.nids[at];
  }
}

/** A time value's milliseconds when finite and above 0, else 0. */
export const pstTime = (value: number | null) => (value !== null && Number.isFinite(value) && value > 0 ? value : 0);

const ADDRESS_FORM = /^[^\s<>@]+@[^\s<>@]+$/;

/** A person from a name and the address properties; none when neither gives anything. */
export function pstPerson(name: string, addressType: string, emailAddress: string, smtpAddress: string): OutlookPerson | undefined {
  const n = name.trim();
  const candidate = smtpAddress.includes("@")
    ? smtpAddress
    : addressType === "" || addressType.toLowerCase() === "smtp"
      ? emailAddress
      : "";
  const address = ADDRESS_FORM.test(candidate.trim()) ? candidate.trim() : "";
  if (!n && !address) return undefined;
  return { name: n || address, address };
}

async function personOf(props: PropertyReader, tags: [number, number, number, number]): Promise<OutlookPerson | undefined> {
  const [name, type, email, smtp] = await Promise.all(tags.map((t) => props.string(t)));
  return pstPerson(name, type, email, smtp);
}

/** The sender shown (`from`) and the delegate who sent on its behalf (`sender`). */
export async function pstSenders(props: PropertyReader): Promise<{ from?: OutlookPerson; sender?: OutlookPerson }> {
  const represented = await personOf(props, [PID.sentRepresentingName, PID.sentRepresentingAddressType, PID.sentRepresentingEmail, PID.sentRepresentingSmtpAddress]);
  const sender = await personOf(props, [PID.senderName, PID.senderAddressType, PID.senderEmail, PID.senderSmtpAddress]);
  const from = represented ?? sender;
  const differs = represented && sender && (represented.address !== sender.address || represented.name !== sender.name);
  return { from, sender: differs ? sender : undefined };
}

const CHARSET = /charset\s*=\s*["']?([A-Za-z0-9_-]+)/i;

function decodeHtml(bytes: Uint8Array, codePage: number): string {
  if (codePage !== 0) return decodeCodePage(bytes, codePage);
  const head = String.fromCharCode(...bytes.subarray(0, 2048));
  const charset = CHARSET.exec(head)?.[1].toLowerCase();
  if (charset && charset !== "windows-1252") {
    try {
      return new TextDecoder(charset).decode(bytes);
    } catch {
      // a label the decoder does not know reads as windows-1252
    }
  }
  return decodeCodePage(bytes, 1252);
}

/** The plain, HTML and RTF bodies of a message. */
export async function pstBodies(message: PlatformMessage): Promise<{ text: string; html: string; rtf: string }> {
  const props = message.props;
  const codePage = (await props.number(PID.internetCodepage)) || (await props.number(PID.messageCodepage)) || 0;
  let html = "";
  const htmlBytes = await props.binary(PID.html);
  if (htmlBytes) html = decodeHtml(htmlBytes, codePage).replace(/^\ufeff/, "");
  else html = await props.string(PID.html);
  return { text: await props.string(PID.body), html, rtf: await message.rtf() };
}

async function itemDate(props: PropertyReader): Promise<number> {
  return pstTime(await props.time(PID.submitTime)) || pstTime(await props.time(PID.deliveryTime)) || pstTime(await props.time(PID.creationTime));
}

async function recipientsOf(message: PlatformMessage, item: OutlookItem, budget: ItemBudget): Promise<void> {
  try {
    for (const r of await message.recipients(budget.recipients(await message.recipientCount()))) {
      const [name, type, email, smtp] = await Promise.all([r.string(PID.displayName), r.string(PID.addressType), r.string(PID.emailAddress), r.string(PID.smtpAddress)]);
      const person = pstPerson(name, type, email, type.toLowerCase() === "smtp" && email !== "" ? email : smtp);
      if (!person) continue;
      const kind = await r.number(PID.recipientType);
      (kind === 2 ? item.cc : kind === 3 ? item.bcc : item.to).push(person);
    }
  } catch {
    // the item is shown without the recipients it could not read
  }
  if (item.to.length + item.cc.length + item.bcc.length > 0) return;
  const names = async (tag: number) => splitDisplayNames(await message.props.string(tag)).map((name) => ({ name, address: "" }));
  item.to = await names(PID.displayTo);
  item.cc = await names(PID.displayCc);
}

/**
 * The attachments of a message, each attachment node once however many rows name it, while the
 * item's budget lasts: the first attachment or attached message that does not fit ends the list.
 * The message's own attachments are counted before the messages attached to it are read.
 */
async function attachmentsOf(message: PlatformMessage, depth: number, budget: ItemBudget): Promise<OutlookAttachment[]> {
  const slots: (OutlookAttachment | { name: string; embedded: PlatformMessage })[] = [];
  let count = 0;
  try {
    count = await message.attachmentCount();
  } catch {
    return [];
  }
  const seen = new Set<number>();
  for (let i = 0; i < count && !budget.cut; i++) {
    try {
      const nid = await message.attachmentNid(i);
      if (seen.has(nid)) continue;
      seen.add(nid);
      const attachment = await message.attachment(i);
      const props = attachment.props;
      const name = (await props.string(PID.attachLongFilename)) || (await props.string(PID.attachFilename)) || (await props.string(PID.displayName));
      if ((await props.number(PID.attachMethod)) === 5) {
        if (depth >= MAX_EMBEDDING) continue;
        const embedded = await attachment.embedded();
        if (embedded && budget.take(0)) slots.push({ name, embedded });
        continue;
      }
      const data = await props.binary(PID.attachData);
      if (!data || !budget.take(data.length)) continue;
      const contentId = (await props.string(PID.attachContentId)).replace(/^</, "").replace(/>$/, "").trim();
      slots.push({ name, mimeType: await props.string(PID.attachMimeTag), ...(contentId ? { contentId } : {}), data });
    } catch {
      // an attachment that cannot be read is left out
    }
  }
  const out: OutlookAttachment[] = [];
  for (const slot of slots) {
    if (!("embedded" in slot)) out.push(slot);
    else {
      const attached = await extract(slot.embedded, depth + 1, budget).catch(() => null);
      if (attached) out.push({ name: slot.name, mimeType: "message/rfc822", message: attached });
    }
  }
  return out;
}

/**
 * A message of the file as an `OutlookItem`; embedded messages down to eight levels, all levels
 * together within one item's budget (marked `cut` when something was left out).
 */
export async function extract(message: PlatformMessage, depth: number, budget = new ItemBudget()): Promise<OutlookItem> {
  const props = message.props;
  const { from, sender } = await pstSenders(props);
  const bodies = await pstBodies(message);
  const item: OutlookItem = {
    subject: cleanSubject(await props.string(PID.subject)),
    ...(from ? { from } : {}),
    ...(sender ? { sender } : {}),
    to: [], cc: [], bcc: [],
    date: await itemDate(props),
    messageId: await props.string(PID.messageId),
    inReplyTo: await props.string(PID.inReplyTo),
    references: await props.string(PID.references),
    transportHeaders: await props.string(PID.transportHeaders),
    text: bodies.text,
    html: bodies.html,
    rtfText: bodies.text.trim() || bodies.html.trim() || !bodies.rtf ? "" : rtfToText(bodies.rtf),
    attachments: [],
  };
  await recipientsOf(message, item, budget);
  item.attachments = await attachmentsOf(message, depth, budget);
  if (depth === 0 && budget.cut) item.cut = true;
  return item;
}

/** How many of a folder's listed items the mail view lists: those of a mail class. */
export async function countMailItems(folder: Pick<PlatformFolder, "listItems">): Promise<number> {
  return (await folder.listItems(() => {})).filter((item) => isMailClass(item.messageClass)).length;
}

/**
 * Whether a file is read whole at once when it is opened, in reads that overlap, instead of one window
 * after another as its B-tree pages ask for them: when the windows can hold it and its allocation map
 * (when valid) has at most a quarter of it free, opening alone reads most of such a file, its B-tree
 * pages lying all over it. A file mostly free (as OST files grown ahead are) is read as it is used.
 */
export function readWholeAtOnce(head: Uint8Array, size: number): boolean {
  if (head.length < 256 || size > PST_WINDOWS.capacity * PST_WINDOWS.sizes[1]) return false;
  const view = new DataView(head.buffer, head.byteOffset, head.byteLength);
  const free = view.getUint32(204, true) * 0x1_0000_0000 + view.getUint32(200, true);
  return (head[248] === 1 || head[248] === 2) && free <= size / 4;
}

/** A level with each unnamed folder named by a dash, as the explorer shows it. */
function shownNames(level: FolderLevel): FolderLevel {
  for (let i = 0; i < level.length; i++) level.names[i] ||= "\u2013";
  return level;
}

export class PstReader implements MailReader<ListedItem> {
  constructor(
    readonly pst: PlatformPst,
    readonly cache: WindowedReader | null = null,
    /** The name of the folder that lists the items the top of the file holds itself. */
    readonly storeName = "",
  ) {}

  static async open(file: Pick<MailFile, "name" | "size" | "slice">, onProgress: (fraction: number) => void): Promise<PstReader> {
    const head = await readBytes(file, 0, Math.min(file.size, 1024));
    const finding = checkPstHeader(head);
    if (finding === "outlook-ansi" || finding === "outlook-encrypted") throw new OutlookFileError(finding);
    if (finding !== null || String.fromCharCode(...head.subarray(0, 4)) !== "!BDN") throw new Error("This is not a PST or OST file");
    // The B-tree pages and a message's blocks lie all over the file: with 32 windows (at most 32 MiB)
    // the windows read while opening still serve most reads of the scan and the loads after it, and
    // reading forward goes from 64 KiB windows straight to 1 MiB ones, so that less is read twice.
    const cache = new WindowedReader(file, PST_WINDOWS);
    if (readWholeAtOnce(head, file.size)) cache.prefetch(0, file.size);
    const progress = new IndexProgress(head[10] === 36 ? 4096 : 512, (f) => onProgress(0.08 * f));
    const provider = {
      readFile: (buffer: Uint8Array, offset: number, length: number, position: number) => cache.readFile(buffer, offset, length, position),
      bytes: async (position: number, length: number) => {
        const bytes = await cache.view(position, length);
        progress.seen(bytes, length, position);
        return bytes;
      },
      bytesNow: (position: number, length: number) => {
        const bytes = cache.viewNow(position, length);
        if (bytes) progress.seen(bytes, length, position);
        return bytes;
      },
      close: () => {},
    };
    const archive = await PstArchive.open(provider, file.size);
    return new PstReader(archive, cache, (await archive.storeName()) || file.name);
  }

  /**
   * The root's subfolders, the personal-folders top and the technical roots replaced by what they hold
   * (`top`), the replaced folders that hold items themselves (`held`), and the nodes of both (`seen`).
   */
  async topFolders(): Promise<{ top: FolderLevel; held: PlatformFolder[]; seen: NodeSet }> {
    let top = new FolderLevel();
    const held: PlatformFolder[] = [];
    const seen = new NodeSet();
    const emptied: number[] = [];
    const placeAll = async (level: FolderLevel, byNid: boolean): Promise<void> => {
      // the folders kept as they stand go in by runs: a level kept whole (most often the only one) is the top itself
      let run = 0;
      const placeRun = (end: number) => {
        if (run === 0 && end === level.length && top.length === 0) top = level;
        else for (let i = run; i < end; i++) top.addFrom(level, i);
      };
      for (let i = 0; i < level.length; i++) {
        const nid = level.nids[i];
        const fresh = seen.addNew(nid);
        if (fresh && !((byNid && nid === IPM_SUBTREE_NID) || TECHNICAL_FOLDER.has(level.names[i]))) continue;
        placeRun(i);
        run = i + 1;
        if (fresh) await replace(this.pst.folder(nid));
      }
      placeRun(level.length);
    };
    const replace = async (folder: PlatformFolder): Promise<void> => {
      if ((await folder.itemCount().catch(() => 0)) > 0) held.push(folder);
      else emptied.push(folder.nid);
      await placeAll(await folder.subfolderLevel(), false);
    };
    await placeAll(await (await this.pst.root()).subfolderLevel(), true);
    // a replaced folder that holds nothing is not shown, and may be met again below
    for (const nid of emptied) seen.delete(nid);
    return { top, held, seen };
  }

  /** Every folder below the top folders, depth first, siblings in the order of their names; first, named as
   * the store, each replaced folder that holds items itself. */
  async walk(report: (found: number, total: number) => void): Promise<WalkedFolders> {
    const out = new WalkedFolders();
    const { top, held, seen } = await this.topFolders();
    const visit = async (level: FolderLevel, depth: number, parent: number): Promise<void> => {
      const order = nameOrder(level.names, level.length);
      for (let k = 0; k < level.length; k++) {
        const i = order ? order[k] : k;
        const nid = level.nids[i];
        const at = out.add(nid, level.names[i], depth, parent, level.classes[i], level.counts[i]);
        // told every so many folders: each report costs a look at the clock, and a file may have millions
        if (out.length % REPORT_EVERY === 0) report(out.length, 0);
        // most folders have none: no level is made for them, nor waited for where that is known
        const folder = this.pst.folder(nid);
        if (folder.leaf()) continue;
        const children = await folder.subfolderLevel().catch(() => new FolderLevel());
        // the folders not met before, unnamed ones shown as a dash
        children.retain((nid) => seen.addNew(nid));
        if (children.length > 0) await visit(shownNames(children), depth + 1, at);
      }
    };
    for (const folder of held) {
      const { cls, count } = await folder.facts();
      out.add(folder.nid, this.storeName || "\u2013", 0, -1, cls, count);
      report(out.length, 0);
    }
    await visit(shownNames(top), 0, -1);
    report(out.length, 0);
    return out.seal();
  }

  /** The summary of one listed item, read whole. */
  async listRecord(item: ListedItem, folderKey: FolderKey, wantText: boolean): Promise<ScanMessage<ListedItem>> {
    const message = await this.pst.message(item.nid);
    const props = message.props;
    const { from } = await pstSenders(props);
    let text = "";
    if (wantText) {
      const bodies = await pstBodies(message);
      text = extractSearchText({ text: bodies.text, html: bodies.html });
      if (!text && bodies.rtf) text = extractSearchText({ text: rtfToText(bodies.rtf) });
    }
    const size = await props.number(PID.messageSize);
    const to = (await props.string(PID.displayTo)) || (await props.string(PID.displayCc));
    return {
      folder: folderKey,
      subject: cleanSubject(await props.string(PID.subject)),
      from: from ? from.name || from.address : "",
      fromAddress: from?.address ?? "",
      to: summarizeNames(splitDisplayNames(to)),
      date: await itemDate(props),
      // a 32-bit count of bytes, unsigned: a message of 2 GiB and more is not listed as negative
      size: Number.isFinite(size) ? size >>> 0 : 0,
      maybeAttachments: ((await props.number(PID.messageFlags)) & 0x10) !== 0,
      ref: item,
      ...(text ? { text } : {}),
    };
  }

  async scan(sink: ScanSink<ListedItem>, options: ScanOptions): Promise<void> {
    const folders = await this.walk((c) => sink.progress(0.08 + (c / (c + 8)) * 0.04));
    if (options.cancelled()) return;
    let mailFolders = 0;
    let total = 0;
    for (let f = 0; f < folders.length; f++) {
      if (folders.itemFolders[f]) continue;
      mailFolders++;
      total += folders.estimates[f];
    }
    let work = 0;
    let foldersDone = 0;
    const overall = (x: number) =>
      0.12 + 0.88 * Math.min(0.99, total > 0 ? work / total : (foldersDone + x) / Math.max(1, mailFolders));
    let lastYield = Date.now();
    // A node is listed once, however many rows of however many folders name it.
    const listed = new NodeSet();
    for (let f = 0; f < folders.length; f++) {
      if (options.cancelled()) return;
      const key = folders.key(f);
      const parent = folders.parents[f];
      sink.folder({ key, name: folders.names[f], parent: parent < 0 ? null : folders.key(parent), depth: folders.depths[f] });
      // the name is the sink's now: a file of a million folders holds it once
      folders.names[f] = "";
      const folder = this.pst.folder(folders.nids[f]);
      if (folders.itemFolders[f]) {
        const count = await folder.itemCount().catch(() => 0);
        if (count > 0) sink.skipped(count);
        continue;
      }
      const estimate = folders.estimates[f];
      const listing = (index: number, count: number) => {
        if ((index + 1) % REPORT_EVERY !== 0 || count <= 0) return;
        sink.progress(total > 0 ? 0.12 + 0.88 * Math.min(0.99, (work + (index / count) * estimate * 0.4) / total) : overall((index / count) * 0.4));
      };
      let items: ListedItem[];
      try {
        // a folder whose items are at hand (the most of a file of many) is listed without waiting
        items = folder.listItemsNow(listing, listed) ?? (await folder.listItems(listing, listed));
      } catch {
        foldersDone++;
        continue;
      }
      work += 0.4 * items.length;
      let nonMail = 0;
      for (let i = 0; i < items.length; i++) {
        if (options.cancelled()) return;
        const item = items[i];
        if (!isMailClass(item.messageClass)) {
          nonMail++;
          work += 0.6;
          continue;
        }
        let summary: ScanMessage<ListedItem>;
        try {
          summary = await this.listRecord(item, key, options.wantText);
        } catch {
          summary = { folder: key, subject: cleanSubject(item.subject), from: "", fromAddress: "", to: "", date: 0, size: 0, maybeAttachments: false, ref: item };
        }
        sink.message(summary);
        work += 0.6;
        if ((i + 1) % 16 === 0) sink.progress(overall(0.4 + ((i + 1) / items.length) * 0.6));
        if (Date.now() - lastYield >= YIELD_MS) {
          await giveWay();
          lastYield = Date.now();
        }
      }
      foldersDone++;
      if (nonMail > 0) sink.skipped(nonMail);
      sink.progress(overall(0));
    }
    sink.progress(1);
  }

  private async item(ref: ListedItem): Promise<OutlookItem> {
    return extract(await this.pst.message(ref.nid), 0);
  }

  async load(ref: ListedItem, header: MessageSummary): Promise<LoadedMessage> {
    return toViewerMessage(await this.item(ref), header);
  }

  async raw(ref: ListedItem, _header: MessageSummary, maxBytes?: number): Promise<RawMessage> {
    return toRawMessage(await this.item(ref), maxBytes);
  }

  textSource(ref: ListedItem, summary: MessageSummary): Promise<TextSource> {
    return loadedText(this, ref, summary);
  }

  /** Texts are loaded messages: nothing to read ahead, nothing kept for them. */
  readAhead(): void {}

  textsDone(): void {}

  dispose(): void {
    this.cache?.clear();
    this.pst.close();
  }
}
