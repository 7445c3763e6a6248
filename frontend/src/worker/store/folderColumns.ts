// The store's folders kept by column, as the record table keeps messages: counts, flags, versions,
// formats, the folders' numbers of their files and the message of a folder of one in typed arrays,
// names and the message lists of the others in arrays, so that a file of a million folders of one
// message takes no object of its own a folder. A folder is reached by a
// handle (`Folder`) made when it is asked for; its info is read and written through the columns.
import { folderIdText } from "../folderIds";
import { grown, grownColumns } from "../../mailfiles/bytes/grownArray";
import type { FolderInfo, MailFormat } from "../protocol";

/** What a folder is made with: its info without the page's ids, and the number of its file's root folder, if any. */
export type NewFolder = Omit<FolderInfo, "id" | "fileId"> & { file?: number };
/** A folder's info, its ids (made of its numbers) read only. */
export type FolderView = Omit<FolderInfo, "id" | "fileId"> & Readonly<Pick<FolderInfo, "id" | "fileId">>;

const LIVE = 1;
const READY = 2;
const CLOSED = 4;
/** Shown members written since the changes were last taken. */
const CHANGED = 8;
/** Told in changes taken before: its going is told too. */
const TOLD = 16;
/** Folders the columns have room for at first. */
const FIRST_ROOM = 64;
/** The columns' mark of a member a folder lacks. */
const NONE = -1;
/** Names a page of them holds (as 2 ** NAME_PAGE_BITS), and the bits of a folder's place in its page. */
const NAME_PAGE_BITS = 14;
const NAME_PLACE = (1 << NAME_PAGE_BITS) - 1;

export class FolderColumns {
  /** Folders made here: the first at 1 of the columns, numbered `start` + 1. */
  private made = 0;
  private live = 0;
  private flags = new Uint8Array(FIRST_ROOM);
  private counts = new Float64Array(FIRST_ROOM);
  private skips = new Float64Array(FIRST_ROOM);
  private fileOf = new Int32Array(FIRST_ROOM);
  private depths = new Int32Array(FIRST_ROOM);
  private versions = new Float64Array(FIRST_ROOM);
  private addings = new Int32Array(FIRST_ROOM);
  /** Each folder's format, as its place in `formatsSeen`. */
  private formats = new Uint8Array(FIRST_ROOM);
  /** A folder's one message id, or NONE: for a folder of none or one that has no place in `lists`. */
  private singles = new Int32Array(FIRST_ROOM);
  /** A folder's place in `lists`, or NONE: a folder of one message keeps its id alone until its list is asked for. */
  private places = new Int32Array(FIRST_ROOM);
  /** The names in pages, so that a million of them grow without a copy of those before. */
  private namePages: string[][] = [];
  private formatsSeen: MailFormat[] = [];
  /** The message ids of the folders that have a list, by their places. */
  private lists: number[][] = [];
  /**
   * The folders marked CHANGED, in order of marking: the first `changedCount`, the array kept from one
   * taking of the changes to the next (a file of a million folders marks each once).
   */
  private changed = new Int32Array(FIRST_ROOM);
  private changedCount = 0;
  /** The numbers of the told folders taken out since the changes were last taken. */
  private gone: number[] = [];
  /** The Outlook files (their roots' numbers) whose folders were all made ready since, told at once. */
  private readyFiles = new Set<number>();

  /** `start`: the number of the last folder made before, so that a folder's number is never given again. */
  constructor(private readonly start = 0) {}

  /** The number of the last folder made, here or before. */
  get last(): number {
    return this.start + this.made;
  }

  /** A new folder, its number the next one; answers its handle. */
  add({ name, format, count, ready, skipped, file, depth }: NewFolder): Folder {
    const n = ++this.made;
    this.reserve(n + 1);
    this.live++;
    this.flags[n] = LIVE | (ready ? READY : 0);
    this.counts[n] = count;
    this.skips[n] = skipped ?? NONE;
    this.fileOf[n] = file ?? NONE;
    this.depths[n] = depth ?? NONE;
    this.putName(n, name);
    this.formats[n] = this.formatCode(format);
    this.singles[n] = NONE;
    this.places[n] = NONE;
    this.touch(n);
    return new Folder(this, n);
  }

