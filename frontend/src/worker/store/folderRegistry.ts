// The store's folders and message records: folder numbers for the life of the store, one record per
// message (numbered in order of addition, the ids of removed records given again lowest first, kept in
// the columns of `recordTable.ts`) with its header
// fields indexed for search, and the shared folders of single-message files.
import type { HeaderSummary } from "../../mailfiles/mime/mailHeaders";
import type { MailReader } from "../../mailfiles/mailReader";
import { folderIdText } from "../folderIds";
import type { FolderChanges, MailFormat, MessageSummary } from "../protocol";
import type { SearchIndexes } from "../searchIndex";
import { type Folder, FolderColumns, type NewFolder } from "./folderColumns";
import { RecordTable } from "./recordTable";

export type { Folder } from "./folderColumns";

/** A message's summary with what it is read again by, made of its record when it is asked for. */
export interface Rec {
  summary: MessageSummary;
  reader: MailReader;
  /** The reader's reference of the message. */
  ref: unknown;
}

export class FolderRegistry {
  table = new RecordTable();
  /** The live folders by id. */
  folders = new FolderColumns();
  /** Bumped by clear(): what an addition began before belongs to no folder. */
  generation = 0;
  /** The numbers of the singles folder and of the folder of each path. */
  private singles: number | null = null;
  private singlesName = "Single messages";
  private byPath = new Map<string, number>();
  /** Cleared since the changes were last taken: every folder told before is gone. */
  private cleared = false;

  constructor(private readonly index: SearchIndexes) {}

  record(id: number): Rec {
    const { table } = this;
    if (!table.has(id)) throw new Error("message not found");
    return { summary: table.summary(id), reader: table.reader(id), ref: table.ref(id) };
  }

  newFolder(info: NewFolder): Folder {
    return this.folders.add(info);
  }

  /**
   * The folder of single-message files: the one of their folder path, or the singles folder when they
   * have none; created when missing.
   */
  shared(path: string, format: MailFormat): { folder: Folder; created: boolean } {
    const knownNumber = path ? this.byPath.get(path) : this.singles;
    const known = knownNumber === undefined || knownNumber === null ? undefined : this.folders.get(knownNumber);
    if (known) return { folder: known, created: false };
    const folder = this.newFolder({ name: path || this.singlesName, format, count: 0, ready: true });
    if (path) this.byPath.set(path, folder.number);
    else this.singles = folder.number;
    return { folder, created: true };
  }

  /** Names the singles folder; answers whether one was renamed. */
  nameSingles(name: string): boolean {
    this.singlesName = name;
    const singles = this.singles === null ? undefined : this.folders.get(this.singles);
    if (singles) singles.info.name = name;
    return singles !== undefined;
  }

  /** Takes a folder out of the store's maps; its records stay until they are removed. */
  forget(folder: Folder): void {
    folder.closed = true;
    this.folders.delete(folder.n);
    if (this.singles === folder.number) this.singles = null;
    for (const [path, number] of this.byPath) if (number === folder.number) this.byPath.delete(path);
  }

  /** Removes folders of a failed addition with their records and index entries. */
  drop(folders: Iterable<Folder>): void {
    for (const folder of folders) {
      this.removeRecords(folder.ids);
      this.folders.delete(folder.n);
    }
  }

  removeRecords(ids: Iterable<number>): void {
    for (const id of ids) {
      this.index.remove(id);
      this.table.remove(id);
    }
  }

  /**
   * Orders the folders' messages by date once all of them are in, each list copied to its length: a
   * list grown by pushes keeps room for more; a folder of one message keeps its id alone, no list
   * made of it (`FolderColumns.append`).
   */
  finish(folders: Iterable<Folder>): void {
    const { table } = this;
    const byDate = (a: number, b: number) => table.date(a) - table.date(b) || a - b;
    for (const folder of folders) {
      if (folder.idCount > 1) folder.ids = folder.ids.slice().sort(byDate);
      folder.version++;
      this.folders.setCount(folder.n, folder.idCount);
      this.folders.makeReady(folder.n);
    }
  }

  /** Files a message in a folder; answers its record's id. */
  addRecord(folder: Folder, fields: HeaderSummary, size: number, reader: MailReader, ref: unknown, file?: number): number {
    const id = this.table.add({ folder: folder.number, file, fields, size, reader, ref });
    folder.append(id);
    folder.version++;
    this.index.addHeader(id, fields);
    return id;
  }

  /**
   * Moves the folder's last record after every other one whose date is not later, so equal dates keep
   * their order.
   */
  sortInLast(folder: Folder): void {
    const { ids } = folder;
    const id = ids.pop()!;
    const { table } = this;
    const date = table.date(id);
    let lo = 0;
    let hi = ids.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (table.date(ids[mid]) <= date) lo = mid + 1;
      else hi = mid;
    }
    ids.splice(lo, 0, id);
    folder.version++;
    folder.info.count = ids.length;
  }

  /** What the shown folders lack of the store's since this was last asked (see `FolderChanges`). */
  changes(): FolderChanges {
    const { changed, gone, readyFiles } = this.folders.takeChanges();
    const reset = this.cleared;
    this.cleared = false;
    return { reset, folders: changed, removed: reset ? [] : gone.map(folderIdText), readyFiles: readyFiles.map(folderIdText) };
  }

  clear(): void {
    this.cleared = true;
    this.generation++;
    this.folders.closeAll();
    this.folders = new FolderColumns(this.folders.last);
    this.table = new RecordTable();
    this.singles = null;
    this.byPath.clear();
  }
}
