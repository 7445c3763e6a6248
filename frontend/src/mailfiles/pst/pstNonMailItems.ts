// Contacts, appointments, tasks and notes of a PST or OST file as extract records, read in the worker
// through the read windows of the PST reader: the walk over the folders, each item taken to the mapper of
// its kind (pstContacts.ts, pstEvents.ts, pstTasks.ts, pstNotes.ts) over its item source (pstItemSource.ts).
import { readBytes, type MailFile } from "../bytes/mailFile";
import { checkPstHeader } from "./pstHeader";
import { countMailItems, IPM_SUBTREE_NID, IndexProgress, PST_WINDOWS, TECHNICAL_FOLDER } from "./pstReader";
import { PstArchive, type PstFolder, type PstMessage } from "./pstItems";
import { sourceOf } from "./pstItemSource";
import { mapContact } from "./pstContacts";
import { EventCollector, mapEvent } from "./pstEvents";
import { mapTask } from "./pstTasks";
import { mapNote } from "./pstNotes";
import { WindowedReader } from "../bytes/windowedReader";
import { giveWay } from "../bytes/giveWay";
import { folderKind, itemFate, type FolderKind } from "../outlook/itemClasses";
import { PID } from "../outlook/mapiIds";
import { ExtractError, warningsOf, type ExtractedItems, type ExtractOptions } from "../outlook/itemRecords";

export interface ListedEntry {
  primaryNodeId: number;
  messageClass: string;
  getMessage(): Promise<PstMessage>;
}

/** A folder's items: its child nodes of the message type (none for a search folder). */
export async function listEntries(pst: PstArchive, folder: PstFolder): Promise<ListedEntry[]> {
  if ((folder.nid & 0x1f) === 3) return [];
  return pst.messageNodes(folder.nid).map((nid) => ({ primaryNodeId: nid, messageClass: "", getMessage: () => pst.message(nid) }));
}

interface FolderEntry {
  folder: PstFolder;
  path: string;
  kind: FolderKind;
  estimate: number;
}

/** The folders in walk order; first, under the store's name, each replaced folder that holds items itself. */
async function collectFolders(pst: PstArchive, storeName: string): Promise<FolderEntry[]> {
  const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });
  const out: FolderEntry[] = [];
  const held: PstFolder[] = [];
  const seen = new Set<number>();
  const subfolders = (f: PstFolder) => f.subfolders().catch(() => [] as PstFolder[]);
  const listed = async (folders: PstFolder[], underRoot: boolean): Promise<PstFolder[]> => {
    const result: PstFolder[] = [];
    for (const f of folders) {
      if (seen.has(f.nid)) continue;
      seen.add(f.nid);
      if (!(underRoot && f.nid === IPM_SUBTREE_NID) && !TECHNICAL_FOLDER.has((await f.facts()).name)) {
        result.push(f);
        continue;
      }
      if ((await f.itemCount().catch(() => 0)) > 0) held.push(f);
      result.push(...(await listed(await subfolders(f), false)));
    }
    return result;
  };
  const visit = async (folders: PstFolder[], prefix: string) => {
    const named = await Promise.all(folders.map(async (folder) => ({ folder, name: (await folder.facts()).name || "\u2013" })));
    named.sort((a, b) => collator.compare(a.name, b.name));
    for (const { folder, name } of named) {
      const path = prefix ? `${prefix}/${name}` : name;
      const { cls, count } = await folder.facts();
    out.push({ folder, path, kind: folderKind(cls), estimate: Math.max(0, count) });
      await visit(await listed(await subfolders(folder), false), path);
    }
  };
  const top = await listed(await (await pst.root()).subfolders(), true);
  for (const folder of held) {
    const { cls, count } = await folder.facts();
    out.push({ folder, path: storeName, kind: folderKind(cls), estimate: Math.max(0, count) });
  }
  await visit(top, "");
  return out;
}

const aborted = () => new ExtractError("aborted");

