// The decisions of the finished view that need no screen: which result it shows, its title at the end, the
// history entry of a run, the names of exported files and the diagnostic log's text.
import { appVersion, type AppStateFields } from "../../core/appStore";
import { fileErrorText } from "../../core/backendErrors";
import type { JobReport, JobType, LiveProgress } from "../../core/types";
import { platformName } from "../frame/runRecord";

export type FinishedState = Pick<
  AppStateFields,
  | "jobReport"
  | "jobProgress"
  | "jobOptions"
  | "jobStatus"
  | "jobType"
  | "sourceAccount"
  | "destinationAccount"
  | "sourceProvider"
  | "destinationProvider"
  | "localDestination"
  | "preflightResult"
>;

/** A run that went to its end and was no dry run plays the result flow; any other shows the short result. */
export function isSuccessFlow(state: Pick<FinishedState, "jobOptions" | "jobStatus" | "jobType">): boolean {
  const ended = state.jobStatus === "cancelled" || state.jobStatus === "failed" || state.jobStatus === "interrupted";
  return !state.jobOptions.dryRun && !ended && state.jobType !== null;
}

export function jobErrors(state: Pick<FinishedState, "jobReport" | "jobProgress">): string[] {
  return state.jobReport?.errors?.length ? state.jobReport.errors : state.jobProgress.errors;
}

export function jobWarnings(state: Pick<FinishedState, "jobReport" | "jobProgress">): string[] {
  return state.jobReport?.warnings?.length ? state.jobReport.warnings : state.jobProgress.warnings;
}

export interface RunCounts {
  /** The emails this run saved or copied; those it found there already are not among them. */
  copied: number;
  /** The emails the copy holds now: the check's count where it ran, else those this run went through. */
  held: number;
  /** The folders of the copy that hold mail, where the check tells them; else the run's folder count. */
  heldFolders: number;
}

export function runCounts(state: Pick<FinishedState, "jobReport" | "jobProgress">): RunCounts {
  const { jobReport: report, jobProgress: progress } = state;
  const processed = report?.messagesCopied ?? progress.processedMessages;
  const check = progress.verification;
  const checkedFolders = check?.folders ?? [];
  return {
    copied: progress.copiedMessages ?? processed,
    held: check ? check.present : processed,
    heldFolders: checkedFolders.length > 0 ? checkedFolders.filter((f) => f.present > 0).length : report?.foldersProcessed ?? 0,
  };
}

/** The report's errors or warnings as the running view shows them: a full disk or a failed save in the user's words. */
export function shownLines(lines: readonly string[], locale: string): string[] {
  return lines.map((line) => fileErrorText(line, locale));
}

export type Tone = "error" | "warning" | "ok";

export interface DoneFacts {
  checkTone: Tone;
  hasErrors: boolean;
  encryptionSkipped: boolean;
  zipSkipped: boolean;
  plainFolderRemains: boolean;
}

/** The title key and tone at "done": the first rule that applies. */
export function doneHeader(facts: DoneFacts): { key: string; tone: Tone } {
  if (facts.checkTone === "error") return { key: facts.hasErrors ? "finished.withErrors" : "finished.verifyIssues", tone: "error" };
  if (facts.encryptionSkipped) return { key: "finished.notEncryptedTitle", tone: "warning" };
  if (facts.zipSkipped) return { key: "finished.zipSkippedTitle", tone: "warning" };
  if (facts.plainFolderRemains) return { key: "finished.plainRemainsTitle", tone: "warning" };
  if (facts.checkTone === "warning") return { key: "finished.withWarnings", tone: "warning" };
  return { key: "finished.success", tone: "ok" };
}

function base36(count: number, random: () => number): string {
  let text = "";
  for (let i = 0; i < count; i++) text += Math.floor(random() * 36).toString(36);
  return text;
}

export function newHistoryId(now = Date.now(), random = Math.random): string {
  return `hist_${now}_${base36(6, random)}`;
}

/**
 * "korvanta-backup-2026-12-17-2128.html": the job and the local minute. The save dialog asks before it
 * replaces a file, and a download takes a free name of its own.
 */
