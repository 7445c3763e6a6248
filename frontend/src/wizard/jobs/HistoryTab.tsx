// The jobs panel's "History" tab: the kept runs, newest first, each with its report and debug log to
// download and a delete; the whole history can be cleared.
import { Download, FileText, Loader2, Trash2 } from "lucide-react";
import { useState } from "react";
import { clearHistory, deleteHistoryEntry } from "../../core/backendCalls";
import { exportFailedText } from "../../core/backendErrors";
import { formatBytes, formatDateTime, formatNumber } from "../../core/format";
import { translate } from "../../core/i18n";
import { SavedFileNote, type SavedFile } from "../../core/SavedFileNote";
import { browserDownload, saveTextFile } from "../../core/saveTextFile";
import { savedJobsNoticeText } from "../../features/savedJobs/savedJobTexts";
import { debugLogDownload, debugLogFileName, reportFileName, reportPage } from "./historyDownloads";
import { entryAccounts, parseReport, type HistoryEntry } from "./historyEntries";
import { jobTypeIcons } from "../frame/jobTypeIcons";

interface Props {
  locale: string;
  entries: HistoryEntry[];
  unreadable: string[];
  reload: () => Promise<void>;
  setEntries: (entries: HistoryEntry[]) => void;
  setError: (text: string | null) => void;
}

const statusColours: Record<string, string> = {
  completed: "bg-green-100 text-green-800",
  failed: "bg-red-100 text-red-800",
  cancelled: "bg-orange-100 text-orange-800",
  interrupted: "bg-orange-100 text-orange-800",
};

async function ignoringFailure(what: string, call: () => Promise<void>): Promise<void> {
  try {
    await call();
  } catch (error) {
    console.warn(`${what} failed:`, error);
  }
}

function EntryLine({ entry, locale }: { entry: HistoryEntry; locale: string }) {
  const Icon = jobTypeIcons[entry.jobType] ?? jobTypeIcons.migration;
  const bytes = Number(entry.transferredBytes) > 0 ? ` · ${formatBytes(entry.transferredBytes, locale)}` : "";
  return (
    <span className="flex min-w-0 flex-1 items-center gap-3">
      <Icon size={20} className="shrink-0 text-brand-600" aria-hidden="true" />
      <span className="min-w-0">
        <span className="flex items-center gap-2">
          <span className="truncate font-medium text-gray-900">{entryAccounts(entry)}</span>
          <span data-testid="history-status" className={`rounded-full px-2 text-xs ${statusColours[entry.status] ?? ""}`}>{translate(locale, `jobs.${entry.status}`)}</span>
        </span>
        <span className="block text-xs text-gray-500">
          {translate(locale, "jobs.entryLine", {
            type: translate(locale, `jobType.${entry.jobType}`),
            date: formatDateTime(entry.date, locale) ?? entry.date,
            messages: `${formatNumber(entry.messageCount, locale)} ${translate(locale, "jobs.messages")}`,
          }) + bytes}
        </span>
      </span>
    </span>
  );
}

