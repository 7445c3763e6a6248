// The explorer's words for a failed back-end call: by the code in the failure text and the operation that failed.
import { diskFullText, errorText, mapBackendError } from "../../core/backendErrors";
import { codes as failureCodes, parseFailure } from "../../core/failureCodes";
import { translate } from "../../core/i18n";
import { decryptFailureKindText } from "../../features/archives/decryptFailure";

export type ExplorerOperation = "open" | "save" | "unpack" | "print";

type KeyByOperation = Partial<Record<ExplorerOperation, string>> & { other: string };

/** The codes with a text of their own, by operation. */
export const codeKeys: Readonly<Record<string, KeyByOperation>> = {
  [failureCodes.NotAllowed]: { save: "explorer.err.saveNotAllowed", unpack: "explorer.err.zipNotAllowed", other: "explorer.err.notAllowed" },
  [failureCodes.NotFound]: { other: "explorer.err.notFound" },
  [failureCodes.ReadFailed]: { other: "errors.fileNotRead" },
  [failureCodes.TooManyFiles]: { unpack: "explorer.err.tooManyFilesZip", other: "explorer.err.tooManyFiles" },
  [failureCodes.TooLarge]: { save: "explorer.err.saveTooLarge", unpack: "explorer.err.unpackTooLarge", other: "explorer.err.generic" },
  [failureCodes.WriteFailed]: { other: "explorer.err.writeFailed" },
  [failureCodes.UnsupportedZip]: { other: "explorer.err.unsupportedZip" },
  [failureCodes.NoMailFiles]: { other: "explorer.err.noMailInZip" },
  [failureCodes.PrintFailed]: { other: "explorer.err.printFailed" },
};

export function explorerErrorText(failure: unknown, operation: ExplorerOperation, locale: string): string {
  const text = errorText(failure);
  const diskFull = diskFullText(text, locale);
  if (diskFull !== undefined) return diskFull;
  const code = parseFailure(text).code;
  const found = code === undefined ? undefined : codeKeys[code];
  if (found) return translate(locale, found[operation] ?? found.other);
  if (operation === "save") return translate(locale, "explorer.err.saveFailed");
  if (operation === "print") return translate(locale, "explorer.err.printFailed");
  const mapped = mapBackendError(text, locale);
  return mapped.trim() === text.trim() ? translate(locale, "explorer.err.generic") : mapped;
}

/** The words for a failed decryption of an archive; other failures as for opening. */
export function decryptErrorText(failure: unknown, locale: string): string {
  const known = decryptFailureKindText(failure, locale, { notArchive: "explorer.err.notAnArchive" });
  if (known !== undefined) return known;
  const parsed = parseFailure(errorText(failure));
  if (parsed.code === undefined && parsed.form === "CreateOutputFolder") return translate(locale, "explorer.err.writeFailed");
  return explorerErrorText(failure, "open", locale);
}
