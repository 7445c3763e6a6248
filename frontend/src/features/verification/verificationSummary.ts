// What the finished view says about the check of a copy: a headline, notes, and a checklist with a verdict.
import { pluralText } from "../../core/format";
import { type LocaleCode, type LocalizedText, textInAllLocales, translate } from "../../core/i18n";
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

const fixedTexts = {
  jobCompleted: {
    de: "Kopiervorgang erfolgreich abgeschlossen", en: "Copy completed successfully",
    fr: "Copie terminée avec succès", es: "Copia completada con éxito",
    tr: "Kopyalama başarıyla tamamlandı", zh: "复制成功完成",
  },
  jobCompletedDetail: {
    de: "Abgeschlossen, aber nicht vollständig", en: "Finished, but not complete",
    fr: "Terminé, mais incomplet", es: "Terminado, pero incompleto",
    tr: "Tamamlandı ama eksik", zh: "已完成，但不完整",
  },
  noErrors: {
    de: "Keine Fehler aufgetreten", en: "No errors occurred", fr: "Aucune erreur",
    es: "Sin errores", tr: "Hata yok", zh: "没有错误",
  },
  /** Follows the error count directly. */
  noErrorsDetail: {
    de: " Fehler – Details unten", en: " error(s) – details below", fr: " erreur(s) – détails ci-dessous",
    es: " error(es) – detalles abajo", tr: " hata – ayrıntılar aşağıda", zh: " 个错误——详情见下方",
  },
  sourceSafe: {
    de: "Dein Postfach wurde nicht verändert", en: "Your original mailbox was not changed",
    fr: "Votre boîte source n’a pas été modifiée", es: "Tu buzón de origen no se ha modificado",
    tr: "Kaynak posta kutunuz değiştirilmedi", zh: "您的源邮箱未被修改",
  },
  archiveCreated: {
    de: "Verschlüsseltes Archiv wurde erstellt", en: "Encrypted archive was created",
    fr: "Archive chiffrée créée", es: "Paquete cifrado creado",
    tr: "Şifreli arşiv oluşturuldu", zh: "加密归档已创建",
  },
  encrypted: {
    de: "Passwortschutz ist aktiv", en: "Password protection is active",
    fr: "Protection par mot de passe active", es: "Protección por contraseña activa",
    tr: "Parola koruması etkin", zh: "密码保护已启用",
  },
} satisfies Record<string, LocalizedText>;

function count(value: number | null | undefined): number {
  return value ?? 0;
}

/** Messages that count as missing: the larger of the own check's and imapsync's figure. */
export function missingCount(result: VerificationResult): number {
  return Math.max(count(result.missing), count(result.toolMissing));
}

export function verificationHeadline(result: VerificationResult | null | undefined, locale: string): string {
  if (!result || result.status === "unchecked") return translate(locale, "verify.unchecked");
  if (result.status === "complete") return pluralText("verify.complete", count(result.expected), locale);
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
  if (count(result.mboxCounted) > 0) notes.push(pluralText("verify.mboxCounted", result.mboxCounted, locale));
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
      ? { id: "job-completed", label: fixedTexts.jobCompleted, status: "warn", detail: fixedTexts.jobCompletedDetail }
      : { id: "job-completed", label: fixedTexts.jobCompleted, status: "pass" },
    completenessRow(result),
  ];
  const hashWork = result ? count(result.hashChecked) > 0 || count(result.hashFailed) > 0 : false;
  if (result?.kind === "local" && hashWork) rows.push(checksumRow(result));
  if (result?.kind === "migration") rows.push(folderCountsRow(result));
  rows.push(
    errorsOccurred
      ? {
        id: "no-errors",
        label: fixedTexts.noErrors,
        status: "fail",
        detail: textInAllLocales((locale) => `${errorCount}${fixedTexts.noErrorsDetail[locale]}`),
      }
      : { id: "no-errors", label: fixedTexts.noErrors, status: "pass" },
    { id: "source-safe", label: fixedTexts.sourceSafe, status: "pass" },
  );
  if (jobType === "archive" && localDestination?.packaging === "encrypted") {
    rows.push(
      { id: "archive-created", label: fixedTexts.archiveCreated, status: "pending" },
      { id: "encrypted", label: fixedTexts.encrypted, status: "pending" },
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
