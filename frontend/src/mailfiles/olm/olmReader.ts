// The message store's reader of OLM files, the ZIP exports of Outlook for Mac: the folder tree from the
// entry names, and one message XML unpacked and parsed at a time.
import { giveWay } from "../bytes/giveWay";
import type { MailFile } from "../bytes/mailFile";
import { declaredItemCount, OLM_ITEM_FILE, OLM_MESSAGE_ENTRY } from "./olmEntries";
import { olmAddresses, olmAttachmentName, olmBodies, olmFlag, olmPreview, olmTime } from "./olmFields";
import { OLM_MESSAGE_ELEMENTS } from "./olmMessageElements";
import { childNamed, childText, parseOlmXml, type XmlNode } from "./olmXml";
import {
  cleanSubject, personLabel, safeFileName, splitDisplayNames, summarizeNames, toRawMessage, toViewerMessage,
  type OutlookItem, type OutlookPerson,
} from "../outlook/outlookItem";
import type { LoadedMessage, MessageSummary, RawMessage } from "../mime/mailMessage";
import { type MailReader, type ScanMessage, type ScanOptions, type ScanSink, type TextSource, loadedText } from "../mailReader";
import { isOlmNames } from "./olmEntries";
import { extractSearchText } from "../mime/messageText";
import { WindowedReader } from "../bytes/windowedReader";
import { InflateBudget, isZip, readZipDirectory, readZipEntry, type ZipEntry } from "../zip/zipReader";
import { ItemBudget } from "../outlook/itemBudget";

export { olmAttachmentName, olmBodies, olmFlag, olmPreview, olmTime };

/**
 * The largest message XML read: it holds the message's texts only (its attachments are entries of
 * their own), and each listing, load and raw request unpacks and parses it again.
 */
const MAX_MESSAGE_XML = 33_554_432;
const PROGRESS_EVERY = 32;
const GIVE_WAY_AFTER_MS = 30;


export interface OlmRef {
  entry: ZipEntry;
}

interface FolderNode {
  name: string;
  key: string;
  parent: string | null;
  children: Map<string, FolderNode>;
  entries: ZipEntry[];
}

interface FoundAttachment {
  entry: ZipEntry;
  name: string;
  mimeType: string;
  contentId?: string;
}

function rootName(entryName: string): string {
  const account = /^accounts\/([^/]+)\//i.exec(entryName);
  return account ? account[1]! : "Local";
}

function newFolder(name: string, parent: FolderNode | null): FolderNode {
  return { name, key: parent ? `${parent.key}/${name}` : name, parent: parent?.key ?? null, children: new Map(), entries: [] };
}

export class OlmReader implements MailReader<OlmRef> {
  private namesByEntry?: Map<string, ZipEntry>;
  private composedNames?: Map<string, ZipEntry>;
  /** What the archive's entries may unpack to in all. */
  private readonly inflated: InflateBudget;
  /** The message last loaded: its view and its raw text are asked for in turn, and one XML parse serves both. */
  private loaded?: { entry: ZipEntry; message: XmlNode };

  private constructor(
    private readonly cache: WindowedReader,
    private readonly entries: ZipEntry[],
  ) {
    this.inflated = new InflateBudget(cache.size);
  }

  static async open(file: MailFile, onProgress: (fraction: number) => void): Promise<OlmReader> {
    const cache = new WindowedReader(file);
    if (!isZip(await cache.read(0, 4))) throw new Error("This is not an OLM file (it is no ZIP)");
    const entries = await readZipDirectory(cache);
    if (!isOlmNames(entries.map((e) => e.name))) {
      throw new Error("This ZIP is no archive of Outlook for Mac (it has no folder of messages)");
    }
    onProgress(0.05);
    return new OlmReader(cache, entries);
  }

  private byName(): Map<string, ZipEntry> {
    this.namesByEntry ??= new Map(this.entries.map((e) => [e.name, e]));
    return this.namesByEntry;
  }

  lookup(name: string): ZipEntry | undefined {
    if (name === "") return undefined;
    const exact = this.byName().get(name);
    if (exact) return exact;
    this.composedNames ??= new Map([...this.byName()].map(([n, e]) => [n.normalize("NFC"), e]));
    return this.composedNames.get(name.normalize("NFC"));
  }

  tree(): FolderNode[] {
    const roots = new Map<string, FolderNode>();
    for (const entry of this.entries) {
      const match = entry.isDir ? null : OLM_MESSAGE_ENTRY.exec(entry.name);
      if (!match) continue;
      const parts = (match[1] ?? "").split("/").filter((p) => p !== "");
      if (parts.length === 0 || parts.includes("com.microsoft.__Attachments")) continue;
      const name = rootName(entry.name);
      let node = roots.get(name) ?? newFolder(name, null);
      roots.set(name, node);
      for (const part of parts) {
        const child = node.children.get(part) ?? newFolder(part, node);
        node.children.set(part, child);
        node = child;
      }
      node.entries.push(entry);
    }
    return [...roots.values()];
  }