  /** Marks a folder's shown members changed. */
  private touch(n: number): void {
    if ((this.flags[n] & CHANGED) !== 0) return;
    this.flags[n] |= CHANGED;
    if (this.changedCount === this.changed.length) this.changed = grown(this.changed, this.changedCount + 1, (length) => new Int32Array(length));
    this.changed[this.changedCount++] = n;
  }

  /**
   * The live folders made or changed since the last call, in order of their making, and the numbers
   * of the folders told before that were taken out since: what the page's copy of the list lacks.
   */
  takeChanges(): { changed: FolderInfo[]; gone: number[]; readyFiles: number[] } {
    const marked = this.changed.subarray(0, this.changedCount);
    // marked in order of making but for a few marked again: sorted only when they are not in order
    if (!ascending(marked)) marked.sort();
    const changed: FolderInfo[] = [];
    for (let at = 0; at < marked.length; at++) {
      const n = marked[at];
      this.flags[n] &= ~CHANGED;
      if ((this.flags[n] & LIVE) === 0) continue;
      this.flags[n] |= TOLD;
      changed.push(this.shown(n));
    }
    const { gone } = this;
    const readyFiles = [...this.readyFiles];
    this.changedCount = 0;
    this.gone = [];
    this.readyFiles.clear();
    return { changed, gone, readyFiles };
  }

  /** The live folders' info as it is shown, in order of their making, from the `offset`-th, at most `limit` of them. */
  shownAll(offset = 0, limit = Infinity): FolderInfo[] {
    const out: FolderInfo[] = [];
    let skip = Math.max(0, Math.floor(offset));
    const most = Math.max(0, Math.floor(limit));
    // with no folder taken out, the one sought is at its place: the pages of a long list cost each its own length
    let n = 1;
    if (this.live === this.made) [n, skip] = [skip + 1, 0];
    for (; n <= this.made && out.length < most; n++) {
      if ((this.flags[n] & LIVE) === 0) continue;
      if (skip > 0) skip--;
      else out.push(this.shown(n));
    }
    return out;
  }

  /**
   * A folder's info as it is shown, without the members it lacks, made of the columns at once; a
   * folder inside an Outlook file (the most of a file of many) in one literal, its members in the
   * object itself rather than in a store of added ones.
   */
  shown(n: number): FolderInfo {
    const id = folderIdText(this.number(n));
    const name = this.name(n);
    const format = this.format(n);
    const count = this.counts[n];
    const ready = this.flag(n, READY);
    const skipped = this.skipped(n);
    const fileId = this.fileId(n);
    const depth = this.depth(n);
    if (skipped === undefined && fileId !== undefined && depth !== undefined) return { id, name, format, count, ready, fileId, depth };
    const shown: FolderInfo = { id, name, format, count, ready };
    if (skipped !== undefined) shown.skipped = skipped;
    if (fileId !== undefined) shown.fileId = fileId;
    if (depth !== undefined) shown.depth = depth;
    return shown;
  }

  /** The live folder of a number, or undefined. */
  get(number: number): Folder | undefined {
    const n = number - this.start;
    return n > 0 && n <= this.made && (this.flags[n] & LIVE) !== 0 ? new Folder(this, n) : undefined;
  }

  /** The live folders in order of their making. */
  *values(): IterableIterator<Folder> {
    for (let n = 1; n <= this.made; n++) if ((this.flags[n] & LIVE) !== 0) yield new Folder(this, n);
  }

  get size(): number {
    return this.live;
  }

  /** Takes a folder out of the live ones and lets go of its name and list. */
  delete(n: number): void {
    if ((this.flags[n] & LIVE) === 0) return;
    this.flags[n] &= ~LIVE;
    if ((this.flags[n] & TOLD) !== 0) this.gone.push(this.number(n));
    this.live--;
    this.putName(n, "");
    this.singles[n] = NONE;
    if (this.places[n] !== NONE) this.lists[this.places[n]] = [];
  }

  /** Marks every live folder closed; the columns then belong to no folder. */
  closeAll(): void {
    for (let n = 1; n <= this.made; n++) if ((this.flags[n] & LIVE) !== 0) this.flags[n] |= CLOSED;
  }

  /**
   * Makes a folder ready; those of an Outlook file (all of its folders, as its addition ends) are told
   * by their file, not each on its own.
   */
  makeReady(n: number): void {
    if (this.flag(n, READY)) return;
    this.flags[n] |= READY;
    const file = this.file(n);
    if (file === undefined) this.touch(n);
    else this.readyFiles.add(file);
  }

