import { Check } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { translate } from "../../core/i18n";
import { baseName, parentFolder } from "../../core/pathNames";
import { NoticeCenter } from "../notices/NoticeCenter";
import { NoticeList } from "../notices/noticeList";
import { ExtractPreview, kindLabel, noEntriesText } from "./ExtractPreview";
import { exportsOf, writtenExport, type ExportWriting, type ExtractWriters } from "./exportFiles";
import { extractText, KIND_ORDER, sizeText, warningLines, type ExportFile, type ExtractKind } from "./extractTexts";
import { ExtractError, type ExtractResult } from "../../mailfiles/outlook/itemRecords";
import { useExtraction, type ExtractFile, type ExtractFromFile, type ExtractState } from "./useExtraction";

/** The reading of an Outlook file (in the worker) and the writers of what it answers. */
export interface Extractor extends ExtractWriters {
  extractItems: ExtractFromFile;
}

export interface ExtractPanelProps {
  file: ExtractFile | null;
  locale: string;
  extractor: Extractor;
  /** The back end's save dialog; false when the user cancelled. */
  /** Answers the path the file was saved under, or null when the user chose none. */
  saveFile(name: string, bytes: Uint8Array, type: string): Promise<string | null>;
  onShowMails(): void;
  onOpenOther(): void;
  onClose(): void;
}

interface ExportButton extends ExportWriting {
  label: string;
  primary?: boolean;
}

const BUTTON_LABELS: Record<ExportFile, string> = {
  vcf: "extractor.btnVcf", "csv-google": "extractor.btnCsvGoogle", "csv-outlook": "extractor.btnCsvOutlook",
  events: "extractor.btnIcs", "events-tasks": "extractor.btnIcs", tasks: "extractor.btnIcs", notes: "extractor.btnNotesZip",
};

const HINTS: Record<ExtractKind, string> = { contacts: "extractor.contactsHint", events: "extractor.eventsHint", tasks: "extractor.tasksHint", notes: "extractor.notesHint" };

function failureNotice(locale: string, name: string, error: unknown) {
  const reason = error instanceof ExtractError ? error.reason : "read";
  if (reason === "outlook-ansi") return { title: translate(locale, "viewer.outlookAnsiTitle"), text: translate(locale, "viewer.outlookAnsi", { name }) };
  if (reason === "outlook-encrypted") return { title: translate(locale, "viewer.outlookEncryptedTitle"), text: translate(locale, "viewer.outlookEncrypted", { name }) };
  return { title: translate(locale, "viewer.noticeReadErrorTitle"), text: translate(locale, "viewer.readError", { name }) };
}

function progressView(locale: string, state: Extract<ExtractState, { kind: "loading" }>) {
  const p = state.progress;
  if (p?.phase === "scan" && p.total && p.total > 0) {
    const done = Math.min(p.done, p.total);
    return { percent: Math.min(100, Math.round((p.done / p.total) * 100)), text: extractText(locale, "extractor.loadingScan", { done: done.toLocaleString(locale), total: p.total.toLocaleString(locale) }) };
  }
  if (p?.phase === "scan") return { percent: undefined, text: extractText(locale, "extractor.loadingScanNoTotal", { done: p.done.toLocaleString(locale) }) };
  return { percent: undefined, text: extractText(locale, "extractor.loadingOpen") };
}

function exportButtons(locale: string, result: ExtractResult, extractor: Extractor, withTasks: boolean): Record<ExtractKind, ExportButton[]> {
  const writings = exportsOf(result, extractor, withTasks);
  const button = (w: ExportWriting): ExportButton => ({ ...w, label: extractText(locale, BUTTON_LABELS[w.file]), ...(w.file === "vcf" ? { primary: true } : {}) });
  return Object.fromEntries(KIND_ORDER.map((k) => [k, writings[k].map(button)])) as Record<ExtractKind, ExportButton[]>;
}

const firstKindWithEntries = (result: ExtractResult) => KIND_ORDER.find((k) => result[k].length > 0) ?? "contacts";

