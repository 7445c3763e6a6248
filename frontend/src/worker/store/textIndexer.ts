// The background indexing of message texts: a queue of records whose texts are read one at a time
// between the worker's other work, once no file is being added, up to 300 MiB of open files; with
// a second worker taking the texts out of MIME messages, several are under way while one is indexed,
// each indexed once its text is had, before those ahead of it that are still under way.
import { Turns } from "../../mailfiles/bytes/giveWay";
import { mimeSearchText, piecesSearchText } from "../../mailfiles/mime/mimeText";
import type { MailReader, TextSource } from "../../mailfiles/mailReader";
import type { SearchIndexes } from "../searchIndex";
import type { FolderRegistry, Rec } from "./folderRegistry";
import type { OpenFiles } from "./openFiles";
import type { StatusBoard } from "./statusBoard";
import type { TextExtraction } from "./textExtraction";

/** Above this many bytes of open files (300 MiB), message texts are no longer indexed. */
export const TEXT_INDEX_LIMIT = 314_572_800;
const TEXT_GIVE_WAY_MS = 10;
const TEXT_GIVE_WAY_MAX_MS = 100;
/** Texts wait while files are being added and this long after the last addition ended. */
const TEXT_AFTER_ADDING_MS = 20;
const TEXT_REPORT_MS = 300;
/** The files of this many queued texts are read while the text before them is indexed. */
const TEXT_READ_AHEAD = 8;
/**
 * Texts under way at once when a second worker takes them out: enough that the texts taken out here
 * keep this worker indexing while the second worker's answers make their way back (a trip through
 * the page, in the window).
 */
const TEXTS_UNDER_WAY = 256;
/** The messages of the texts under way hold at most this many bytes (32 MiB), beside the first of them. */
export const BYTES_UNDER_WAY = 33_554_432;
/**
 * Messages smaller than this (4 KiB) have their texts taken out here: a trip to the second worker
 * and back (through the page, in the window) costs more than their texts.
 */
const SECOND_WORKER_FROM = 4096;

/** A text taken from the queue: its record's id and which record under it, the store's generation then, and the text (none for a record gone). */
interface Started {
  id: number;
  use: number;
  gen: number;
  text: Promise<string> | null;
  /** Whether its text is had (or failed): it is indexed before the texts ahead of it that are still under way. */
  ready: boolean;
  /** The size of its message. */
  bytes: number;
}

/** A message's search text, taken out here. */
async function searchText({ reader, ref, summary }: Rec): Promise<string> {
  return textOfSource(await reader.textSource(ref, summary));
}

/** The search text of a source; one in pieces is read only as far as its text needs. */
function textOfSource(source: TextSource): string | Promise<string> {
  if ("mime" in source) return mimeSearchText(source.mime);
  return "pieces" in source ? piecesSearchText(source.pieces) : source.text;
}

export class TextIndexer {
  /** The queued record ids; those before `next` are taken. */
  private queue: number[] = [];
  private next = 0;
  private running = false;
  /** The number of the indexing run; `clear` begins another, and a run left waiting on an older one ends when it wakes. */
  private runs = 0;
  private additions = 0;
  private lastAddition = 0;
  private total = 0;
  private done = 0;
  /** The readers whose texts this run has read. */
  private read = new Set<MailReader>();
  /** Texts taken from the queue and not yet indexed, in queue order. */
  private started: Started[] = [];
  /** The sizes of their messages, summed. */
  private startedBytes = 0;

  constructor(
    private readonly registry: FolderRegistry,
    private readonly index: SearchIndexes,
    private readonly board: StatusBoard,
    private readonly files: Pick<OpenFiles, "bytes">,
    private readonly extraction?: TextExtraction,
  ) {}

  /** Holds the texts back while a file is added; answers the end of the addition. */
  adding(): () => void {
    this.additions++;
    return () => {
      this.additions--;
      this.lastAddition = Date.now();
    };
  }

  /** Whether the texts of a file of this store are indexed (the Outlook readers read them as they scan). */
  wanted(): boolean {
    return this.files.bytes <= TEXT_INDEX_LIMIT && !this.board.searchesHeadersOnly;
  }

  /** Indexes no more texts: the store searches header fields only. */
  headersOnly(): void {
    this.board.headersOnly();
    this.queue = [];
    this.next = 0;
    this.started = [];
    this.startedBytes = 0;
  }

  /** A text its reader read with the message's header. */
  addText(id: number, text: string): void {
    this.index.addText(id, text);
  }

  /** Queues the texts of the records; the list becomes the queue's. */
  enqueue(ids: number[]): void {
    if (this.files.bytes > TEXT_INDEX_LIMIT) {
      this.headersOnly();
      return;
    }
    if (this.waiting === 0) {
      this.queue = ids;
      this.next = 0;
    } else for (const id of ids) this.queue.push(id);
    this.total += ids.length;
    this.board.texts(this.progress());
    void this.run();
  }

  /** Takes removed records out of the queue. */
  forget(removed: Set<number>): void {
    const queued = this.queue.length - this.next;
    this.queue = this.queue.slice(this.next).filter((id) => !removed.has(id));
    this.next = 0;
    this.total -= queued - this.queue.length;
    this.board.texts(this.progress());
  }

