// The one store of messages in the explorer's worker: every opened file becomes folders and one
// summary per message, indexed for search at once, with the message texts indexed in the background.
// Each format's reader scans, loads and reads its files; the store files what they find.
import { OutlookFileError, ReadClosedError, StoreClosedError, failureMessage } from "./errors";
import { folderIdText, folderNumber } from "./folderIds";
import { type Formats, defaultFormats, formatOf } from "./formats/formatTable";
import { type MailFile, readBytes } from "../mailfiles/bytes/mailFile";
import type { AddFailure, AddResult, FolderChanges, FolderInfo, ListQuery, ListResult, LoadedMessage, RawMessage, StoreStatus } from "./protocol";
import { SearchIndexes } from "./searchIndex";
import { AdditionSink } from "./store/additionSink";
import { FolderRegistry } from "./store/folderRegistry";
import { ListView } from "./store/listView";
import { OpenFiles } from "./store/openFiles";
import { StatusBoard } from "./store/statusBoard";
import { TextExtraction, type TextPort } from "./store/textExtraction";
import { TextIndexer } from "./store/textIndexer";

const DEFAULT_MAX_BYTES = 1_000_000_000;

export class MessageStore {
  private index: SearchIndexes;
  private registry: FolderRegistry;
  private board = new StatusBoard();
  private files = new OpenFiles();
  private texts: TextIndexer;
  private view: ListView;

  /**
   * With `textWorker`, the texts of MIME messages are taken out by a second worker it starts;
   * `wordSeed` starts the hashes of the word indexes (a test's known seed; by default random ones).
   */
  constructor(
    private readonly formats: Formats = defaultFormats,
    textWorker?: () => TextPort,
    wordSeed?: number,
  ) {
    this.index = new SearchIndexes(wordSeed);
    this.registry = new FolderRegistry(this.index);
    this.view = new ListView(this.registry, this.index);
    const extraction = textWorker ? new TextExtraction(textWorker) : undefined;
    this.texts = new TextIndexer(this.registry, this.index, this.board, this.files, extraction);
  }

  async addFile(file: MailFile, { maxBytes, folder }: { maxBytes?: number; folder?: string } = {}): Promise<AddResult> {
    if (file.size > (maxBytes ?? DEFAULT_MAX_BYTES)) {
      file.close?.();
      return { ok: false, reason: "too-large" };
    }
    this.files.opened(file);
    const added = this.texts.adding();
    const result = await this.take(file, folder ?? "").finally(added);
    if (!result.ok) this.files.close(file);
    return result;
  }

  list(q: ListQuery): ListResult {
    return this.view.list(q);
  }

  listIds(q: ListQuery): number[] {
    return this.view.listIds(q);
  }

  /** The live folders from the `offset`-th, at most `limit` of them: a file of a million is taken a page at a time. */
  listFolders(offset = 0, limit = Infinity): FolderInfo[] {
    return this.registry.folders.shownAll(offset, limit);
  }

  /** The folders changed since this was last asked, for the page's copy of the list. */
  folderChanges(): FolderChanges {
    return this.registry.changes();
  }

  status(): StoreStatus {
    return this.board.status();
  }

  onChange(listener: (force: boolean) => void): () => void {
    return this.board.onChange(listener);
  }

  async loadMessage(id: number): Promise<LoadedMessage> {
    const rec = this.registry.record(id);
    return rec.reader.load(rec.ref, rec.summary);
  }

  async loadRaw(id: number, maxBytes?: number): Promise<RawMessage> {
    const rec = this.registry.record(id);
    return rec.reader.raw(rec.ref, rec.summary, maxBytes);
  }

  /** Closes a folder, with every other folder of its Outlook file; answers the ids of the messages gone. */
  removeFolder(folderId: string): number[] {
    const { registry } = this;
    const folder = registry.folders.get(folderNumber(folderId));
    if (!folder) return [];
    const { file } = folder;
    const targets = file !== undefined ? [...registry.folders.values()].filter((f) => f.file === file) : [folder];
    const removed = new Set<number>();
    for (const target of targets) {
      for (const id of target.ids) removed.add(id);
      registry.forget(target);
    }
    this.files.closeOwnedBy(new Set(targets.map((t) => t.number)));
    registry.removeRecords(removed);
    this.texts.forget(removed);
    if ([...registry.folders.values()].every((f) => f.info.ready)) this.board.indexing(1);
    this.board.push(true);
    return [...removed];
  }

  clear(): void {
    this.registry.clear();
    this.files.closeAll();
    this.index.clear();
    this.texts.clear();
    this.board.reset();
    this.board.push(true);
  }

  setSinglesFolderName(name: string): void {
    if (this.registry.nameSingles(name)) this.board.push(true);
  }

  private async take(file: MailFile, path: string): Promise<AddResult> {
    const { registry, board } = this;
    const gen = registry.generation;
    const closed: AddResult = { ok: false, reason: "closed" };
    try {
      const head = await readBytes(file, 0, Math.min(4096, file.size));
      const format = await formatOf(this.formats, file, head, path !== "");
      if (gen !== registry.generation) return closed;
      if (typeof format !== "string") return { ok: false, reason: format.reason };
      const reader = this.formats.readers[format];
      const refusal = reader.check?.(head);
      if (refusal) return { ok: false, reason: refusal };
      const open = (progress: (fraction: number) => void) => reader.open(file, progress, head);
      const sink = new AdditionSink(file, format, { registry, files: this.files, texts: this.texts, board });
      const folder = await reader.placement({ file, format, path, open, sink });
      return { ok: true, format, folderId: folderIdText(folder) };
    } catch (error) {
      if (error instanceof StoreClosedError || error instanceof ReadClosedError || gen !== registry.generation) return closed;
      if (error instanceof OutlookFileError) return { ok: false, reason: error.reason as AddFailure };
      board.failed(failureMessage(error));
      board.push(true);
      return { ok: false, reason: "read" };
    }
  }
}
