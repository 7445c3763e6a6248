// The source's folders as the options screen shows them: which are left out unless chosen, which are chosen
// at first, their order as a tree, and what a selection adds up to.
import type { FolderDetail } from "../../core/types";

const skippedUses = new Set(["junk", "trash", "drafts", "all", "flagged", "important"]);
const skippedNames = new Set([
  "spam", "junk", "bulk", "trash", "deleted", "deleted messages", "papierkorb", "gelöscht", "gelöschte elemente",
  "drafts", "draft", "entwürfe",
]);
/** Folders that show mail of other folders again; they are copied only when the user picks them. */
const mirrorUses = new Set(["all", "flagged", "important"]);

type Named = Pick<FolderDetail, "name" | "displayName"> & { specialUse?: string | null };

function lastSegment(text: string): string {
  return text.slice(text.lastIndexOf("/") + 1);
}

/** Spam, trash, drafts and mirror folders: not selected unless the user picks them. */
export function isSkippedFolderKind(folder: Named): boolean {
  if (folder.specialUse && skippedUses.has(folder.specialUse)) return true;
  return skippedNames.has(lastSegment(folder.displayName || folder.name).toLowerCase());
}

export function isMirrorFolder(folder: Named): boolean {
  return folder.specialUse !== undefined && folder.specialUse !== null && mirrorUses.has(folder.specialUse);
}

/** The saved folders that still exist; without any, every folder that is not of a skipped kind. */
export function initialFolderSelection(folders: readonly Named[], includeFolders: readonly string[]): Set<string> {
  const names = new Set(folders.map((folder) => folder.name));
  const kept = includeFolders.filter((name) => names.has(name));
  if (kept.length > 0) return new Set(kept);
  return new Set(folders.filter((folder) => !isSkippedFolderKind(folder)).map((folder) => folder.name));
}

export interface TreeRow<F extends Named = FolderDetail> {
  folder: F;
  depth: number;
  parent: string | null;
  hasChildren: boolean;
}

function separatorOf(folders: readonly Named[]): string {
  return folders.some((folder) => folder.name.includes("/")) ? "/" : ".";
}

const byName = (a: Named, b: Named) => a.name.localeCompare(b.name);

function topGroup(folder: Named): number {
  const name = folder.name.toLowerCase();
  if (name === "inbox") return 0;
  if (isSkippedFolderKind(folder)) return 3;
  return name === "sent" || name === "drafts" || name === "entwürfe" ? 1 : 2;
}

/** Folders in tree order: the inbox, sent and drafts, the others, then the skipped kinds; children follow their parent. */
export function buildFolderTree<F extends Named>(folders: readonly F[]): TreeRow<F>[] {
  const separator = separatorOf(folders);
  const names = new Set(folders.map((folder) => folder.name));
  const parentOf = (folder: Named): string | null => {
    const cut = folder.name.lastIndexOf(separator);
    const parent = cut > 0 ? folder.name.slice(0, cut) : null;
    return parent !== null && names.has(parent) ? parent : null;
  };
  const children = new Map<string, F[]>();
  const top: F[] = [];
  for (const folder of folders) {
    const parent = parentOf(folder);
    if (parent === null) top.push(folder);
    else children.set(parent, [...(children.get(parent) ?? []), folder]);
  }
  top.sort((a, b) => topGroup(a) - topGroup(b) || (topGroup(a) === 0 ? 0 : byName(a, b)));
  const rows: TreeRow<F>[] = [];
  const visit = (folder: F, depth: number, parent: string | null) => {
    const below = [...(children.get(folder.name) ?? [])].sort(byName);
    rows.push({ folder, depth, parent, hasChildren: below.length > 0 });
    for (const child of below) visit(child, depth + 1, folder.name);
  };
  for (const folder of top) visit(folder, 0, null);
  return rows;
}

function isBelow(name: string, parent: string): boolean {
  return name.startsWith(`${parent}/`) || name.startsWith(`${parent}.`);
}

/** Parents start collapsed unless a selected folder lies below them. */
export function initialCollapsed(rows: readonly TreeRow<Named>[], selected: ReadonlySet<string>): Set<string> {
  const parents = rows.filter((row) => row.hasChildren).map((row) => row.folder.name);
  return new Set(parents.filter((parent) => ![...selected].some((name) => isBelow(name, parent))));
}

/** The names above a folder, nearest first: cut at the last "/" when the name has one, else at the last ".". */
export function ancestorNames(name: string): string[] {
  const separator = name.includes("/") ? "/" : ".";
  const found: string[] = [];
  let rest = name;
  for (let cut = rest.lastIndexOf(separator); cut > 0; cut = rest.lastIndexOf(separator)) {
    rest = rest.slice(0, cut);
    found.push(rest);
  }
  return found;
}

export function isHiddenRow(name: string, collapsed: ReadonlySet<string>): boolean {
  return ancestorNames(name).some((ancestor) => collapsed.has(ancestor));
}

/** A top-level row shows the display name; a deeper one its last segment. */
export function shownFolderName(row: TreeRow<Named>): string {
  const label = row.folder.displayName || row.folder.name;
  if (row.depth === 0) return label;
  const separator = label.includes("/") ? "/" : ".";
  return label.slice(label.lastIndexOf(separator) + 1);
}

/** The folders Select All takes: every one that is no mirror of others. */
export function selectableFolders(folders: readonly Named[]): string[] {
  return folders.filter((folder) => !isMirrorFolder(folder)).map((folder) => folder.name);
}

export interface SelectionTotals {
  folders: number;
  messages: number;
  bytes: number;
}

/** What the selected folders hold; with filter counts, the messages the filters found and their sizes. */
export function selectionTotals(
  folders: readonly FolderDetail[],
  selected: ReadonlySet<string>,
  counts: ReadonlyMap<string, { messages: number; bytes: number }> | null,
  whole: { totalMessages: number; sourceMailboxEstimatedBytes: number },
): SelectionTotals {
  if (folders.length === 0) return { folders: 0, messages: whole.totalMessages, bytes: whole.sourceMailboxEstimatedBytes };
  let messages = 0;
  let bytes = 0;
  let count = 0;
  for (const folder of folders) {
    if (!selected.has(folder.name)) continue;
    const found = counts?.get(folder.name);
    count++;
    messages += found?.messages ?? folder.messages;
    bytes += found?.bytes ?? folder.sizeEstimate;
  }
  return { folders: count, messages, bytes };
}

/**
 * Messages of the selection that a run of the backup will fetch: by the preview count of the filters on screen
 * where it has one, else by the check (the job's filters applied), else what the folder holds beyond the backup.
 */
export function newInSelection(
  folders: readonly FolderDetail[],
  selected: ReadonlySet<string>,
  counts?: ReadonlyMap<string, { newMessages?: number }> | null,
): number {
  const fresh = (folder: FolderDetail) =>
    counts?.get(folder.name)?.newMessages ?? folder.newMessages ?? Math.max(0, folder.messages - (folder.existingMessages ?? 0));
  return folders.filter((folder) => selected.has(folder.name)).reduce((sum, folder) => sum + fresh(folder), 0);
}
