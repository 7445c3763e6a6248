// Printing from the mail view: the selected message or up to 50 marked ones in list order, prepared three at a
// time (from the cache when they were prepared before), into one print document for the print window.
import { countedText } from "../../core/format";
import { translate } from "../../core/i18n";
import type { FolderInfo, ListQuery, LoadedMessage, SortOrder } from "../../worker/protocol";
import { messageSizeText } from "../mail/viewerFormats";
import type { Wording } from "../mail/wording";
import type { NoticeInput } from "../notices/noticeList";
import { escapeHtml, plainTextBlock } from "./frameDocument";
import { headerRows, readErrorText } from "./messageHeader";
import { buildPrintDocument, type PrintCache, type PrintItem } from "./printDocument";
import { resolveCidImages, sanitizeMailHtml } from "./safeHtml";

export const MAX_PRINTED = 50;
const LOADS_AT_ONCE = 3;

export interface PrintSource {
  listIds(query: ListQuery): Promise<number[]>;
  loadMessage(id: number): Promise<LoadedMessage>;
}

export interface PrintJobInput {
  source: PrintSource;
  cache: PrintCache;
  /** The interface language and the language tag for dates, numbers and the collator. */
  locale: string;
  tag: string;
  printHtml: (html: string, title: string) => Promise<void>;
  notice: (notice: NoticeInput) => void;
  /** The status line, and the progress of a job of marked messages. */
  progress: (text: Wording) => void;
  /** False once all files were closed: the job stops. */
  stillCurrent: () => boolean;
  /** Whether the page can isolate bodies in declarative shadow roots. */
  isolate: boolean;
}

/** One message as the print document shows it. */
export function printItem(message: LoadedMessage, locale: string, tag: string): PrintItem {
  const t = (key: string) => translate(locale, key);
  let bodyHtml: string;
  if (message.html !== undefined) bodyHtml = sanitizeMailHtml(resolveCidImages(message.html, message.attachments), false).html;
  else if (message.text !== undefined) {
    const note = message.bodyNote ? `<p><i>${escapeHtml(t(message.bodyNote === "rtf" ? "viewer.rtfOnlyNote" : "viewer.previewOnlyNote"))}</i></p>` : "";
    bodyHtml = note + plainTextBlock(message.text);
  } else bodyHtml = `<p>${escapeHtml(t("viewer.noContent"))}</p>`;
  return {
    subject: message.header.subject || t("viewer.noSubject"),
    meta: headerRows(message, locale, tag),
    attachments: message.attachments.filter((a) => !a.inline).map((a) => ({ name: a.name, size: messageSizeText(a.size, locale) })),
    bodyHtml,
  };
}

/** The file-level folders in list order: plain files, Outlook roots, and folders whose root is not listed. */
function fileFolders(folders: readonly FolderInfo[]): FolderInfo[] {
  const ids = new Set(folders.map((f) => f.id));
  return folders.filter((f) => f.fileId === undefined || f.fileId === f.id || !ids.has(f.fileId));
}

/** The marked ids in list order, the first 50. */
export async function markedInListOrder(
  source: PrintSource,
  folders: readonly FolderInfo[],
  marks: ReadonlySet<number>,
  sort: SortOrder,
  tag: string,
): Promise<number[]> {
  const ids: number[] = [];
  for (const folder of fileFolders(folders)) {
    for (const id of await source.listIds({ folderId: folder.id, sort, locale: tag })) {
      if (marks.has(id) && !ids.includes(id)) ids.push(id);
      if (ids.length === MAX_PRINTED) return ids;
    }
  }
  return ids;
}

/** Prepares the messages three at a time, in id order; answers the items and how many could not be read. */
async function prepare(ids: readonly number[], input: PrintJobInput, onDone: (done: number) => void): Promise<{ items: PrintItem[]; skipped: number } | null> {
  const items: (PrintItem | null)[] = new Array(ids.length).fill(null);
  let next = 0;
  let done = 0;
  const worker = async () => {
    while (next < ids.length && input.stillCurrent()) {
      const at = next++;
      const id = ids[at]!;
      let item = input.cache.get(id);
      if (!item) {
        try {
          item = printItem(await input.source.loadMessage(id), input.locale, input.tag);
          input.cache.set(id, item);
        } catch {
          item = undefined;
        }
      }
      items[at] = item ?? null;
      onDone(++done);
    }
  };
  await Promise.all(Array.from({ length: Math.min(LOADS_AT_ONCE, ids.length) }, worker));
  if (!input.stillCurrent()) return null;
  const kept = items.filter((item): item is PrintItem => item !== null);
  return { items: kept, skipped: ids.length - kept.length };
}

/** Prints the given ids (already in list order); the marked job says how far it got. */
export async function runPrintJob(ids: readonly number[], origin: "single" | "marked", input: PrintJobInput): Promise<void> {
  const t = (key: string, vars?: Record<string, string>) => translate(input.locale, key, vars);
  const readError = (text: string) => input.notice({ kind: "error", title: t("viewer.noticeReadErrorTitle"), text });
  const total = String(ids.length);
  const worded = (key: string, vars?: Record<string, string>) => input.progress((language) => translate(language, key, vars));
  worded(origin === "single" ? "viewer.printWorking" : "viewer.printPreparing", { done: "0", total });
  try {
    const prepared = await prepare(ids, input, (done) => {
      if (origin === "marked") worded("viewer.printPreparing", { done: String(done), total });
    });
    if (!prepared) return;
    if (prepared.skipped > 0) readError(countedText("viewer.printSkipped", prepared.skipped, input.locale));
    if (prepared.items.length === 0) return;
    const title = prepared.items.length === 1 ? prepared.items[0]!.subject : t("viewer.printTitle", { count: String(prepared.items.length) });
    const labels = { locale: input.tag, attachments: t("viewer.attachments") };
    await input.printHtml(buildPrintDocument(prepared.items, title, labels, input.isolate), title);
    input.progress((language) => countedText("viewer.printStarted", prepared.items.length, language));
  } catch {
    readError(readErrorText(input.locale));
  }
}

/** The limit notice for more than 50 marks, or null. */
export function printLimitNotice(marks: number, locale: string): NoticeInput | null {
  if (marks <= MAX_PRINTED) return null;
  const max = String(MAX_PRINTED);
  return { kind: "info", title: translate(locale, "viewer.noticePrintLimitTitle", { max }), text: translate(locale, "viewer.markedLimit", { max }) };
}
