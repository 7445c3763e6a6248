// The wizard's last step: the result flow of a finished run (transfer, check, packing, done), or the short
// result of a stopped, failed or test run, with the summary, the next actions and the history entry.
import { AlertTriangle, CheckCircle2, Circle, Loader2, XCircle } from "lucide-react";
import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useStore } from "zustand";
import { appStore, isLocalJob, isSavedJobUnchanged, type AppState } from "../../core/appStore";
import { openExplorerWindow, openFolder, openVerificationReport, saveHistoryEntry } from "../../core/backendCalls";
import { errorText, mapBackendError } from "../../core/backendErrors";
import { formatNumber } from "../../core/format";
import { localizedText, translate } from "../../core/i18n";
import { explorerOpenRequest } from "../../core/navigation";
import { saveTextFile } from "../../core/saveTextFile";
import { jobLabel, settleResumedJob } from "../../features/savedJobs/savedJobs";
import {
  checklistVerdict,
  verificationChecklist,
  type VerificationRow,
} from "../../features/verification/verificationSummary";
import { ArchiveNotices, ArchiveRowContent, archiveAttentionKey, archiveProgressKey, AttentionIcon, VaultCheckNotice } from "./archive/ArchiveStep";
import { LeavePlainDialog } from "./archive/LeavePlainDialog";
import { ExportMenu, JobSummaryTable, NewJobDialog, SaveJobDialog } from "./FinishedParts";
import {
  doneHeader,
  historyEntry,
  isSuccessFlow,
  jobErrors,
  shownLines,
  jobWarnings,
  newHistoryId,
  type Tone,
} from "./finishedResult";
import { localOutputFolder, targetName } from "../frame/runRecord";
import { lastPathSegment } from "../frame/outputDir";
import { focusRecoveryCard, RecoveryLeaveDialog } from "./archive/RecoveryCodeCard";
import { LargeViewNote } from "../frame/LargeViewNote";
import { frameStore } from "../frame/frameStore";
import { leaveResultPage } from "../frame/resultPageGuard";
import { useArchiveStep } from "./archive/useArchiveStep";
import { type FlowStep, useFinishedFlow } from "./finishedFlow";
import { VerificationPanel } from "./VerificationPanel";

function toneOf(rows: readonly VerificationRow[]): Tone {
  const verdict = checklistVerdict(rows);
  return verdict === "failed" ? "error" : verdict === "warnings" ? "warning" : "ok";
}

function ToneIcon({ tone }: { tone: Tone }) {
  if (tone === "error") return <XCircle size={18} className="text-red-600" aria-hidden="true" />;
  if (tone === "warning") return <AlertTriangle size={18} className="text-amber-600" aria-hidden="true" />;
  return <CheckCircle2 size={18} className="text-green-600" aria-hidden="true" />;
}

const spinner = <Loader2 size={18} className="animate-spin" aria-hidden="true" />;

function Notice({ testId, title, lines, tone }: { testId: string; title: string; lines: readonly string[]; tone: "error" | "warning" }) {
  if (lines.length === 0) return null;
  return (
    <div data-testid={testId} className={`notice notice-${tone}`}>
      <div>
        <p className="font-medium">{title}</p>
        <ul>
          {lines.map((line, i) => (
            <li key={i}>{line}</li>
          ))}
        </ul>
      </div>
    </div>
  );
}

/** Leaves the result: the registered asker may hold the request; "acknowledged" skips the recovery guard. */
function useGuards(recoveryUnsecured: boolean) {
  const [pending, setPending] = useState<(() => void) | null>(null);
  const guarded = (action: () => void) => {
    if (recoveryUnsecured) setPending(() => action);
    else action();
  };
  return { pending, setPending, guarded };
}

/** The saved job on screen got a new name (a resumed paused job that completed). */
function renameSavedProfile(settled: { id: string; name: string } | undefined): void {
  const profile = appStore.getState().savedProfile;
  if (settled && profile?.id === settled.id) appStore.setState({ savedProfile: { id: settled.id, name: settled.name } });
}