  async scan(sink: ScanSink<OlmRef>, options: ScanOptions): Promise<void> {
    const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });
    const byName = (a: FolderNode, b: FolderNode) => collator.compare(a.name, b.name);
    const roots = this.tree().sort(byName);
    const total = Math.max(1, roots.reduce((n, root) => n + countEntries(root), 0));
    const walk = new FolderWalk(this, sink, options, byName, total);
    if (roots.length === 1) {
      for (const child of [...roots[0]!.children.values()].sort(byName)) await walk.visit(child, 0, null);
    } else {
      for (const root of roots) await walk.visit(root, 0, null);
    }
    if (options.cancelled()) return;
    const others = await this.countOtherItems();
    if (others > 0) sink.skipped(others);
    sink.progress(1);
  }

  async countOtherItems(): Promise<number> {
    let sum = 0;
    for (const entry of this.entries) {
      const name = entry.name;
      if (entry.isDir || !OLM_ITEM_FILE.test(name)) continue;
      if (name.includes("com.microsoft.__Messages/") || name.includes("com.microsoft.__Attachments/")) continue;
      sum += await declaredItemCount(this.cache, entry, this.inflated);
    }
    return sum;
  }

  async read(entry: ZipEntry): Promise<XmlNode> {
    if (entry.usize > MAX_MESSAGE_XML) throw new Error("message too large");
    const document = parseOlmXml(new TextDecoder().decode(await readZipEntry(this.cache, entry, this.inflated)), OLM_MESSAGE_ELEMENTS);
    const message = childNamed(childNamed(document, "emails"), "email");
    if (!message) throw new Error("no message in this file");
    return message;
  }

  /** The attachments the message names, each entry once however often it is named. */
  attachmentsOf(message: XmlNode, subject: string): FoundAttachment[] {
    const found: FoundAttachment[] = [];
    const seen = new Set<ZipEntry>();
    for (const item of childNamed(message, "OPFMessageCopyAttachmentList")?.children ?? []) {
      if (item.name !== "messageAttachment") continue;
      const url = item.attrs.get("OPFAttachmentURL") ?? "";
      const entry = this.lookup(url);
      if (!entry || entry.isDir || seen.has(entry)) continue;
      seen.add(entry);
      const attr = (name: string) => item.attrs.get(name) ?? "";
      const contentId = attr("OPFAttachmentContentID").replace(/^</, "").replace(/>$/, "").trim();
      found.push({
        entry,
        name: olmAttachmentName(attr("OPFAttachmentName"), attr("OPFAttachmentContentExtension"), url),
        mimeType: attr("OPFAttachmentContentType"),
        contentId: contentId === "" ? undefined : contentId,
      });
    }
    const invitation = this.lookup(childText(message, "OPFMessageCopyMeetingData").trim());
    if (invitation && !invitation.isDir && !seen.has(invitation)) {
      found.push({ entry: invitation, name: safeFileName(subject, "invitation", "ics"), mimeType: "text/calendar" });
    }
    return found;
  }

  async listRecord(entry: ZipEntry, folderKey: string, wantText: boolean): Promise<ScanMessage<OlmRef>> {
    const message = await this.read(entry);
    const from = senderOf(message);
    const { text, html, preview } = messageBodies(message);
    const subject = subjectOf(message);
    const attachments = this.attachmentsOf(message, subject);
    const record: ScanMessage<OlmRef> = {
      folder: folderKey,
      subject,
      from: from ? personLabel(from) : "",
      fromAddress: from?.address ?? "",
      to: recipientSummary(message),
      date: dateOf(message),
      size: entry.usize + attachments.reduce((n, a) => n + a.entry.usize, 0),
      maybeAttachments: attachments.length > 0,
      ref: { entry } satisfies OlmRef,
    };
    const searchText = wantText ? extractSearchText({ text: text || preview, html }) : "";
    if (searchText !== "") record.text = searchText;
    return record;
  }

  private async readLoaded(entry: ZipEntry): Promise<XmlNode> {
    if (this.loaded?.entry !== entry) this.loaded = { entry, message: await this.read(entry) };
    return this.loaded.message;
  }

  async extract(ref: OlmRef): Promise<OutlookItem> {
    const message = await this.readLoaded(ref.entry);
    const from = senderOf(message);
    const senderPerson = olmAddresses(childNamed(message, "OPFMessageCopySenderAddress"))[0];
    const { text, html, preview } = messageBodies(message);
    const subject = subjectOf(message);
    const item: OutlookItem = {
      subject,
      from,
      sender: from && senderPerson && (from.address !== senderPerson.address || from.name !== senderPerson.name) ? senderPerson : undefined,
      to: recipients(message),
      cc: olmAddresses(childNamed(message, "OPFMessageCopyCCAddresses")),
      bcc: olmAddresses(childNamed(message, "OPFMessageCopyBCCAddresses")),
      date: dateOf(message),
      messageId: childText(message, "OPFMessageCopyMessageID").trim(),
      inReplyTo: childText(message, "OPFMessageCopyInReplyTo").trim(),
      references: childText(message, "OPFMessageCopyReferences").trim(),
      transportHeaders: "",
      text,
      html,
      rtfText: "",
      previewText: preview === "" ? undefined : preview,
      attachments: [],
    };
    // The first attachment that does not fit the item's budget ends the list, before it is unpacked.
    const budget = new ItemBudget();
    for (const found of this.attachmentsOf(message, subject)) {
      if (!budget.take(found.entry.usize)) break;
      const data = await readZipEntry(this.cache, found.entry, this.inflated).catch(() => undefined);
      if (data) item.attachments.push({ name: found.name, mimeType: found.mimeType, contentId: found.contentId, data });
    }
    if (budget.cut) item.cut = true;
    return item;
  }

  async load(ref: OlmRef, header: MessageSummary): Promise<LoadedMessage> {
    return toViewerMessage(await this.extract(ref), header);
  }

  async raw(ref: OlmRef, _header: MessageSummary, maxBytes?: number): Promise<RawMessage> {
    return toRawMessage(await this.extract(ref), maxBytes);
  }

  textSource(ref: OlmRef, summary: MessageSummary): Promise<TextSource> {
    return loadedText(this, ref, summary);
  }

  /** Texts are loaded messages: nothing to read ahead, nothing kept for them. */
  readAhead(): void {}

  textsDone(): void {}

  dispose(): void {
    this.loaded = undefined;
    this.cache.clear();
  }
}