  flag(n: number, bit: number): boolean {
    return (this.flags[n] & bit) !== 0;
  }

  setFlag(n: number, bit: number, on: boolean): void {
    if (bit === READY && this.flag(n, READY) !== on) this.touch(n);
    this.flags[n] = on ? this.flags[n] | bit : this.flags[n] & ~bit;
  }

  info(n: number): FolderView {
    return new FolderFacts(this, n);
  }

  /** The folder's number in the store: never given again. */
  number(n: number): number {
    return this.start + n;
  }

  name(n: number): string {
    return this.namePages[n >>> NAME_PAGE_BITS][n & NAME_PLACE];
  }

  private putName(n: number, name: string): void {
    const page = n >>> NAME_PAGE_BITS;
    while (page >= this.namePages.length) this.namePages.push(new Array<string>(NAME_PLACE + 1).fill(""));
    this.namePages[page][n & NAME_PLACE] = name;
  }

  setName(n: number, name: string): void {
    if (this.name(n) !== name) this.touch(n);
    this.putName(n, name);
  }

  format(n: number): MailFormat {
    return this.formatsSeen[this.formats[n]];
  }

  private formatCode(format: MailFormat): number {
    const code = this.formatsSeen.indexOf(format);
    return code >= 0 ? code : this.formatsSeen.push(format) - 1;
  }

  count(n: number): number {
    return this.counts[n];
  }

  setCount(n: number, count: number): void {
    if (this.counts[n] !== count) this.touch(n);
    this.counts[n] = count;
  }

  skipped(n: number): number | undefined {
    return this.skips[n] === NONE ? undefined : this.skips[n];
  }

  setSkipped(n: number, skipped: number | undefined): void {
    if (this.skips[n] !== (skipped ?? NONE)) this.touch(n);
    this.skips[n] = skipped ?? NONE;
  }

  file(n: number): number | undefined {
    return this.fileOf[n] === NONE ? undefined : this.fileOf[n];
  }

  /** The page's id of the folder's file, made once for all the folders of one file in a row. */
  fileId(n: number): string | undefined {
    const file = this.file(n);
    if (file === undefined) return undefined;
    if (this.lastFile?.file !== file) this.lastFile = { file, id: folderIdText(file) };
    return this.lastFile.id;
  }

  private lastFile: { file: number; id: string } | null = null;

  setFile(n: number, file: number | undefined): void {
    if (this.fileOf[n] !== (file ?? NONE)) this.touch(n);
    this.fileOf[n] = file ?? NONE;
  }

  depth(n: number): number | undefined {
    return this.depths[n] === NONE ? undefined : this.depths[n];
  }

  setDepth(n: number, depth: number | undefined): void {
    if (this.depths[n] !== (depth ?? NONE)) this.touch(n);
    this.depths[n] = depth ?? NONE;
  }

  ids(n: number): number[] {
    if (this.places[n] !== NONE) return this.lists[this.places[n]];
    // the list is made once: it is the folder's from now on, pushed to and ordered in place
    const single = this.singles[n];
    const made = single === NONE ? [] : [single];
    this.setIds(n, made);
    return made;
  }

  /** How many messages the folder's list holds. */
  idCount(n: number): number {
    if (this.places[n] !== NONE) return this.lists[this.places[n]].length;
    return this.singles[n] === NONE ? 0 : 1;
  }

  /** Adds a message id at the end of the folder's list. */
  append(n: number, id: number): void {
    if (this.places[n] === NONE && this.singles[n] === NONE) this.singles[n] = id;
    else this.ids(n).push(id);
  }

  setIds(n: number, ids: number[]): void {
    this.singles[n] = NONE;
    if (this.places[n] === NONE) this.places[n] = this.lists.push(ids) - 1;
    else this.lists[this.places[n]] = ids;
  }

  version(n: number): number {
    return this.versions[n];
  }

  setVersion(n: number, version: number): void {
    this.versions[n] = version;
  }

  adding(n: number): number {
    return this.addings[n];
  }

  setAdding(n: number, adding: number): void {
    this.addings[n] = adding;
  }

