// The store's two full-text indexes: the header fields of every message, and the message texts.
import { grown } from "../mailfiles/bytes/grownArray";
import { PostingLists } from "./postingLists";
import { ASCII_SEPARATOR, MAX_WORD, NOT_ASCII, queryTerms, words } from "../core/searchTerms";
import { WordOrder, prefixRange } from "./wordOrder";
import { randomSeed } from "../mailfiles/bytes/hashMix";
import { WordTable, hashStep, wordHash } from "./wordTable";

/** Removed documents are dropped from the postings once there are this many and more than live ones. */
const VACUUM_AT = 1_000;
/** New words are sorted in at the latest when there are this many, so no query waits for a long sort. */
const SORT_AT = 50_000;

/**
 * An inverted index answering which documents hold, for every term of a query, a word beginning with
 * it: the documents of each word (`PostingLists`) by the word's number in its word table, and the
 * words in sorted order (`WordOrder`) for the prefix ranges, sorted in when a query comes or many new
 * words wait.
 */
export class TermIndex {
  private table: WordTable;
  private postings = new PostingLists();
  private order: WordOrder;
  /** The document of each number, -1 once removed. */
  private docs: number[] = [];
  /** The number of each document (a record id), -1 or none once removed. */
  private numbers: number[] = [];
  /** The words longer than MAX_WORD of each document number, whole: what a longer term is checked against. */
  private longWords: (string[] | undefined)[] = [];
  private live = 0;
  private removed = 0;
  /** The words of the text `addAscii` indexes: where each starts and ends, and its hash. */
  private spans = new Int32Array(3 * 1024);

  /** `seed` starts the hashes of its first word table (a test's known seed); the others start from random ones. */
  constructor(private readonly seed = randomSeed()) {
    this.table = new WordTable(seed);
    this.order = new WordOrder(this.table);
  }

  /**
   * Indexes the words of the texts as document `id` (a record number), in place of what it held
   * before; a document without words gets no number.
   */
  add(id: number, texts: string[]): void {
    this.remove(id);
    const n = this.docs.length;
    for (const text of texts) {
      if (text === "") continue;
      if (NOT_ASCII.test(text)) {
        for (const word of words(text)) if (word !== "") this.postWord(word, 0, word.length, n, id);
      } else this.addAscii(text.toLowerCase(), n, id);
    }
    const long = this.longWords[n];
    if (long !== undefined) this.longWords[n] = [...new Set(long)];
    if (this.order.waiting >= SORT_AT) this.order.sorted();
  }

  /**
   * The words of a lower-case ASCII text between its separators, found first and then looked up
   * together where they stand (`WordTable.ids`).
   */
  private addAscii(text: string, n: number, id: number): void {
    const length = text.length;
    let spans = this.spans;
    let count = 0;
    let i = 0;
    while (i < length) {
      if (ASCII_SEPARATOR[text.charCodeAt(i)] === 1) {
        i++;
        continue;
      }
      const start = i;
      const cut = start + MAX_WORD;
      let hash = this.table.seed;
      for (let code = text.charCodeAt(i); i < length && ASCII_SEPARATOR[code] !== 1; code = text.charCodeAt(++i))
        if (i < cut) hash = hashStep(hash, code);
      if (3 * count + 3 > spans.length) spans = grown(spans, 3 * count + 3, (size) => new Int32Array(size));
      spans[3 * count] = start;
      spans[3 * count + 1] = Math.min(i, cut);
      spans[3 * count + 2] = hash;
      count++;
      if (i > cut) this.keepLong(text.slice(start, i), n);
    }
    this.spans = spans;
    const ids = this.table.ids(text, spans, count);
    for (let k = 0; k < count; k++) this.post(ids[k], n, id);
  }

  /** Posts the word `text[start, end)`, cut to MAX_WORD characters. */
  private postWord(text: string, start: number, end: number, n: number, id: number): void {
    const cut = Math.min(end, start + MAX_WORD);
    this.post(this.table.id(text, start, cut, wordHash(text, this.table.seed, start, cut)), n, id);
    if (end > cut) this.keepLong(text.slice(start, end), n);
  }

  /** Keeps the whole of a word the index holds cut, for document number `n` (which has posted a word already). */
  private keepLong(word: string, n: number): void {
    const long = this.longWords[n];
    if (long === undefined) this.longWords[n] = [word];
    else long.push(word);
  }

  /** Word `w` is in document number `n`, record `id`. */
  private post(w: number, n: number, id: number): void {
    if (this.docs.length === n) {
      this.docs.push(id);
      this.numbers[id] = n;
      this.live++;
    }
    this.postings.add(w, n);
  }

  remove(id: number): void {
    const n = this.numbers[id];
    if (n === undefined || n < 0) return;
    this.numbers[id] = -1;
    this.live--;
    this.docs[n] = -1;
    this.longWords[n] = undefined;
    this.removed++;
    if (this.removed >= VACUUM_AT && this.removed > this.live) this.vacuum();
  }