export function FinishedView() {
  const state = useStore(appStore);
  const { locale, jobType, jobReport: report, jobProgress: progress, localDestination } = state;
  const t = (key: string, vars?: Record<string, string | number>) => translate(locale, key, vars);
  const success = isSuccessFlow(state);
  const dryRun = state.jobOptions.dryRun;
  const folder = localOutputFolder(state);
  const local = isLocalJob(jobType);
  const errors = jobErrors(state);
  const warnings = jobWarnings(state);
  const hasErrors = report?.errors?.length || progress.errors.length ? true : false;
  const packagingNeeded = success && local && localDestination.packaging !== "none";

  const { flow: finishedFlow, state: flowState } = useFinishedFlow(() => ({
    success,
    packagingNeeded,
    checks: success && jobType ? verificationChecklist(jobType, report, progress, localDestination) : [],
  }));
  const { flow, revealed, checks } = flowState;
  const [actionError, setActionError] = useState<string | null>(null);
  const [plainDeleted, setPlainDeleted] = useState(false);
  const [newJobAsk, setNewJobAsk] = useState(false);
  const [saveDialog, setSaveDialog] = useState<{ reset: boolean } | null>(null);
  const [saveName] = useState(() => jobLabel(state));
  const historyId = useMemo(() => newHistoryId(), []);
  const historyWritten = useRef(false);
  const headerRef = useRef<HTMLDivElement>(null);

  const step = useArchiveStep({
    outputFolder: folder,
    packaging: localDestination.packaging,
    recoveryOption: state.jobOptions.recoveryCode,
    folders: state.jobOptions.includeFolders,
    sourceEmail: state.sourceAccount.email,
    sizeBytes: report?.estimatedSizeBytes || progress.transferredBytes,
    needed: packagingNeeded,
    hasErrors,
    active: flow === "package",
    locale,
    onPacked: () => finishedFlow.packed(),
    onSkipped: () => finishedFlow.skipped(),
    onRestart: () => {
      historyWritten.current = false;
      finishedFlow.restart();
      headerRef.current?.scrollIntoView?.({ block: "start" });
    },
  });
  useEffect(() => setPlainDeleted(step.plainFolder === "deleted"), [step.plainFolder]);

  const tone = toneOf(checks);
  const guards = useGuards(step.recoveryUnsecured);

  // A run still to be packed is not done: until the packing ends, the header's step counter says so.
  const pending = packagingNeeded && flow !== "done";
  useEffect(() => {
    frameStore.getState().setResultPending(pending);
    return () => frameStore.getState().setResultPending(false);
  }, [pending]);

  // One history entry per run: at "done", or at once for a stopped or failed run; never for a test run.
  useEffect(() => {
    if (dryRun || historyWritten.current) return;
    if (success && flow !== "done") return;
    historyWritten.current = true;
    const entry = historyEntry(appStore.getState(), historyId, step.skipped);
    saveHistoryEntry(JSON.stringify(entry)).catch(() => undefined);
    if (success) void settleResumedJob(appStore.getState()).then(renameSavedProfile, () => undefined);
  }, [dryRun, success, flow, historyId, step.skipped]);

  /** Runs a button's work; a failure is shown under the buttons, in the given words or the back end's mapped. */
  const act = (work: () => Promise<unknown>, failureText?: string) => {
    setActionError(null);
    work().catch((failure) => setActionError(failureText ?? mapBackendError(errorText(failure), locale)));
  };
  const openFolderAt = (path: string) => act(() => openFolder(path), t("finished.folderOpenFailed", { path }));
  const again = (next: "options" | "running") => {
    appStore.getState().setJobStatus("idle");
    appStore.getState().setStep(next);
  };
  const startNew = () => {
    if (isSavedJobUnchanged(appStore.getState())) appStore.getState().resetJob();
    else setNewJobAsk(true);
  };
  const newJob = () =>
    leaveResultPage(true, (acknowledged) => {
      if (acknowledged) startNew();
      else guards.guarded(startNew);
    });
  const parentFolder = folder.replace(/[\\/][^\\/]*[\\/]?$/, "");
  const openExplorer = () =>
    guards.guarded(() =>
      act(async () => {
        const request = explorerOpenRequest({
          encryptedChosen: step.kind === "encrypted" && packagingNeeded,
          packagingDone: step.packed,
          encryptionSkipped: step.encryptionSkipped,
          plainFolderDeleted: plainDeleted,
          archivePath: step.archivePath,
          folder,
        });
        try {
          await openExplorerWindow(t("welcome.explorerTitle"), request);
        } catch {
          throw t("explorer.err.windowFailed");
        }
      }),
    );
  const saveReport = (text: string) =>
    act(() =>
      saveTextFile({
        content: text,
        defaultName: progress.verification?.reportPath ? lastPathSegment(progress.verification.reportPath) : `${t("verify.reportFile")}.txt`,
        title: t("finished.saveReport"),
        filterName: t("finished.textFile"),
        extension: "txt",
        allFilesName: t("finished.allFiles"),
      }),
    );

  const buttons = (
    <div className="flex flex-wrap gap-2">
      {hasErrors && (
        <button type="button" data-testid="finished-options" className="btn-secondary" onClick={() => guards.guarded(() => again("options"))}>
          {t("finished.options")}
        </button>
      )}
      {local && folder !== "" && (
        <>
          <button type="button" data-testid="open-folder" className="btn-secondary" onClick={() => openFolderAt(plainDeleted ? parentFolder : folder)}>
            {t("finished.openFolder")}
          </button>
          <button type="button" data-testid="open-explorer" className="btn-secondary" title={t("welcome.explorerDesc")} onClick={openExplorer}>
            {t("finished.openExplorer")}
          </button>
        </>
      )}
      <button type="button" data-testid="new-job" className="btn-primary" onClick={newJob}>
        {t("finished.newJob")}
      </button>
    </div>
  );
  const savedUnchanged = isSavedJobUnchanged(state);
  const tail = (
    <>
      <p data-testid="action-error" role="alert" className="text-sm text-red-600">{actionError ?? ""}</p>
      <div className="flex items-center justify-between">
        <button type="button" data-testid="save-job-link" className="btn-link text-sm" disabled={savedUnchanged} onClick={() => setSaveDialog({ reset: false })}>
          {t(savedUnchanged ? "finished.saved" : "finished.saveJob")}
        </button>
        <ExportMenu state={state} setError={setActionError} />
      </div>
    </>
  );
  const errorNotices = (
    <>
      <Notice testId="finished-errors" title={t("finished.errors")} lines={shownLines(errors, locale)} tone="error" />
      <Notice testId="finished-warnings" title={t("finished.warnings")} lines={shownLines(warnings, locale)} tone="warning" />
    </>
  );
  const dialogs = (
    <>
      {newJobAsk && (
        <NewJobDialog
          locale={locale}
          onClose={() => setNewJobAsk(false)}
          onDiscard={() => appStore.getState().resetJob()}
          onSave={() => {
            setNewJobAsk(false);
            setSaveDialog({ reset: true });
          }}
        />
      )}
      {saveDialog && (
        <SaveJobDialog
          locale={locale}
          initialName={saveName}
          onClose={() => setSaveDialog(null)}
          onDone={() => {
            const reset = saveDialog.reset;
            setSaveDialog(null);
            if (reset) appStore.getState().resetJob();
          }}
        />
      )}
      {guards.pending && (
        <RecoveryLeaveDialog
          locale={locale}
          onLeave={() => {
            const action = guards.pending!;
            guards.setPending(null);
            action();
          }}
          onBack={() => {
            guards.setPending(null);
            setTimeout(focusRecoveryCard, 0);
          }}
        />
      )}
      {step.leaveAsk && <LeavePlainDialog step={step} locale={locale} />}
    </>
  );

  if (!success) {
    return (
      <ShortResult state={state} folder={folder} onAgain={again} dryRun={dryRun} notices={errorNotices}>
        {tail}
        {dialogs}
      </ShortResult>
    );
  }

  const header = flow === "done" ? doneHeader({
    checkTone: tone,
    hasErrors,
    encryptionSkipped: step.encryptionSkipped,
    zipSkipped: step.zipSkipped,
    plainFolderRemains: step.plainRemains,
  }) : null;
  const attention = flow === "package" ? archiveAttentionKey(step) : undefined;
  const steps: FlowStep[] = ["sync", "verify", ...(packagingNeeded ? (["package"] as const) : []), "done"];
  const order = (s: FlowStep) => steps.indexOf(s);
  const type = jobType ?? "migration";
  const rowTitle = (s: FlowStep, done: boolean): string => {
    if (s === "sync") return t(done ? `finished.transferComplete.${type}` : `finished.finishingTransfer.${type}`);
    if (s === "verify") return t(!done ? "finished.verifyingData" : tone === "ok" ? "finished.dataVerified" : "finished.verifyIssues");
    if (s === "package") return done ? t(step.kind === "encrypted" ? "finished.encryptedArchive" : "finished.zipArchive") : t(archiveProgressKey(step));
    return t("finished.complete");
  };
  const rowSubtitle = (s: FlowStep): string | null => {
    if (s === "sync") {
      const messages = formatNumber(report?.messagesCopied ?? progress.processedMessages, locale);
      const folders = formatNumber(report?.foldersProcessed ?? 0, locale);
      const target = plainDeleted && step.archivePath ? step.archivePath : targetName(state); // the folder is gone, its archive stays
      return `${messages} ${t("finished.messagesIn")} ${folders} ${t("finished.folders")} — ${state.sourceAccount.email} → ${target}`;
    }
    if (s === "verify" && flow === "done") return `${checks.filter((c) => c.status === "pass").length}/${checks.length} ${t("finished.checksPassed")}`;
    if (s === "package" && step.packed) return `${t("finished.archiveCreated")} (.${step.extension})`;
    return null;
  };
  const rowIcon = (s: FlowStep, done: boolean, current: boolean) => {
    if (done) {
      if (s === "verify") return <ToneIcon tone={tone} />;
      if (s === "package") return <ToneIcon tone={step.skipped ? "warning" : "ok"} />;
      return <ToneIcon tone="ok" />;
    }
    if (current) return s === "package" && attention ? <AttentionIcon step={step} /> : spinner;
    return <Circle size={18} className="text-muted" aria-hidden="true" />;
  };
  const visibleChecks = flow === "verify" ? checks : tone !== "ok" ? checks.filter((c) => c.status !== "pass") : [];

  return (
    <div data-testid="finished-view" className="mx-auto flex max-w-2xl flex-col gap-4 p-4">
      <LargeViewNote textKey="help.finished" />
      <div ref={headerRef} aria-live="polite" className="flex items-center gap-2">
        {header ? (
          <h2 data-testid="finished-done" data-tone={header.tone} className="flex items-center gap-2 text-xl font-semibold">
            <ToneIcon tone={header.tone} />
            {t(header.key)}
          </h2>
        ) : (
          <h2 data-testid="finished-progress" className="flex items-center gap-2 text-xl font-semibold">
            {attention ? <AttentionIcon step={step} /> : spinner}
            {attention ? t(attention) : t(`finished.finishingTransfer.${type}`)}
          </h2>
        )}
      </div>
      <ol data-testid="finished-steps" className="flex flex-col gap-3 border-l pl-4">
        {steps.filter((s) => s !== "done").map((s) => {
          const done = order(s) < order(flow) || (s === "sync");
          const current = s === flow;
          return (
            <li key={s} data-testid={`flow-${s}`} data-state={done ? "done" : current ? "current" : "later"}>
              <div className="flex items-center gap-2">
                {rowIcon(s, done, current)}
                <span className="font-medium">{rowTitle(s, done)}</span>
              </div>
              {done && rowSubtitle(s) && <p className="text-muted text-sm">{rowSubtitle(s)}</p>}
              {s === "verify" && visibleChecks.length > 0 && (
                <ul data-testid="check-items" className="ml-6 text-sm">
                  {visibleChecks.map((item, i) => (
                    <CheckItem key={item.id} item={item} shown={flow !== "verify" || i < revealed} locale={locale} />
                  ))}
                </ul>
              )}
              {s === "package" && <ArchiveRowContent step={step} locale={locale} current={current} />}
            </li>
          );
        })}
      </ol>
      {flow === "done" && (
        <div data-testid="finished-final" className="flex flex-col gap-3">
          <ArchiveNotices step={step} locale={locale} />
          <VerificationPanel
            result={progress.verification}
            tone={tone}
            locale={locale}
            local={local ? { format: localDestination.format, folder } : undefined}
            folderDeleted={plainDeleted}
            compareOnly={local && !dryRun && (state.preflightResult?.isIncremental ?? false) && progress.transferredBytes === 0 && progress.processedMessages > 0}
            onRefetch={() => guards.guarded(() => again("running"))}
            onShowReport={openVerificationReport}
            onSaveReport={saveReport}
          />
          {errorNotices}
          <VaultCheckNotice step={step} locale={locale} />
          <section data-testid="finished-summary" className="card">
            <h3 className="mb-2 font-semibold">{t("finished.summary")}</h3>
            <JobSummaryTable state={state} folder={plainDeleted ? step.archivePath : folder} dryRun={dryRun} />
          </section>
          {buttons}
          {tail}
        </div>
      )}
      {dialogs}
    </div>
  );
}

