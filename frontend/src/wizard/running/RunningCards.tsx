// The parts of the running view: the progress card, the folders done, and the cards of a stopped or failed run.
import { Check, Loader2 } from "lucide-react";
import { appStore } from "../../core/appStore";
import { formatBytes, formatDuration, formatNumber, formatTimeLeft } from "../../core/format";
import { bracketed, labelled, ongoing, translate } from "../../core/i18n";
import type { JobRun } from "./jobRun";
import { type FolderLine, parsingPhase, percentDone, phaseNames, secondsLeft, shownFolder } from "./runFigures";

function Phase({ currentFolder }: { currentFolder: string }) {
  const locale = appStore((s) => s.locale);
  const parsing = parsingPhase(currentFolder);
  if (parsing) {
    const reading = `${translate(locale, "running.parsingHeaders")} [${parsing.folder}]`;
    return (
      <div className="flex flex-col gap-1" data-testid="running-phase">
        <p className="flex items-center gap-2">
          <Loader2 size={16} className="animate-spin" aria-hidden="true" />
          {parsing.count > 0
            ? `${reading} — ${formatNumber(parsing.count, locale)} ${translate(locale, "running.existingMessages")}`
            : ongoing(locale, reading)}
        </p>
        <p className="text-sm text-gray-600">{translate(locale, "running.parsingHeadersDetail")}</p>
        <p className="text-sm text-gray-600">{translate(locale, "running.parsingHeadersHint")}</p>
      </div>
    );
  }
  const title = currentFolder === "PREPARING" ? "running.preparing" : currentFolder === "CONNECTING" ? "running.connected" : "running.connecting";
  return (
    <div className="flex flex-col gap-1" data-testid="running-phase">
      <p className="flex items-center gap-2"><Loader2 size={16} className="animate-spin" aria-hidden="true" />{translate(locale, title)}</p>
      <p className="text-sm text-gray-600">{translate(locale, currentFolder === "PREPARING" ? "running.preparingDetail" : "running.connectingDetail")}</p>
    </div>
  );
}

export function ProgressCard({ lines, canStop, onStop }: { lines: readonly FolderLine[]; canStop: boolean; onStop(): void }) {
  const locale = appStore((s) => s.locale);
  const progress = appStore((s) => s.jobProgress);
  const status = appStore((s) => s.jobStatus);
  const dryRun = appStore((s) => s.jobOptions.dryRun);
  const { processedMessages: done, totalMessages: total, elapsedSeconds: elapsed } = progress;
  const percent = percentDone(done, total);
  const left = secondsLeft(done, total, elapsed);
  const facts = [
    dryRun ? null : labelled(locale, translate(locale, "running.transferredLabel"), formatBytes(progress.transferredBytes, locale)),
    `${translate(locale, "running.runningFor")} ${formatDuration(elapsed, locale)}`,
  ].filter((fact): fact is string => fact !== null);
  const folder = shownFolder(progress.currentFolder, lines);
  const now = labelled(locale, translate(locale, "running.now"), folder);
  const last = lines.at(-1);
  const stopping = status === "stopping";
  return (
    <section className="card flex flex-col gap-3" data-testid="running-progress">
      {total > 0 && done > 0 ? (
        <>
          <p className="text-xl font-semibold" data-testid="running-percent">
            {Math.round(percent)} % — {translate(locale, "running.ofMessages", { done: formatNumber(done, locale), total: formatNumber(total, locale) })}
          </p>
          <div className="h-2 w-full rounded bg-gray-200"><div className="h-2 rounded bg-blue-600" style={{ width: `${percent}%` }} /></div>
          <p className="text-sm text-gray-600" data-testid="running-facts">{[...facts, ...(left === null ? [] : [formatTimeLeft(left, locale)])].join(" · ")}</p>
        </>
      ) : done > 0 ? (
        <>
          <p className="text-xl font-semibold" data-testid="running-percent">{formatNumber(done, locale)} {translate(locale, "running.messages")}</p>
          <div className="h-2 w-full animate-pulse rounded bg-blue-600" />
          <p className="text-sm text-gray-600" data-testid="running-facts">{facts.join(" · ")}</p>
        </>
      ) : (
        <Phase currentFolder={progress.currentFolder} />
      )}
      {status === "running" && done === 0 && (progress.savedFilesRead ?? 0) > 0 && (
        <p className="text-sm text-gray-600" data-testid="running-files-read">
          {translate(locale, "running.savedFilesRead", { count: formatNumber(progress.savedFilesRead ?? 0, locale) })}
        </p>
      )}
      {status === "running" && done > 0 && progress.currentFolder === phaseNames.checking && (
        <p className="flex items-center gap-2 text-sm" data-testid="running-checking">
          <Loader2 size={16} className="animate-spin" aria-hidden="true" />
          {translate(locale, "running.checkingCopy")}
        </p>
      )}
      {status === "running" && folder !== "" && done > 0 && progress.currentFolder !== phaseNames.checking && (
        <p className="text-sm" data-testid="running-current-folder">
          {last ? bracketed(locale, now, translate(locale, "running.folderOf", { i: last.index, n: last.count })) : now}
        </p>
      )}
      <button type="button" className="btn-secondary self-start" data-testid="running-stop" title={translate(locale, "running.cancelHint")} disabled={stopping || !canStop} onClick={onStop}>
        {translate(locale, stopping ? "running.stopping" : "running.cancel")}
      </button>
    </section>
  );
}

