// The preview count of the options screen: how many messages of each folder pass the filters, asked from the
// server. Only the newest answer counts; leaving the screen drops the answers still under way.
import { useCallback, useEffect, useMemo, useState } from "react";
import { appStore, isLocalJob } from "../../core/appStore";
import { countFilteredMessages, type FolderCount } from "../../core/backendCalls";
import { requestGeneration } from "../../core/requestGeneration";

export interface FilterCounts {
  counts: Map<string, FolderCount> | null;
  outdated: boolean;
  busy: boolean;
  failed: boolean;
  count(): Promise<void>;
  /** The filters changed: the counts, also one under way, are gone and the user is told to count again. */
  filtersChanged(): void;
  /** The selection changed: counts stay but are marked out of date while filters apply. */
  selectionChanged(filtering: boolean): void;
  clear(): void;
}

export function useFilterCounts(): FilterCounts {
  const generation = useMemo(() => requestGeneration(), []);
  const [counts, setCounts] = useState<Map<string, FolderCount> | null>(null);
  const [outdated, setOutdated] = useState(false);
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState(false);

  useEffect(() => () => generation.cancel(), [generation]);

  const count = useCallback(async () => {
    const state = appStore.getState();
    const options = state.jobOptions;
    const token = generation.next();
    setBusy(true);
    setFailed(false);
    try {
      const continues = isLocalJob(state.jobType) && state.preflightResult?.isIncremental === true && state.localDestination.freshFolder !== true;
      const backup = continues && state.jobType ? { localDestination: state.localDestination, jobType: state.jobType } : undefined;
      const answer = await countFilteredMessages(state.sourceAccount, {
        dateAfter: options.dateFilterAfter || null,
        dateBefore: options.dateFilterBefore || null,
        attachmentFilter: options.attachmentFilter,
        minSizeKb: options.minSizeKB,
        maxSizeKb: options.maxSizeKB,
        exactAttachments: state.jobType !== "migration",
      }, backup);
      if (!generation.isCurrent(token)) return;
      setCounts(new Map(answer.map((entry) => [entry.folder, entry])));
      setOutdated(false);
    } catch {
      if (!generation.isCurrent(token)) return;
      setCounts(null);
      setFailed(true);
    } finally {
      if (generation.isCurrent(token)) setBusy(false);
    }
  }, [generation]);

  const filtersChanged = useCallback(() => {
    generation.cancel(); // a count under way is for the old filters
    setBusy(false);
    setCounts(null);
    setOutdated(true);
  }, [generation]);

  const selectionChanged = useCallback((filtering: boolean) => {
    if (filtering && counts !== null) setOutdated(true);
  }, [counts]);

  const clear = useCallback(() => {
    generation.cancel();
    setBusy(false);
    setCounts(null);
    setOutdated(false);
  }, [generation]);

  return { counts, outdated, busy, failed, count, filtersChanged, selectionChanged, clear };
}
