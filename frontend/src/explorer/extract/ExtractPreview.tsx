import { useRef, type KeyboardEvent } from "react";
import { extractText, KIND_ORDER, type ExtractKind } from "./extractTexts";
import { formatNumber } from "../../core/format";
import type { ContactRecord, EventRecord, ExtractResult, NoteRecord, TaskRecord } from "../../mailfiles/outlook/itemRecords";

const SHOWN = 25;
const TILE_KEYS: Record<ExtractKind, string> = { contacts: "extractor.tileContacts", events: "extractor.tileEvents", tasks: "extractor.tileTasks", notes: "extractor.tileNotes" };
const EMPTY_KEYS: Record<ExtractKind, string> = { contacts: "extractor.noContacts", events: "extractor.noEvents", tasks: "extractor.noTasks", notes: "extractor.noNotes" };
const PLAIN_DATE = /^\d{4}-\d{2}-\d{2}$/;

export const kindLabel = (locale: string, kind: ExtractKind) => extractText(locale, TILE_KEYS[kind]);
export const noEntriesText = (locale: string, kind: ExtractKind) => extractText(locale, EMPTY_KEYS[kind]);

/** A stored date or instant in the locale's medium style; plain dates keep their calendar day. */
export function dateText(locale: string, value: string | undefined, withTime: boolean): string {
  if (!value) return "";
  const plain = PLAIN_DATE.test(value);
  const ms = Date.parse(plain ? `${value}T00:00:00Z` : value);
  if (!Number.isFinite(ms)) return value;
  const options: Intl.DateTimeFormatOptions = { dateStyle: "medium", ...(withTime && !plain ? { timeStyle: "short" } : {}) };
  return new Intl.DateTimeFormat(locale, plain ? { ...options, timeZone: "UTC" } : options).format(ms);
}

function contactName(locale: string, c: ContactRecord): string {
  const named = [c.prefix, c.firstName, c.middleName, c.lastName, c.suffix].filter((p) => p).join(" ");
  return c.displayName || named || c.company || c.emails[0]?.address || extractText(locale, "extractor.noName");
}

function rows(locale: string, kind: ExtractKind, result: ExtractResult): { head: string[]; cells: string[][] } {
  const t = (key: string, values?: Record<string, string | number>) => extractText(locale, key, values);
  const noSubject = t("extractor.noSubject");
  switch (kind) {
    case "contacts":
      return {
        head: [t("extractor.colName"), t("extractor.colEmail"), t("extractor.colPhone"), t("extractor.colCompany")],
        cells: result.contacts.slice(0, SHOWN).map((c) => {
          const more = c.emails.length > 1 ? ` ${t("extractor.moreAddresses", { count: c.emails.length - 1 })}` : "";
          return [contactName(locale, c), c.emails[0] ? c.emails[0].address + more : "", c.phones[0]?.number ?? "", c.company ?? ""];
        }),
      };
    case "events":
      return {
        head: [t("extractor.colWhen"), t("extractor.colSubject"), t("extractor.colPlace"), t("extractor.colSeries")],
        cells: result.events.slice(0, SHOWN).map((e: EventRecord) => {
          const series = !e.recurrence ? "extractor.seriesNo" : "undecoded" in e.recurrence ? "extractor.seriesOnlyFirst" : "extractor.seriesYes";
          return [dateText(locale, e.start, !e.allDay), e.summary || noSubject, e.location ?? "", t(series)];
        }),
      };
    case "tasks":
      return {
        head: [t("extractor.colTitle"), t("extractor.colDue"), t("extractor.colStatus")],
        cells: result.tasks.slice(0, SHOWN).map((task: TaskRecord) => {
          const p = task.percentComplete;
          const status = task.completed ? t("extractor.taskDone") : p !== undefined && p > 0 && p < 100 ? t("extractor.taskProgress", { percent: p }) : t("extractor.taskOpen");
          return [task.title || noSubject, dateText(locale, task.due, false), status];
        }),
      };
    case "notes":
      return {
        head: [t("extractor.colTitle"), t("extractor.colDate")],
        cells: result.notes.slice(0, SHOWN).map((n: NoteRecord) => [n.title || noSubject, dateText(locale, n.modified ?? n.created, false)]),
      };
  }
}

interface PreviewProps {
  locale: string;
  result: ExtractResult;
  tab: ExtractKind;
  onTab(kind: ExtractKind): void;
}

export function ExtractPreview({ locale, result, tab, onTab }: PreviewProps) {
  const tabs = useRef<Record<string, HTMLButtonElement | null>>({});
  const onKey = (event: KeyboardEvent) => {
    const at = KIND_ORDER.indexOf(tab);
    const moves: Record<string, number> = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: KIND_ORDER.length - 1 };
    if (!(event.key in moves)) return;
    event.preventDefault();
    const next = KIND_ORDER[(moves[event.key]! + KIND_ORDER.length) % KIND_ORDER.length]!;
    onTab(next);
    tabs.current[next]?.focus();
  };
  const total = result[tab].length;
  const { head, cells } = rows(locale, tab, result);
  const kind = kindLabel(locale, tab);
  return (
    <section className="card">
      <h3 className="font-medium">{extractText(locale, "extractor.previewTitle")}</h3>
      <div role="tablist" aria-label={extractText(locale, "extractor.previewTabsLabel")} className="my-2 flex gap-2" onKeyDown={onKey}>
        {KIND_ORDER.map((k) => (
          <button
            key={k}
            ref={(el) => {
              tabs.current[k] = el;
            }}
            type="button"
            role="tab"
            id={`extract-tab-${k}`}
            aria-selected={k === tab}
            aria-controls="extract-preview-panel"
            tabIndex={k === tab ? 0 : -1}
            className={k === tab ? "btn-primary" : "btn-secondary"}
            onClick={() => onTab(k)}
          >
            {kindLabel(locale, k)} ({result[k].length.toLocaleString(locale)})
          </button>
        ))}
      </div>
      <div id="extract-preview-panel" role="tabpanel" aria-labelledby={`extract-tab-${tab}`}>
        {total === 0 ? (
          <p>{noEntriesText(locale, tab)}</p>
        ) : (
          <div role="region" tabIndex={0} aria-label={extractText(locale, "extractor.previewRegion", { kind })} className="overflow-x-auto">
            <table className="w-full text-left text-sm">
              <caption className="sr-only">{extractText(locale, "extractor.previewCaption", { kind, shown: formatNumber(cells.length, locale), total: formatNumber(total, locale) })}</caption>
              <thead>
                <tr>{head.map((h) => <th key={h} scope="col">{h}</th>)}</tr>
              </thead>
              <tbody>
                {cells.map((row, i) => (
                  <tr key={i}>{row.map((cell, j) => <td key={j}>{cell}</td>)}</tr>
                ))}
              </tbody>
            </table>
            {total > SHOWN && <p>{extractText(locale, "extractor.previewMore", { count: (total - SHOWN).toLocaleString(locale) })}</p>}
          </div>
        )}
      </div>
    </section>
  );
}