  // The columns grow together, so one of them tells whether they all have room.
  private reserve(length: number): void {
    if (length <= this.flags.length) return;
    [this.flags, this.counts, this.skips, this.fileOf, this.depths, this.versions, this.addings, this.formats, this.singles, this.places] =
      grownColumns(length, this.flags, this.counts, this.skips, this.fileOf, this.depths, this.versions, this.addings, this.formats, this.singles, this.places);
  }
}

function ascending(numbers: Int32Array): boolean {
  for (let at = 1; at < numbers.length; at++) if (numbers[at] < numbers[at - 1]) return false;
  return true;
}

/**
 * A folder of the store, a handle on its columns. Who writes each field: the registry makes it and
 * writes `version`, `closed` and its info's `ready` (and the singles folder's name); the placement of
 * the file that fills it writes its info's `count`, `skipped` and the root's `file` while it is being
 * added; `ids` grows by the registry's `addRecord` (and a root's by its placement) and is ordered by the
 * registry.
 */
export class Folder {
  private facts: FolderView | undefined;

  constructor(
    private readonly columns: FolderColumns,
    /** The folder's number in the columns. */
    readonly n: number,
  ) {}

  /** The folder's number in the store. */
  get number(): number {
    return this.columns.number(this.n);
  }

  /** The number of the root folder of the Outlook file the folder belongs to (its own for the root). */
  get file(): number | undefined {
    return this.columns.file(this.n);
  }

  set file(file: number | undefined) {
    this.columns.setFile(this.n, file);
  }

  /**
   * own (registry) / foreign (placement while adding): see above; its ids are the page's. Made once a
   * handle: a placement writes the counts of the folder and its root at every message.
   */
  get info(): FolderView {
    return (this.facts ??= this.columns.info(this.n));
  }

  /** Its info as it is shown, without the members it lacks. */
  get shown(): FolderInfo {
    return this.columns.shown(this.n);
  }

  /** Its messages by date, oldest first, once it is ready (in order of addition before). */
  get ids(): number[] {
    return this.columns.ids(this.n);
  }

  set ids(ids: number[]) {
    this.columns.setIds(this.n, ids);
  }

  /** How many messages `ids` holds, without making the list of a folder of one. */
  get idCount(): number {
    return this.columns.idCount(this.n);
  }

  /** Adds a message at the end of `ids`. */
  append(id: number): void {
    this.columns.append(this.n, id);
  }

  /** own (registry): counts the changes of `ids`, for the orders kept of them. */
  get version(): number {
    return this.columns.version(this.n);
  }

  set version(version: number) {
    this.columns.setVersion(this.n, version);
  }

  /** own (registry): set as it is forgotten or the store cleared. */
  get closed(): boolean {
    return this.columns.flag(this.n, CLOSED);
  }

  set closed(closed: boolean) {
    this.columns.setFlag(this.n, CLOSED, closed);
  }

  /** foreign (shared-folder placement): files being added to it. */
  get adding(): number {
    return this.columns.adding(this.n);
  }

  set adding(adding: number) {
    this.columns.setAdding(this.n, adding);
  }
}

/** A folder's info read and written through its columns, its ids as the page knows them. */
class FolderFacts implements FolderView {
  constructor(
    private readonly columns: FolderColumns,
    private readonly n: number,
  ) {}

  get id(): string {
    return folderIdText(this.columns.number(this.n));
  }

  get name(): string {
    return this.columns.name(this.n);
  }

  set name(name: string) {
    this.columns.setName(this.n, name);
  }

  get format(): MailFormat {
    return this.columns.format(this.n);
  }

  get count(): number {
    return this.columns.count(this.n);
  }

  set count(count: number) {
    this.columns.setCount(this.n, count);
  }

  get ready(): boolean {
    return this.columns.flag(this.n, READY);
  }

  set ready(ready: boolean) {
    this.columns.setFlag(this.n, READY, ready);
  }

  get skipped(): number | undefined {
    return this.columns.skipped(this.n);
  }

  set skipped(skipped: number | undefined) {
    this.columns.setSkipped(this.n, skipped);
  }

  get fileId(): string | undefined {
    return this.columns.fileId(this.n);
  }

  get depth(): number | undefined {
    return this.columns.depth(this.n);
  }

  set depth(depth: number | undefined) {
    this.columns.setDepth(this.n, depth);
  }
}
