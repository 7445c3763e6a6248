// The jobs panel's "Saved" tab: every readable saved job with load and delete, the unreadable ones named.
import { Clock, Loader2, Play, Trash2 } from "lucide-react";
import { useState } from "react";
import { appStore, isSavedJobUnchanged } from "../../core/appStore";
import { errorText, mapBackendError } from "../../core/backendErrors";
import { labelled, translate } from "../../core/i18n";
import { deleteSavedJob, type SavedJob } from "../../features/savedJobs/savedJobs";
import { savedJobsNoticeText } from "../../features/savedJobs/savedJobTexts";
import { leaveResultPage } from "../frame/resultPageGuard";
import { jobTypeIcons } from "../frame/jobTypeIcons";
import { LoadJobDialog } from "./LoadJobDialog";
import { loadSavedJob } from "./savedJobLoad";
import { timeSinceText } from "./timeSince";

interface Props {
  locale: string;
  jobs: SavedJob[];
  unreadable: string[];
  jobBusy: boolean;
  reload: () => Promise<void>;
  setError: (text: string | null) => void;
}

function DeleteQuestion({ locale, job, onYes, onNo }: { locale: string; job: SavedJob; onYes: () => void; onNo: () => void }) {
  const key = job.credentialsSaved ? "jobs.confirmDeleteCredentials" : "jobs.confirmDelete";
  return (
    <div data-testid="job-delete-confirm" className="flex flex-wrap items-center gap-2 rounded-lg bg-red-50 p-3 text-sm">
      <span className="flex-1">{translate(locale, key, { name: job.name })}</span>
      <button type="button" data-testid="delete-yes" className="btn-danger text-sm" onClick={onYes}>{translate(locale, "jobs.yesClear")}</button>
      <button type="button" data-testid="delete-no" className="btn-secondary text-sm" autoFocus onClick={onNo}>{translate(locale, "jobs.cancel")}</button>
    </div>
  );
}

export function SavedJobsTab({ locale, jobs, unreadable, jobBusy, reload, setError }: Props) {
  const [loadingId, setLoadingId] = useState<string | null>(null);
  const [askDelete, setAskDelete] = useState<string | null>(null);
  const [asking, setAsking] = useState<SavedJob | null>(null);
  const now = Date.now();

  const load = async (job: SavedJob) => {
    setLoadingId(job.id);
    try {
      await loadSavedJob(job);
    } finally {
      setLoadingId(null);
    }
  };

  const requestLoad = (job: SavedJob) => {
    if (jobBusy || loadingId !== null) return;
    leaveResultPage(appStore.getState().currentStep === "finished", (acknowledged) => {
      const state = appStore.getState();
      const unsaved = state.sourceAccount.email !== "" && !isSavedJobUnchanged(state);
      if (!acknowledged && (unsaved || state.recoveryUnsecured)) setAsking(job);
      else void load(job);
    });
  };

  const remove = async (job: SavedJob) => {
    setAskDelete(null);
    setError(null);
    try {
      await deleteSavedJob(job.id);
    } catch (error) {
      setError(mapBackendError(errorText(error), locale)); // the row stays: the job is still saved
      return;
    }
    await reload();
  };

  return (
    <div className="flex flex-col gap-2">
      {jobs.length === 0 && <p className="text-sm text-gray-500">{translate(locale, "jobs.noSavedJobs")}</p>}
      <ul className="flex flex-col gap-2">
        {jobs.map((job) => {
          const Icon = jobTypeIcons[job.jobType] ?? jobTypeIcons.migration;
          if (askDelete === job.id) {
            return <li key={job.id}><DeleteQuestion locale={locale} job={job} onYes={() => void remove(job)} onNo={() => setAskDelete(null)} /></li>;
          }
          const loading = loadingId === job.id;
          return (
            <li key={job.id} data-testid={`saved-job-${job.id}`} className={`card flex items-center gap-3 p-3 ${loading ? "opacity-60" : ""}`}>
              <button type="button" className="flex min-w-0 flex-1 items-center gap-3 text-left" disabled={jobBusy} onClick={() => requestLoad(job)}>
                <Icon size={20} className="shrink-0 text-brand-600" aria-hidden="true" />
                <span className="min-w-0">
                  <span className="block truncate font-medium text-gray-900">{job.name}</span>
                  <span className="flex flex-wrap items-center gap-1 text-xs text-gray-500">
                    {translate(locale, `jobType.${job.jobType}`)} · <Clock size={12} aria-hidden="true" /> {timeSinceText(job.updatedAt, now, locale)}
                    {job.credentialsSaved && ` · ${translate(locale, "jobs.credentials")}`}
                  </span>
                </span>
              </button>
              {loading && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
              <button
                type="button"
                data-testid="job-load"
                className="header-btn"
                disabled={jobBusy}
                title={translate(locale, jobBusy ? "jobs.busyRunning" : "jobs.load")}
                aria-label={labelled(locale, translate(locale, "jobs.load"), job.name)}
                onClick={() => requestLoad(job)}
              >
                <Play size={18} aria-hidden="true" />
              </button>
              <button
                type="button"
                data-testid="job-delete"
                className="header-btn"
                title={translate(locale, "jobs.delete")}
                aria-label={labelled(locale, translate(locale, "jobs.delete"), job.name)}
                onClick={() => setAskDelete(job.id)}
              >
                <Trash2 size={18} aria-hidden="true" />
              </button>
            </li>
          );
        })}
      </ul>
      {unreadable.length > 0 && (
        <p role="status" data-testid="jobs-unreadable" className="notice notice-warning text-sm">{savedJobsNoticeText("listUnreadable", unreadable, locale)}</p>
      )}
      {asking && (
        <LoadJobDialog
          locale={locale}
          job={asking}
          onSaved={() => void reload()}
          onLoad={() => void load(asking)}
          onClose={() => setAsking(null)}
        />
      )}
    </div>
  );
}