  clear(): void {
    this.table = new WordTable(this.seed);
    this.postings = new PostingLists();
    this.order = new WordOrder(this.table);
    this.docs = [];
    this.numbers = [];
    this.longWords = [];
    this.live = 0;
    this.removed = 0;
  }

  /**
   * The documents holding, for every term, a word that begins with it. Each term's words are a range
   * of each sorted run of the words, the terms walked from the fewest words; the terms of a query
   * (`queryTerms`) never begin one another, so their ranges are disjoint and a query reads each posting
   * at most once. A term longer than MAX_WORD is looked up by its cut form and checked against its
   * documents' whole words.
   */
  matching(terms: string[]): number[] {
    if (terms.length === 0 || this.live === 0) return [];
    const runs = this.order.sorted();
    const cuts = [...new Set(terms.map((term) => term.slice(0, MAX_WORD)))];
    const ranges = cuts
      .map((cut) => runs.map((run) => run.subarray(...prefixRange(run, this.table, cut))))
      .sort((a, b) => a.reduce((n, part) => n + part.length, 0) - b.reduce((n, part) => n + part.length, 0));
    // hits[n] counts the terms found so far in document n; a document counts a term only when it
    // held all the terms before it.
    const hits = new Uint32Array(this.docs.length);
    for (let t = 0; t < ranges.length; t++) {
      let found = 0;
      for (const part of ranges[t]) {
        for (let i = 0; i < part.length; i++) {
          const holding = this.postings.docs(part[i]);
          for (let k = 0; k < holding.length; k++) {
            const n = holding[k];
            if (hits[n] !== t) continue;
            hits[n] = t + 1;
            found++;
          }
        }
      }
      if (found === 0) return [];
    }
    const long = terms.filter((term) => term.length > MAX_WORD);
    const ids: number[] = [];
    for (let n = 0; n < hits.length; n++) {
      if (hits[n] !== ranges.length || this.docs[n] < 0) continue;
      const whole = this.longWords[n];
      if (long.every((term) => whole?.some((word) => word.startsWith(term)))) ids.push(this.docs[n]);
    }
    return ids;
  }

  /**
   * Renumbers the live documents and drops the removed ones from every posting list; the words left
   * without a document leave the word table, the others are numbered anew in their sorted order.
   */
  private vacuum(): void {
    const renumbered = new Int32Array(this.docs.length).fill(-1);
    const docs: number[] = [];
    const longWords: (string[] | undefined)[] = [];
    for (let n = 0; n < this.docs.length; n++) {
      if (this.docs[n] < 0) continue;
      renumbered[n] = docs.length;
      this.numbers[this.docs[n]] = docs.length;
      if (this.longWords[n] !== undefined) longWords[docs.length] = this.longWords[n];
      docs.push(this.docs[n]);
    }
    const table = new WordTable();
    const postings = new PostingLists();
    for (const w of this.order.all()) {
      const kept = this.postings.docs(w).filter((n) => renumbered[n] >= 0);
      if (kept.length === 0) continue;
      const word = this.table.word(w);
      const number = table.id(word, 0, word.length, wordHash(word, table.seed));
      for (const n of kept) postings.add(number, renumbered[n]);
    }
    this.table = table;
    this.postings = postings;
    this.order = WordOrder.inOrder(table);
    this.docs = docs;
    this.longWords = longWords;
    this.removed = 0;
  }
}

/** "2024-05-03 03.05.2024" for a date in May 2024 (UTC); empty for 0. */
export function dateText(date: number): string {
  if (!date) return "";
  const d = new Date(date);
  if (Number.isNaN(d.getTime())) return "";
  const y = String(d.getUTCFullYear()).padStart(4, "0");
  const m = String(d.getUTCMonth() + 1).padStart(2, "0");
  const day = String(d.getUTCDate()).padStart(2, "0");
  return `${y}-${m}-${day} ${day}.${m}.${y}`;
}

export class SearchIndexes {
  private headers: TermIndex;
  private texts: TermIndex;

  /** `seed` starts the hashes of both indexes' first word tables; by default each its own random one. */
  constructor(seed?: number) {
    this.headers = new TermIndex(seed);
    this.texts = new TermIndex(seed);
  }

  addHeader(id: number, s: { from: string; fromAddress: string; to: string; subject: string; date: number }): void {
    this.headers.add(id, [`${s.from} ${s.fromAddress}`, s.to, s.subject, dateText(s.date)]);
  }

  addText(id: number, text: string): void {
    this.texts.add(id, [text]);
  }

  remove(id: number): void {
    this.headers.remove(id);
    this.texts.remove(id);
  }

  clear(): void {
    this.headers.clear();
    this.texts.clear();
  }

  /** The messages whose header fields, or whose text, hold a word beginning with every term of the query (`queryTerms`). */
  hits(query: string): Set<number> {
    const { terms } = queryTerms(query);
    if (terms.length === 0) return new Set();
    return new Set([...this.headers.matching(terms), ...this.texts.matching(terms)]);
  }
}
