// The check of the copy on the finished view: its headline, every folder with a problem, the report, and
// where a local copy was written.
import { useState, type ReactNode } from "react";
import { formatNumber, pluralText } from "../../core/format";
import { labelled, labelledAround, translate } from "../../core/i18n";
import type { FolderCheck, VerificationResult } from "../../core/types";
import { formatLabel, missingCount, verificationHeadline, verificationNotes } from "../../features/verification/verificationSummary";
import type { Tone } from "./finishedResult";

export interface VerificationPanelProps {
  result: VerificationResult | null;
  tone: Tone;
  locale: string;
  local?: { format: string; folder: string };
  /** The copy's folder was deleted after its archive was checked: its report and path are gone with it. */
  folderDeleted: boolean;
  compareOnly: boolean;
  onRefetch: () => void;
  onShowReport: (path: string) => Promise<unknown>;
  onSaveReport: (text: string) => void;
}

function noticeClass(result: VerificationResult | null, tone: Tone): string {
  if (!result || result.status === "unchecked") return "notice notice-warning";
  if (result.status === "incomplete") return "notice notice-error";
  return tone === "ok" ? "notice notice-success" : "notice notice-info";
}

/** The reasons of folders whose emails were counted although not all were saved: their counts are shown. */
const countedReasons = ["uidvalidity_changed", "uidvalidity_changed_earlier", "entry_refused"];

function hasProblem(folder: FolderCheck): boolean {
  return folder.missing > 0 || folder.hashFailed > 0 || folder.unchecked != null;
}

interface MissingItem {
  subject?: string | null;
  date?: string | null;
}

function FolderRow({ folder, locale }: { folder: FolderCheck; locale: string }) {
  const unchecked = folder.unchecked != null;
  const icon = unchecked ? "⚠" : folder.missing > 0 || folder.hashFailed > 0 ? "✕" : "✓";
  const name = folder.destination && folder.destination !== folder.name ? `${folder.name} → ${folder.destination}` : folder.name;
  const notChecked = unchecked && !countedReasons.includes(folder.unchecked!);
  const items = (folder.missingItems ?? []) as MissingItem[];
  return (
    <li data-testid="verification-folder" className="py-1 text-sm">
      <div className="flex justify-between gap-2">
        <span>{`${icon} ${name}`}</span>
        <span>
          {notChecked
            ? translate(locale, "verify.notChecked")
            : translate(locale, "verify.folderCount", { present: formatNumber(folder.present, locale), expected: formatNumber(folder.expected, locale) })}
        </span>
      </div>
      {unchecked && <p className="text-muted">{translate(locale, `verify.reason.${folder.unchecked}`)}</p>}
      {folder.surplus > 0 && <p>{pluralText("verify.folderSurplus", folder.surplus, locale)}</p>}
      {folder.missing > 0 && (
        <ul className="ml-4">
          {items.map((item, i) => (
            <li key={i}>{`${item.subject || translate(locale, "verify.noSubject")}${item.date ? ` — ${item.date}` : ""}`}</li>
          ))}
          {folder.missing > items.length && <li>{translate(locale, "verify.more", { n: formatNumber(folder.missing - items.length, locale) })}</li>}
        </ul>
      )}
    </li>
  );
}

/** A label and a value shown in its own element, joined in the language's own form ("文件格式：EML"). */
function LabelledLine({ locale, label, children }: { locale: string; label: string; children: ReactNode }) {
  const [before, after] = labelledAround(locale, label);
  return <p>{before}{children}{after}</p>;
}

function canRefetch(result: VerificationResult | null): boolean {
  if (!result || result.status === "complete") return false;
  return missingCount(result) > 0 || result.note != null || (result.folders ?? []).some((folder) => folder.unchecked != null);
}

export function VerificationPanel(props: VerificationPanelProps) {
  const { result, locale } = props;
  const folders = result?.folders ?? [];
  const problems = folders.filter(hasProblem);
  const others = folders.filter((folder) => !hasProblem(folder));
  const notes = verificationNotes(result, locale, { compareOnly: props.compareOnly });
  const reason = !result ? "not_verified" : result.note;
  const [reportError, setReportError] = useState<string | null>(null);
  const reportPath = props.folderDeleted ? undefined : result?.reportPath;
  const showReport = (path: string) => {
    setReportError(null);
    props.onShowReport(path).catch(() => setReportError(translate(locale, "finished.reportOpenFailed", { path })));
  };
  return (
    <section data-testid="verification" className="flex flex-col gap-2">
      <div data-testid="verification-result" data-status={result?.status ?? "none"} className={noticeClass(result, props.tone)}>
        <div>
          <p className="font-medium">{verificationHeadline(result, locale)}</p>
          {reason && (
            <p className="text-sm">{`${translate(locale, `verify.reason.${reason}`)}${result?.noteDetail ? ` (${result.noteDetail})` : ""}`}</p>
          )}
        </div>
      </div>
      {problems.length > 0 && (
        <ul data-testid="verification-problems">
          {problems.map((folder) => (
            <FolderRow key={folder.name} folder={folder} locale={locale} />
          ))}
        </ul>
      )}
      {others.length > 0 && (
        <details data-testid="verification-all">
          <summary className="cursor-pointer text-sm">{translate(locale, "verify.allFolders", { n: formatNumber(others.length, locale) })}</summary>
          <ul>
            {others.map((folder) => (
              <FolderRow key={folder.name} folder={folder} locale={locale} />
            ))}
          </ul>
        </details>
      )}
      {canRefetch(result) && (
        <div>
          <button type="button" data-testid="refetch-missing" className="btn-secondary text-sm" title={translate(locale, "verify.refetchHint")} onClick={props.onRefetch}>
            {translate(locale, "verify.refetch")}
          </button>
          <p className="text-muted text-sm">{translate(locale, "verify.refetchHint")}</p>
        </div>
      )}
      <div className="flex flex-wrap gap-2">
        {reportPath && (
          <button type="button" data-testid="show-report" className="btn-secondary text-sm" onClick={() => showReport(reportPath)}>
            {translate(locale, "verify.showReport")}
          </button>
        )}
        {result?.reportText && (
          <button type="button" data-testid="save-report" className="btn-secondary text-sm" onClick={() => props.onSaveReport(result.reportText!)}>
            {translate(locale, "verify.saveReport")}
          </button>
        )}
      </div>
      {reportError && reportPath && <p data-testid="show-report-error" role="alert" className="break-all text-sm text-red-600">{reportError}</p>}
      {reportPath && <p className="break-all text-sm">{labelled(locale, translate(locale, "verify.reportFile"), reportPath)}</p>}
      {props.local && !props.folderDeleted && (
        <div data-testid="verification-where" className="text-sm">
          <LabelledLine locale={locale} label={translate(locale, "dest.fileFormat")}>
            <span data-testid="verification-format">{formatLabel(props.local.format, locale)}</span>
          </LabelledLine>
          <LabelledLine locale={locale} label={translate(locale, "preflight.localFolder")}>
            <span data-testid="verification-folder" className="break-all">{props.local.folder}</span>
          </LabelledLine>
        </div>
      )}
      {notes.length > 0 && (
        <div data-testid="verification-info" className="notice notice-info">
          <div>
            {notes.map((note) => (
              <p key={note}>{note}</p>
            ))}
          </div>
        </div>
      )}
    </section>
  );
}