export function FolderList({ lines }: { lines: readonly FolderLine[] }) {
  const locale = appStore((s) => s.locale);
  const running = appStore((s) => s.jobStatus === "running");
  const last = lines.at(-1);
  if (!last) return null;
  return (
    <details className="card" data-testid="running-folders">
      <summary>{bracketed(locale, translate(locale, "running.showFolders"), `${last.index}/${last.count}`)}</summary>
      <ul className="flex flex-col gap-1 text-sm">
        {lines.map((line, i) => (
          <li key={`${i}-${line.source}`} className="flex items-center gap-2" data-testid="running-folder-row">
            {running && i === lines.length - 1
              ? <Loader2 size={14} className="animate-spin" aria-hidden="true" />
              : <Check size={14} className="text-green-600" aria-label="✓" />}
            <span className="flex-1">
              {line.source}
              {line.destination !== null && line.destination !== line.source ? ` → ${line.destination}` : ""}
            </span>
            <span>{line.index}/{line.count}</span>
          </li>
        ))}
      </ul>
    </details>
  );
}

function DiagnosticsLink({ job }: { job: JobRun }) {
  const locale = appStore((s) => s.locale);
  return (
    <p className="flex items-center gap-2 text-sm">
      <button type="button" className="underline" data-testid="copy-diagnostics" onClick={() => void job.copyDiagnostics()}>
        {translate(locale, "running.copyDiagnostics")}
      </button>
      {job.diagnosticsNote !== "" && <span data-testid="diagnostics-note">{job.diagnosticsNote}</span>}
    </p>
  );
}

/** "41 emails copied so far (1.2 MB)": the bytes in the language's brackets once any were moved. */
function copiedSoFar(locale: string, done: number, bytes: number): string {
  const text = translate(locale, "running.messagesCopiedSoFar", { n: formatNumber(done, locale) });
  return bytes > 0 ? bracketed(locale, text, formatBytes(bytes, locale)) : text;
}

export function CancelledCard({ job }: { job: JobRun }) {
  const locale = appStore((s) => s.locale);
  const progress = appStore((s) => s.jobProgress);
  const migration = appStore((s) => s.jobType === "migration");
  const setStep = appStore((s) => s.setStep);
  const done = progress.processedMessages;
  return (
    <section className="card flex flex-col gap-3" data-testid="running-cancelled">
      <p>
        {done > 0
          ? copiedSoFar(locale, done, progress.transferredBytes)
          : translate(locale, "running.cancelledBeforeTransfer")}
      </p>
      <p className="text-sm text-gray-600">{translate(locale, migration ? "running.cancelledMigrationHint" : "running.cancelledBackupHint")}</p>
      <div className="flex gap-2">
        <button type="button" className="btn-secondary" data-testid="running-change-options" onClick={() => setStep("options")}>{translate(locale, "running.changeOptions")}</button>
        <button type="button" className="btn-primary" data-testid="running-resume" onClick={job.resume}>{translate(locale, "running.resume")}</button>
      </div>
      <DiagnosticsLink job={job} />
    </section>
  );
}

export function FailedCard({ job }: { job: JobRun }) {
  const locale = appStore((s) => s.locale);
  const migration = appStore((s) => s.jobType === "migration");
  const setStep = appStore((s) => s.setStep);
  return (
    <section className="card flex flex-col gap-3" data-testid="running-failed">
      {job.error !== "" && <p className="text-red-700">{job.error}</p>}
      <p className="text-sm text-gray-600">{translate(locale, migration ? "running.failedMigrationHint" : "running.failedBackupHint")}</p>
      <div className="flex gap-2">
        <button type="button" className="btn-secondary" data-testid="running-options" onClick={() => setStep("options")}>{translate(locale, "running.options")}</button>
        <button type="button" className="btn-primary" data-testid="running-retry" onClick={() => void job.start()}>{translate(locale, "running.retry")}</button>
      </div>
      <DiagnosticsLink job={job} />
    </section>
  );
}