export function ExtractPanel(props: ExtractPanelProps) {
  const { file, locale, extractor } = props;
  const { state, cancel, run } = useExtraction(file, extractor.extractItems);
  const [notices] = useState(() => new NoticeList());
  const [saved, setSaved] = useState("");
  const root = useRef<HTMLDivElement>(null);
  const focusTarget = useRef<HTMLElement | null>(null);
  const shownKind = useRef(state.kind);

  useEffect(() => {
    setSaved("");
    if (!file) notices.clear();
  }, [file, notices]);

  useEffect(() => {
    if (state.kind === "failed") notices.add({ kind: "error", ...failureNotice(locale, state.name, state.error) });
    if (shownKind.current === state.kind) return;
    shownKind.current = state.kind;
    const active = document.activeElement;
    if (!active || active === document.body || root.current?.contains(active)) focusTarget.current?.focus({ preventScroll: true });
  }, [state, locale, notices]);

  const status = statusLine(locale, state);
  const focusRef = (el: HTMLElement | null) => {
    focusTarget.current = el;
  };

  const download = async (button: ExportButton) => {
    const started = run.current;
    try {
      const { name, bytes } = writtenExport(locale, state.kind === "ready" ? state.result.file.name : "", button);
      const path = await props.saveFile(name, bytes, button.type);
      if (run.current !== started || path === null) return;
      const where = { name: baseName(path), folder: parentFolder(path) };
      setSaved(extractText(locale, "extractor.saved", { ...where, count: button.count.toLocaleString(locale) }));
    } catch {
      if (run.current === started) setSaved("");
      notices.add({ kind: "error", title: translate(locale, "extractor.exportFailedTitle"), text: translate(locale, "extractor.exportFailedText") });
    }
  };

  let body: ReactNode = null;
  if (state.kind === "loading") body = <LoadingView locale={locale} state={state} onCancel={cancel} focusRef={focusRef} />;
  else if (state.kind === "failed" || state.kind === "stopped") {
    const text = state.kind === "failed" ? translate(locale, "viewer.readError", { name: "" }).replace(/^[\s:]+/, "") : translate(locale, "extractor.cancelledText");
    body = (
      <section className="card">
        <h2 ref={focusRef} tabIndex={-1} className="text-lg font-medium">{state.name}</h2>
        <p>{sizeText(locale, state.size)}</p>
        <p>{text}</p>
        <HeadButtons locale={locale} onOpenOther={props.onOpenOther} onClose={props.onClose} />
      </section>
    );
  } else if (state.kind === "ready") {
    body = (
      <ResultView
        key={run.current}
        {...props}
        result={state.result}
        size={state.size}
        saved={saved}
        onDownload={download}
        focusRef={focusRef}
      />
    );
  }
  return (
    <div ref={root} className="flex flex-col gap-4">
      <p role="status" className="sr-only">{status}</p>
      {body}
      <NoticeCenter list={notices} closeLabel={translate(locale, "viewer.noticeClose")} scope={root} />
    </div>
  );
}

function statusLine(locale: string, state: ExtractState): string {
  if (state.kind === "loading") return extractText(locale, "extractor.loadingTitle", { name: state.name });
  if (state.kind !== "ready") return "";
  const c = state.result.counts;
  const n = (v: number) => v.toLocaleString(locale);
  return extractText(locale, "extractor.readDone", { name: state.result.file.name, contacts: n(c.contacts), events: n(c.events), tasks: n(c.tasks), notes: n(c.notes) });
}

function HeadButtons({ locale, onOpenOther, onClose }: { locale: string; onOpenOther(): void; onClose(): void }) {
  return (
    <div className="flex gap-2">
      <button type="button" className="btn-secondary" onClick={onOpenOther}>{extractText(locale, "extractor.openOther")}</button>
      <button type="button" className="btn-secondary" aria-label={extractText(locale, "extractor.closeLabel")} onClick={onClose}>
        {extractText(locale, "extractor.close")}
      </button>
    </div>
  );
}