/** The contacts, events, tasks and notes of a PST or OST file, and its mail count. */
export async function readPstItems(file: Pick<MailFile, "name" | "size" | "slice">, options: ExtractOptions = {}): Promise<ExtractedItems> {
  const { signal, onProgress } = options;
  const check = () => {
    if (signal?.aborted) throw aborted();
  };
  const head = await readBytes(file, 0, Math.min(file.size, 1024));
  const finding = checkPstHeader(head);
  if (finding === "outlook-ansi" || finding === "outlook-encrypted") throw new ExtractError(finding);
  if (finding !== null) throw new ExtractError("read");
  const cache = new WindowedReader(file, PST_WINDOWS);
  const pages = new IndexProgress(head[10] === 36 ? 4096 : 512, (f) => onProgress?.({ phase: "open", done: f, total: 1 }));
  const provider = {
    readFile(buffer: Uint8Array, offset: number, length: number, position: number) {
      check();
      return cache.readFile(buffer, offset, length, position);
    },
    async bytes(position: number, length: number) {
      check();
      const bytes = await cache.view(position, length);
      pages.seen(bytes, length, position);
      return bytes;
    },
    close() {},
  };
  let pst: PstArchive;
  try {
    pst = await PstArchive.open(provider, file.size);
  } catch (error) {
    cache.clear();
    throw error instanceof ExtractError ? error : signal?.aborted ? aborted() : new ExtractError("read", String((error as Error)?.message ?? error));
  }
  onProgress?.({ phase: "open", done: 1, total: 1 });
  try {
    return await readItems(pst, (await pst.storeName()) || file.name, options, check);
  } catch (error) {
    throw error instanceof ExtractError ? error : signal?.aborted ? aborted() : new ExtractError("read", String((error as Error)?.message ?? error));
  } finally {
    cache.clear();
    pst.close();
  }
}

async function readItems(pst: PstArchive, storeName: string, { onProgress }: ExtractOptions, check: () => void): Promise<ExtractedItems> {
  const result: ExtractedItems = { messages: 0, contacts: [], events: [], tasks: [], notes: [], warnings: [] };
  const counts = { noTime: 0, answers: 0, system: 0, unreadable: 0 };
  const folders = await collectFolders(pst, storeName);
  const expected = folders.filter((f) => ["contact", "event", "task", "note"].includes(f.kind)).reduce((n, f) => n + f.estimate, 0);
  const events = new EventCollector();
  let done = 0;
  let reported = 0;
  let worked = Date.now();
  const report = () => onProgress?.({ phase: "scan", done, ...(expected > 0 ? { total: Math.max(expected, done) } : {}) });
  for (const entry of folders) {
    check();
    const kind = entry.kind;
    if (kind === "system") counts.system += entry.estimate;
    if (kind === "mail") result.messages += await countMailItems(entry.folder).catch(() => 0);
    if (kind === "system" || kind === "mail" || kind === "skipped") continue;
    let items: ListedEntry[];
    try {
      items = await listEntries(pst, entry.folder);
    } catch {
      continue;
    }
    for (const item of items) {
      check();
      try {
        const message = await item.getMessage();
        const cls = item.messageClass || (await message.props.string(PID.messageClass)) || "";
        const fate = itemFate(kind, cls);
        if (fate === "answer") counts.answers++;
        if (fate === "take") {
          const source = sourceOf(pst, message, item.primaryNodeId);
          if (kind === "contact") result.contacts.push(await mapContact(source, entry.path));
          else if (kind === "task") result.tasks.push(await mapTask(source, entry.path));
          else if (kind === "note") result.notes.push(await mapNote(source, entry.path));
          else {
            const mapped = await mapEvent(source, entry.path);
            if (mapped) events.add(mapped, cls);
            else counts.noTime++;
          }
        }
      } catch (error) {
        if (error instanceof ExtractError) throw error;
        counts.unreadable++;
      }
      done++;
      if (done - reported >= 16) {
        reported = done;
        report();
      }
      if (Date.now() - worked >= 50) {
        await giveWay();
        worked = Date.now();
      }
    }
  }
  report();
  result.events = events.finish();
  result.warnings = warningsOf([
    ["recurrence-undecoded", events.undecoded], ["recurrence-exceptions-dropped", events.exceptionsDropped],
    ["events-without-time", counts.noTime], ["meeting-answers-skipped", counts.answers],
    ["contacts-in-system-folders-skipped", counts.system], ["items-unreadable", counts.unreadable],
  ]);
  return result;
}
