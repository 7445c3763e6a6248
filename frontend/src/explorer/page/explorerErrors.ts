// The explorer's words for a failed back-end call: by the code in the failure text and the operation that failed.
import { diskFullText, errorText, mapBackendError } from "../../core/backendErrors";
import { translate } from "../../core/i18n";
import { decryptFailureKindText } from "../../features/archives/decryptFailure";

export type ExplorerOperation = "open" | "save" | "unpack" | "print";

type KeyByOperation = Partial<Record<ExplorerOperation, string>> & { other: string };

/** The codes in the order they are looked for, with the text each one gives. */
export const codes: readonly [string, KeyByOperation][] = [
  ["NOT_ALLOWED", { save: "explorer.err.saveNotAllowed", unpack: "explorer.err.zipNotAllowed", other: "explorer.err.notAllowed" }],
  ["NOT_FOUND", { other: "explorer.err.notFound" }],
  ["READ_FAILED", { other: "errors.fileNotRead" }],
  ["TOO_MANY_FILES", { unpack: "explorer.err.tooManyFilesZip", other: "explorer.err.tooManyFiles" }],
  ["TOO_LARGE", { save: "explorer.err.saveTooLarge", unpack: "explorer.err.unpackTooLarge", other: "explorer.err.generic" }],
  ["WRITE_FAILED", { other: "explorer.err.writeFailed" }],
  ["UNSUPPORTED_ZIP", { other: "explorer.err.unsupportedZip" }],
  ["NO_MAIL_FILES", { other: "explorer.err.noMailInZip" }],
  ["PRINT_FAILED", { other: "explorer.err.printFailed" }],
];

/** Whether the code stands as a whole word: no capital letter or "_" right before or after it. */
function hasCode(text: string, code: string): boolean {
  return new RegExp(`(?<![A-Z_])${code}(?![A-Z_])`).test(text);
}

export function explorerErrorText(failure: unknown, operation: ExplorerOperation, locale: string): string {
  const text = errorText(failure);
  const diskFull = diskFullText(text, locale);
  if (diskFull !== undefined) return diskFull;
  const found = codes.find(([code]) => hasCode(text, code));
  if (found) return translate(locale, found[1][operation] ?? found[1].other);
  if (operation === "save") return translate(locale, "explorer.err.saveFailed");
  if (operation === "print") return translate(locale, "explorer.err.printFailed");
  const mapped = mapBackendError(text, locale);
  return mapped.trim() === text.trim() ? translate(locale, "explorer.err.generic") : mapped;
}

/** The words for a failed decryption of an archive; other failures as for opening. */
export function decryptErrorText(failure: unknown, locale: string): string {
  const known = decryptFailureKindText(failure, locale, { notArchive: "explorer.err.notAnArchive" });
  if (known !== undefined) return known;
  if (/create output folder/i.test(errorText(failure))) return translate(locale, "explorer.err.writeFailed");
  return explorerErrorText(failure, "open", locale);
}