function LoadingView({ locale, state, onCancel, focusRef }: { locale: string; state: Extract<ExtractState, { kind: "loading" }>; onCancel(): void; focusRef(el: HTMLElement | null): void }) {
  const progress = progressView(locale, state);
  return (
    <section className="card flex flex-col gap-2">
      <h2 className="text-lg font-medium">{extractText(locale, "extractor.loadingTitle", { name: state.name })}</h2>
      <p>{sizeText(locale, state.size)}</p>
      <div
        role="progressbar"
        aria-label={extractText(locale, "extractor.progressLabel")}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={progress.percent}
        className={`h-2 rounded bg-gray-200 ${progress.percent === undefined ? "progress-indeterminate" : ""}`}
      >
        {progress.percent !== undefined && <div className="h-2 rounded bg-brand-600" style={{ width: `${progress.percent}%` }} />}
      </div>
      <p>{progress.text}</p>
      <p className="text-sm text-gray-600">{extractText(locale, "extractor.loadingNote")}</p>
      <button ref={focusRef} type="button" className="btn-secondary self-start" aria-label={extractText(locale, "extractor.cancelLabel")} onClick={onCancel}>
        {extractText(locale, "extractor.cancel")}
      </button>
    </section>
  );
}

interface ResultViewProps extends ExtractPanelProps {
  result: ExtractResult;
  size: number;
  saved: string;
  onDownload(button: ExportButton): void;
  focusRef(el: HTMLElement | null): void;
}

// Mounted afresh for every result, so that it opens on the first kind with entries and with the tasks
// box cleared.
function ResultView(p: ResultViewProps) {
  const { locale, result } = p;
  const [tab, setTab] = useState<ExtractKind>(() => firstKindWithEntries(result));
  const [withTasks, setWithTasks] = useState(false);
  const buttons = exportButtons(locale, result, p.extractor, withTasks);
  const warnings = warningLines(locale, result.warnings);
  const t = (key: string, values?: Record<string, string | number>) => extractText(locale, key, values);
  return (
    <>
      <section className="card flex flex-col gap-2">
        <h2 ref={p.focusRef} tabIndex={-1} className="text-lg font-medium">{result.file.name}</h2>
        <p>{t("extractor.fileFacts", { size: sizeText(locale, p.size), format: result.file.format.toUpperCase() })}</p>
        <HeadButtons locale={locale} onOpenOther={p.onOpenOther} onClose={p.onClose} />
      </section>
      <section aria-label={t("extractor.tilesLabel")} className="grid grid-cols-5 gap-2">
        {KIND_ORDER.map((k) => (
          <div key={k} className="card text-center">
            <p className="text-2xl">{result.counts[k].toLocaleString(locale)}</p>
            <p>{kindLabel(locale, k)}</p>
          </div>
        ))}
        <div className="card text-center">
          <p className="text-2xl">{result.counts.messages.toLocaleString(locale)}</p>
          <p>{t("extractor.tileMails")}</p>
          <p className="text-sm text-gray-600">{t("extractor.tileMailsNote")}</p>
          {result.counts.messages > 0 && <button type="button" className="btn-secondary" onClick={p.onShowMails}>{t("extractor.mailsLink")}</button>}
        </div>
      </section>
      {warnings.length > 0 && (
        <section className="card">
          <h3 className="font-medium">{t("extractor.warningsTitle")}</h3>
          <ul>{warnings.map((w) => <li key={w}>{w}</li>)}</ul>
        </section>
      )}
      <section className="card flex flex-col gap-3">
        <h3 className="font-medium">{t("extractor.exportTitle")}</h3>
        {KIND_ORDER.map((k) => (
          <div key={k} data-export={k} className="flex flex-col gap-1">
            <p className="font-medium">{kindLabel(locale, k)} ({result[k].length.toLocaleString(locale)})</p>
            <p className="text-sm text-gray-600">{result[k].length > 0 ? t(HINTS[k]) : noEntriesText(locale, k)}</p>
            {k === "events" && result.tasks.length > 0 && (
              <label className="flex items-center gap-2">
                <input type="checkbox" checked={withTasks} onChange={(e) => setWithTasks(e.target.checked)} />
                {t("extractor.tasksWithEvents", { count: result.tasks.length.toLocaleString(locale) })}
              </label>
            )}
            <div className="flex flex-wrap gap-2">
              {buttons[k].map((b) => (
                <button key={b.file} type="button" className={b.primary ? "btn-primary" : "btn-secondary"} disabled={result[k].length === 0} onClick={() => p.onDownload(b)}>
                  {b.label}
                </button>
              ))}
            </div>
          </div>
        ))}
        {p.saved && (
          <p className="flex items-center gap-1">
            <Check size={16} aria-hidden="true" />
            {p.saved}
          </p>
        )}
      </section>
      <ExtractPreview locale={locale} result={result} tab={tab} onTab={setTab} />
    </>
  );
}
