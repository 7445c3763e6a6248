// What a run leaves behind: the summary lines at the head of its run log and the report of the finished job.
import { appVersion, type AppStateFields, isLocalJob } from "../../core/appStore";
import type { JobReport } from "../../core/types";
import { expectedOutputDir } from "./outputDir";

export type RunState = Pick<
  AppStateFields,
  | "jobType"
  | "sourceAccount"
  | "destinationAccount"
  | "localDestination"
  | "jobOptions"
  | "preflightResult"
  | "sourceProvider"
  | "destinationProvider"
  | "jobProgress"
>;

/** The first character, "***" and the domain part: "a***@x.org". */
export function maskAddress(address: string): string {
  const at = address.indexOf("@");
  return `${address.slice(0, 1)}***${at < 0 ? "" : address.slice(at)}`;
}

/** Where a local job writes: the folder the back end named, else the check's, else the expected one. */
export function localOutputFolder(state: RunState): string {
  return (
    state.jobProgress.outputDir ||
    state.preflightResult?.outputDir ||
    expectedOutputDir({
      chosenFolder: state.localDestination.folderPath,
      jobType: state.jobType,
      sourceEmail: state.sourceAccount.email,
      sourceHost: state.sourceAccount.imapHost,
      format: state.localDestination.format,
    })
  );
}

/** The other end of the run as the views name it: the destination address, else the output folder. */
export function targetName(state: RunState): string {
  return state.jobType === "migration" ? state.destinationAccount.email : localOutputFolder(state);
}

/** "macOS" or "Windows" from the browser's user-agent text, else the fallback (the browser's platform name). */
export function platformName(fallback = globalThis.navigator?.platform ?? ""): string {
  const agent = globalThis.navigator?.userAgent ?? "";
  if (agent.includes("Macintosh")) return "macOS";
  if (agent.includes("Windows")) return "Windows";
  return fallback;
}

export interface RunLogFacts {
  status: string;
  startTime: string;
  endTime: string;
  bytes: number;
  messages: number;
}

export function runLogHeader(state: RunState, facts: RunLogFacts): string[] {
  const source = state.sourceAccount;
  const destination = state.destinationAccount;
  const target = isLocalJob(state.jobType)
    ? `${state.localDestination.format || "eml"} → ${localOutputFolder(state)}`
    : `${maskAddress(destination.email)} @ ${destination.imapHost}:${destination.imapPort}`;
  const { errors, warnings } = state.jobProgress;
  return [
    "Korvanta diagnostic log",
    `App version: ${appVersion()}`,
    `Platform:    ${platformName()}`,
    `Mode:        ${state.jobType ?? "?"}${state.jobOptions.dryRun ? " (dry run)" : ""}`,
    `Status:      ${facts.status}`,
    `Source:      ${maskAddress(source.email)} @ ${source.imapHost}:${source.imapPort} (${source.encryption})`,
    `Target:      ${target}`,
    `Started:     ${facts.startTime}`,
    `Ended:       ${facts.endTime}`,
    `Messages:    ${facts.messages}   Bytes: ${facts.bytes}`,
    `Errors:      ${errors.length}   Warnings: ${warnings.length}`,
    ...errors.map((error) => `  ERROR ${error}`),
    ...warnings.map((warning) => `  WARN  ${warning}`),
  ];
}

export function jobReport(state: RunState, startTime: string, endTime: string): JobReport | null {
  if (!state.jobType) return null;
  const migration = state.jobType === "migration";
  const progress = state.jobProgress;
  const selected = state.jobOptions.includeFolders;
  return {
    jobType: state.jobType,
    startTime,
    endTime,
    sourceEmail: state.sourceAccount.email,
    sourceProvider: state.sourceAccount.imapHost || state.sourceProvider,
    destinationEmail: migration ? state.destinationAccount.email : "",
    destinationProvider: migration ? state.destinationAccount.imapHost || state.destinationProvider : localOutputFolder(state),
    estimatedSizeBytes: progress.transferredBytes,
    // a run that lost its server or failed part way processed the folders it finished, not those it was to save
    foldersProcessed: progress.interruption?.foldersDone.length ?? progress.foldersDone ?? (selected.length || state.preflightResult?.folderCount || 0),
    foldersSelected: [...selected],
    messagesCopied: progress.processedMessages,
    warnings: [...progress.warnings],
    errors: [...progress.errors],
    sourceMailboxUnmodified: true,
    logFilePath: "logs/job.log",
    appVersion: appVersion(),
    isIncremental: state.preflightResult?.isIncremental ?? false,
    packaging: state.localDestination.packaging || "none",
  };
}
