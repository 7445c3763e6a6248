// Saved jobs, page side: the record kept in the database (never with a password or token), its creation
// with the passwords stored in the credential vault, listing, deleting, reading a password back, and turning
// a record back into the store's values.
import { isChangedSavedJob, newJobOptions, type AppState, type AppStateFields } from "../../core/appStore";
import { errorText } from "../../core/backendErrors";
import { moveLegacyList } from "../../core/legacyStorage";
import { readRows } from "../../core/storedRows";
import type { AccountConfig, JobOptions, JobType, LocalDestination } from "../../core/types";
import { deleteProfileCredentials, deleteProfileRow, loadCredential, loadProfileRows, saveProfileRow, storeCredential } from "./savedJobCalls";

export interface SavedAccount {
  email: string;
  imapHost: string;
  imapPort: number | string;
  encryption: string;
  username: string;
  authMethod?: "password" | "oauth2";
  skipCertCheck?: true;
}

export interface SavedLocalDestination {
  folderPath: string;
  format: LocalDestination["format"];
  packaging: LocalDestination["packaging"];
}

export interface SavedJob {
  id: string;
  name: string;
  createdAt: string;
  updatedAt: string;
  jobType: JobType;
  sourceProvider: string;
  sourceAccount: SavedAccount;
  destinationProvider: string;
  destinationAccount: SavedAccount;
  localDestination: SavedLocalDestination;
  jobOptions: JobOptions;
  optionsVersion: number;
  credentialsSaved: boolean;
  /** Saved by "Pause & quit" to be resumed; a run of it that completes makes it a saved job like any other. */
  paused?: boolean;
}

/** The job on screen, as the store holds it. */
export interface JobToSave {
  jobType: JobType;
  sourceProvider: string;
  sourceAccount: AccountConfig;
  destinationProvider: string;
  destinationAccount: AccountConfig;
  localDestination: LocalDestination;
  jobOptions: JobOptions;
}

export type PasswordKey = "source" | "destination";

export const OPTIONS_VERSION = 2;
export const LAST_SAVED_JOB_KEY = "korvanta_last_profile";
export const LEGACY_PROFILES_KEY = "korvanta_profiles";

const ID_ALPHABET = "0123456789abcdefghijklmnopqrstuvwxyz";

export function newSavedJobId(now = Date.now()): string {
  const random = crypto.getRandomValues(new Uint8Array(6));
  const suffix = Array.from(random, (byte) => ID_ALPHABET[byte % ID_ALPHABET.length]).join("");
  return `profile_${now}_${suffix}`;
}

/** The text of a failure, or "unknown error" when it has none. */
function failureText(error: unknown): string {
  return errorText(error) || "unknown error";
}

export function savedAccountFields(account: AccountConfig): SavedAccount {
  const saved: SavedAccount = {
    email: account.email,
    imapHost: account.imapHost,
    imapPort: account.imapPort,
    encryption: account.encryption,
    username: account.username,
  };
  if (account.authMethod !== undefined) saved.authMethod = account.authMethod;
  if (account.skipCertCheck === true) saved.skipCertCheck = true;
  return saved;
}

/** A saved account as a store account; an OAuth account comes back signed out. */
export function accountFromSaved(saved: SavedAccount, password = ""): AccountConfig {
  const account: AccountConfig = {
    email: saved.email,
    imapHost: saved.imapHost,
    imapPort: saved.imapPort,
    encryption: saved.encryption,
    username: saved.username,
    password,
    authMethod: saved.authMethod ?? "password",
  };
  if (saved.skipCertCheck === true) account.skipCertCheck = true;
  return account;
}

export function savedLocalDestination(record: Pick<SavedJob, "localDestination">): LocalDestination {
  const { folderPath, format, packaging } = record.localDestination;
  return { folderPath, format, packaging, freshFolder: false };
}

