// What one damaged mail file goes through in the mutation run of hostileFiles.test.ts: added to the
// message store as the window adds it, then its first messages loaded for reading and as raw text; a
// file named .zip through the ZIP reader instead, every entry unpacked. Built into a library of its own
// that the run's children load.
import { MessageStore } from "../worker/messageStore";
import { WindowedReader } from "../mailfiles/bytes/windowedReader";
import { readZipDirectory, readZipEntry } from "../mailfiles/zip/zipReader";
import { bytesFile } from "./nodeFile";

/** How a damaged file ended: read (with how many messages or entries), or refused on adding. */
export interface HostileOutcome {
  outcome: "read" | "refused";
  items: number;
}

const LOADS = 20;

async function readZip(bytes: Uint8Array): Promise<HostileOutcome> {
  const source = new WindowedReader(bytesFile(bytes, "file.zip"));
  let entries;
  try {
    entries = await readZipDirectory(source);
  } catch {
    return { outcome: "refused", items: 0 };
  }
  for (const entry of entries) await readZipEntry(source, entry).catch(() => null);
  return { outcome: "read", items: entries.length };
}

export async function readHostile(name: string, bytes: Uint8Array): Promise<HostileOutcome> {
  if (name.endsWith(".zip")) return readZip(bytes);
  const store = new MessageStore();
  const added = await store.addFile(bytesFile(bytes, name));
  if (!added.ok) return { outcome: "refused", items: 0 };
  const ids = store.listFolders().flatMap((folder) => store.listIds({ folderId: folder.id }));
  for (const id of ids.slice(0, LOADS)) {
    await store.loadMessage(id).catch(() => null);
    await store.loadRaw(id, 1_000_000).catch(() => null);
  }
  store.clear();
  return { outcome: "read", items: ids.length };
}
