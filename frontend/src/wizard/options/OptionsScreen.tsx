// Step "options": which folders to copy, the filters with their preview count, the resume choice of a local
// job, the job's settings, and the start, which checks the room a local copy needs.
import { Loader2 } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { appStore, isLocalJob } from "../../core/appStore";
import { formatBytes, formatNumber } from "../../core/format";
import { sentences, translate } from "../../core/i18n";
import type { FolderDetail, PreflightResult } from "../../core/types";
import { FilterCard } from "./FilterCard";
import { useFilterCounts, type FilterCounts } from "./filterCounts";
import { FolderTable } from "./FolderTable";
import {
  buildFolderTree,
  initialCollapsed,
  initialFolderSelection,
  newInSelection,
  selectionTotals,
  type SelectionTotals,
} from "../frame/folderTree";
import { takeFocusTarget } from "../frame/focusTarget";
import { focusLost, keepInView, useMessageShown } from "../frame/keepInView";
import { JobOptionsCard } from "./JobOptionsCard";
import { dateProblems, filtersActive, hasDateProblem } from "./optionFilters";
import { LargeViewNote } from "../frame/LargeViewNote";
import { expectedOutputDir } from "../frame/outputDir";
import { ResumeBox } from "./ResumeBox";
import { estimateSpaceNeed, incrementalBytes, incrementalMessages, keptFreeText, spaceHintText, type SpaceNeed } from "../frame/spaceEstimate";

export const FLASH_MS = 2200;
const gmailHosts = new Set(["imap.gmail.com", "imap.googlemail.com"]);

function useFocusTarget(): void {
  useEffect(() => {
    if (!takeFocusTarget("avoidDuplicates")) return;
    let flashTimer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      const box = document.getElementById("option-avoid-duplicates");
      if (!box) return;
      box.scrollIntoView?.({ block: "center" });
      box.focus();
      const label = box.closest("label");
      label?.classList.add("option-flash");
      flashTimer = setTimeout(() => label?.classList.remove("option-flash"), FLASH_MS);
    });
    return () => {
      cancelAnimationFrame(frame);
      if (flashTimer) clearTimeout(flashTimer);
    };
  }, []);
}

function useOutputDir(): string {
  const state = appStore();
  return expectedOutputDir({
    knownDir: state.preflightResult?.outputDir,
    chosenFolder: state.localDestination.folderPath,
    jobType: state.jobType,
    sourceEmail: state.sourceAccount.email,
    sourceHost: state.sourceAccount.imapHost,
    format: state.localDestination.format,
  });
}

/** The room the selection needs for a local job that copies, or null when nothing is to be checked. */
function spaceFor(totals: SelectionTotals, result: PreflightResult | null): SpaceNeed | null {
  const state = appStore.getState();
  if (!isLocalJob(state.jobType) || state.jobOptions.dryRun || !result) return null;
  const free = result.destinationFreeBytes;
  if (free === null || free === undefined) return null;
  return estimateSpaceNeed({
    bytes: incrementalBytes(totals.bytes, result),
    messages: incrementalMessages(totals.messages, result),
    format: state.localDestination.format,
    packaging: state.localDestination.packaging,
    free,
    fullBytes: totals.bytes,
  });
}

/** A count that ends with its figures brings the focus from its button (disabled while counting) to the line that shows them. */
function useCountShown(counts: FilterCounts): React.RefObject<HTMLSpanElement | null> {
  const line = useRef<HTMLSpanElement | null>(null);
  const wasBusy = useRef(false);
  useEffect(() => {
    const ended = wasBusy.current && !counts.busy;
    wasBusy.current = counts.busy;
    const onButton = document.activeElement?.matches("[data-testid=count-preview]") === true;
    if (!ended || counts.counts === null || !line.current || !(focusLost() || onButton)) return;
    line.current.focus({ preventScroll: true });
    keepInView(line.current);
  }, [counts.busy, counts.counts]);
  return line;
}

