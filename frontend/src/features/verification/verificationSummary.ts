// What the finished view says about the check of a copy: a headline, notes, and a checklist with a verdict.
import { formatNumber, pluralText } from "../../core/format";
import { type LocaleCode, type LocalizedText, pluralKey, textInAllLocales, translate } from "../../core/i18n";
import type { JobReport, JobType, LiveProgress, LocalDestination, VerificationResult } from "../../core/types";

export type RowStatus = "pass" | "warn" | "fail" | "pending";
export type RowId =
  | "job-completed"
  | "completeness"
  | "checksums"
  | "folder-counts"
  | "no-errors"
  | "source-safe"
  | "archive-created"
  | "encrypted";

export interface VerificationRow {
  id: RowId;
  label: LocalizedText;
  status: RowStatus;
  detail?: LocalizedText;
}

export type Verdict = "failed" | "warnings" | "running" | "verified";


function count(value: number | null | undefined): number {
  return value ?? 0;
}

/** Messages that count as missing: the larger of the own check's and imapsync's figure. */
export function missingCount(result: VerificationResult): number {
  return Math.max(count(result.missing), count(result.toolMissing));
}

/** Every email is in the copy: checked by checksum, or in an MBOX backup that went on from earlier runs partly counted. */
function completeHeadline(result: VerificationResult, locale: string): string {
  const expected = count(result.expected);
  const counted = count(result.mboxCounted);
  if (counted === 0) return pluralText("verify.complete", expected, locale);
  return translate(locale, "verify.completeCounted", {
    n: formatNumber(expected, locale),
    checked: formatNumber(Math.max(0, expected - counted), locale),
    counted: formatNumber(counted, locale),
  });
}

export function verificationHeadline(result: VerificationResult | null | undefined, locale: string): string {
  if (!result || result.status === "unchecked") return translate(locale, "verify.unchecked");
  if (result.status === "complete") return completeHeadline(result, locale);
  const missing = missingCount(result);
  if (missing > 0) return pluralText("verify.incomplete", missing, locale);
  return pluralText("verify.damaged", count(result.hashFailed), locale);
}

export interface NotesOptions {
  compareOnly?: boolean;
}

export function verificationNotes(
  result: VerificationResult | null | undefined,
  locale: string,
  options: NotesOptions = {},
): string[] {
  const notes: string[] = [];
  if (options.compareOnly) notes.push(translate(locale, "verify.compareOnly"));
  if (!result) return notes;
  const folderSurplus = (result.folders ?? []).reduce((sum, folder) => sum + count(folder.surplus), 0);
  const surplus = Math.max(0, count(result.surplus), folderSurplus);
  if (surplus > 0) notes.push(pluralText("verify.surplus", surplus, locale));
  if (count(result.newDuringRun) > 0) notes.push(pluralText("verify.infoNew", result.newDuringRun, locale));
  if (count(result.goneDuringRun) > 0) notes.push(pluralText("verify.gone", result.goneDuringRun, locale));
  if (count(result.elsewhere) > 0) notes.push(pluralText("verify.elsewhere", result.elsewhere, locale));
  for (const entry of result.renumbered ?? []) {
    notes.push(translate(locale, "verify.renumbered", { folder: entry.folder, target: entry.savedTo }));
  }
  // a complete copy's headline says what was counted
  if (count(result.mboxCounted) > 0 && result.status !== "complete") notes.push(pluralText("verify.mboxCounted", result.mboxCounted, locale));
  const toolMissing = count(result.toolMissing);
  if (toolMissing > count(result.missing)) notes.push(pluralText("verify.toolMissing", toolMissing, locale));
  return notes;
}

export function formatLabel(format: string | null | undefined, locale: string): string {
  if (!format) return "";
  if (format === "mbox") return `MBOX – ${translate(locale, "dest.oneFilePerFolder")}`;
  return `EML – ${translate(locale, "dest.oneFilePerEmail")}`;
}