function EntryActions({ entry, locale, onDelete, setError }: { entry: HistoryEntry; locale: string; onDelete: () => void; setError: (text: string | null) => void }) {
  const [making, setMaking] = useState(false);
  /** Where the report went: the path written, or only the name a download took. */
  const [saved, setSaved] = useState<SavedFile | null>(null);
  const [asking, setAsking] = useState(false);
  const hasReport = typeof entry.reportJson === "string" && entry.reportJson !== "";

  const downloadReport = async () => {
    setError(null);
    let report;
    try {
      report = parseReport(entry)!;
    } catch {
      return setError(translate(locale, "jobs.reportLoadError"));
    }
    setMaking(true);
    setSaved(null);
    const name = reportFileName(entry, locale);
    try {
      const outcome = await saveTextFile({
        content: await reportPage(report, locale),
        bom: false,
        defaultName: name,
        title: translate(locale, "finished.saveReport"),
        filterName: translate(locale, "finished.htmlReport"),
        extension: "html",
        allFilesName: translate(locale, "finished.allFiles"),
        downloadType: "text/html",
        onSaved: (path) => setSaved({ path }),
      });
      if (outcome === "downloaded") setSaved({ downloaded: name });
    } catch (failure) {
      setError(exportFailedText(failure, locale));
    } finally {
      setMaking(false);
    }
  };

  const downloadDebugLog = () => {
    setError(null);
    try {
      browserDownload(debugLogDownload(entry, parseReport(entry)!, locale), debugLogFileName(entry), "text/plain");
    } catch {
      setError(translate(locale, "jobs.debugLogError"));
    }
  };

  return (
    <div className="mt-3 flex flex-col gap-2">
      {asking ? (
        <div data-testid="entry-delete-confirm" className="flex flex-wrap items-center gap-2 rounded-lg bg-red-50 p-3 text-sm">
          <span className="flex-1">{translate(locale, "jobs.confirmDeleteEntry")}</span>
          <button type="button" data-testid="delete-yes" className="btn-danger text-sm" onClick={onDelete}>{translate(locale, "jobs.yesClear")}</button>
          <button type="button" data-testid="delete-no" className="btn-secondary text-sm" autoFocus onClick={() => setAsking(false)}>{translate(locale, "jobs.cancel")}</button>
        </div>
      ) : (
        <div className="flex flex-wrap gap-2">
          {hasReport && (
            <button type="button" data-testid="history-report" className="btn-secondary inline-flex items-center gap-2 text-sm" disabled={making} onClick={() => void downloadReport()}>
              {making ? <Loader2 size={16} className="animate-spin" aria-hidden="true" /> : <Download size={16} aria-hidden="true" />}
              {translate(locale, "jobs.downloadReport")}
            </button>
          )}
          {hasReport && (
            <button type="button" data-testid="history-debug-log" className="btn-secondary inline-flex items-center gap-2 text-sm" onClick={downloadDebugLog}>
              <FileText size={16} aria-hidden="true" />
              {translate(locale, "jobs.downloadDebugLog")}
            </button>
          )}
          <button type="button" data-testid="history-delete" className="btn-secondary inline-flex items-center gap-2 text-sm" onClick={() => setAsking(true)}>
            <Trash2 size={16} aria-hidden="true" />
            {translate(locale, "jobs.delete")}
          </button>
        </div>
      )}
      {saved && <SavedFileNote saved={saved} locale={locale} testId="history-report-saved" folderTestId="history-report-folder" />}
    </div>
  );
}

export function HistoryTab({ locale, entries, unreadable, reload, setEntries, setError }: Props) {
  const [expanded, setExpanded] = useState<string | null>(null);
  const [clearing, setClearing] = useState(false);

  const remove = async (entry: HistoryEntry) => {
    await ignoringFailure("db_delete_history", () => deleteHistoryEntry(entry.id));
    setExpanded(null);
    await reload();
  };

  const clearAll = async () => {
    setClearing(false);
    await ignoringFailure("db_clear_history", clearHistory);
    setEntries([]);
  };

  return (
    <div className="flex flex-col gap-2">
      {entries.length === 0 && <p className="text-sm text-gray-500">{translate(locale, "jobs.noHistory")}</p>}
      <ul className="flex flex-col gap-2">
        {entries.map((entry) => (
          <li key={entry.id} data-testid={`history-entry-${entry.id}`} className="card p-3">
            <button type="button" className="flex w-full text-left" aria-expanded={expanded === entry.id} onClick={() => {
              setError(null);
              setExpanded(expanded === entry.id ? null : entry.id);
            }}>
              <EntryLine entry={entry} locale={locale} />
            </button>
            {expanded === entry.id && <EntryActions entry={entry} locale={locale} onDelete={() => void remove(entry)} setError={setError} />}
          </li>
        ))}
      </ul>
      {unreadable.length > 0 && (
        <p role="status" data-testid="history-unreadable" className="notice notice-warning text-sm">{savedJobsNoticeText("historyUnreadable", unreadable, locale)}</p>
      )}
      {entries.length > 0 && (clearing ? (
        <div className="flex flex-wrap items-center gap-2 text-sm">
          <span className="flex-1">{translate(locale, "jobs.clearAllHistory")}</span>
          <button type="button" data-testid="clear-history-yes" className="btn-danger text-sm" onClick={() => void clearAll()}>{translate(locale, "jobs.yesClear")}</button>
          <button type="button" data-testid="clear-history-no" className="btn-secondary text-sm" onClick={() => setClearing(false)}>{translate(locale, "jobs.cancel")}</button>
        </div>
      ) : (
        <button type="button" data-testid="clear-history" className="self-start text-sm text-red-600 hover:underline" onClick={() => setClearing(true)}>
          {translate(locale, "jobs.clearHistory")}
        </button>
      ))}
    </div>
  );
}
