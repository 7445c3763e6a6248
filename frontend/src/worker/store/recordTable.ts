// The message records of the store, kept by column: dates, sizes, folders, readers and the readers'
// numeric references in typed arrays, the header fields as strings (senders and recipients shared
// between the messages that repeat them), so that a million messages take tens of megabytes, not
// an object each.
import type { HeaderSummary } from "../../mailfiles/mime/mailHeaders";
import type { MailReader } from "../../mailfiles/mailReader";
import { folderIdText } from "../folderIds";
import { grownColumns } from "../../mailfiles/bytes/grownArray";
import { ownCopy } from "../ownCopy";
import type { MessageSummary } from "../protocol";

/** The reader a record is read again by, counted by the records that use it. */
interface Source {
  reader: MailReader;
  records: number;
}

/** What a record is filed with. */
export interface NewRecord {
  /** The number of its folder, and of the root folder of its Outlook file if it has one. */
  folder: number;
  file?: number;
  fields: HeaderSummary;
  size: number;
  reader: MailReader;
  ref: unknown;
}

const LIVE = 1;
const ATTACHMENTS = 2;
const NUMERIC_REF = 4;
/**
 * Distinct senders or recipients shared per column at most, each of at most SHARED_LENGTH characters;
 * the others are kept as they come. The shared ones stay until the store is cleared: a few megabytes.
 */
const SHARED_TEXTS = 16_384;
const SHARED_LENGTH = 128;
/** Records the columns have room for at first. */
const FIRST_ROOM = 1024;

/** Strings of one column, the same short text kept once while fewer than SHARED_TEXTS are known. */
class SharedTexts {
  private known = new Map<string, string>();

  take(text: string): string {
    if (text === "" || text.length > SHARED_LENGTH) return ownCopy(text);
    const found = this.known.get(text);
    if (found !== undefined) return found;
    const own = ownCopy(text);
    if (this.known.size < SHARED_TEXTS) this.known.set(own, own);
    return own;
  }
}

export class RecordTable {
  private count = 0;
  /** The ids of removed records, given again lowest first (so that one file's records still ascend), from `freeAt` on. */
  private free: number[] = [];
  private freeAt = 0;
  private freeSorted = true;
  /** Counts the records each id was given to: a text read for one record is not taken for the next. */
  private uses = new Uint32Array(FIRST_ROOM);
  private flags = new Uint8Array(FIRST_ROOM);
  private dates = new Float64Array(FIRST_ROOM);
  private sizes = new Float64Array(FIRST_ROOM);
  private refs = new Float64Array(FIRST_ROOM);
  private folderOf = new Int32Array(FIRST_ROOM);
  private fileOf = new Int32Array(FIRST_ROOM);
  private sourceOf = new Int32Array(FIRST_ROOM);
  /** References that are no numbers, by record id. */
  private otherRefs: unknown[] = [];
  private froms: string[] = [];
  private fromAddresses: string[] = [];
  private tos: string[] = [];
  private subjects: string[] = [];
  private shared = { from: new SharedTexts(), fromAddress: new SharedTexts(), to: new SharedTexts() };
  private sources: (Source | undefined)[] = [];
  private sourceNumbers = new Map<MailReader, number>();

  /** Files a record under the lowest id free, else the next; answers its id. */
  add(r: NewRecord): number {
    const id = this.nextId();
    this.reserve(this.count);
    this.uses[id]++;
    const numeric = typeof r.ref === "number";
    this.flags[id] = LIVE | (r.fields.maybeAttachments ? ATTACHMENTS : 0) | (numeric ? NUMERIC_REF : 0);
    this.dates[id] = r.fields.date;
    this.sizes[id] = r.size;
    if (numeric) this.refs[id] = r.ref as number;
    else this.otherRefs[id] = r.ref;
    this.folderOf[id] = r.folder;
    this.fileOf[id] = r.file ?? -1;
    this.sourceOf[id] = this.sourceNumber(r.reader);
    this.froms[id] = this.shared.from.take(r.fields.from);
    this.fromAddresses[id] = this.shared.fromAddress.take(r.fields.fromAddress);
    this.tos[id] = this.shared.to.take(r.fields.to);
    this.subjects[id] = ownCopy(r.fields.subject);
    return id;
  }

  /** Which record under its id `id` is: changes when the id is given to another. */
  use(id: number): number {
    return this.uses[id];
  }

  has(id: number): boolean {
    return Number.isInteger(id) && id >= 0 && id < this.count && (this.flags[id] & LIVE) !== 0;
  }

  /** Lets go of a record's fields; its id is given to a later record. */
  remove(id: number): void {
    if (!this.has(id)) return;
    this.flags[id] = 0;
    this.freeId(id);
    this.froms[id] = this.fromAddresses[id] = this.tos[id] = this.subjects[id] = "";
    delete this.otherRefs[id];
    const source = this.sources[this.sourceOf[id]]!;
    if (--source.records === 0) {
      this.sources[this.sourceOf[id]] = undefined;
      this.sourceNumbers.delete(source.reader);
    }
  }

  date(id: number): number {
    return this.dates[id];
  }

  size(id: number): number {
    return this.sizes[id];
  }

  from(id: number): string {
    return this.froms[id];
  }

  fromAddress(id: number): string {
    return this.fromAddresses[id];
  }

  subject(id: number): string {
    return this.subjects[id];
  }

  folder(id: number): number {
    return this.folderOf[id];
  }

  /** The root folder of the Outlook file the record belongs to. */
  file(id: number): number | undefined {
    const n = this.fileOf[id];
    return n < 0 ? undefined : n;
  }

  reader(id: number): MailReader {
    return this.sources[this.sourceOf[id]]!.reader;
  }

  ref(id: number): unknown {
    return (this.flags[id] & NUMERIC_REF) !== 0 ? this.refs[id] : this.otherRefs[id];
  }

  /** The summary of a live record, as the page is given it. */
  summary(id: number): MessageSummary {
    return {
      id,
      folderId: folderIdText(this.folderOf[id]),
      from: this.froms[id],
      fromAddress: this.fromAddresses[id],
      to: this.tos[id],
      subject: this.subjects[id],
      date: this.dates[id],
      size: this.sizes[id],
      maybeAttachments: (this.flags[id] & ATTACHMENTS) !== 0,
    };
  }

  private freeId(id: number): void {
    // removals come a file at a time, in ascending runs: a sort is due only where one breaks
    if (this.free.length > this.freeAt && this.free[this.free.length - 1] > id) this.freeSorted = false;
    this.free.push(id);
  }

  private nextId(): number {
    if (!this.freeSorted) {
      this.free = this.free.slice(this.freeAt).sort((a, b) => a - b);
      this.freeAt = 0;
      this.freeSorted = true;
    }
    if (this.freeAt === this.free.length) {
      this.free = [];
      this.freeAt = 0;
      return this.count++;
    }
    return this.free[this.freeAt++];
  }

  // The columns grow together, so one of them tells whether they all have room.
  private reserve(length: number): void {
    if (length <= this.flags.length) return;
    [this.flags, this.dates, this.sizes, this.refs, this.folderOf, this.fileOf, this.sourceOf, this.uses] = grownColumns(
      length, this.flags, this.dates, this.sizes, this.refs, this.folderOf, this.fileOf, this.sourceOf, this.uses);
  }

  private sourceNumber(reader: MailReader): number {
    let n = this.sourceNumbers.get(reader);
    if (n === undefined) {
      n = this.sources.push({ reader, records: 0 }) - 1;
      this.sourceNumbers.set(reader, n);
    }
    this.sources[n]!.records++;
    return n;
  }
}
