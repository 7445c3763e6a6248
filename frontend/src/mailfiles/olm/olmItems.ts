// Contacts, events, tasks and notes read out of an OLM archive, without unpacking it.
import type { MailFile } from "../bytes/mailFile";
import { declaredItemCount, OLM_ITEM_FILE, OLM_MESSAGE_ENTRY } from "./olmEntries";
import { isOlmNames } from "./olmEntries";
import { parseOlmXml, type XmlFilter, type XmlNode } from "./olmXml";
import { ItemBudget, MAX_ITEM_RECIPIENTS } from "../outlook/itemBudget";
import { WindowedReader } from "../bytes/windowedReader";
import { giveWay } from "../bytes/giveWay";
import { InflateBudget, readZipDirectory, readZipEntry, type ZipEntry } from "../zip/zipReader";
import { cleaned, itemElementName, itemTexts } from "./olmItemFields";
import { mapOlmContact, mapOlmEvent, mapOlmNote, mapOlmTask } from "./olmMappers";
import { ExtractError, warningsOf, type ContactRecord, type ExtractOptions, type ExtractWarning, type ExtractedItems, type WarningCode } from "../outlook/itemRecords";

type Kind = "contact" | "event" | "task" | "note";

const MAX_ITEM_FILE = 536_870_912;
const MAX_PHOTO = 8_388_608;
const REPORT_EVERY = 16;
const PAUSE_AFTER_MS = 30;
const NOT_OLM = "This ZIP is no archive of Outlook for Mac (it has no folder of messages)";

const KIND_BY_ROOT: Record<string, Kind> = { contacts: "contact", appointments: "event", tasks: "task", notes: "note" };
const KIND_BY_FILE: Record<string, Kind> = { contacts: "contact", calendar: "event", appointments: "event", tasks: "task", notes: "note" };
const LETTERS: Record<Kind, string> = { contact: "c", event: "e", task: "t", note: "n" };

interface Archive {
  byName: Map<string, ZipEntry>;
  accounts: Set<string>;
  messages: number;
  categoryFile?: ZipEntry;
  itemFiles: ZipEntry[];
}

/** Every element of an item but the attendees past an item's budget of recipients, which are not kept. */
const ITEM_ELEMENTS: XmlFilter = {
  name: (_, parent) => parent.name !== "OPFCalendarEventCopyAttendeeList" || parent.children.length < MAX_ITEM_RECIPIENTS,
  element: () => true,
};

function survey(entries: ZipEntry[]): Archive {
  const archive: Archive = { byName: new Map(), accounts: new Set(), messages: 0, itemFiles: [] };
  for (const entry of entries) {
    if (entry.isDir) continue;
    const name = entry.name;
    archive.byName.set(name.normalize("NFC"), entry);
    const account = /^Accounts\/([^/]+)\//.exec(name);
    if (account) archive.accounts.add(account[1]!);
    const message = OLM_MESSAGE_ENTRY.exec(name);
    if (message) {
      if (message[1] && !message[1].includes("com.microsoft.__Attachments")) archive.messages++;
    } else if (name.includes("com.microsoft.__Messages/") || name.includes("com.microsoft.__Attachments/")) continue;
    else if (/^categories\.xml$/i.test(name)) archive.categoryFile = entry;
    else if (OLM_ITEM_FILE.test(name)) archive.itemFiles.push(entry);
  }
  return archive;
}

function folderOf(name: string, severalAccounts: boolean): string {
  const segments = name.split("/").slice(0, -1);
  let account: string | undefined;
  if (segments[0] === "Accounts") account = segments.splice(0, 2)[1];
  else if (segments[0] === "Local") segments.shift();
  const path = segments.join("/");
  const full = severalAccounts && account ? (path ? `${account}/${path}` : account) : path;
  return full.normalize("NFC");
}

class OlmItemReading {
  readonly result: ExtractedItems = { messages: 0, contacts: [], events: [], tasks: [], notes: [], warnings: [] };
  private counter = 0;
  private done = 0;
  private reported = 0;
  private lastPause = Date.now();
  private categories: string[] = [];
  private total = 0;
  private readonly counts = { "recurrence-undecoded": 0, "events-without-time": 0, "items-unreadable": 0 };
  /** What the archive's entries may unpack to in all. */
  private readonly inflated: InflateBudget;
  /** The photos unpacked, by entry: contacts that show one photo share its bytes. */
  private readonly photos = new Map<ZipEntry, Promise<Uint8Array | undefined>>();

  constructor(
    private readonly cache: WindowedReader,
    private readonly archive: Archive,
    private readonly options: ExtractOptions,
  ) {
    this.result.messages = archive.messages;
    this.inflated = new InflateBudget(cache.size);
  }

  private checkAbort(): void {
    if (this.options.signal?.aborted) throw new ExtractError("aborted");
  }

  private async text(entry: ZipEntry): Promise<string> {
    return new TextDecoder().decode(await readZipEntry(this.cache, entry, this.inflated));
  }

