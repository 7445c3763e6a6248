// The life of one job on the running view: starting it, polling its progress, noticing a silent back end,
// stopping it, and writing the run log and the report when it ends.
import { useCallback, useEffect, useRef, useState } from "react";
import { appStore, isLocalJob, type JobStatus } from "../../core/appStore";
import {
  getDebugLog,
  getLiveProgress,
  progressPollInterval,
  progressStalled,
  saveRunLog,
  startJob,
  stopJob,
  stopWithStatus,
} from "../../core/backendCalls";
import { errorText, mapBackendError } from "../../core/backendErrors";
import { copyText } from "../../core/copyText";
import { translate } from "../../core/i18n";
import type { LiveProgress } from "../../core/types";
import { finishedStatus, mergedTotal, plannedTotal } from "./runFigures";
import { jobReport, runLogHeader } from "../frame/runRecord";

export const RESUME_DELAY_MS = 100;

/** "polling" until the job ends; "stopping" after a stop was accepted, until the worker has ended. */
type Phase = "polling" | "stopping" | "done";

export interface JobRun {
  error: string;
  /** Whether the start has answered, so that a stop reaches this job and no earlier one. */
  started: boolean;
  stalled: boolean;
  diagnosticsNote: string;
  start(): Promise<void>;
  stop(): Promise<void>;
  resume(): void;
  clearStall(): void;
  copyDiagnostics(): Promise<void>;
}

function mappedError(failure: unknown): string {
  const state = appStore.getState();
  return mapBackendError(errorText(failure), state.locale, { providerId: state.sourceProvider, imapHost: state.sourceAccount.imapHost });
}

async function writeRunLog(status: JobStatus, startTime: string, bytes: number, messages: number): Promise<void> {
  const state = appStore.getState();
  const header = runLogHeader(state, { status, startTime, endTime: new Date().toISOString(), bytes, messages });
  try {
    await saveRunLog(header, state.jobType ?? "job");
  } catch {
    // a run log that cannot be written does not change the outcome of the run
  }
}