function SelectionSummary({ totals, folders, selected, counts, filtering }: {
  totals: SelectionTotals;
  folders: readonly FolderDetail[];
  selected: ReadonlySet<string>;
  counts: FilterCounts;
  filtering: boolean;
}) {
  const locale = appStore((s) => s.locale);
  const continues = appStore((s) => isLocalJob(s.jobType) && s.preflightResult?.isIncremental === true && s.localDestination.freshFolder !== true);
  const stale = filtering && counts.outdated;
  const showNew = continues && folders.some((folder) => folder.existingMessages !== null && folder.existingMessages !== undefined);
  const outdatedText = translate(locale, "options.outdated").replace(/[,，]\s*$/, "");
  // until the filters are counted the figures are the folders' whole contents, and say so
  const lineKey = filtering && counts.counts === null ? "options.selectionLineUnfiltered" : "options.selectionLine";
  const summary = useCountShown(counts);
  return (
    <div className="flex flex-wrap items-center gap-2 text-sm">
      <span ref={summary} tabIndex={-1} role="status" data-testid="selection-summary" className={stale ? "opacity-50" : ""}>
        {translate(locale, lineKey, {
          count: formatNumber(totals.folders, locale),
          folders: translate(locale, totals.folders === 1 ? "options.folderSelected" : "options.foldersSelected"),
          messages: formatNumber(totals.messages, locale),
          emails: translate(locale, "options.messages"),
          size: formatBytes(totals.bytes, locale),
        })}
        {showNew && (
          <span data-testid="new-in-selection"> — {formatNumber(newInSelection(folders, selected, counts.counts), locale)} {translate(locale, "options.new")}</span>
        )}
      </span>
      {counts.busy ? (
        <span className="flex items-center gap-1"><Loader2 size={14} className="animate-spin" aria-hidden="true" />{translate(locale, "options.counting")}</span>
      ) : stale ? (
        <>
          <span>{outdatedText}</span>
          <button type="button" className="btn-secondary" data-testid="recalculate" onClick={() => void counts.count()}>{translate(locale, "options.recalculate")}</button>
        </>
      ) : null}
    </div>
  );
}

function startLabel(state: ReturnType<typeof appStore.getState>): string {
  if (state.jobOptions.dryRun) return "options.startDryRun";
  if (isLocalJob(state.jobType) && state.preflightResult?.isIncremental && state.localDestination.freshFolder !== true) return "options.startUpdate";
  return state.jobType === "migration" ? "options.startMigration" : state.jobType === "archive" ? "options.startArchive" : "options.startBackup";
}

