// The one store of messages in the explorer's worker: every opened file becomes folders and one
// summary per message, indexed for search at once, with the message texts indexed in the background.
import { OutlookFileError, ReadClosedError, StoreClosedError, failureMessage } from "./errors";
import { type MailFile, readBytes } from "../mailfiles/bytes/mailFile";
import { defaultReaders } from "./mailReaders";
import { comparison } from "./orders";
import type {
  AddFailure,
  AddResult,
  FolderInfo,
  ListQuery,
  ListResult,
  LoadedMessage,
  MailFormat,
  MessageSummary,
  RawMessage,
  StoreStatus,
} from "./protocol";
import type { HeaderSummary, MailReaders, MessageReader, OutlookFormat, ScanFolder } from "./readers";
import { toArrayBuffer } from "../mailfiles/mime/mimeWriting";
import { SearchIndexes } from "./searchIndex";
import { WindowedReader } from "../mailfiles/bytes/windowedReader";
import { giveWay } from "../mailfiles/bytes/giveWay";
import { ownCopy } from "./ownCopy";

/** Above this many bytes of open files (300 MiB), message texts are no longer indexed. */
export const TEXT_INDEX_LIMIT = 314_572_800;
const DEFAULT_MAX_BYTES = 1_000_000_000;
const PUSH_EVERY_MS = 200;
const TEXT_GIVE_WAY_MS = 10;
/** Texts wait while files are being added and this long after the last addition ended. */
const TEXT_AFTER_ADDING_MS = 20;
const TEXT_REPORT_MS = 300;
/** The files of this many queued EML texts are read while the text before them is indexed. */
const TEXT_READ_AHEAD = 8;
const OUTLOOK_NAME = /\.(pst|ost|olm)$/i;

interface Rec {
  summary: MessageSummary;
  file: MailFile;
  format: MailFormat;
  start: number;
  end: number;
  reader?: MessageReader;
  src?: unknown;
  fileId?: string;
}

interface Folder {
  info: FolderInfo;
  ids: number[];
  orders: Map<string, number[]>;
  closed: boolean;
  adding: number;
  reader?: MessageReader;
}

const initialStatus = (): StoreStatus => ({ indexProgress: 1, textProgress: 1, headersOnly: false });

export class MessageStore {
  private recs: (Rec | undefined)[] = [];
  private folders = new Map<string, Folder>();
  private index = new SearchIndexes();
  private st: StoreStatus = initialStatus();
  private listeners = new Set<(force: boolean) => void>();
  private totalBytes = 0;
  private textQueue: number[] = [];
  private textRunning = false;
  private additions = 0; // files being added
  private lastAddition = 0; // when the last addition ended
  private textTotal = 0;
  private textDone = 0;
  /** Read windows over the MBOX files whose texts are being indexed, in file order. */
  private textWindows = new Map<MailFile, MailFile>();
  private singlesFolderId: string | null = null;
  private singlesName = "Single messages";
  private emlFolders = new Map<string, string>();
  private nextFolder = 1;
  private readers = new Set<MessageReader>();
  private closable = new Map<MailFile, string | null>();
  private generation = 0;
  private lastPush = 0;

  constructor(private readonly formats: MailReaders = defaultReaders) {}

  async addFile(file: MailFile, { maxBytes, folder }: { maxBytes?: number; folder?: string } = {}): Promise<AddResult> {
    if (file.size > (maxBytes ?? DEFAULT_MAX_BYTES)) {
      file.close?.();
      return { ok: false, reason: "too-large" };
    }
    this.closable.set(file, null);
    this.additions++;
    const result = await this.take(file, folder).finally(() => {
      this.additions--;
      this.lastAddition = Date.now();
    });
    if (!result.ok) {
      file.close?.();
      this.closable.delete(file);
    }
    return result;
  }

  list(q: ListQuery): ListResult {
    const view = this.view(q);
    if (!view) return { total: 0, items: [] };
    const total = view.ids.length;
    const from = Math.max(0, Math.floor(q.offset ?? 0));
    const to = Math.min(total, from + Math.max(0, Math.floor(q.limit ?? total)));
    const items: MessageSummary[] = [];
    for (let i = from; i < to; i++) items.push({ ...this.recs[view.ids[view.reversed ? total - 1 - i : i]]!.summary });
    return { total, items };
  }

  listIds(q: ListQuery): number[] {
    const view = this.view(q);
    if (!view) return [];
    return view.reversed ? [...view.ids].reverse() : [...view.ids];
  }

