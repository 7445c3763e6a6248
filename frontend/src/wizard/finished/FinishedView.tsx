// The wizard's last step: the result flow of a finished run (transfer, check, packing, done), or the short
// result of a stopped, failed, interrupted or test run, with the summary, the next actions and the history
// entry. What it shows and does comes from useFinishedView (finishedFlow.ts); the view only draws it.
import { AlertTriangle, CheckCircle2, Circle, Loader2, XCircle } from "lucide-react";
import type { ReactNode } from "react";
import { appStore, isSavedJobUnchanged, type AppState } from "../../core/appStore";
import { openVerificationReport } from "../../core/backendCalls";
import { formatNumber } from "../../core/format";
import { bracketed, labelled, listed, localizedText, translate } from "../../core/i18n";
import { SavedFileNote } from "../../core/SavedFileNote";
import type { RunInterruption } from "../../core/types";
import type { VerificationRow } from "../../features/verification/verificationSummary";
import { decodeImapFolderName } from "../frame/imapFolderName";
import { ArchiveNotices, ArchiveRowContent, archiveAttentionKey, archiveProgressKey, AttentionIcon, VaultCheckNotice } from "./archive/ArchiveStep";
import { LeavePlainDialog } from "./archive/LeavePlainDialog";
import { ExportMenu, JobSummaryTable, NewJobDialog, SaveJobDialog } from "./FinishedParts";
import { doneHeader, jobErrors, jobWarnings, runCounts, shownLines, type Tone } from "./finishedResult";
import { targetName } from "../frame/runRecord";
import { focusRecoveryCard, RecoveryLeaveDialog } from "./archive/RecoveryCodeCard";
import { LargeViewNote } from "../frame/LargeViewNote";
import { type FinishedViewModel, type FlowStep, useFinishedView } from "./finishedFlow";
import { VerificationPanel } from "./VerificationPanel";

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

export function FinishedView() {
  const view = useFinishedView();
  const notices = <ErrorNotices state={view.state} />;
  if (!view.success) {
    return (
      <ShortResult state={view.state} folder={view.folder} onAgain={view.actions.again} onNewJob={view.actions.newJob} dryRun={view.dryRun} notices={notices}>
        <Tail view={view} />
        <Dialogs view={view} />
      </ShortResult>
    );
  }
  return <FlowResult view={view} notices={notices} />;
}

function ErrorNotices({ state }: { state: AppState }) {
  const t = (key: string) => translate(state.locale, key);
  return (
    <>
      <Notice testId="finished-errors" title={t("finished.errors")} lines={shownLines(jobErrors(state), state.locale)} tone="error" />
      <Notice testId="finished-warnings" title={t("finished.warnings")} lines={shownLines(jobWarnings(state), state.locale)} tone="warning" />
    </>
  );
}

function Buttons({ view }: { view: FinishedViewModel }) {
  const { t, actions, guards, folder, plainDeleted } = view;
  return (
    <div className="flex flex-wrap gap-2">
      {view.hasErrors && (
        <button type="button" data-testid="finished-options" className="btn-secondary" onClick={() => guards.guarded(() => actions.again("options"))}>
          {t("finished.options")}
        </button>
      )}
      {view.local && folder !== "" && (
        <>
          <button type="button" data-testid="open-folder" className="btn-secondary" onClick={() => actions.openFolderAt(plainDeleted ? actions.parentFolder : folder)}>
            {t("finished.openFolder")}
          </button>
          <button type="button" data-testid="open-explorer" className="btn-secondary" title={t("welcome.explorerDesc")} onClick={actions.openExplorer}>
            {t("finished.openExplorer")}
          </button>
        </>
      )}
      <button type="button" data-testid="new-job" className="btn-primary" onClick={actions.newJob}>
        {t("finished.newJob")}
      </button>
    </div>
  );
}

function Tail({ view }: { view: FinishedViewModel }) {
  const { state, t } = view;
  const savedUnchanged = isSavedJobUnchanged(state);
  return (
    <>
      {view.saved && <SavedFileNote saved={view.saved} locale={state.locale} testId="finished-file-saved" folderTestId="finished-file-folder" />}
      <p data-testid="action-error" role="alert" className="text-sm text-red-600">{view.actionError ?? ""}</p>
      <div className="flex items-center justify-between">
        {/* saved, the link stays focusable, so that the dialog gives the focus back to it and it reads "Saved" */}
        <button
          type="button"
          data-testid="save-job-link"
          className={`btn-link text-sm ${savedUnchanged ? "text-muted cursor-default" : ""}`}
          aria-disabled={savedUnchanged}
          onClick={() => savedUnchanged || view.setSaveDialog({ reset: false })}
        >
          {t(savedUnchanged ? "finished.saved" : "finished.saveJob")}
        </button>
        <ExportMenu state={state} setError={view.setActionError} onSaved={view.setSaved} />
      </div>
    </>
  );
}

