// The page's copy of the worker's folder list, kept by the changes the worker pushes: a push carries
// the folders that changed alone, so that a file of a million folders is not sent whole each time.
import type { FolderChanges, FolderInfo } from "../worker/protocol";

export class FolderMirror {
  private list: FolderInfo[] = [];
  /** The place of each folder in the list. */
  private places = new Map<string, number>();

  /** The folders as the worker lists them; a new array after each change that changed it. */
  get folders(): FolderInfo[] {
    return this.list;
  }

  apply({ reset, folders, removed, readyFiles }: FolderChanges): void {
    if (reset) this.clear();
    if (removed.length > 0) {
      const gone = new Set(removed);
      this.list = this.list.filter((f) => !gone.has(f.id));
      this.places = new Map(this.list.map((f, at) => [f.id, at]));
    }
    if (folders.length === 0 && readyFiles.length === 0) return;
    const list = this.list.slice();
    for (const folder of folders) {
      const at = this.places.get(folder.id);
      if (at !== undefined) list[at] = folder;
      else {
        this.places.set(folder.id, list.length);
        list.push(folder);
      }
    }
    if (readyFiles.length > 0) {
      const ready = new Set(readyFiles);
      for (let at = 0; at < list.length; at++) {
        const folder = list[at];
        if (!folder.ready && folder.fileId !== undefined && ready.has(folder.fileId)) list[at] = { ...folder, ready: true };
      }
    }
    this.list = list;
  }

  clear(): void {
    this.list = [];
    this.places = new Map();
  }
}