/** The message entries of a folder and all folders below it, however deep they nest. */
function countEntries(top: FolderNode): number {
  let n = 0;
  for (const pending = [top]; pending.length > 0; ) {
    const node = pending.pop()!;
    n += node.entries.length;
    for (const child of node.children.values()) pending.push(child);
  }
  return n;
}

// Announces folders parents first and lists their messages, with progress and pauses for other work.
class FolderWalk {
  private done = 0;
  private lastPause = Date.now();

  constructor(
    private readonly reader: OlmReader,
    private readonly sink: ScanSink<OlmRef>,
    private readonly options: ScanOptions,
    private readonly order: (a: FolderNode, b: FolderNode) => number,
    private readonly total: number,
  ) {}

  async visit(node: FolderNode, depth: number, parent: string | null): Promise<void> {
    if (this.options.cancelled()) return;
    this.sink.folder({ key: node.key, name: node.name, parent, depth });
    for (const entry of node.entries) {
      if (this.options.cancelled()) return;
      this.sink.message(await this.reader.listRecord(entry, node.key, this.options.wantText).catch(() => emptyRecord(entry, node.key)));
      await this.counted();
    }
    for (const child of [...node.children.values()].sort(this.order)) await this.visit(child, depth + 1, node.key);
  }

  private async counted(): Promise<void> {
    this.done++;
    if (this.done % PROGRESS_EVERY === 0) this.sink.progress(0.05 + 0.95 * Math.min(0.99, this.done / this.total));
    if (Date.now() - this.lastPause > GIVE_WAY_AFTER_MS) {
      await giveWay();
      this.lastPause = Date.now();
    }
  }
}

function emptyRecord(entry: ZipEntry, folder: string): ScanMessage<OlmRef> {
  return { folder, subject: "", from: "", fromAddress: "", to: "", date: 0, size: entry.usize, maybeAttachments: false, ref: { entry } satisfies OlmRef };
}

function senderOf(message: XmlNode): OutlookPerson | undefined {
  return olmAddresses(childNamed(message, "OPFMessageCopyFromAddresses"))[0] ?? olmAddresses(childNamed(message, "OPFMessageCopySenderAddress"))[0];
}

function subjectOf(message: XmlNode): string {
  return cleanSubject(childText(message, "OPFMessageCopySubject") || childText(message, "OPFMessageCopyThreadTopic"));
}

function messageBodies(message: XmlNode): { text: string; html: string; preview: string } {
  const { text, html } = olmBodies(
    childText(message, "OPFMessageCopyBody"),
    childText(message, "OPFMessageCopyHTMLBody"),
    olmFlag(childText(message, "OPFMessageGetHasHTML")),
  );
  const preview = text.trim() !== "" || html.trim() !== "" ? "" : olmPreview(childText(message, "OPFMessageCopyPreview"));
  return { text, html, preview };
}

function dateOf(message: XmlNode): number {
  return olmTime(childText(message, "OPFMessageCopySentTime")) || olmTime(childText(message, "OPFMessageCopyReceivedTime"));
}

function recipients(message: XmlNode): OutlookPerson[] {
  const listed = olmAddresses(childNamed(message, "OPFMessageCopyToAddresses"));
  if (listed.length > 0) return listed;
  return splitDisplayNames(childText(message, "OPFMessageCopyDisplayTo")).map((name) => ({ name, address: "" }));
}

function recipientSummary(message: XmlNode): string {
  const listed = olmAddresses(childNamed(message, "OPFMessageCopyToAddresses"));
  if (listed.length > 0) return summarizeNames(listed.map(personLabel));
  return summarizeNames(splitDisplayNames(childText(message, "OPFMessageCopyDisplayTo")));
}
