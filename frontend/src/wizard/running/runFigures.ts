// The figures of a running job: the planned and merged totals, percent and time left, the folders done, and
// the status a finished job ends in.
import { codes, parseFailure } from "../../core/failureCodes";
import type { JobStatus } from "../../core/appStore";
import type { LiveProgress, PreflightResult } from "../../core/types";
import { decodeImapFolderName } from "../frame/imapFolderName";

/** The messages the selection holds by the last check; 0 when unknown. */
export function plannedTotal(result: PreflightResult | null, includeFolders: readonly string[]): number {
  if (!result) return 0;
  if (includeFolders.length === 0) return result.totalMessages ?? 0;
  const chosen = new Set(includeFolders);
  return result.folderDetails.filter((folder) => chosen.has(folder.name)).reduce((sum, folder) => sum + folder.messages, 0);
}

/** The total to show for a polled record: a dry run counts up to at least the plan while it runs. */
export function mergedTotal(reported: number, planned: number, dryRun: boolean, finished: boolean): number {
  if (dryRun && !finished && planned > 0) return Math.max(planned, reported);
  return reported > 0 ? reported : planned;
}

/** The errors that end a run before its end: a full disk, a refused write, a server gone (a migration's copy tool says so). */
const endingFailures: readonly string[] = [codes.DiskFull, codes.WriteFailed, codes.ServerLost];

/**
 * A finished backup that lost its server was interrupted (it says what it saved and where it stopped); one with errors
 * failed when nothing was copied, the disk refused a write or the server went away.
 */
export function finishedStatus(progress: Pick<LiveProgress, "errors" | "processedMessages" | "interruption">): JobStatus {
  if (progress.interruption) return "interrupted";
  if (progress.errors.length === 0) return "completed";
  if (progress.processedMessages === 0) return "failed";
  return progress.errors.some((error) => endingFailures.includes(parseFailure(error).code ?? "")) ? "failed" : "completed";
}

export function percentDone(processed: number, total: number): number {
  return total > 0 ? Math.min(100, (processed / total) * 100) : 0;
}

/** Seconds left by the pace so far; none during the first 15 s, before the first message and at 100 %. */
export function secondsLeft(processed: number, total: number, elapsed: number): number | null {
  if (processed <= 0 || elapsed < 15 || percentDone(processed, total) >= 100) return null;
  return (elapsed / processed) * (total - processed);
}

export interface FolderLine {
  index: number;
  count: number;
  source: string;
  destination: string | null;
}

const folderLine = /^Folder (\d+)\/(\d+): (.+?)(?: -> (.+?))?(?: — .*)?$/;

/** The folders named in the log, in order, with their names decoded. */
export function folderLines(logLines: readonly string[]): FolderLine[] {
  const found: FolderLine[] = [];
  for (const line of logLines) {
    const match = folderLine.exec(line);
    if (!match) continue;
    found.push({
      index: Number(match[1]),
      count: Number(match[2]),
      source: decodeImapFolderName(match[3]!),
      destination: match[4] === undefined ? null : decodeImapFolderName(match[4]),
    });
  }
  return found;
}

/** The back end's names of the copy tool's phases, in place of a folder. */
export const phaseNames = { preparing: "PREPARING", connecting: "CONNECTING", parsing: "PARSING:", checking: "CHECKING" } as const;

function isPhase(folder: string): boolean {
  return (
    folder === "" ||
    folder === phaseNames.preparing ||
    folder === phaseNames.connecting ||
    folder === phaseNames.checking ||
    folder.startsWith(phaseNames.parsing)
  );
}

/** The folder being copied: the back end's, else during its phases the last folder of the log. */
export function shownFolder(currentFolder: string, lines: readonly FolderLine[]): string {
  if (!isPhase(currentFolder)) return decodeImapFolderName(currentFolder);
  return lines.at(-1)?.source ?? "";
}

/** The folder and the count of a "PARSING:folder:count" phase. */
export function parsingPhase(currentFolder: string): { folder: string; count: number } | null {
  if (!currentFolder.startsWith(phaseNames.parsing)) return null;
  const parts = currentFolder.split(":");
  const count = Number(parts[2]);
  return { folder: decodeImapFolderName(parts[1] ?? ""), count: Number.isFinite(count) ? count : 0 };
}