export function useJobRun(): JobRun {
  const [error, setError] = useState("");
  const [stalled, setStalled] = useState(false);
  const [diagnosticsNote, setDiagnosticsNote] = useState("");
  const [started, setStarted] = useState(false);
  const timer = useRef<ReturnType<typeof setInterval> | null>(null);
  const resumeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const run = useRef({ token: 0, phase: "done" as Phase, failures: 0, planned: 0, startTime: "", runNumber: undefined as number | undefined });

  const stopTimer = useCallback(() => {
    if (timer.current !== null) clearInterval(timer.current);
    timer.current = null;
  }, []);

  const endCancelled = useCallback(() => {
    const store = appStore.getState();
    store.appendLogLine(translate(store.locale, "running.cancelledByUser"));
    store.setJobStatus("cancelled");
    const progress = appStore.getState().jobProgress;
    void writeRunLog("cancelled", run.current.startTime, progress.transferredBytes, progress.processedMessages);
  }, []);

  const endFinished = useCallback((progress: LiveProgress) => {
    const store = appStore.getState();
    const status = finishedStatus(progress);
    store.setJobStatus(status);
    void writeRunLog(status, run.current.startTime, progress.transferredBytes, progress.processedMessages);
    store.setJobReport(jobReport(appStore.getState(), run.current.startTime, new Date().toISOString()));
    store.setStep("finished");
  }, []);

  const answered = useCallback((token: number, answer: LiveProgress) => {
    const current = run.current;
    if (token !== current.token) return;
    current.failures = 0;
    setStalled(false);
    const store = appStore.getState();
    const total = mergedTotal(answer.totalMessages, current.planned, store.jobOptions.dryRun, answer.finished);
    store.setJobProgress({ ...answer, totalMessages: total });
    if (!answer.finished || current.phase === "done") return;
    const phase = current.phase;
    current.phase = "done";
    stopTimer();
    try {
      if (phase === "stopping") endCancelled();
      else endFinished(appStore.getState().jobProgress);
    } catch {
      // the view keeps what it has; the next run starts afresh
    }
  }, [endCancelled, endFinished, stopTimer]);

  const pollFailed = useCallback((token: number) => {
    if (token !== run.current.token) return;
    const next = progressStalled(run.current.failures);
    run.current.failures = next.failures;
    if (next.stalled) setStalled(true);
  }, []);

  const startPolling = useCallback(() => {
    stopTimer();
    const token = run.current.token;
    timer.current = setInterval(() => {
      getLiveProgress().then((answer) => answered(token, answer), () => pollFailed(token));
    }, progressPollInterval);
  }, [answered, pollFailed, stopTimer]);

  const start = useCallback(async () => {
    const store = appStore.getState();
    if (!store.jobType) return;
    const current = run.current;
    current.token++;
    current.phase = "polling";
    current.failures = 0;
    current.startTime = new Date().toISOString();
    current.runNumber = undefined;
    setStarted(false);
    store.setJobStatus("running");
    setError("");
    setDiagnosticsNote("");
    setStalled(false);
    store.setJobProgress({ verification: null, outputDir: null, interruption: null, foldersDone: null, copiedMessages: 0 });
    current.planned = store.preflightResult ? plannedTotal(store.preflightResult, store.jobOptions.includeFolders) : 0;
    if (current.planned > 0) store.setJobProgress({ totalMessages: current.planned, processedMessages: 0, transferredBytes: 0 });
    const local = isLocalJob(store.jobType);
    const token = current.token;
    try {
      const answer = await startJob(
        store.sourceAccount,
        local ? null : store.destinationAccount,
        local ? store.localDestination : null,
        store.jobType,
        store.jobOptions,
        store.locale,
      );
      current.runNumber = answer?.runNumber;
    } catch (failure) {
      current.phase = "done";
      setError(mappedError(failure));
      appStore.getState().setJobStatus("failed");
      await writeRunLog("failed", current.startTime, 0, 0);
      return;
    }
    if (token === current.token) setStarted(true);
    const after = appStore.getState();
    if (local && !after.jobOptions.dryRun && after.localDestination.freshFolder === true) {
      after.setLocalDestination({ freshFolder: false });
    }
    startPolling();
  }, [startPolling]);

  const stop = useCallback(async () => {
    if (!started) return;
    setError("");
    const runNumber = run.current.runNumber;
    const outcome = await stopWithStatus({ stop: () => stopJob(runNumber), setStatus: (status) => appStore.getState().setJobStatus(status) });
    if (!outcome.ok) {
      setError(translate(appStore.getState().locale, "running.stopFailed"));
      return;
    }
    setStalled(false);
    if (run.current.phase === "polling") run.current.phase = "stopping";
    if (run.current.phase === "stopping" && timer.current === null) startPolling();
  }, [started, startPolling]);

  const resume = useCallback(() => {
    if (resumeTimer.current !== null) return;
    appStore.getState().setJobStatus("idle");
    resumeTimer.current = setTimeout(() => {
      resumeTimer.current = null;
      void start();
    }, RESUME_DELAY_MS);
  }, [start]);

  const clearStall = useCallback(() => {
    run.current.failures = 0;
    setStalled(false);
  }, []);

  const copyDiagnostics = useCallback(async () => {
    let lines: string[];
    try {
      lines = await getDebugLog();
    } catch {
      lines = appStore.getState().jobProgress.logLines;
    }
    const copied = await copyText(lines.join("\n"));
    setDiagnosticsNote(translate(appStore.getState().locale, copied ? "running.diagnosticsCopied" : "running.diagnosticsNotCopied"));
  }, []);

  useEffect(() => () => {
    stopTimer();
    if (resumeTimer.current !== null) clearTimeout(resumeTimer.current);
    run.current.token++;
  }, [stopTimer]);

  return { error, started, stalled, diagnosticsNote, start, stop, resume, clearStall, copyDiagnostics };
}
