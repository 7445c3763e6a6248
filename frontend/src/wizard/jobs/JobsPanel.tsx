// The panel behind the header's Jobs button: saved jobs and the history of runs.
import { useCallback, useEffect, useState } from "react";
import { appStore } from "../../core/appStore";
import { errorText, mapBackendError } from "../../core/backendErrors";
import { translate } from "../../core/i18n";
import { readSavedJobs, type SavedJob } from "../../features/savedJobs/savedJobs";
import { readHistory, type HistoryEntry } from "./historyEntries";
import { HistoryTab } from "./HistoryTab";
import { SavedJobsTab } from "./SavedJobsTab";

type Tab = "saved" | "history";

interface Lists {
  jobs: SavedJob[];
  unreadableJobs: string[];
  history: HistoryEntry[];
  unreadableHistory: string[];
}

const byNewestChange = (a: SavedJob, b: SavedJob) => String(b.updatedAt).localeCompare(String(a.updatedAt));

export function JobsPanel() {
  const locale = appStore((s) => s.locale);
  const jobBusy = appStore((s) => s.jobStatus === "running" || s.jobStatus === "stopping");
  const [tab, setTab] = useState<Tab>("saved");
  const [lists, setLists] = useState<Lists>({ jobs: [], unreadableJobs: [], history: [], unreadableHistory: [] });
  const [error, setError] = useState<string | null>(null);
  const showFailure = useCallback((failure: unknown) => setError(mapBackendError(errorText(failure), locale)), [locale]);

  const reloadSaved = useCallback(async () => {
    try {
      const read = await readSavedJobs();
      setLists((now) => ({ ...now, jobs: [...read.jobs].sort(byNewestChange), unreadableJobs: read.unreadable }));
    } catch (failure) {
      showFailure(failure);
    }
  }, [showFailure]);

  const reloadHistory = useCallback(async () => {
    try {
      const read = await readHistory();
      setLists((now) => ({ ...now, history: read.entries, unreadableHistory: read.unreadable }));
    } catch (failure) {
      showFailure(failure);
    }
  }, [showFailure]);

  useEffect(() => {
    void reloadSaved();
    void reloadHistory();
  }, [reloadSaved, reloadHistory]);

  const choose = (next: Tab) => {
    setTab(next);
    setError(null);
    if (next === "history") void reloadHistory();
  };

  const tabButton = (id: Tab, key: string) => (
    <button
      type="button"
      role="tab"
      data-testid={`jobs-tab-${id}`}
      aria-selected={tab === id}
      className={`rounded-lg px-3 py-1.5 text-sm ${tab === id ? "bg-brand-50 font-semibold text-brand-700" : "text-gray-600 hover:bg-gray-100"}`}
      onClick={() => choose(id)}
    >
      {translate(locale, key)}
    </button>
  );

  return (
    <div data-testid="jobs-panel-body" className="flex flex-col gap-4 p-6">
      <header>
        <h2 className="text-2xl font-semibold text-gray-900">{translate(locale, "jobs.title")}</h2>
        <p className="text-sm text-gray-600">{translate(locale, "jobs.subtitle")}</p>
        {jobBusy && <p data-testid="jobs-busy" className="notice notice-info mt-2 text-sm">{translate(locale, "jobs.busyRunning")}</p>}
      </header>
      <div role="tablist" className="flex gap-2">
        {tabButton("saved", "jobs.saved")}
        {tabButton("history", "jobs.history")}
      </div>
      {error && <p role="alert" data-testid="jobs-error" className="text-sm text-red-600">{error}</p>}
      {tab === "saved" ? (
        <SavedJobsTab locale={locale} jobs={lists.jobs} unreadable={lists.unreadableJobs} jobBusy={jobBusy} reload={reloadSaved} setError={setError} />
      ) : (
        <HistoryTab
          locale={locale}
          entries={lists.history}
          unreadable={lists.unreadableHistory}
          reload={reloadHistory}
          setEntries={(history) => setLists((now) => ({ ...now, history }))}
          setError={setError}
        />
      )}
    </div>
  );
}