export function OptionsScreen() {
  const state = appStore();
  const { locale, jobType, preflightResult: result, jobOptions: options } = state;
  const folders = useMemo(() => result?.folderDetails ?? [], [result]);
  const rows = useMemo(() => buildFolderTree(folders), [folders]);
  const [selected, setSelected] = useState(() => initialFolderSelection(folders, options.includeFolders));
  const [collapsed, setCollapsed] = useState(() => initialCollapsed(rows, selected));
  const [recheckBusy, setRecheckBusy] = useState(false);
  // Each press of Start that finds too little space shows the warning anew, with the focus on it.
  const [spaceWarning, setSpaceWarning] = useState<{ text: string; press: number } | null>(null);
  const spaceWarningRef = useMessageShown<HTMLParagraphElement>(spaceWarning);
  const counts = useFilterCounts();
  const outputDir = useOutputDir();
  useFocusTarget();

  const local = isLocalJob(jobType);
  const filtering = filtersActive(options);
  const problems = dateProblems(options.dateFilterAfter, options.dateFilterBefore);
  const dateError = hasDateProblem(problems);
  const totals = selectionTotals(folders, selected, counts.counts, {
    totalMessages: result?.totalMessages ?? 0,
    sourceMailboxEstimatedBytes: result?.sourceMailboxEstimatedBytes ?? 0,
  });
  const space = spaceFor(totals, result);
  const gmailNote =
    gmailHosts.has(state.sourceAccount.imapHost.trim().toLowerCase()) &&
    folders.some((folder) => folder.specialUse === "all" && !selected.has(folder.name));

  const select = (next: Set<string>) => {
    setSelected(next);
    counts.selectionChanged(filtering);
  };

  const start = () => {
    if (dateError) return;
    const current = appStore.getState();
    if (!current.preflightResult) {
      current.setStep("preflight");
      return;
    }
    current.setJobOptions({
      includeFolders: folders.filter((folder) => selected.has(folder.name)).map((folder) => folder.name),
      fullMailboxCopy: folders.every((folder) => selected.has(folder.name)),
    });
    if (space && space.fits === false) {
      const text = translate(locale, "options.notEnoughSpace", {
        needed: formatBytes(space.need, locale),
        free: formatBytes(current.preflightResult.destinationFreeBytes, locale),
      });
      const reason = space.reason ? [translate(locale, `space.reason.${space.reason}`)] : [];
      const shown = sentences(locale, [text, keptFreeText(space, locale), ...reason]);
      setSpaceWarning((before) => ({ text: shown, press: (before?.press ?? 0) + 1 }));
      return;
    }
    // A run that ended (stopped, failed) is over: the running view starts the job anew only from "idle".
    if (current.jobStatus !== "running" && current.jobStatus !== "stopping") current.setJobStatus("idle");
    current.setStep("running");
  };

  const nothingSelected = folders.length > 0 && selected.size === 0;
  return (
    <section className="mx-auto flex w-full max-w-3xl flex-col gap-4 p-6" data-testid="options-screen">
      <LargeViewNote textKey="help.options" />
      <header className="flex flex-col gap-1">
        <h1 className="text-2xl font-semibold">
          {jobType ? translate(locale, `jobType.${jobType}`) : ""} — {translate(locale, "options.foldersAndOptions")}
        </h1>
        {jobType && (
          <p className="text-sm text-gray-600" data-testid="options-subtitle">
            {translate(locale, `options.subtitle.${jobType}`, { email: state.sourceAccount.email })}
          </p>
        )}
        {local && (
          <p data-testid="output-dir" className="text-sm text-gray-600 [overflow-wrap:anywhere]">
            {translate(locale, result?.outputDir ? "dest.finalPath" : "dest.expectedPath", { path: outputDir })}
          </p>
        )}
      </header>
      {local && <ResumeBox outputDir={outputDir} onBusy={setRecheckBusy} />}
      <section className="card flex flex-col gap-3">
        {folders.length === 0 ? (
          <p className="notice notice-warning" data-testid="no-folder-list">{translate(locale, "options.noFolderList")}</p>
        ) : (
          <FolderTable
            folders={folders}
            rows={rows}
            selected={selected}
            collapsed={collapsed}
            counts={counts.counts}
            counting={counts.busy}
            onSelect={select}
            onCollapse={setCollapsed}
          />
        )}
        <SelectionSummary totals={totals} folders={folders} selected={selected} counts={counts} filtering={filtering} />
        {gmailNote && (
          <p className="notice notice-info" data-testid="gmail-archive-note">
            {translate(locale, jobType === "migration" ? "options.gmailArchiveNoteMigration" : "options.gmailArchiveNote")}
          </p>
        )}
      </section>
      <FilterCard counts={counts} problems={problems} />
      {space && result?.destinationFreeBytes != null && (
        <p data-testid="space-hint" data-fits={String(space.fits)} className={`notice ${space.fits === false ? "notice-error" : "notice-info"}`}>
          {spaceHintText(space, result.destinationFreeBytes, locale)}
        </p>
      )}
      <JobOptionsCard />
      {spaceWarning && (
        <p ref={spaceWarningRef} tabIndex={-1} role="alert" className="notice notice-warning" data-testid="space-warning">{spaceWarning.text}</p>
      )}
      <div className="wizard-actions flex items-center justify-between gap-2">
        <button type="button" data-testid="nav-back" className="btn-secondary" onClick={() => state.setStep("preflight")}>{translate(locale, "nav.back")}</button>
        <span className="text-sm">
          {dateError && <span data-testid="fix-dates-first" className="text-red-600">{translate(locale, "options.fixDatesFirst")}</span>}
          {!dateError && options.dryRun && <span>{translate(locale, "options.dryRunNothingCopied")}</span>}
        </span>
        <button type="button" data-testid="start-job" className="btn-primary" disabled={nothingSelected || dateError || recheckBusy} onClick={start}>
          {translate(locale, startLabel(state))}
        </button>
      </div>
    </section>
  );
}
