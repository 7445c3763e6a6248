// The flow of the finished step as a store the view renders, as MailSession is for the explorer: the check
// items shown one by one, then the packing when the run is to be packed, then "done", each after its pause;
// and useFinishedView, the whole state and the actions of the finished view, which only draws them.
import { useEffect, useMemo, useRef, useState } from "react";
import { useStore } from "zustand";
import { createStore, type StoreApi } from "zustand/vanilla";
import { appStore, isLocalJob, isSavedJobUnchanged, type AppState } from "../../core/appStore";
import { openExplorerWindow, openFolder, saveHistoryEntry } from "../../core/backendCalls";
import { errorText, mapBackendError } from "../../core/backendErrors";
import { translate } from "../../core/i18n";
import { explorerOpenRequest } from "../../core/navigation";
import type { SavedFile } from "../../core/SavedFileNote";
import { saveTextFile } from "../../core/saveTextFile";
import { jobLabel, settleResumedJob } from "../../features/savedJobs/savedJobs";
import { checklistVerdict, verificationChecklist, type VerificationRow } from "../../features/verification/verificationSummary";
import { lastPathSegment } from "../frame/outputDir";
import { frameStore } from "../frame/frameStore";
import { leaveResultPage } from "../frame/resultPageGuard";
import { localOutputFolder } from "../frame/runRecord";
import { useArchiveStep } from "./archive/useArchiveStep";
import { historyEntry, isSuccessFlow, newHistoryId, type Tone } from "./finishedResult";

export const EMPTY_CHECKS_MS = 500;
export const REVEAL_MS = 300;
export const AFTER_CHECKS_MS = 800;
export const AFTER_PACKING_MS = 800;

export type FlowStep = "sync" | "verify" | "package" | "done";

export interface FlowState {
  flow: FlowStep;
  /** How many check items are shown while the flow is at "verify". */
  revealed: number;
  checks: VerificationRow[];
}

export interface FlowPlan {
  /** The run plays the result flow (it went to its end and was no test run). */
  success: boolean;
  packagingNeeded: boolean;
  checks: VerificationRow[];
}

export class FinishedFlow {
  readonly store: StoreApi<FlowState>;
  private readonly timers = new Set<ReturnType<typeof setTimeout>>();

  constructor(private readonly plan: FlowPlan) {
    this.store = createStore<FlowState>(() => ({ flow: "verify", revealed: 0, checks: plan.checks }));
  }

  private get state(): FlowState {
    return this.store.getState();
  }

  private after(ms: number, then: () => void): void {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      then();
    }, ms);
    this.timers.add(timer);
  }

  /** Shows the next check item after its pause, or after the last one moves on to the packing or the end. */
  private revealNext(): void {
    const { flow, revealed, checks } = this.state;
    if (flow !== "verify") return;
    const onward = () => this.store.setState({ flow: this.plan.packagingNeeded ? "package" : "done" });
    if (checks.length === 0) this.after(EMPTY_CHECKS_MS, onward);
    else if (revealed < checks.length) this.after(REVEAL_MS, () => {
      this.store.setState({ revealed: revealed + 1 });
      this.revealNext();
    });
    else this.after(AFTER_CHECKS_MS, onward);
  }

  /** Plays the flow from where it stands; a run that plays none stays as it is. */
  start(): void {
    if (this.plan.success) this.revealNext();
  }

  /** Stops every pause that is running. */
  stop(): void {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
  }

  /** The archive is made: its check items pass, and the flow ends after a pause. */
  packed(): void {
    const checks = this.state.checks.map((row) => (row.id === "archive-created" || row.id === "encrypted" ? { ...row, status: "pass" as const } : row));
    this.store.setState({ checks });
    this.after(AFTER_PACKING_MS, () => {
      if (this.state.flow === "package") this.store.setState({ flow: "done" });
    });
  }

  skipped(): void {
    this.store.setState({ flow: "done" });
  }

  /** The packing begins again (encrypting after all). */
  restart(): void {
    this.store.setState({ flow: "package" });
  }
}

/** The view's flow, made once with the plan of its first drawing and played while the view is shown. */
export function useFinishedFlow(plan: () => FlowPlan): { flow: FinishedFlow; state: FlowState } {
  const [flow] = useState(() => new FinishedFlow(plan()));
  useEffect(() => {
    flow.start();
    return () => flow.stop();
  }, [flow]);
  return { flow, state: useStore(flow.store) };
}

export function toneOf(rows: readonly VerificationRow[]): Tone {
  const verdict = checklistVerdict(rows);
  return verdict === "failed" ? "error" : verdict === "warnings" ? "warning" : "ok";
}

/** Holds an action that leaves the result while the recovery code is not yet kept anywhere. */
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

function hasErrorsOf(state: AppState): boolean {
  return Boolean(state.jobReport?.errors?.length || state.jobProgress.errors.length);
}