  clear(): void {
    this.runs++;
    this.running = false;
    this.read = new Set();
    this.queue = [];
    this.next = 0;
    this.started = [];
    this.startedBytes = 0;
    this.total = 0;
    this.done = 0;
  }

  private get waiting(): number {
    return this.queue.length - this.next;
  }

  /** Texts queued or under way. */
  private get left(): number {
    return this.waiting + this.started.length;
  }

  /**
   * Indexes the queued texts one message at a time while no file is being added: the page adds the
   * files of a folder one after another, and a text indexed between two of them would hold up the
   * next. The runner waits until no addition has run for 20 ms, and gives way whenever 10 ms of work
   * have passed (a turn of the worker's loop per message would cost more than many a message's
   * text): requests that came meanwhile are answered first. Where a turn itself is dear, fewer are
   * taken, at least one every 100 ms (`Turns`). Progress is pushed every 300 ms and when the queue
   * is empty.
   */
  private async run(): Promise<void> {
    if (this.running) return;
    this.running = true;
    const run = ++this.runs;
    const read = this.read;
    const current = () => run === this.runs;
    let reported = Date.now();
    const turns = new Turns(TEXT_GIVE_WAY_MS, TEXT_GIVE_WAY_MAX_MS, true);
    try {
      while (current() && this.left > 0 && !this.board.searchesHeadersOnly) {
        const adding = this.additions > 0 ? TEXT_AFTER_ADDING_MS : this.lastAddition + TEXT_AFTER_ADDING_MS - Date.now();
        if (adding > 0) {
          await new Promise((resolve) => setTimeout(resolve, adding));
          turns.restart();
          continue;
        }
        if (turns.due) await turns.giveWay();
        if (!current() || this.left === 0 || this.board.searchesHeadersOnly) break;
        this.readAhead();
        this.startTexts();
        await this.indexText(this.takeStarted());
        if (!current()) break;
        if (Date.now() - reported > TEXT_REPORT_MS || this.left === 0) {
          this.board.texts(this.progress());
          this.board.push(false);
          reported = Date.now();
        }
      }
    } finally {
      if (current()) {
        this.running = false;
        if (this.waiting === 0) {
          this.queue = [];
          this.next = 0;
        }
        this.read = new Set();
      }
      for (const reader of read) reader.textsDone();
    }
  }

  /** Starts reading what the next queued texts need, so that no text waits for its file. */
  private readAhead(): void {
    const end = Math.min(this.queue.length, this.next + TEXT_READ_AHEAD);
    const { table } = this.registry;
    for (let i = this.next; i < end; i++) {
      const id = this.queue[i];
      if (table.has(id)) table.reader(id).readAhead(table.ref(id));
    }
  }

  /** Takes queued texts until enough are under way: one at a time, or several for a second worker. */
  private startTexts(): void {
    const underWay = this.extraction ? TEXTS_UNDER_WAY : 1;
    while (this.started.length < underWay && this.waiting > 0 && this.fits(this.queue[this.next])) {
      const started = this.startText(this.queue[this.next++]);
      this.started.push(started);
      this.startedBytes += started.bytes;
    }
  }

  /** Whether the queued text may start: the first under way always, another while the messages beside the first keep within `BYTES_UNDER_WAY`. */
  private fits(id: number): boolean {
    if (this.started.length === 0) return true;
    const { table } = this.registry;
    const bytes = table.has(id) ? table.size(id) : 0;
    return this.startedBytes - this.started[0].bytes + bytes <= BYTES_UNDER_WAY;
  }

  private startText(id: number): Started {
    const { registry } = this;
    const gen = registry.generation;
    const use = registry.table.use(id);
    if (!registry.table.has(id)) return { id, use, gen, text: null, ready: true, bytes: 0 };
    const rec = registry.record(id);
    this.read.add(rec.reader);
    const started: Started = { id, use, gen, text: this.textOf(rec), ready: false, bytes: rec.summary.size };
    const had = () => void (started.ready = true);
    started.text!.then(had, had); // a failure is met when the text is indexed
    return started;
  }

  /** The first text under way that is had, else the first of them (to be waited for). */
  private takeStarted(): Started {
    const at = this.started.findIndex((started) => started.ready);
    const [taken] = this.started.splice(Math.max(0, at), 1);
    this.startedBytes -= taken!.bytes;
    return taken!;
  }

  private textOf(rec: Rec): Promise<string> {
    const { extraction } = this;
    const { reader, ref, summary } = rec;
    if (!extraction || summary.size < SECOND_WORKER_FROM) return searchText(rec);
    return reader.textSource(ref, summary).then((source) => ("mime" in source ? extraction.text(source.mime, () => searchText(rec)) : textOfSource(source)));
  }

  private async indexText({ id, use, gen, text }: Started): Promise<void> {
    const { registry } = this;
    // An id given to a later record, or a store cleared since, is no longer the text's.
    const live = () => gen === registry.generation && registry.table.has(id) && registry.table.use(id) === use;
    const had = text !== null && live();
    if (had) {
      try {
        const found = await text;
        if (found && live()) this.index.addText(id, found);
      } catch {
        // a message that cannot be loaded stays findable by its header fields
      }
    }
    if (gen === registry.generation) {
      if (had && live()) this.done++;
      else this.total--;
    }
  }

  progress(): number {
    if (this.board.searchesHeadersOnly || this.total <= 0) return 1;
    return Math.min(1, this.done / this.total);
  }
}
