// Parts of the finished view: the summary table, the export menu, and the dialogs of a new job and of
// saving the job.
import { useState } from "react";
import { appStore, type AppState } from "../../core/appStore";
import { getDebugLog, exportReport, type ReportFormat } from "../../core/backendCalls";
import { exportFailedText } from "../../core/backendErrors";
import { formatBytes, formatNumber } from "../../core/format";
import { bracketed, translate } from "../../core/i18n";
import { Modal } from "../../core/Modal";
import type { SavedFile } from "../../core/SavedFileNote";
import { saveTextFile } from "../../core/saveTextFile";
import { createSavedJob, rememberLastSavedJob } from "../../features/savedJobs/savedJobs";
import { SavedWithoutPasswordsNotice } from "../../features/savedJobs/VaultReset";
import { diagnosticLogLines, reportFileName, runCounts } from "./finishedResult";
import { ChoiceDialog } from "./ChoiceDialog";
import { jobToSave } from "../frame/SaveJobPopover";

export function JobSummaryTable({ state, folder, dryRun }: { state: AppState; folder: string; dryRun: boolean }) {
  const { locale, jobReport: report, jobProgress: progress } = state;
  const type = state.jobType ?? report?.jobType ?? "migration";
  const migration = type === "migration";
  const t = (key: string) => translate(locale, key);
  const counts = runCounts(state);
  // This run's copies; what the copy holds besides stands apart.
  const copied = counts.copied > 0
    ? formatNumber(counts.copied, locale)
    : counts.held > 0
      ? bracketed(locale, "0", `${formatNumber(counts.held, locale)} ${t("finished.alreadyPresent")}`)
      : "0";
  const transferred = progress.transferredBytes > 0
    ? formatBytes(progress.transferredBytes, locale)
    : (report?.estimatedSizeBytes ?? 0) > 0
      ? formatBytes(report!.estimatedSizeBytes, locale)
      : progress.processedMessages > 0
        ? t("finished.allUpToDate")
        : formatBytes(0, locale);
  const warnings = report?.warnings.length ?? 0;
  const errors = report?.errors.length ?? 0;
  const rows: [string, string, boolean?][] = [
    [t("finished.jobType"), dryRun ? bracketed(locale, t(`jobType.${type}`), t("finished.dryRun")) : t(`jobType.${type}`)],
    [t(dryRun ? "finished.source.dryRun" : `finished.source.${type}`), state.sourceAccount.email || state.sourceProvider],
    [
      t(dryRun ? (migration ? "finished.wouldCopyTo" : "finished.wouldSaveTo") : migration ? "finished.destination" : "finished.savedTo"),
      migration ? state.destinationAccount.email || state.destinationProvider : folder,
    ],
  ];
  if (migration && state.jobOptions.destinationFolderPrefix) rows.push([t("finished.destPrefix"), state.jobOptions.destinationFolderPrefix]);
  rows.push(
    [t(dryRun ? "finished.foldersChecked" : `finished.foldersProcessed.${type}`), formatNumber(report?.foldersProcessed ?? 0, locale)],
    [t(dryRun ? "finished.messagesChecked" : `finished.messagesCopied.${type}`), copied],
  );
  if (!dryRun && counts.copied > 0 && counts.held > counts.copied) rows.push([t("finished.copyHolds"), formatNumber(counts.held, locale)]);
  if (dryRun && migration) rows.push([t("finished.wouldCopyMessages"), formatNumber(progress.wouldCopyMessages ?? 0, locale)]);
  if (!dryRun) rows.push([t("finished.transferred"), transferred]);
  rows.push([t("finished.warnings"), String(warnings), warnings > 0], [t("finished.errors"), String(errors), errors > 0]);
  return (
    <table data-testid="job-summary" className="w-full text-sm">
      <tbody>
        {rows.map(([label, value, marked]) => (
          <tr key={label}>
            <th scope="row" className="py-1 pr-4 text-left font-normal text-muted">{label}</th>
            <td className={marked ? "py-1 font-semibold text-amber-700" : "py-1"} data-testid="summary-value">{value}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

/** Each format's filter in the save dialog (its name a dictionary key) and its download type. */
const reportFilters: Record<ReportFormat, { filterKey: string; type: string }> = {
  html: { filterKey: "finished.htmlReport", type: "text/html" },
  json: { filterKey: "finished.jsonData", type: "application/json" },
};

interface ExportMenuProps {
  state: AppState;
  setError: (text: string | null) => void;
  /** Told where a file went: its path, or the name of a browser download. */
  onSaved: (saved: SavedFile | null) => void;
}

export function ExportMenu({ state, setError, onSaved }: ExportMenuProps) {
  const [open, setOpen] = useState(false);
  const [exporting, setExporting] = useState(false);
  const { locale, jobReport: report } = state;
  const t = (key: string) => translate(locale, key);

  const run = async (work: () => Promise<unknown>) => {
    setOpen(false);
    setError(null);
    onSaved(null);
    setExporting(true);
    try {
      await work();
    } catch (failure) {
      setError(exportFailedText(failure, locale));
    } finally {
      setExporting(false);
    }
  };
  const exportAs = (format: ReportFormat) =>
    run(async () => {
      const content = await exportReport(report!, format, locale);
      const name = reportFileName(report!.jobType ?? state.jobType, format);
      const outcome = await saveTextFile({
        content,
        bom: false,
        defaultName: name,
        title: t("finished.saveReport"),
        filterName: t(reportFilters[format].filterKey),
        extension: format,
        allFilesName: t("finished.allFiles"),
        downloadType: reportFilters[format].type,
        onSaved: (path) => onSaved({ path }),
      });
      if (outcome === "downloaded") onSaved({ downloaded: name });
    });
  const diagnosticLog = () =>
    run(async () => {
      const fullLog = await getDebugLog().catch(() => [] as string[]);
      const lines = diagnosticLogLines({ report, progress: state.jobProgress, dryRun: state.jobOptions.dryRun, locale, fullLog });
      const name = reportFileName(report?.jobType ?? state.jobType, "log");
      const outcome = await saveTextFile({
        content: lines.join("\n"),
        defaultName: name,
        title: t("finished.saveReport"),
        filterName: t("finished.debugLog"),
        extension: "log",
        allFilesName: t("finished.allFiles"),
        downloadType: "text/plain",
        onSaved: (path) => onSaved({ path }),
      });
      if (outcome === "downloaded") onSaved({ downloaded: name });
    });

  return (
    <div className="relative">
      {open && (
        <div role="menu" data-testid="export-menu" className="card absolute bottom-full mb-1 flex flex-col gap-1 p-2">
          <button type="button" role="menuitem" data-testid="export-html" disabled={!report} onClick={() => void exportAs("html")}>
            {t("finished.htmlReport")}
          </button>
          <button type="button" role="menuitem" data-testid="export-json" disabled={!report} onClick={() => void exportAs("json")}>
            {t("finished.jsonData")}
          </button>
          <button type="button" role="menuitem" data-testid="export-log" onClick={() => void diagnosticLog()}>
            {t("finished.diagnosticLog")}
          </button>
        </div>
      )}
      <button type="button" data-testid="export-report" className="btn-secondary text-xs" disabled={exporting} aria-expanded={open} onClick={() => setOpen(!open)}>
        {t("finished.exportReport")}
      </button>
    </div>
  );
}

export function NewJobDialog({ locale, onDiscard, onSave, onClose }: { locale: string; onDiscard: () => void; onSave: () => void; onClose: () => void }) {
  return (
    <ChoiceDialog
      title={translate(locale, "finished.saveJobQuestion")}
      text={translate(locale, "finished.saveJobPrompt")}
      testId="new-job-confirm"
      first={{ testId: "new-job-discard", label: translate(locale, "finished.dontSave"), onClick: onDiscard }}
      second={{ testId: "new-job-save", label: translate(locale, "finished.save"), onClick: onSave }}
      onClose={onClose}
    />
  );
}

type SaveOutcome = { kind: "noPasswords"; error: unknown } | { kind: "failed" } | null;

export function SaveJobDialog({ locale, initialName, onDone, onClose }: { locale: string; initialName: string; onDone: () => void; onClose: () => void }) {
  const [name, setName] = useState(initialName);
  const [withPasswords, setWithPasswords] = useState(true);
  const [saving, setSaving] = useState(false);
  const [outcome, setOutcome] = useState<SaveOutcome>(null);

  const save = async () => {
    const job = jobToSave(appStore.getState());
    if (saving || !job || name.trim() === "") return;
    setSaving(true);
    setOutcome(null);
    try {
      const created = await createSavedJob(job, name.trim(), withPasswords);
      rememberLastSavedJob(created.profile.id);
      appStore.getState().setJobSaved(true, { id: created.profile.id, name: created.profile.name });
      if (withPasswords && created.passwordError !== undefined) setOutcome({ kind: "noPasswords", error: created.passwordError });
      else onDone();
    } catch {
      setOutcome({ kind: "failed" });
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal title={translate(locale, "finished.saveJobProfile")} size="md" testId="save-job-dialog" onClose={onClose}>
      {outcome?.kind === "noPasswords" ? (
        <div className="flex flex-col gap-3">
          <SavedWithoutPasswordsNotice locale={locale} error={outcome.error} />
          <button type="button" data-testid="save-job-ok" className="btn-primary self-end text-sm" autoFocus onClick={onDone}>
            {translate(locale, "dialog.ok")}
          </button>
        </div>
      ) : (
        <form className="flex flex-col gap-3" onSubmit={(event) => { event.preventDefault(); void save(); }}>
          <label htmlFor="save-job-name" className="form-label">{translate(locale, "finished.profileName")}</label>
          <input
            id="save-job-name"
            className="input-field"
            placeholder={translate(locale, "finished.profilePlaceholder")}
            autoFocus
            value={name}
            onChange={(event) => setName(event.target.value)}
          />
          <label className="flex items-center gap-2 text-sm">
            <input type="checkbox" checked={withPasswords} onChange={(event) => setWithPasswords(event.target.checked)} />
            {translate(locale, "finished.saveCredentials")}
          </label>
          {outcome?.kind === "failed" && <p role="alert" data-testid="save-error" className="text-sm text-red-600">{translate(locale, "profile.saveFailed")}</p>}
          <div className="flex justify-end gap-2">
            <button type="button" data-testid="save-job-cancel" className="btn-secondary text-sm" onClick={onClose}>
              {translate(locale, "finished.cancel")}
            </button>
            <button type="submit" data-testid="save-job-confirm" className="btn-primary text-sm" disabled={saving || name.trim() === ""}>
              {saving ? "…" : translate(locale, "finished.save")}
            </button>
          </div>
        </form>
      )}
    </Modal>
  );
}
