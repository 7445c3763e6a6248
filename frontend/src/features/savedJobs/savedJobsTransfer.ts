// Moving saved jobs between computers: the password-protected export file and its import. The back end
// encrypts and decrypts the bundle; the page reads and stores the records and writes and reads the file.
import { errorText, mapBackendError, vaultProblem } from "../../core/backendErrors";
import { parseFailure } from "../../core/failureCodes";
import { translate } from "../../core/i18n";
import type { VaultProblem } from "../../core/types";
import { open, save } from "../../shell/dialog";
import { writeTextFile } from "../../shell/fs";
import { exportProfiles, importProfiles, readProfileBundle } from "./savedJobCalls";
import { readSavedJobs, savedJobIds, saveSavedJob, type SavedJob } from "./savedJobs";

export const exportFilter = { name: "korvanta Export", extensions: ["korvanta"] };

/** "korvanta-export-" and today's date in UTC. */
export function exportFileName(now = new Date()): string {
  return `korvanta-export-${now.toISOString().slice(0, 10)}.korvanta`;
}

export interface ExportResult {
  outcome: "saved" | "cancelled";
  /** Where the file was written, when it was. */
  path?: string;
  /** Saved jobs whose stored data could not be read; the file holds all the others. */
  leftOut: string[];
}

/**
 * Encrypts every readable saved job and writes the file where the user chooses. Fails when the saved jobs
 * cannot be read at all, and with the failure of encrypting, of the dialog or of the write.
 */
export async function exportSavedJobs(password: string, locale: string): Promise<ExportResult> {
  const { jobs, unreadable } = await readSavedJobs();
  const text = await exportProfiles(JSON.stringify(jobs), password);
  const path = await save({ title: translate(locale, "settings.saveExport"), defaultPath: exportFileName(), filters: [exportFilter] });
  if (!path) return { outcome: "cancelled", leftOut: unreadable };
  await writeTextFile(path, text);
  return { outcome: "saved", path, leftOut: unreadable };
}

/** What a failed export or import shows: the vault notice for a vault problem, else a message. */
export interface TransferFailure {
  vault?: VaultProblem;
  message?: string;
}

export function exportFailure(failure: unknown, locale: string): TransferFailure {
  const text = errorText(failure);
  const vault = vaultProblem(text);
  if (vault) return { vault };
  return { message: translate(locale, "settings.exportFailedPrefix") + mapBackendError(text, locale) };
}

export function importFailure(failure: unknown, locale: string): TransferFailure {
  const text = errorText(failure);
  const vault = vaultProblem(text);
  if (vault) return { vault };
  const parsed = parseFailure(text);
  const wrongPassword = parsed.code === undefined && parsed.form === "BundleWrongPassword";
  return { message: wrongPassword ? translate(locale, "settings.wrongPassword") : mapBackendError(text, locale) };
}

export type ExportFileRead = { bundle: string } | { error: string } | null;

/** Lets the user pick an export file and reads it; null when no file was picked. */
export async function readExportFile(locale: string): Promise<ExportFileRead> {
  let path: string | string[] | null;
  try {
    path = await open({ title: translate(locale, "settings.openExportFile"), filters: [exportFilter] });
  } catch (error) {
    console.warn("The file dialog could not be used:", errorText(error));
    return null;
  }
  if (typeof path !== "string") return null;
  try {
    return { bundle: await readProfileBundle(path) };
  } catch (error) {
    return { error: mapBackendError(errorText(error), locale) };
  }
}

function recordName(record: unknown): string {
  const { name, id } = (record ?? {}) as { name?: unknown; id?: unknown };
  if (typeof name === "string" && name.trim() !== "") return name;
  return typeof id === "string" ? id : "?";
}

/**
 * Decrypts the bundle (the back end stores its passwords, giving a record whose id is taken, or is not of the
 * form the program makes, a new one) and stores its saved jobs one after the other. A record whose id is a saved job's
 * all the same is not written, so that an import never replaces a saved job. Answers with the names of the jobs that
 * could not be stored; fails when the bundle cannot be opened or the saved jobs cannot be read.
 */
export async function importSavedJobs(bundle: string, password: string): Promise<{ notSaved: string[] }> {
  const answer = await importProfiles(bundle, password);
  const records: unknown = JSON.parse(answer);
  if (!Array.isArray(records)) throw "Invalid export file.";
  const taken = await savedJobIds();
  const notSaved: string[] = [];
  for (const record of records) {
    const id = (record as Partial<SavedJob> | null)?.id;
    if (typeof id === "string" && taken.has(id)) {
      notSaved.push(recordName(record));
      continue;
    }
    try {
      await saveSavedJob(record as SavedJob);
      if (typeof id === "string") taken.add(id);
    } catch (error) {
      console.warn("An imported job could not be saved:", errorText(error));
      notSaved.push(recordName(record));
    }
  }
  return { notSaved };
}
