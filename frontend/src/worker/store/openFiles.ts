// The files of the store, from the start of their addition until their folder is closed: each with
// the folder that owns it (none while it is being added) and its reader, disposed as it closes. The
// bytes of the open files are counted here and nowhere else.
import type { MailFile } from "../../mailfiles/bytes/mailFile";
import type { MailReader } from "../../mailfiles/mailReader";

interface OpenFile {
  /** The number of the folder that owns the file. */
  owner: number | null;
  reader?: MailReader;
}

export class OpenFiles {
  private files = new Map<MailFile, OpenFile>();
  private openBytes = 0;

  /** The bytes of the files added and being added. */
  get bytes(): number {
    return this.openBytes;
  }

  opened(file: MailFile): void {
    if (this.files.has(file)) return;
    this.files.set(file, { owner: null });
    this.openBytes += file.size;
  }

  /** The folder whose closing closes the file. */
  own(file: MailFile, folder: number): void {
    const entry = this.files.get(file);
    if (entry) entry.owner = folder;
  }

  /** Keeps a file's reader to dispose it with the file; false when the file was closed meanwhile. */
  attach(file: MailFile, reader: MailReader): boolean {
    const entry = this.files.get(file);
    if (entry) entry.reader = reader;
    return entry !== undefined;
  }

  close(file: MailFile): void {
    const entry = this.files.get(file);
    entry?.reader?.dispose();
    file.close?.();
    if (!entry) return;
    this.files.delete(file);
    this.openBytes -= file.size;
  }

  /** Closes the files the folders own. */
  closeOwnedBy(folders: Set<number>): void {
    for (const [file, { owner }] of this.files) if (owner !== null && folders.has(owner)) this.close(file);
  }

  closeAll(): void {
    for (const file of [...this.files.keys()]) this.close(file);
  }
}