  async readCategories(): Promise<void> {
    const file = this.archive.categoryFile;
    if (!file) return;
    try {
      const root = parseOlmXml(await this.text(file)).children.find((c) => c.name === "categories");
      this.categories = (root?.children ?? []).filter((c) => c.name === "category").map((c) => cleaned(c.attrs.get("OPFCategoryCopyName")));
    } catch {
      this.categories = [];
    }
  }

  async expectTotal(): Promise<void> {
    for (const entry of this.archive.itemFiles) this.total += await declaredItemCount(this.cache, entry, this.inflated);
  }

  /** The contact's photo, an attachment of the item's budget. */
  private async photoOf(element: XmlNode, budget: ItemBudget): Promise<ContactRecord["photo"]> {
    const name = cleaned(element.children.find((c) => c.name === "OPFContactCopyContactImage")?.text);
    const entry = name.length > 1 ? this.archive.byName.get(name.normalize("NFC")) : undefined;
    if (!entry || entry.usize > MAX_PHOTO || !budget.take(entry.usize)) return undefined;
    let unpacked = this.photos.get(entry);
    if (!unpacked) {
      unpacked = readZipEntry(this.cache, entry, this.inflated).catch(() => undefined);
      this.photos.set(entry, unpacked);
    }
    const bytes = await unpacked;
    if (!bytes || bytes.length <= 4) return undefined;
    const mime = bytes[0] === 0x89 && bytes[1] === 0x50 ? "image/png" : bytes[0] === 0x47 && bytes[1] === 0x49 ? "image/gif" : "image/jpeg";
    return { mime, bytes };
  }

  private async mapItem(kind: Kind, element: XmlNode, folder: string): Promise<void> {
    const id = `${LETTERS[kind]}${++this.counter}`;
    const budget = new ItemBudget();
    if (kind === "contact") this.result.contacts.push(mapOlmContact(element, folder, id, this.categories, await this.photoOf(element, budget)));
    else if (kind === "task") this.result.tasks.push(mapOlmTask(element, folder, id, this.categories));
    else if (kind === "note") this.result.notes.push(mapOlmNote(element, folder, id, this.categories));
    else {
      const mapped = mapOlmEvent(element, folder, id, this.categories);
      if (!mapped) this.counts["events-without-time"]++;
      else {
        this.result.events.push(mapped.event);
        if (mapped.undecoded) this.counts["recurrence-undecoded"]++;
      }
    }
  }

  async readFile(entry: ZipEntry): Promise<void> {
    if (entry.usize > MAX_ITEM_FILE) return;
    let text: string;
    try {
      text = await this.text(entry);
    } catch {
      this.counts["items-unreadable"]++;
      return;
    }
    const names = itemElementName(text);
    const fileWord = OLM_ITEM_FILE.exec(entry.name)?.[1]?.toLowerCase() ?? "";
    const kind = names && (KIND_BY_ROOT[names.root.toLowerCase()] ?? KIND_BY_FILE[fileWord]);
    if (!names || !kind) return;
    const folder = folderOf(entry.name, this.archive.accounts.size > 1);
    for (const itemText of itemTexts(text, names.item)) {
      this.checkAbort();
      const element = parseOlmXml(itemText, ITEM_ELEMENTS).children.find((c) => c.name === names.item);
      if (!element) continue;
      try {
        await this.mapItem(kind, element, folder);
      } catch (error) {
        if (error instanceof ExtractError) throw error;
        this.counts["items-unreadable"]++;
      }
      await this.itemDone();
    }
  }

  private async itemDone(): Promise<void> {
    this.done++;
    if (this.done - this.reported >= REPORT_EVERY) this.report();
    if (Date.now() - this.lastPause > PAUSE_AFTER_MS) {
      await giveWay();
      this.lastPause = Date.now();
    }
  }

  report(): void {
    this.reported = this.done;
    const total = Math.max(this.total, this.done);
    this.options.onProgress?.(this.total > 0 ? { phase: "scan", done: this.done, total } : { phase: "scan", done: this.done });
  }

  warnings(): ExtractWarning[] {
    return warningsOf(Object.entries(this.counts) as [WarningCode, number][]);
  }
}

export async function readOlmItems(file: Pick<MailFile, "size" | "slice">, options: ExtractOptions = {}): Promise<ExtractedItems> {
  const cache = new WindowedReader(file);
  try {
    let entries: ZipEntry[];
    try {
      entries = await readZipDirectory(cache);
    } catch (error) {
      throw new ExtractError("read", (error as Error).message);
    }
    if (!isOlmNames(entries.map((e) => e.name))) throw new ExtractError("read", NOT_OLM);
    options.onProgress?.({ phase: "open", done: 1, total: 1 });
    const archive = survey(entries);
    const reading = new OlmItemReading(cache, archive, options);
    await reading.readCategories();
    await reading.expectTotal();
    for (const entry of archive.itemFiles) {
      if (options.signal?.aborted) throw new ExtractError("aborted");
      await reading.readFile(entry);
    }
    reading.report();
    return { ...reading.result, warnings: reading.warnings() };
  } finally {
    cache.clear();
  }
}
