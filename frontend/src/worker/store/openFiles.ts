// The files of the store, from the start of their addition until their folder is closed: each with
// the folder that owns it (none while it is being added) and its reader, disposed as it closes.
import type { MailFile } from "../../mailfiles/bytes/mailFile";
import type { MailReader } from "../formats/mailReader";

interface OpenFile {
  owner: string | null;
  reader?: MailReader;
}

export class OpenFiles {
  private files = new Map<MailFile, OpenFile>();

  opened(file: MailFile): void {
    this.files.set(file, { owner: null });
  }

  /** The folder whose closing closes the file. */
  own(file: MailFile, folderId: string): void {
    const entry = this.files.get(file);
    if (entry) entry.owner = folderId;
  }

  /** Keeps a file's reader to dispose it with the file; false when the file was closed meanwhile. */
  attach(file: MailFile, reader: MailReader): boolean {
    const entry = this.files.get(file);
    if (entry) entry.reader = reader;
    return entry !== undefined;
  }

  close(file: MailFile): void {
    this.files.get(file)?.reader?.dispose();
    file.close?.();
    this.files.delete(file);
  }

  /** Closes the files the folders own. */
  closeOwnedBy(folderIds: Set<string>): void {
    for (const [file, { owner }] of this.files) if (owner !== null && folderIds.has(owner)) this.close(file);
  }

  closeAll(): void {
    for (const file of [...this.files.keys()]) this.close(file);
  }
}