/** The flow and the archive step of the view; the header's step counter waits while the run is still to be packed. */
function useResultFlow(state: AppState, historyWritten: { current: boolean }, scrollToTop: () => void) {
  const { jobType, jobReport: report, jobProgress: progress, localDestination, locale } = state;
  const success = isSuccessFlow(state);
  const packagingNeeded = success && isLocalJob(jobType) && localDestination.packaging !== "none";
  const { flow: finishedFlow, state: flowState } = useFinishedFlow(() => ({
    success,
    packagingNeeded,
    checks: success && jobType ? verificationChecklist(jobType, report, progress, localDestination) : [],
  }));
  const step = useArchiveStep({
    outputFolder: localOutputFolder(state),
    packaging: localDestination.packaging,
    recoveryOption: state.jobOptions.recoveryCode,
    folders: state.jobOptions.includeFolders,
    sourceEmail: state.sourceAccount.email,
    sizeBytes: report?.estimatedSizeBytes || progress.transferredBytes,
    needed: packagingNeeded,
    hasErrors: hasErrorsOf(state),
    active: flowState.flow === "package",
    locale,
    onPacked: () => finishedFlow.packed(),
    onSkipped: () => finishedFlow.skipped(),
    onRestart: () => {
      historyWritten.current = false;
      finishedFlow.restart();
      scrollToTop();
    },
  });
  const pending = packagingNeeded && flowState.flow !== "done";
  useEffect(() => {
    frameStore.getState().setResultPending(pending);
    return () => frameStore.getState().setResultPending(false);
  }, [pending]);
  return { success, packagingNeeded, flowState, step };
}

/** One history entry per run: at "done", or at once for a stopped, failed or interrupted run; never for a test run. */
function useHistoryEntry(success: boolean, dryRun: boolean, flow: FlowStep, skipped: boolean, written: { current: boolean }) {
  const historyId = useMemo(() => newHistoryId(), []);
  useEffect(() => {
    if (dryRun || written.current) return;
    if (success && flow !== "done") return;
    written.current = true;
    const entry = historyEntry(appStore.getState(), historyId, skipped);
    saveHistoryEntry(JSON.stringify(entry)).catch(() => undefined);
    if (success) void settleResumedJob(appStore.getState()).then(renameSavedProfile, () => undefined);
  }, [dryRun, success, flow, historyId, skipped, written]);
}

/** Everything the finished view shows and does: the flow, the archive step, the notices and the buttons' actions. */
export function useFinishedView() {
  const state = useStore(appStore);
  const { locale, jobType, jobProgress: progress, localDestination } = state;
  const t = (key: string, vars?: Record<string, string | number>) => translate(locale, key, vars);
  const dryRun = state.jobOptions.dryRun;
  const folder = localOutputFolder(state);
  const historyWritten = useRef(false);
  const headerRef = useRef<HTMLDivElement>(null);
  const { success, packagingNeeded, flowState, step } = useResultFlow(state, historyWritten, () =>
    headerRef.current?.scrollIntoView?.({ block: "start" }),
  );
  const [actionError, setActionError] = useState<string | null>(null);
  const [saved, setSaved] = useState<SavedFile | null>(null);
  const [newJobAsk, setNewJobAsk] = useState(false);
  const [saveDialog, setSaveDialog] = useState<{ reset: boolean } | null>(null);
  const [saveName] = useState(() => jobLabel(state));
  const plainDeleted = step.plainFolder === "deleted";
  const guards = useGuards(step.recoveryUnsecured);
  useHistoryEntry(success, dryRun, flowState.flow, step.skipped, historyWritten);

  /** Runs a button's work; a failure is shown under the buttons, in the given words or the back end's mapped. */
  const act = (work: () => Promise<unknown>, failureText?: string) => {
    setActionError(null);
    work().catch((failure) => setActionError(failureText ?? mapBackendError(errorText(failure), locale)));
  };
  const again = (next: "options" | "running") => {
    appStore.getState().setJobStatus("idle");
    appStore.getState().setStep(next);
  };
  const startNew = () => {
    if (isSavedJobUnchanged(appStore.getState())) appStore.getState().resetJob();
    else setNewJobAsk(true);
  };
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
    act(async () => {
      setSaved(null);
      const name = progress.verification?.reportPath ? lastPathSegment(progress.verification.reportPath) : `${t("verify.reportFile")}.txt`;
      const outcome = await saveTextFile({
        content: text,
        defaultName: name,
        title: t("finished.saveReport"),
        filterName: t("finished.textFile"),
        extension: "txt",
        allFilesName: t("finished.allFiles"),
        onSaved: (path) => setSaved({ path }),
      });
      if (outcome === "downloaded") setSaved({ downloaded: name });
    });
  return {
    state,
    t,
    success,
    dryRun,
    folder,
    local: isLocalJob(jobType),
    hasErrors: hasErrorsOf(state),
    packagingNeeded,
    ...flowState,
    tone: toneOf(flowState.checks),
    step,
    plainDeleted,
    guards,
    headerRef,
    actionError,
    setActionError,
    saved,
    setSaved,
    newJobAsk,
    setNewJobAsk,
    saveDialog,
    setSaveDialog,
    saveName,
    localFormat: localDestination.format,
    actions: {
      again,
      openFolderAt: (path: string) => act(() => openFolder(path), t("finished.folderOpenFailed", { path })),
      newJob: () =>
        leaveResultPage(true, (acknowledged) => {
          if (acknowledged) appStore.getState().resetJob();
          else guards.guarded(startNew);
        }),
      openExplorer,
      saveReport,
      parentFolder: folder.replace(/[\\/][^\\/]*[\\/]?$/, ""),
    },
  };
}

export type FinishedViewModel = ReturnType<typeof useFinishedView>;