/** The record's options over the defaults, so that options added later get theirs; older records lose `avoidDuplicates`. */
export function savedJobOptions(record: Partial<Pick<SavedJob, "jobOptions" | "optionsVersion">>): JobOptions {
  const stored = Object.entries(record.jobOptions ?? {}).filter(([, value]) => value !== undefined);
  const options: JobOptions = { ...newJobOptions(), ...Object.fromEntries(stored) };
  const version = record.optionsVersion;
  if (typeof version !== "number" || version < OPTIONS_VERSION) options.avoidDuplicates = false;
  return options;
}

function lacksPassword(account: AccountConfig): boolean {
  return account.imapHost !== "" && account.authMethod !== "oauth2" && account.password === "";
}

/** Which side's saved password could not be filled in. */
export function missingPasswords(
  record: Pick<SavedJob, "credentialsSaved" | "jobType">,
  source: AccountConfig,
  destination: AccountConfig,
): { source: boolean; destination: boolean } {
  if (!record.credentialsSaved) return { source: false, destination: false };
  return { source: lacksPassword(source), destination: record.jobType === "migration" && lacksPassword(destination) };
}

/** The default name of a job: its source, an arrow, and its destination or "local". */
export function jobLabel(
  state: Pick<AppStateFields, "jobType" | "sourceAccount" | "sourceProvider" | "destinationAccount" | "destinationProvider">,
): string {
  const from = state.sourceAccount.email || state.sourceProvider;
  const to = state.jobType === "migration" ? state.destinationAccount.email || state.destinationProvider : "local";
  return `${from} \u2192 ${to}`;
}

/** Saves the job on screen: over its saved job when only its filters changed, else as a new saved job under its label. */
export function saveJobOnScreen(job: JobToSave, state: AppState): Promise<CreatedSavedJob> {
  if (isChangedSavedJob(state) && state.savedProfile) return createSavedJob(job, state.savedProfile.name, true, state.savedProfile.id);
  return createSavedJob(job, jobLabel(state), true);
}

/**
 * After a run that completed: a paused job it resumed is paused no more and takes the job's own label. Answers
 * the record as it is now, or undefined when there was nothing to change.
 */
export async function settleResumedJob(state: AppState): Promise<SavedJob | undefined> {
  const id = state.savedProfile?.id;
  if (id === undefined) return undefined;
  const record = (await loadSavedJobs()).find((job) => job.id === id);
  if (!record?.paused) return undefined;
  const { paused: _paused, ...rest } = record;
  const settled = { ...rest, name: jobLabel(state) };
  await saveSavedJob(settled);
  return settled;
}

export async function saveSavedJob(record: SavedJob): Promise<void> {
  const copy: SavedJob = { ...record, updatedAt: new Date().toISOString() };
  await saveProfileRow(copy.id, copy.name, JSON.stringify(copy));
}

export interface CreatedSavedJob {
  profile: SavedJob;
  passwordsStored: boolean;
  passwordError?: string;
}

function passwordsToStore(job: JobToSave): [PasswordKey, string][] {
  const wanted: [PasswordKey, string][] = [];
  const { sourceAccount: source, destinationAccount: destination } = job;
  if (source.authMethod !== "oauth2" && source.password !== "") wanted.push(["source", source.password]);
  if (job.jobType === "migration" && destination.authMethod !== "oauth2" && destination.password !== "") {
    wanted.push(["destination", destination.password]);
  }
  return wanted;
}

/**
 * Saves the job under a new id (or `existingId`). Passwords go into the vault first, one after the other; a
 * password that cannot be stored does not stop the save. A record that cannot be written fails, and the
 * passwords stored for it a moment before are removed again.
 */
