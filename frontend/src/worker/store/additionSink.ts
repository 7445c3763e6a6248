// The sink of one file's addition: what its placement files goes into the registry, the open files,
// the text queue and the status board from here.
import type { MailFile } from "../../mailfiles/bytes/mailFile";
import { failureMessage } from "../errors";
import type { MailReader, ScanMessage } from "../../mailfiles/mailReader";
import type { MailFormat } from "../protocol";
import type { NewFolder } from "./folderColumns";
import type { Folder, FolderRegistry } from "./folderRegistry";
import type { OpenFiles } from "./openFiles";
import type { PlacementSink } from "./placement";
import type { StatusBoard } from "./statusBoard";
import type { TextIndexer } from "./textIndexer";

export interface StoreParts {
  registry: FolderRegistry;
  files: OpenFiles;
  texts: TextIndexer;
  board: StatusBoard;
}

export class AdditionSink implements PlacementSink {
  private reader?: MailReader;
  private owned = false;

  constructor(
    private readonly file: MailFile,
    private readonly format: MailFormat,
    private readonly store: StoreParts,
  ) {}

  newFolder(info: NewFolder): Folder {
    return this.own(this.store.registry.newFolder(info));
  }

  folder(number: number): Folder | undefined {
    return this.store.registry.folders.get(number);
  }

  sharedFolder(path: string): { folder: Folder; created: boolean } {
    const shared = this.store.registry.shared(path, this.format);
    this.own(shared.folder);
    return shared;
  }

  opened(reader: MailReader): void {
    this.reader = reader;
    this.store.files.attach(this.file, reader);
  }

  addRecord(folder: Folder, m: ScanMessage, file?: number): number {
    const id = this.store.registry.addRecord(folder, m, m.size, this.reader!, m.ref, file);
    if (m.text) this.store.texts.addText(id, m.text);
    return id;
  }

  progress(fraction?: number, now = false): void {
    if (fraction !== undefined) this.store.board.indexing(fraction);
    this.store.board.push(now);
  }

  scanning(): void {
    this.store.board.indexing(0);
    this.store.board.push(true);
  }

  wantsText(): boolean {
    return this.store.texts.wanted();
  }

  failed(folders: Iterable<Folder>): void {
    this.store.registry.drop(folders);
    this.store.board.indexing(1);
    this.store.board.push(true);
  }

  brokeOff(error: unknown): void {
    this.store.board.failed(failureMessage(error));
  }

  leftEmpty(folder: Folder): void {
    this.store.registry.forget(folder);
    this.store.board.push(true);
  }

  finished(folders: Iterable<Folder>, { queue, headersOnly }: { queue?: number[]; headersOnly?: boolean }): void {
    const { registry, board, texts } = this.store;
    registry.finish(folders);
    board.indexing(1);
    if (queue) texts.enqueue(queue);
    if (headersOnly) texts.headersOnly();
    board.push(true);
  }

  filed(folder: Folder, id: number, created: boolean): void {
    this.store.registry.sortInLast(folder);
    this.store.texts.enqueue([id]);
    this.store.board.push(created);
  }

  private own(folder: Folder): Folder {
    if (!this.owned) this.store.files.own(this.file, folder.number);
    this.owned = true;
    return folder;
  }
}
