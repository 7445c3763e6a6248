// The back-end commands of a job's life, one function each, so that command names and argument keys are
// written in one place. A failed command rejects with the back end's error text; nothing here catches it.
import { invoke } from "../shell/invoke";
import { errorText } from "./backendErrors";
import { codes, isCodeAlone, parseFailure } from "./failureCodes";
import type { ExplorerRequest } from "./navigation";
import type {
  AccountConfig,
  JobOptions,
  JobReport,
  JobType,
  LiveProgress,
  LocalDestination,
  PreflightResult,
} from "./types";

export interface ConnectionTestResult {
  ok: boolean;
  message: string;
}

export function testSourceConnection(account: AccountConfig): Promise<ConnectionTestResult> {
  return invoke<ConnectionTestResult>("test_source_connection", { account });
}

export function testDestinationConnection(account: AccountConfig): Promise<ConnectionTestResult> {
  return invoke<ConnectionTestResult>("test_destination_connection", { account });
}

export interface OAuthSignInResult {
  email: string;
  accessToken: string;
}

/** Signs in through the browser; resolves when the provider handed back a token for IMAP. */
export function startOauth(provider: "google" | "microsoft", locale: string): Promise<OAuthSignInResult> {
  return invoke<OAuthSignInResult>("start_oauth", { provider, locale });
}

/** What the back end found for an address: a provider from its mail exchangers, or a host that answered. */
export interface DiscoveryResult {
  found: boolean;
  providerId: string | null;
  imapHost: string | null;
  imapPort: number | null;
  encryption: string | null;
  method: "mx_lookup" | "imap_guess" | null;
  mxHosts: string[];
}

export function discoverProvider(email: string, guess: boolean): Promise<DiscoveryResult> {
  return invoke<DiscoveryResult>("discover_provider", { email, guess });
}

export interface FolderCount {
  folder: string;
  messages: number;
  /** The sizes of the messages found. */
  bytes: number;
  /** Asked with the backup the job continues: those of them its run would fetch. */
  newMessages?: number;
}

export interface MessageFilter {
  dateAfter: string | null;
  dateBefore: string | null;
  attachmentFilter: string;
  minSizeKb: number | null;
  maxSizeKb: number | null;
  /** Tests attachments on the message structure instead of the server's quick guess. */
  exactAttachments: boolean;
}

/** How many messages of each folder pass the filter; with the backup a local job continues, also how many its run would fetch. */
export function countFilteredMessages(
  source: AccountConfig,
  filter: MessageFilter,
  backup?: { localDestination: LocalDestination; jobType: JobType },
): Promise<FolderCount[]> {
  return invoke<FolderCount[]>("count_filtered_messages", { source, ...filter, ...backup });
}

export function runPreflight(
  source: AccountConfig,
  destination: AccountConfig | null,
  localDestination: LocalDestination | null,
  jobType: JobType,
  /** The job's options: with them, an earlier backup's new messages are those the run will fetch. */
  options: JobOptions | null = null,
): Promise<PreflightResult> {
  return invoke<PreflightResult>("run_preflight", { source, destination, localDestination, jobType, options });
}

export async function startJob(
  source: AccountConfig,
  destination: AccountConfig | null,
  localDestination: LocalDestination | null,
  jobType: JobType,
  options: JobOptions,
  locale?: string | null,
): Promise<StartedJob | null> {
  return invoke<StartedJob | null>("start_job", { source, destination, localDestination, jobType, options, locale: locale ?? null });
}

/** The job a start put in place: its run number names it to `stopJob`. */
export interface StartedJob {
  runNumber: number;
}

/** Stops the run with this number, or without one the current job; answers with the back end's stop message. */
export function stopJob(runNumber?: number): Promise<string> {
  return runNumber === undefined ? invoke<string>("stop_job") : invoke<string>("stop_job", { runNumber });
}

export async function openFolder(path: string): Promise<void> {
  await invoke("open_folder", { path });
}

export function pathExists(path: string): Promise<boolean> {
  return invoke<boolean>("path_exists", { path });
}

export function getLiveProgress(): Promise<LiveProgress> {
  return invoke<LiveProgress>("get_live_progress");
}

export async function openVerificationReport(path: string): Promise<void> {
  await invoke("open_verification_report", { path });
}

export function getDebugLog(): Promise<string[]> {
  return invoke<string[]>("get_debug_log");
}

/** Writes a run log: the header lines, then the job's debug log. */
export async function saveRunLog(header: readonly string[], mode: string): Promise<void> {
  await invoke("save_run_log", { header, mode });
}

export type ReportFormat = "json" | "html";

export function exportReport(report: JobReport, format: ReportFormat, locale: string): Promise<string> {
  return invoke<string>("export_report", { report, format, locale });
}

/** Opens the Open & Search window (or brings it forward) with an optional request for it to take. */
export async function openExplorerWindow(title: string, request: ExplorerRequest | null = null): Promise<void> {
  await invoke("open_explorer_window", { title, request });
}

/** Archive paths handed to the program that wait for the page. */
export function takeOpenedFiles(): Promise<string[]> {
  return invoke<string[]>("take_opened_files");
}

/** Packs the folder into a ZIP file; answers the back end's answer, which names what was left out. */
export function createZipArchive(sourceDir: string, outputPath: string, overwrite = false): Promise<unknown> {
  return invoke<unknown>("create_zip_archive", { sourceDir, outputPath, overwrite });
}