function CheckItem({ item, shown, locale }: { item: VerificationRow; shown: boolean; locale: string }) {
  const text = (item.status === "warn" || item.status === "fail") && item.detail ? localizedText(item.detail, locale) : localizedText(item.label, locale);
  const status = shown ? item.status : "pending";
  const icon = { pass: "✓", warn: "⚠", fail: "✕", pending: "○" }[status];
  return (
    <li data-testid="check-item" data-status={status} data-check={item.id}>
      {`${icon} ${text}`}
    </li>
  );
}

interface ShortResultProps {
  state: AppState;
  folder: string;
  dryRun: boolean;
  onAgain: (next: "options" | "running") => void;
  notices: ReactNode;
  children: ReactNode;
}

function ShortResult({ state, folder, dryRun, onAgain, notices, children }: ShortResultProps) {
  const { locale, jobStatus } = state;
  const t = (key: string) => translate(locale, key);
  const titleKey = jobStatus === "cancelled" ? "finished.jobCancelled" : jobStatus === "failed" ? "finished.jobFailed" : dryRun ? "finished.dryRunComplete" : "finished.success";
  const startTransfer = () => {
    appStore.getState().setJobOptions({ dryRun: false });
    onAgain("running");
  };
  return (
    <div data-testid="finished-view" className="mx-auto flex max-w-2xl flex-col gap-4 p-4">
      {!dryRun && <LargeViewNote textKey="help.finished" />}
      {dryRun && (
        <div data-testid="dry-run-banner" className="notice notice-info">
          <div>
            <p>{t("finished.dryRunBanner")}</p>
            <p>{t("finished.dryRunNext")}</p>
          </div>
        </div>
      )}
      <h2 data-testid="finished-done" className="flex items-center gap-2 text-xl font-semibold">
        <ToneIcon tone={jobStatus === "cancelled" || jobStatus === "failed" ? "error" : "ok"} />
        {t(titleKey)}
      </h2>
      {jobStatus === "cancelled" && <p>{t("finished.cancelledDesc")}</p>}
      {state.jobReport && (
        <section data-testid="finished-summary" className="card">
          <h3 className="mb-2 font-semibold">{t("finished.summary")}</h3>
          <JobSummaryTable state={state} folder={folder} dryRun={dryRun} />
        </section>
      )}
      {notices}
      <div className="flex flex-wrap gap-2">
        <button type="button" data-testid="finished-options" className="btn-secondary" onClick={() => onAgain("options")}>
          {t("finished.options")}
        </button>
        {dryRun && !(jobStatus === "cancelled" || jobStatus === "failed") ? (
          <button type="button" data-testid="start-transfer" className="btn-primary" onClick={startTransfer}>
            {t(`finished.startTransfer.${state.jobType ?? "migration"}`)}
          </button>
        ) : (
          <button type="button" data-testid="restart" className="btn-primary" onClick={() => onAgain("running")}>
            {t("finished.restart")}
          </button>
        )}
      </div>
      {children}
    </div>
  );
}