  listFolders(): FolderInfo[] {
    return [...this.folders.values()].map((f) => ({ ...f.info }));
  }

  status(): StoreStatus {
    return { ...this.st };
  }

  onChange(listener: (force: boolean) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  async loadMessage(id: number): Promise<LoadedMessage> {
    const rec = this.record(id);
    const summary = { ...rec.summary };
    if (rec.reader) return rec.reader.load(rec.src, summary);
    switch (rec.format) {
      case "msg":
        return this.formats.readMsgFile(await readBytes(rec.file, 0, rec.file.size), summary);
      case "mbox":
        return this.formats.loadMimeMessage(await this.formats.readMboxMessage(rec.file, rec.start, rec.end), summary);
      default:
        return this.formats.loadMimeMessage(await readBytes(rec.file, 0, rec.file.size), summary);
    }
  }

  async loadRaw(id: number, maxBytes?: number): Promise<RawMessage> {
    const rec = this.record(id);
    const summary = { ...rec.summary };
    if (rec.reader) return rec.reader.raw(rec.src, summary, maxBytes);
    switch (rec.format) {
      case "msg": {
        const loaded = await this.formats.readMsgFile(await readBytes(rec.file, 0, rec.file.size), summary);
        return this.formats.buildMsgEml(loaded, maxBytes);
      }
      case "mbox":
        return this.formats.rawMbox(rec.file, rec.start, rec.end, maxBytes);
      default:
        return this.formats.rawEml(rec.file, maxBytes);
    }
  }

  removeFolder(folderId: string): number[] {
    const folder = this.folders.get(folderId);
    if (!folder) return [];
    const fileId = folder.info.fileId;
    const targets = fileId ? [...this.folders.values()].filter((f) => f.info.fileId === fileId) : [folder];
    const removed = new Set<number>();
    for (const target of targets) {
      this.forgetFolder(target);
      for (const id of target.ids) removed.add(id);
    }
    const targetIds = new Set(targets.map((t) => t.info.id));
    for (const [file, owner] of this.closable) {
      if (owner === null || !targetIds.has(owner)) continue;
      file.close?.();
      this.closable.delete(file);
      this.textWindows.delete(file);
    }
    for (const id of removed) {
      this.index.remove(id);
      this.recs[id] = undefined;
    }
    const queued = this.textQueue.length;
    this.textQueue = this.textQueue.filter((id) => !removed.has(id));
    this.textTotal -= queued - this.textQueue.length;
    const files = new Set<MailFile>();
    for (const rec of this.recs) if (rec) files.add(rec.file);
    this.totalBytes = [...files].reduce((sum, f) => sum + f.size, 0);
    if ([...this.folders.values()].every((f) => f.info.ready)) this.st.indexProgress = 1;
    this.st.textProgress = this.textProgress();
    this.push(true);
    return [...removed];
  }

  clear(): void {
    this.generation++;
    for (const folder of this.folders.values()) folder.closed = true;
    this.folders.clear();
    for (const reader of this.readers) reader.dispose();
    this.readers.clear();
    for (const file of this.closable.keys()) file.close?.();
    this.closable.clear();
    this.recs = [];
    this.textWindows.clear();
    this.index.clear();
    this.textQueue = [];
    this.textTotal = 0;
    this.textDone = 0;
    this.totalBytes = 0;
    this.singlesFolderId = null;
    this.emlFolders.clear();
    this.st = initialStatus();
    this.push(true);
  }

  setSinglesFolderName(name: string): void {
    this.singlesName = name;
    const singles = this.singlesFolderId === null ? undefined : this.folders.get(this.singlesFolderId);
    if (!singles) return;
    singles.info.name = name;
    this.push(true);
  }

  private record(id: number): Rec {
    const rec = Number.isInteger(id) ? this.recs[id] : undefined;
    if (!rec) throw new Error("message not found");
    return rec;
  }

  private async take(file: MailFile, folder: string | undefined): Promise<AddResult> {
    const gen = this.generation;
    const closed: AddResult = { ok: false, reason: "closed" };
    try {
      const head = await readBytes(file, 0, Math.min(4096, file.size));
      let format = this.formats.sniffFormat(file.name, head);
      if (!format && isZipHead(head) && !OUTLOOK_NAME.test(file.name)) {
        format = (await this.formats.looksLikeOlm(file).catch(() => false)) ? "olm" : null;
      }
      if (gen !== this.generation) return closed;
      if (!format) return { ok: false, reason: OUTLOOK_NAME.test(file.name) ? "read" : "unsupported" };
      if (format === "pst" || format === "ost") {
        const finding = this.formats.checkPstHeader(head);
        if (finding) return { ok: false, reason: finding };
      }
      this.totalBytes += file.size;
      let folderId: string;
      if (format === "pst" || format === "ost" || format === "olm") folderId = await this.addOutlook(file, format);
      else if (format === "mbox") folderId = await this.addMbox(file, folder);
      else folderId = await this.addSingle(file, format, folder, gen);
      return { ok: true, format, folderId };
    } catch (error) {
      if (error instanceof StoreClosedError || error instanceof ReadClosedError || gen !== this.generation) return closed;
      if (error instanceof OutlookFileError) return { ok: false, reason: error.reason as AddFailure };
      this.st.error = failureMessage(error);
      this.push(true);
      return { ok: false, reason: "read" };
    }
  }

  /**
   * A file read as MBOX is named by itself; one given a folder (an EML file whose first line is a "From "
   * line) carries that folder's path, as the folders of the EML files beside it do.
   */
  private async addMbox(file: MailFile, path: string | undefined): Promise<string> {
    const inFolder = normalizeFolder(path ?? "");
    const name = inFolder ? `${inFolder}/${file.name}` : file.name;
    const folder = this.newFolder({ name, format: "mbox", count: 0, ready: false });
    this.closable.set(file, folder.info.id);
    this.st.indexProgress = 0;
    this.push(true);
    let previous: Rec | undefined;
    try {
      await this.formats.scanMbox(
        file,
        ({ start, header, envelopeDate }) => {
          if (folder.closed) return;
          if (previous) end(previous, start);
          const fields = this.formats.parseHeaderSummary(header, envelopeDate);
          previous = this.addRecord(folder, fields, { file, format: "mbox", start, end: file.size });
          // The first messages are shown while the rest of their block is scanned.
          folder.info.count = folder.ids.length;
          this.pushSoon();
        },
        (bytesDone) => {
          if (folder.closed) return;
          this.st.indexProgress = file.size > 0 ? Math.min(1, bytesDone / file.size) : 1;
          this.pushSoon();
        },
        () => folder.closed,
      );
    } catch (error) {
      if (folder.closed) throw new StoreClosedError();
      this.dropFolders([folder]);
      this.totalBytes -= file.size;
      this.st.indexProgress = 1;
      throw error;
    }
    if (folder.closed) throw new StoreClosedError();
    this.finishFolders([folder]);
    this.st.indexProgress = 1;
    this.queueText([...folder.ids].sort((a, b) => a - b));
    this.push(true);
    return folder.info.id;
  }

  private async addSingle(file: MailFile, format: MailFormat, path: string | undefined, gen: number): Promise<string> {
    const { folder, created } = this.singleFolder(format, format === "eml" ? normalizeFolder(path ?? "") : "");
    this.closable.set(file, folder.info.id);
    folder.adding++;
    let fields: HeaderSummary;
    try {
      fields = await this.singleSummary(file, format, folder.info.id);
    } catch (error) {
      folder.adding--;
      if (!folder.closed && folder.ids.length === 0 && folder.adding === 0) {
        this.forgetFolder(folder);
        this.push(true);
      }
      if (!folder.closed && gen === this.generation) this.totalBytes = Math.max(0, this.totalBytes - file.size);
      throw error;
    }
    folder.adding--;
    if (folder.closed) throw new StoreClosedError();
    const rec = this.addRecord(folder, fields, { file, format, start: 0, end: file.size }, false);
    insertByDate(folder.ids, rec.summary.id, (id) => this.recs[id]!.summary.date);
    folder.orders.clear();
    folder.info.count = folder.ids.length;
    this.queueText([rec.summary.id]);
    this.push(created);
    return folder.info.id;
  }

  private singleFolder(format: MailFormat, path: string): { folder: Folder; created: boolean } {
    const knownId = path ? this.emlFolders.get(path) : this.singlesFolderId;
    const known = knownId === undefined || knownId === null ? undefined : this.folders.get(knownId);
    if (known) return { folder: known, created: false };
    const folder = this.newFolder({ name: path || this.singlesName, format: path ? "eml" : format, count: 0, ready: true });
    if (path) this.emlFolders.set(path, folder.info.id);
    else this.singlesFolderId = folder.info.id;
    return { folder, created: true };
  }

  private async singleSummary(file: MailFile, format: MailFormat, folderId: string): Promise<HeaderSummary> {
    if (format === "eml") {
      return this.formats.parseHeaderSummary(emlHeader(await readBytes(file, 0, Math.min(65_536, file.size))));
    }
    const empty: MessageSummary = {
      id: -1,
      folderId,
      from: "",
      fromAddress: "",
      to: "",
      subject: "",
      date: 0,
      size: file.size,
      maybeAttachments: false,
    };
    return (await this.formats.readMsgFile(await readBytes(file, 0, file.size), empty)).header;
  }

  private async addOutlook(file: MailFile, format: OutlookFormat): Promise<string> {
    const root = this.newFolder({ name: file.name, format, count: 0, ready: false, skipped: 0 });
    const rootId = root.info.id;
    root.info.fileId = rootId;
    this.closable.set(file, rootId);
    this.st.indexProgress = 0;
    this.push(true);
    const wantText = this.totalBytes <= TEXT_INDEX_LIMIT && !this.st.headersOnly;
    const progress = (fraction: number) => {
      if (root.closed) return;
      this.st.indexProgress = Math.min(0.999, Math.max(this.st.indexProgress, fraction));
      this.pushSoon();
    };
    const fileFolders: Folder[] = [root];
    let listed = 0;
    let reader: MessageReader | undefined;
    try {
      reader = await this.formats.openOutlook(format, file, progress);
      if (root.closed) {
        reader.dispose();
        throw new StoreClosedError();
      }
      root.reader = reader;
      this.readers.add(reader);
      const known = new Map<string, ScanFolder>();
      const byKey = new Map<string, Folder>();
      // A folder is created after its parents; the chain is walked without recursion, as deep as the file
      // nests its folders, and ends where a parent repeats.
      const storeFolder = (key: string): Folder => {
        const chain: ScanFolder[] = [];
        const seen = new Set<string>();
        for (let at: string | null = key; at !== null && !byKey.has(at) && !seen.has(at); ) {
          seen.add(at);
          let entry = known.get(at);
          if (!entry) known.set(at, (entry = { key: at, name: at, parent: null, depth: 0 }));
          chain.push(entry);
          at = entry.parent !== null && known.has(entry.parent) ? entry.parent : null;
        }
        for (const entry of chain.reverse()) {
          const folder = this.newFolder({ name: ownCopy(entry.name), format, count: 0, ready: false, fileId: rootId, depth: entry.depth });
          byKey.set(entry.key, folder);
          fileFolders.push(folder);
        }
        return byKey.get(key)!;
      };
      const opened = reader;
      await reader.scan(
        {
          folder: (entry) => known.set(entry.key, entry),
          message: (m) => {
            if (root.closed) return;
            const folder = storeFolder(m.folder);
            const rec = this.addRecord(folder, m, { file, format, start: 0, end: m.size, reader: opened, src: m.ref, fileId: rootId });
            root.ids.push(rec.summary.id);
            folder.info.count = folder.ids.length;
            root.info.count = root.ids.length;
            listed++;
            if (m.text) this.index.addText(rec.summary.id, m.text);
            this.pushSoon();
          },
          skipped: (n) => {
            root.info.skipped = (root.info.skipped ?? 0) + n;
          },
          progress,
        },
        { cancelled: () => root.closed, wantText },
      );
    } catch (error) {
      if (root.closed) throw new StoreClosedError();
      if (error instanceof OutlookFileError || listed === 0) {
        if (reader) {
          reader.dispose();
          this.readers.delete(reader);
        }
        this.dropFolders(fileFolders);
        this.totalBytes -= file.size;
        this.st.indexProgress = 1;
        this.push(true);
        throw error;
      }
      this.st.error = failureMessage(error);
    }
    if (root.closed) throw new StoreClosedError();
    this.finishFolders(fileFolders);
    this.st.indexProgress = 1;
    if (!wantText) {
      this.st.headersOnly = true;
      this.st.textProgress = 1;
    }
    this.push(true);
    return rootId;
  }

  private newFolder(info: Omit<FolderInfo, "id">): Folder {
    const folder: Folder = { info: { id: `f${this.nextFolder++}`, ...info }, ids: [], orders: new Map(), closed: false, adding: 0 };
    this.folders.set(folder.info.id, folder);
    return folder;
  }

  /** Takes a folder out of the store's maps and releases its reader. */
  private forgetFolder(folder: Folder): void {
    folder.closed = true;
    this.folders.delete(folder.info.id);
    if (folder.reader) {
      folder.reader.dispose();
      this.readers.delete(folder.reader);
    }
    if (this.singlesFolderId === folder.info.id) this.singlesFolderId = null;
    for (const [path, id] of this.emlFolders) if (id === folder.info.id) this.emlFolders.delete(path);
  }

  /** Removes folders of a failed addition with their records and index entries. */
  private dropFolders(folders: Folder[]): void {
    for (const folder of folders) {
      this.folders.delete(folder.info.id);
      for (const id of folder.ids) {
        this.index.remove(id);
        this.recs[id] = undefined;
      }
    }
  }

  private finishFolders(folders: Folder[]): void {
    for (const folder of folders) {
      folder.ids.sort((a, b) => this.recs[a]!.summary.date - this.recs[b]!.summary.date || a - b);
      folder.orders.clear();
      folder.info.count = folder.ids.length;
      folder.info.ready = true;
    }
  }

  private addRecord(folder: Folder, fields: HeaderSummary, place: Omit<Rec, "summary">, append = true): Rec {
    const id = this.recs.length;
    const summary: MessageSummary = {
      id,
      folderId: folder.info.id,
      from: ownCopy(fields.from),
      fromAddress: ownCopy(fields.fromAddress),
      to: ownCopy(fields.to),
      subject: ownCopy(fields.subject),
      date: fields.date,
      size: place.end - place.start,
      maybeAttachments: fields.maybeAttachments,
    };
    const rec: Rec = { summary, ...place };
    this.recs.push(rec);
    if (append) folder.ids.push(id);
    folder.orders.clear();
    this.index.addHeader(id, summary);
    return rec;
  }

  private view(q: ListQuery): { ids: number[]; reversed: boolean } | null {
    const folder = this.folders.get(q.folderId);
    if (!folder) return null;
    const order = this.ordered(folder, q);
    const query = (q.query ?? "").trim();
    if (!query) return order;
    const hits = this.index.hits(query);
    if (folder.info.ready) return { ids: order.ids.filter((id) => hits.has(id)), reversed: order.reversed };
    const id = folder.info.id;
    const member = folder.info.fileId === id ? (r: Rec) => r.fileId === id : (r: Rec) => r.summary.folderId === id;
    const found: MessageSummary[] = [];
    for (const hit of hits) {
      const rec = this.recs[hit];
      if (rec && member(rec)) found.push(rec.summary);
    }
    return { ids: found.sort(comparison(q.sort, q.locale)).map((s) => s.id), reversed: false };
  }

  private ordered(folder: Folder, q: ListQuery): { ids: number[]; reversed: boolean } {
    const sort = q.sort ?? "date-desc";
    if (!folder.info.ready || sort === "date-asc" || sort === "date-desc")
      return { ids: folder.ids, reversed: sort === "date-desc" };
    const key = `${sort}|${q.locale ?? ""}`;
    let ids = folder.orders.get(key);
    if (!ids) {
      ids = folder.ids
        .map((id) => this.recs[id]!.summary)
        .sort(comparison(sort, q.locale))
        .map((s) => s.id);
      folder.orders.set(key, ids);
    }
    return { ids, reversed: false };
  }

  private queueText(ids: number[]): void {
    if (this.totalBytes > TEXT_INDEX_LIMIT) {
      this.st.headersOnly = true;
      this.st.textProgress = 1;
      this.textQueue = [];
      return;
    }
    for (const id of ids) this.textQueue.push(id);
    this.textTotal += ids.length;
    this.st.textProgress = this.textProgress();
    void this.runText();
  }

  /**
   * Indexes the queued texts one message at a time while no file is being added: the page adds the
   * files of a folder one after another, and a text indexed between two of them would hold up the
   * next. The runner waits until no addition has run for 20 ms, and gives way whenever 10 ms of work
   * have passed (a turn of the worker's loop per message would cost more than many a message's
   * text): requests that came meanwhile are answered first. Progress is pushed every 300 ms and when
   * the queue is empty.
   */
  private async runText(): Promise<void> {
    if (this.textRunning) return;
    this.textRunning = true;
    let reported = Date.now();
    let paused = -Infinity;
    try {
      while (this.textQueue.length > 0 && !this.st.headersOnly) {
        const adding = this.additions > 0 ? TEXT_AFTER_ADDING_MS : this.lastAddition + TEXT_AFTER_ADDING_MS - Date.now();
        if (adding > 0) {
          await new Promise((resolve) => setTimeout(resolve, adding));
          paused = Date.now();
          continue;
        }
        if (Date.now() - paused >= TEXT_GIVE_WAY_MS) {
          await giveWay();
          paused = Date.now();
        }
        const id = this.textQueue.shift();
        if (id === undefined || this.st.headersOnly) break;
        this.readTextsAhead();
        await this.indexText(id);
        if (Date.now() - reported > TEXT_REPORT_MS || this.textQueue.length === 0) {
          this.st.textProgress = this.textProgress();
          this.push(false);
          reported = Date.now();
        }
      }
    } finally {
      this.textRunning = false;
      this.textWindows.clear();
    }
  }

  /** Starts reading the files of the next queued EML texts, so that no text waits for its file. */
  private readTextsAhead(): void {
    for (let i = 0; i < Math.min(TEXT_READ_AHEAD, this.textQueue.length); i++) {
      const rec = this.recs[this.textQueue[i]];
      if (rec?.format === "eml") rec.file.fetchAhead?.();
    }
  }

  private async indexText(id: number): Promise<void> {
    const rec = this.recs[id];
    const gen = this.generation;
    if (rec) {
      try {
        const text = await this.searchText(rec);
        if (text && this.recs[id] === rec && gen === this.generation) this.index.addText(id, text);
      } catch {
        // a message that cannot be loaded stays findable by its header fields
      }
    }
    if (gen === this.generation) {
      if (rec && this.recs[id] === rec) this.textDone++;
      else this.textTotal--;
    }
  }

  /**
   * A message's search text: EML and MBOX messages from their bytes (MBOX messages read through
   * windows over their file), the others from the message loaded for reading.
   */
  private async searchText(rec: Rec): Promise<string> {
    if (rec.reader || (rec.format !== "mbox" && rec.format !== "eml"))
      return this.formats.extractSearchText(await this.loadMessage(rec.summary.id));
    if (rec.format === "eml") return this.formats.mimeSearchText(await readBytes(rec.file, 0, rec.file.size));
    let file = this.textWindows.get(rec.file);
    if (!file) {
      const windows = new WindowedReader(rec.file);
      const size = rec.file.size;
      file = {
        name: rec.file.name,
        size,
        slice: (start = 0, end = size) => ({ arrayBuffer: async () => toArrayBuffer(await windows.read(start, end - start)) }),
      };
      this.textWindows.set(rec.file, file);
    }
    return this.formats.mimeSearchText(await this.formats.readMboxMessage(file, rec.start, rec.end));
  }

  private textProgress(): number {
    if (this.st.headersOnly || this.textTotal <= 0) return 1;
    return Math.min(1, this.textDone / this.textTotal);
  }

  private pushSoon(): void {
    if (Date.now() - this.lastPush > PUSH_EVERY_MS) this.push(false);
  }

  private push(force: boolean): void {
    this.lastPush = Date.now();
    for (const listener of [...this.listeners]) listener(force);
  }
}

function end(rec: Rec, at: number): void {
  rec.end = at;
  rec.summary.size = at - rec.start;
}

function isZipHead(head: Uint8Array): boolean {
  return head.length >= 4 && head[0] === 0x50 && head[1] === 0x4b && head[2] === 0x03 && head[3] === 0x04;
}

/** "Inbox\2024" and "/Inbox/2024/" are both "Inbox/2024". */
export function normalizeFolder(path: string): string {
  return path.trim().replace(/\\/g, "/").replace(/\/+/g, "/").replace(/^\/|\/$/g, "");
}

/** The header of a single EML file: the bytes before the first line feed followed by an empty line. */
export function emlHeader(bytes: Uint8Array): Uint8Array {
  for (let i = 0; i < bytes.length - 1; i++) {
    if (bytes[i] !== 0x0a) continue;
    const next = bytes[i + 1];
    if (next === 0x0a || (next === 0x0d && bytes[i + 2] === 0x0a)) return i === 0 ? bytes : bytes.subarray(0, i);
  }
  return bytes;
}

/** Inserts `id` after every id whose date is not later, so equal dates keep their arrival order. */
function insertByDate(ids: number[], id: number, dateOf: (id: number) => number): void {
  const date = dateOf(id);
  let lo = 0;
  let hi = ids.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (dateOf(ids[mid]) <= date) lo = mid + 1;
    else hi = mid;
  }
  ids.splice(lo, 0, id);
}