export function reportFileName(jobType: JobType | null | undefined, extension: string, now = new Date()): string {
  const two = (n: number) => String(n).padStart(2, "0");
  const stamp = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-${two(now.getHours())}${two(now.getMinutes())}`;
  return `korvanta-${jobType ?? "job"}-${stamp}.${extension}`;
}

export interface HistoryEntryRecord {
  id: string;
  date: string;
  jobType: JobType;
  sourceEmail: string;
  sourceProvider: string;
  destinationEmail: string;
  destinationProvider: string;
  status: "completed" | "failed" | "cancelled" | "interrupted";
  messageCount: number;
  folderCount: number;
  transferredBytes: number;
  durationSeconds: number;
  packaging: string;
  isIncremental: boolean;
  reportJson: string;
}

function timeOf(text: string | undefined, now: Date): number {
  const value = text ? Date.parse(text) : NaN;
  return Number.isNaN(value) ? now.getTime() : value;
}

/** The entry of this run; `packagingSkipped` is true when the archive step skipped its ZIP or encryption. */
export function historyEntry(state: FinishedState, id: string, packagingSkipped: boolean, now = new Date()): HistoryEntryRecord {
  const report = state.jobReport;
  const packaging = packagingSkipped ? "none" : state.localDestination.packaging;
  // a run that lost its server is listed as its finished view named it, not as failed: "Continue" ends it
  const status = state.jobStatus === "cancelled" || state.jobStatus === "interrupted" ? state.jobStatus
    : state.jobStatus === "failed" || jobErrors(state).length > 0 ? "failed" : "completed";
  const start = timeOf(report?.startTime, now);
  const end = timeOf(report?.endTime, now);
  return {
    id,
    date: now.toISOString(),
    jobType: report?.jobType ?? state.jobType ?? "migration",
    sourceEmail: report?.sourceEmail ?? state.sourceAccount.email,
    sourceProvider: report?.sourceProvider ?? state.sourceProvider,
    destinationEmail: report?.destinationEmail ?? state.destinationAccount.email,
    destinationProvider: report?.destinationProvider ?? state.destinationProvider,
    status,
    // what this run did: the emails it copied (not those it found there already) beside the bytes it moved
    messageCount: state.jobProgress.copiedMessages ?? report?.messagesCopied ?? state.jobProgress.processedMessages,
    folderCount: report?.foldersProcessed ?? 0,
    transferredBytes: report?.estimatedSizeBytes ?? state.jobProgress.transferredBytes,
    durationSeconds: Math.floor(Math.max(0, end - start) / 1000),
    packaging,
    isIncremental: state.preflightResult?.isIncremental ?? false,
    reportJson: report ? JSON.stringify(packagingSkipped ? { ...report, packaging: "none" } : report) : "",
  };
}

export interface DiagnosticLogInput {
  report: JobReport | null;
  progress: Pick<LiveProgress, "logLines">;
  dryRun: boolean;
  locale: string;
  fullLog: readonly string[];
  now?: Date;
  platform?: string;
}

function section(title: string, lines: readonly string[]): string[] {
  return [`--- ${title} ---`, ...lines, ""];
}

/** The lines of the diagnostic log a user saves from the finished view. */
export function diagnosticLogLines(input: DiagnosticLogInput): string[] {
  const report = input.report;
  const known = (value: string | undefined) => (value ? value : "unknown");
  const size = report?.estimatedSizeBytes;
  const warnings = report?.warnings ?? [];
  const errors = report?.errors ?? [];
  const rule = "=".repeat(40);
  return [
    rule,
    "  korvanta — Debug Log",
    rule,
    "",
    `Date:        ${(input.now ?? new Date()).toISOString()}`,
    `Platform:    ${input.platform ?? platformName("Unknown")}`,
    `App Version: ${appVersion()}`,
    `Locale:      ${input.locale}`,
    "",
    "--- Job Info ---",
    `Job Type:    ${report?.jobType ?? "unknown"}`,
    `Dry Run:     ${input.dryRun ? "Yes" : "No"}`,
    `Source:       ${known(report?.sourceProvider)}`,
    `Destination:  ${known(report?.destinationProvider)}`,
    `Start:        ${known(report?.startTime)}`,
    `End:          ${known(report?.endTime)}`,
    `Messages:     ${report?.messagesCopied ?? 0}`,
    `Est. Size:    ${typeof size === "number" ? `${(size / 1_000_000).toFixed(1)} MB` : "unknown"}`,
    `Folders:      ${report?.foldersProcessed ?? 0}`,
    `Warnings:     ${warnings.length}`,
    `Errors:       ${errors.length}`,
    "Source Safe:  Yes (source mailbox was not modified)",
    "",
    ...section(`Full Log (${input.fullLog.length} lines)`, input.fullLog),
    ...section(`UI Log (${input.progress.logLines.length} lines)`, input.progress.logLines),
    ...(warnings.length > 0 ? section(`Warnings (${warnings.length})`, warnings) : []),
    ...(errors.length > 0 ? section(`Errors (${errors.length})`, errors) : []),
    "--- End of Debug Log ---",
  ];
}

function localDay(now: Date): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}

/** The path offered when the archive's name is taken: dated, and numbered from the second clash on. */
export function archiveConflictName(folder: string, extension: string, attempt: number, now = new Date()): string {
  return `${folder}-${localDay(now)}${attempt > 0 ? `-${attempt + 1}` : ""}.${extension}`;
}