function counted(key: string, n: number): LocalizedText {
  return textInAllLocales((locale: LocaleCode) => pluralText(key, n, locale));
}

function keyText(key: string): LocalizedText {
  return textInAllLocales((locale: LocaleCode) => translate(locale, key));
}

function completenessRow(result: VerificationResult | null | undefined): VerificationRow {
  const label = counted("verify.check.complete", count(result?.expected));
  if (!result || result.status === "unchecked") {
    return { id: "completeness", label, status: "warn", detail: keyText("verify.check.unchecked") };
  }
  const missing = missingCount(result);
  if (missing > 0) return { id: "completeness", label, status: "fail", detail: counted("verify.check.missing", missing) };
  return { id: "completeness", label, status: "pass" };
}

function checksumRow(result: VerificationResult): VerificationRow {
  const label = counted("verify.check.hash", count(result.hashVerified));
  const failed = count(result.hashFailed);
  if (failed > 0) return { id: "checksums", label, status: "fail", detail: counted("verify.check.hashFailed", failed) };
  return { id: "checksums", label, status: "pass" };
}

function folderCountsRow(result: VerificationResult): VerificationRow {
  const folders = result.folders ?? [];
  const failing = folders.filter((folder) => count(folder.missing) > 0).length;
  const partial = result.note != null || folders.some((folder) => folder.unchecked != null);
  const label = keyText("verify.check.counts");
  if (failing > 0) {
    return { id: "folder-counts", label, status: "fail", detail: counted("verify.check.countsFailed", failing) };
  }
  if (partial) return { id: "folder-counts", label, status: "warn", detail: keyText("verify.check.unchecked") };
  return { id: "folder-counts", label, status: "pass" };
}

export function verificationChecklist(
  jobType: JobType,
  report: Pick<JobReport, "errors"> | null | undefined,
  progress: Pick<LiveProgress, "verification" | "errors"> | null | undefined,
  localDestination: Pick<LocalDestination, "packaging"> | null | undefined,
): VerificationRow[] {
  const result = progress?.verification;
  const reportErrors = report?.errors ?? [];
  const progressErrors = progress?.errors ?? [];
  const errorCount = new Set([...reportErrors, ...progressErrors]).size;
  const errorsOccurred = reportErrors.length > 0 || progressErrors.length > 0;

  const rows: VerificationRow[] = [
    errorsOccurred
      ? { id: "job-completed", label: keyText("verify.summary.jobCompleted"), status: "warn", detail: keyText("verify.summary.jobCompletedDetail") }
      : { id: "job-completed", label: keyText("verify.summary.jobCompleted"), status: "pass" },
    completenessRow(result),
  ];
  const hashWork = result ? count(result.hashChecked) > 0 || count(result.hashFailed) > 0 : false;
  if (result?.kind === "local" && hashWork) rows.push(checksumRow(result));
  if (result?.kind === "migration") rows.push(folderCountsRow(result));
  rows.push(
    errorsOccurred
      ? {
        id: "no-errors",
        label: keyText("verify.summary.noErrors"),
        status: "fail",
        detail: textInAllLocales((locale) => translate(locale, pluralKey("verify.summary.errors", errorCount)).replace("{n}", String(errorCount))),
      }
      : { id: "no-errors", label: keyText("verify.summary.noErrors"), status: "pass" },
    { id: "source-safe", label: keyText("verify.summary.sourceSafe"), status: "pass" },
  );
  if (jobType === "archive" && localDestination?.packaging === "encrypted") {
    rows.push(
      { id: "archive-created", label: keyText("verify.summary.archiveCreated"), status: "pending" },
      { id: "encrypted", label: keyText("verify.summary.encrypted"), status: "pending" },
    );
  }
  return rows;
}

export function checklistVerdict(rows: readonly Pick<VerificationRow, "status">[]): Verdict {
  if (rows.some((row) => row.status === "fail")) return "failed";
  if (rows.some((row) => row.status === "warn")) return "warnings";
  if (rows.some((row) => row.status === "pending")) return "running";
  return "verified";
}