export async function createSavedJob(
  job: JobToSave,
  name: string,
  savePasswords: boolean,
  existingId?: string,
  paused = false,
): Promise<CreatedSavedJob> {
  const now = new Date().toISOString();
  const profile: SavedJob = {
    id: existingId ?? newSavedJobId(),
    name,
    createdAt: now,
    updatedAt: now,
    jobType: job.jobType,
    sourceProvider: job.sourceProvider,
    sourceAccount: savedAccountFields(job.sourceAccount),
    destinationProvider: job.destinationProvider,
    destinationAccount: savedAccountFields(job.destinationAccount),
    localDestination: {
      folderPath: job.localDestination.folderPath,
      format: job.localDestination.format,
      packaging: job.localDestination.packaging,
    },
    jobOptions: job.jobOptions,
    optionsVersion: OPTIONS_VERSION,
    credentialsSaved: false,
    ...(paused ? { paused: true } : {}),
  };
  let passwordError: string | undefined;
  for (const [key, password] of savePasswords ? passwordsToStore(job) : []) {
    try {
      await storeCredential(profile.id, key, password);
      profile.credentialsSaved = true;
    } catch (error) {
      passwordError ??= failureText(error);
    }
  }
  try {
    await saveSavedJob(profile);
  } catch (error) {
    if (profile.credentialsSaved) await deleteSavedPasswords(profile.id);
    throw error;
  }
  return { profile, passwordsStored: profile.credentialsSaved, passwordError };
}

interface ProfileRow {
  id?: unknown;
  name?: unknown;
  data?: unknown;
}

export interface SavedJobsRead {
  jobs: SavedJob[];
  /** The names (else ids) of rows whose data is no saved-job record. */
  unreadable: string[];
}

function rowLabel(row: ProfileRow): string {
  if (typeof row.name === "string" && row.name.trim() !== "") return row.name;
  return typeof row.id === "string" ? row.id : "?";
}

/**
 * Every saved job the database gives, last updated first, with the rows that could not be read named
 * apart. Fails when the database cannot be asked.
 */
export async function readSavedJobs(): Promise<SavedJobsRead> {
  const { records, unreadable } = readRows(await loadProfileRows(), (parsed) => parsed as SavedJob, rowLabel);
  return { jobs: records, unreadable };
}

/** The ids of every row of saved jobs, unreadable ones included. Fails when the database cannot be asked. */
export async function savedJobIds(): Promise<Set<string>> {
  const rows = await loadProfileRows();
  const ids = (Array.isArray(rows) ? (rows as (ProfileRow | null)[]) : []).map((row) => row?.id);
  return new Set(ids.filter((id): id is string => typeof id === "string"));
}

/** The saved jobs for lists; a failed command or any unreadable row gives the empty list. */
export async function loadSavedJobs(): Promise<SavedJob[]> {
  try {
    const { jobs, unreadable } = await readSavedJobs();
    return unreadable.length === 0 ? jobs : [];
  } catch {
    return []; // lists show nothing rather than fail
  }
}

/**
 * Deletes the saved job's row, then its stored passwords. When the row cannot be deleted the passwords are
 * kept and the failure reaches the caller, which shows it.
 */
export async function deleteSavedJob(id: string): Promise<void> {
  await deleteProfileRow(id);
  void deleteSavedPasswords(id);
}

/** Removes every vault entry of the saved job; its own failure leaves entries no saved job can read. */
export async function deleteSavedPasswords(id: string): Promise<void> {
  try {
    await deleteProfileCredentials(id);
  } catch (error) {
    console.warn("The saved passwords could not be removed:", errorText(error));
  }
}

export async function readSavedPassword(
  id: string,
  key: PasswordKey,
  masterPassword?: string,
): Promise<{ password: string; error?: string }> {
  try {
    const answer = await loadCredential(id, key, masterPassword ?? null);
    return { password: typeof answer === "string" ? answer : "" };
  } catch (error) {
    return { password: "", error: failureText(error) };
  }
}

export function rememberLastSavedJob(id: string): void {
  localStorage.setItem(LAST_SAVED_JOB_KEY, id);
}

/** Moves the older list of saved jobs from the page storage into the database once; tried again until it succeeds. */
export function migrateLegacyProfiles(): Promise<void> {
  return moveLegacyList({ key: LEGACY_PROFILES_KEY, loadCommand: "db_load_profiles", migrateCommand: "db_migrate_profiles", argument: "profilesJson" });
}
