// A file of many folders (PST, OST, OLM): a root folder named after the file above the folders its
// reader announces, each created with its parents as its first message comes; message texts come
// with the scan. A scan that breaks off keeps what it listed, one that lists nothing keeps nothing.
import { OutlookFileError, StoreClosedError } from "../errors";
import type { FolderKey, ScanFolder } from "../../mailfiles/mailReader";
import { grown } from "../../mailfiles/bytes/grownArray";
import { ownCopy } from "../ownCopy";
import type { Folder } from "./folderRegistry";
import { KeyNumbers } from "./keyNumbers";
import type { Addition } from "./placement";

export async function folderTree({ file, format, open, sink }: Addition): Promise<number> {
  const root = sink.newFolder({ name: file.name, format, count: 0, ready: false, skipped: 0 });
  const rootNumber = root.number;
  root.file = rootNumber;
  sink.scanning();
  const wantText = sink.wantsText();
  let shown = 0;
  const progress = (fraction: number) => {
    if (root.closed) return;
    shown = Math.min(0.999, Math.max(shown, fraction));
    sink.progress(shown);
  };
  // the folders made, by number: a file of a million folders keeps no handle of each, nor a number
  // of the engine's
  let made = Int32Array.of(rootNumber);
  let madeCount = 1;
  const fileFolders = function* (): Generator<Folder> {
    for (let at = 0; at < madeCount; at++) {
      const folder = sink.folder(made[at]);
      if (folder) yield folder;
    }
  };
  let listed = 0;
  try {
    const reader = await open(progress);
    if (root.closed) {
      reader.dispose();
      throw new StoreClosedError();
    }
    sink.opened(reader);
    const folderOf = folderChain(
      (entry) => {
        const folder = sink.newFolder({ name: ownCopy(entry.name), format, count: 0, ready: false, file: rootNumber, depth: entry.depth });
        if (madeCount === made.length) made = grown(made, madeCount + 1, (n) => new Int32Array(n));
        made[madeCount++] = folder.number;
        return folder;
      },
      (number) => sink.folder(number)!,
    );
    await reader.scan(
      {
        folder: folderOf.announce,
        message: (m) => {
          if (root.closed) return;
          const folder = folderOf.folder(m.folder);
          root.append(sink.addRecord(folder, m, rootNumber));
          folder.info.count = folder.idCount;
          root.info.count = root.idCount;
          listed++;
          sink.progress();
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
      sink.failed(fileFolders());
      throw error;
    }
    sink.brokeOff(error);
  }
  if (root.closed) throw new StoreClosedError();
  sink.finished(fileFolders(), { headersOnly: !wantText });
  return rootNumber;
}

/**
 * The store's folder of each announced folder key: a folder is created after its parents; the chain
 * is walked without recursion, as deep as the file nests its folders, and ends where a parent repeats.
 * An announcement goes once its folder is made: a file of many folders keeps one entry a folder, its
 * key and the folder's number (`handle` makes the folder of a number).
 */
function folderChain(create: (entry: ScanFolder) => Folder, handle: (number: number) => Folder) {
  const known = new Map<FolderKey, ScanFolder>();
  // The last announcement is kept aside until the next one comes: a reader announces a folder and then
  // lists its messages, so that most folders are made without an entry in `known` at all.
  let pending: ScanFolder | null = null;
  const byKey = new KeyNumbers<FolderKey>();
  // the folder of the last message: a reader lists a folder's messages one after another
  let lastKey: FolderKey | null = null;
  let lastFolder: Folder | null = null;
  const entryOf = (key: FolderKey) => (pending?.key === key ? pending : known.get(key));
  const isKnown = (key: FolderKey) => pending?.key === key || known.has(key);
  const make = (entry: ScanFolder): Folder => {
    const folder = create(entry);
    byKey.set(entry.key, folder.number);
    if (pending?.key === entry.key) pending = null;
    else known.delete(entry.key);
    return folder;
  };
  return {
    announce: (entry: ScanFolder) => {
      if (pending && pending.key !== entry.key) known.set(pending.key, pending);
      known.delete(entry.key);
      pending = entry;
    },
    folder(key: FolderKey): Folder {
      if (lastFolder && lastKey === key) return lastFolder;
      lastFolder = this.find(key);
      lastKey = key;
      return lastFolder;
    },
    find(key: FolderKey): Folder {
      const made = byKey.get(key);
      if (made !== undefined) return handle(made);
      // A folder whose parent is made (or that has none known) is made on its own, without a chain.
      const alone = entryOf(key);
      if (alone && (alone.parent === null || byKey.has(alone.parent) || !isKnown(alone.parent))) return make(alone);
      const chain: ScanFolder[] = [];
      // Made only for a chain of more than one: most folders come after their parents are made.
      let seen: Set<FolderKey> | null = null;
      for (let at: FolderKey | null = key; at !== null && !byKey.has(at); ) {
        if (chain.length > 0) {
          seen ??= new Set([chain[0].key]);
          if (seen.has(at)) break;
          seen.add(at);
        }
        let entry = entryOf(at);
        if (!entry) known.set(at, (entry = { key: at, name: String(at), parent: null, depth: 0 }));
        chain.push(entry);
        at = entry.parent !== null && isKnown(entry.parent) ? entry.parent : null;
      }
      for (const entry of chain.reverse()) make(entry);
      return handle(byKey.get(key)!);
    },
  };
}