function Dialogs({ view }: { view: FinishedViewModel }) {
  const { locale } = view.state;
  const { guards, saveDialog, step } = view;
  return (
    <>
      {view.newJobAsk && (
        <NewJobDialog
          locale={locale}
          onClose={() => view.setNewJobAsk(false)}
          onDiscard={() => appStore.getState().resetJob()}
          onSave={() => {
            view.setNewJobAsk(false);
            view.setSaveDialog({ reset: true });
          }}
        />
      )}
      {saveDialog && (
        <SaveJobDialog
          locale={locale}
          initialName={view.saveName}
          onClose={() => view.setSaveDialog(null)}
          onDone={() => {
            view.setSaveDialog(null);
            if (saveDialog.reset) appStore.getState().resetJob();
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
}

function FlowHeader({ view }: { view: FinishedViewModel }) {
  const { t, step, flow } = view;
  const type = view.state.jobType ?? "migration";
  const header = flow === "done" ? doneHeader({
    checkTone: view.tone,
    hasErrors: view.hasErrors,
    encryptionSkipped: step.encryptionSkipped,
    zipSkipped: step.zipSkipped,
    plainFolderRemains: step.plainRemains,
  }) : null;
  const attention = flow === "package" ? archiveAttentionKey(step) : undefined;
  return (
    <div ref={view.headerRef} aria-live="polite" className="flex items-center gap-2">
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
  );
}

function FlowSteps({ view }: { view: FinishedViewModel }) {
  const { t, step, flow, tone, checks, state } = view;
  const { locale } = state;
  const type = state.jobType ?? "migration";
  const attention = flow === "package" ? archiveAttentionKey(step) : undefined;
  const steps: FlowStep[] = ["sync", "verify", ...(view.packagingNeeded ? (["package"] as const) : []), "done"];
  const order = (s: FlowStep) => steps.indexOf(s);
  const rowTitle = (s: FlowStep, done: boolean): string => {
    if (s === "sync") {
      if (!done) return t(`finished.finishingTransfer.${type}`);
      // an archive job is complete only once its archive is made; until then its mail is saved
      return t(type === "archive" && view.packagingNeeded && !step.packed ? "finished.mailSaved" : `finished.transferComplete.${type}`);
    }
    if (s === "verify") return t(!done ? "finished.verifyingData" : tone === "ok" ? "finished.dataVerified" : "finished.verifyIssues");
    if (s === "package") return done ? t(step.kind === "encrypted" ? "finished.encryptedArchive" : "finished.zipArchive") : t(archiveProgressKey(step));
    return t("finished.complete");
  };
  const rowSubtitle = (s: FlowStep): string | null => {
    if (s === "sync") {
      // what the copy holds now, in the folders that hold mail; the summary says what this run copied
      const counts = runCounts(state);
      const messages = formatNumber(counts.held, locale);
      const folders = formatNumber(counts.heldFolders, locale);
      const target = view.plainDeleted && step.archivePath ? step.archivePath : targetName(state); // the folder is gone, its archive stays
      return `${messages} ${t("finished.messagesIn")} ${folders} ${t("finished.folders")} — ${state.sourceAccount.email} → ${target}`;
    }
    if (s === "verify" && flow === "done") return `${checks.filter((c) => c.status === "pass").length}/${checks.length} ${t("finished.checksPassed")}`;
    if (s === "package" && step.packed) return bracketed(locale, t("finished.archiveCreated"), `.${step.extension}`);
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
    <ol data-testid="finished-steps" className="flex flex-col gap-3 border-l pl-4">
      {steps.filter((s) => s !== "done").map((s) => {
        const done = order(s) < order(flow) || (s === "sync");
        const current = s === flow;
        const subtitle = done ? rowSubtitle(s) : null;
        return (
          <li key={s} data-testid={`flow-${s}`} data-state={done ? "done" : current ? "current" : "later"}>
            <div className="flex items-center gap-2">
              {rowIcon(s, done, current)}
              <span className="font-medium">{rowTitle(s, done)}</span>
            </div>
            {subtitle && <p className="text-muted text-sm">{subtitle}</p>}
            {s === "verify" && visibleChecks.length > 0 && (
              <ul data-testid="check-items" className="ml-6 text-sm">
                {visibleChecks.map((item, i) => (
                  <CheckItem key={item.id} item={item} shown={flow !== "verify" || i < view.revealed} locale={locale} />
                ))}
              </ul>
            )}
            {s === "package" && <ArchiveRowContent step={step} locale={locale} current={current} />}
          </li>
        );
      })}
    </ol>
  );
}

function FlowResult({ view, notices }: { view: FinishedViewModel; notices: ReactNode }) {
  const { state, step, folder, local, dryRun, guards, actions } = view;
  const { locale, jobProgress: progress } = state;
  return (
    <div data-testid="finished-view" className="mx-auto flex max-w-2xl flex-col gap-4 p-4">
      <LargeViewNote textKey="help.finished" />
      <FlowHeader view={view} />
      <FlowSteps view={view} />
      {view.flow === "done" && (
        <div data-testid="finished-final" className="flex flex-col gap-3">
          <ArchiveNotices step={step} locale={locale} />
          <VerificationPanel
            result={progress.verification}
            tone={view.tone}
            locale={locale}
            local={local ? { format: view.localFormat, folder } : undefined}
            folderDeleted={view.plainDeleted}
            compareOnly={local && !dryRun && (state.preflightResult?.isIncremental ?? false) && progress.transferredBytes === 0 && progress.processedMessages > 0}
            onRefetch={() => guards.guarded(() => actions.again("running"))}
            onShowReport={openVerificationReport}
            onSaveReport={actions.saveReport}
          />
          {notices}
          <VaultCheckNotice step={step} locale={locale} />
          <section data-testid="finished-summary" className="card">
            <h3 className="mb-2 font-semibold">{view.t("finished.summary")}</h3>
            <JobSummaryTable state={state} folder={view.plainDeleted ? step.archivePath : folder} dryRun={dryRun} />
          </section>
          <Buttons view={view} />
          <Tail view={view} />
        </div>
      )}
      <Dialogs view={view} />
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
  onNewJob: () => void;
  notices: ReactNode;
  children: ReactNode;
}

function ShortResult({ state, folder, dryRun, onAgain, onNewJob, notices, children }: ShortResultProps) {
  const { locale, jobStatus } = state;
  const t = (key: string) => translate(locale, key);
  const titleKey = { cancelled: "finished.jobCancelled", failed: "finished.jobFailed", interrupted: "finished.jobInterrupted" }[jobStatus as string] ?? (dryRun ? "finished.dryRunComplete" : "finished.success");
  const ended = jobStatus === "cancelled" || jobStatus === "failed" || jobStatus === "interrupted";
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
        <ToneIcon tone={jobStatus === "interrupted" ? "warning" : ended ? "error" : "ok"} />
        {t(titleKey)}
      </h2>
      {jobStatus === "cancelled" && <p>{t("finished.cancelledDesc")}</p>}
      {jobStatus === "interrupted" && state.jobProgress.interruption && <InterruptionFacts facts={state.jobProgress.interruption} locale={locale} />}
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
        {dryRun && !ended ? (
          <button type="button" data-testid="start-transfer" className="btn-primary" onClick={startTransfer}>
            {t(`finished.startTransfer.${state.jobType ?? "migration"}`)}
          </button>
        ) : (
          <button type="button" data-testid="restart" className="btn-primary" onClick={() => onAgain("running")}>
            {t(jobStatus === "interrupted" ? "finished.continue" : "finished.restart")}
          </button>
        )}
        <button type="button" data-testid="new-job" className="btn-secondary" onClick={onNewJob}>
          {t("finished.newJob")}
        </button>
      </div>
      {children}
    </div>
  );
}

/** Where a run that lost its server stopped: what it saved and the folders done and not reached, by their decoded names. */
function InterruptionFacts({ facts, locale }: { facts: RunInterruption; locale: string }) {
  const names = (list: readonly string[]) => listed(locale, list.map(decodeImapFolderName));
  return (
    <div data-testid="interruption" className="flex flex-col gap-1 text-sm">
      <p data-testid="interruption-saved">{translate(locale, "finished.interruptedSaved", { count: formatNumber(facts.savedMessages, locale) })}</p>
      {facts.foldersDone.length > 0 && (
        <p data-testid="folders-done">{labelled(locale, translate(locale, "finished.foldersDone"), names(facts.foldersDone))}</p>
      )}
      {facts.foldersNotReached.length > 0 && (
        <p data-testid="folders-not-reached">{labelled(locale, translate(locale, "finished.foldersNotReached"), names(facts.foldersNotReached))}</p>
      )}
    </div>
  );
}
