// Step "running": starts the job the options screen prepared, shows its progress as the back end reports
// it, and offers stopping, resuming and retrying.
import { useEffect, useMemo } from "react";
import { appStore } from "../../core/appStore";
import { fileErrorText } from "../../core/backendErrors";
import { ongoing, translate } from "../../core/i18n";
import { LargeViewNote } from "../frame/LargeViewNote";
import { useJobRun } from "./jobRun";
import { CancelledCard, FailedCard, FolderList, ProgressCard } from "./RunningCards";
import { folderLines } from "./runFigures";
import { targetName } from "../frame/runRecord";

function titleText(state: ReturnType<typeof appStore.getState>): string {
  const { locale, jobStatus, jobType } = state;
  if (jobStatus === "stopping") return translate(locale, "running.stopping");
  const ended = { cancelled: "running.cancelled", failed: "running.failed", interrupted: "running.interrupted", completed: "running.complete" } as const;
  if (jobStatus in ended) {
    return `${translate(locale, `jobType.${jobType}`)} — ${translate(locale, ended[jobStatus as keyof typeof ended])}`;
  }
  if (state.jobOptions.dryRun) return ongoing(locale, translate(locale, "running.title.dryRun"));
  if (state.preflightResult?.isIncremental) return ongoing(locale, translate(locale, "running.runningUpdate"));
  return ongoing(locale, translate(locale, `running.title.${jobType}`));
}

export function RunningView() {
  const state = appStore();
  const { locale, jobStatus } = state;
  const job = useJobRun();
  const lines = useMemo(() => folderLines(state.jobProgress.logLines), [state.jobProgress.logLines]);

  useEffect(() => {
    const status = appStore.getState().jobStatus;
    if (status === "idle") void job.start();
    else if (status === "completed" || status === "cancelled" || status === "failed" || status === "interrupted") appStore.getState().setStep("finished");
    // only on entering the view: a status change while shown is the view's own doing
  }, []);

  const active = jobStatus === "running" || jobStatus === "stopping";
  const failedText = job.error || fileErrorText(state.jobProgress.errors[0] ?? "", locale);
  return (
    <section className="mx-auto flex w-full max-w-3xl flex-col gap-4 p-6" data-testid="running-view" data-status={jobStatus}>
      <LargeViewNote textKey="help.running" />
      <header className="flex flex-col gap-1">
        <h1 className="text-2xl font-semibold" data-testid="running-title">{titleText(state)}</h1>
        <p className="text-sm text-gray-600 [overflow-wrap:anywhere]" data-testid="running-from-to">
          {translate(locale, "running.fromTo", { from: state.sourceAccount.email, to: targetName(state) })}
        </p>
      </header>
      {job.error !== "" && jobStatus !== "failed" && <p className="notice notice-error" data-testid="running-error">{job.error}</p>}
      {job.stalled && active && (
        <div className="notice notice-warning flex-col items-start" data-testid="poll-stalled">
          <p>{translate(locale, "running.stalled")}</p>
          <div className="flex gap-2">
            <button type="button" className="btn-secondary" data-testid="poll-retry" onClick={job.clearStall}>{translate(locale, "running.stalledRetry")}</button>
            <button type="button" className="btn-secondary" data-testid="poll-stop" disabled={jobStatus === "stopping"} onClick={() => void job.stop()}>
              {translate(locale, "running.cancel")}
            </button>
          </div>
        </div>
      )}
      {active && <ProgressCard lines={lines} canStop={job.started} onStop={() => void job.stop()} />}
      <FolderList lines={lines} />
      {state.jobProgress.warnings.length > 0 && (
        <ul className="notice notice-warning flex-col items-start" data-testid="running-warnings">
          {state.jobProgress.warnings.map((warning, i) => <li key={i}>{fileErrorText(warning, locale)}</li>)}
        </ul>
      )}
      {jobStatus === "cancelled" && <CancelledCard job={job} />}
      {jobStatus === "failed" && <FailedCard job={{ ...job, error: failedText }} />}
    </section>
  );
}