export type ArchiveStrength = "standard" | "strong" | "maximum";

export interface EncryptedArchiveRequest {
  sourceDir: string;
  outputPath: string;
  password: string;
  sourceEmail: string;
  folders: string[];
  strength: ArchiveStrength;
  overwrite?: boolean;
  /** A recovery file is written only when this is exactly `true`. */
  recovery?: boolean;
}

export interface EncryptedArchiveResult {
  recoveryCode: string | null;
}

export async function createEncryptedArchive(request: EncryptedArchiveRequest): Promise<EncryptedArchiveResult> {
  const answer = await invoke<unknown>("create_encrypted_archive", {
    sourceDir: request.sourceDir,
    outputPath: request.outputPath,
    password: request.password,
    sourceEmail: request.sourceEmail,
    folders: request.folders,
    strength: request.strength,
    overwrite: request.overwrite ?? false,
    recovery: request.recovery === true,
  });
  const code = (answer as { recoveryCode?: unknown } | null)?.recoveryCode;
  return { recoveryCode: typeof code === "string" && code.trim() !== "" ? code.trim() : null };
}

/** The check's answer: the archive's files, how many match the folder's, and whether all do. */
export interface ArchiveCheck {
  files: number;
  matched: number;
  ok: boolean;
}

/** Opens the archive with the password and compares it with the folder; the back end answers JSON text. */
export async function checkEncryptedArchive(vaultPath: string, sourceDir: string, password: string): Promise<ArchiveCheck> {
  const answer = await invoke<unknown>("check_encrypted_archive", { vaultPath, sourceDir, password });
  const parsed = (typeof answer === "string" ? JSON.parse(answer) : answer) as Partial<ArchiveCheck> | null;
  return { files: parsed?.files ?? 0, matched: parsed?.matched ?? 0, ok: parsed?.ok === true };
}

/** Deletes the unencrypted folder an archive was made from, when the back end finds that safe. */
export async function deletePlainExport(sourceDir: string, vaultPath: string): Promise<void> {
  await invoke("delete_plain_export", { sourceDir, vaultPath });
}

/** The password of an encrypted archive, read from its recovery file with the recovery code. */
export function readRecoveryPassword(vaultPath: string, code: string): Promise<string> {
  return invoke<string>("read_recovery_password", { vaultPath, code });
}

export type StopStatus = "stopping" | "running";

export interface StopController {
  stop(): Promise<unknown>;
  setStatus(status: StopStatus): void;
}

export type StopOutcome = { ok: true } | { ok: false; error: unknown };

/** Shows "stopping" while the stop is under way and goes back to "running" when it fails. */
export async function stopWithStatus(controller: StopController): Promise<StopOutcome> {
  controller.setStatus("stopping");
  try {
    await controller.stop();
    return { ok: true };
  } catch (error) {
    controller.setStatus("running");
    return { ok: false, error };
  }
}

export const progressPollInterval = 500;
const STALL_LIMIT_MS = 30_000;

/** Counts one more failed poll of the live progress; 30 s of failures in a row is a stalled job. */
export function progressStalled(previousFailures: number): { failures: number; stalled: boolean } {
  const failures = previousFailures + 1;
  return { failures, stalled: failures * progressPollInterval >= STALL_LIMIT_MS };
}

/** The output file exists already: the page offers to replace it or to write under a new name. */
export function isExistsError(value: unknown): boolean {
  return isCodeAlone(parseFailure(errorText(value)), codes.Exists);
}

/** The archive is complete and only its recovery file is missing: the detail to show beside "try again". */
export function recoveryNotWrittenDetail(value: unknown): string | undefined {
  const failure = parseFailure(errorText(value));
  return failure.code === codes.RecoveryNotWritten ? failure.detail.trim() : undefined;
}

/** Tells the back end whether quitting now would lose work, so that it asks before the window closes. */
export async function setUnsavedJob(unsaved: boolean): Promise<void> {
  await invoke("set_unsaved_job", { unsaved });
}

/** Lets the back end end the program it held back for the quit dialog. */
export async function confirmQuit(): Promise<void> {
  await invoke("confirm_quit");
}

export function newestRunLog(): Promise<unknown> {
  return invoke<unknown>("newest_run_log");
}

export async function openLogsFolder(): Promise<void> {
  await invoke("open_logs_folder");
}

/** The kept runs, newest first, as the database holds them. */
export function loadHistoryRows(): Promise<unknown> {
  return invoke<unknown>("db_load_history");
}

export async function saveHistoryEntry(entryJson: string): Promise<void> {
  await invoke("db_save_history", { entryJson });
}

export async function deleteHistoryEntry(id: string): Promise<void> {
  await invoke("db_delete_history", { id });
}

export async function clearHistory(): Promise<void> {
  await invoke("db_clear_history");
}

/** The rows of a list kept in the database (`command` loads them). */
export function loadListRows(command: string): Promise<unknown> {
  return invoke<unknown>(command);
}

/** Moves a list kept in the page storage into the database: `command` takes its text under `argument`. */
export async function migrateListRows(command: string, argument: string, stored: string): Promise<void> {
  await invoke(command, { [argument]: stored });
}
