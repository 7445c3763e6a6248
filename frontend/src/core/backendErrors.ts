// Turns the text of any failed back-end command into a message for the user in the interface language.
import { formatFreeBytes } from "./format";
import { sentences, translate } from "./i18n";
import { type CodedFailure, codes, details, isCodeAlone, type ParsedFailure, parseFailure, type SentenceName, sentenceOf } from "./failureCodes";
import { type AccountContext, classifyLoginError, loginErrorText } from "./loginErrors";
import type { VaultProblem } from "./types";

export type { AccountContext } from "./loginErrors";

/** The text of any thrown value: an error's message, a string as it is, nothing as the empty text. */
export function errorText(value: unknown): string {
  if (value instanceof Error) return value.message;
  if (typeof value === "string") return value;
  if (value === null || value === undefined) return "";
  return String(value);
}

/** The vault problem a failure names: its detail after the vault code. */
export function vaultProblem(value: unknown): VaultProblem | undefined {
  const failure = parseFailure(errorText(value));
  return failure.code === codes.VaultUnavailable ? vaultProblemOf(failure) : undefined;
}

function vaultProblemOf(failure: CodedFailure): VaultProblem {
  return failure.detail.trimStart().startsWith(details.KeystoreMissing) ? "keystore-missing" : "damaged";
}

export function vaultProblemKey(problem: VaultProblem | string | undefined): string {
  return problem === "keystore-missing" ? "errors.vaultKeystoreMissing" : "errors.vaultDamaged";
}

/** The operating systems' own no-space messages, for failures that carry no disk-full code. */
export const diskFullPattern = /no space left on device|not enough space on the disk|\(os error (?:28|112)\)|\bENOSPC\b/i;

/** A full disk, by its code (with the free bytes the back end wrote) or by the operating system's words. */
function diskFullOf(failure: ParsedFailure, text: string, locale: string): string | undefined {
  if (failure.code !== codes.DiskFull && !diskFullPattern.test(text)) return undefined;
  const free = failure.code === codes.DiskFull ? failure.freeBytes : undefined;
  // the back end writes 0 where the system would not tell the free space: no figure to give
  if (free === undefined || !Number.isFinite(free) || free <= 0) return translate(locale, "errors.diskFullNoAmount");
  return translate(locale, "errors.diskFull").replace("{free}", () => formatFreeBytes(free, locale));
}

export function diskFullText(text: string, locale: string): string | undefined {
  return diskFullOf(parseFailure(text), text, locale);
}

/** The back end's cause words of a refused certificate; any other cause gets the general text. */
export const certificateKeys: Readonly<Record<string, string>> = {
  [details.CertificateUntrusted]: "loginError.certificateUntrusted",
  [details.CertificateOtherHost]: "loginError.certificateOtherHost",
  [details.CertificateDates]: "loginError.certificateDates",
};

type CodeText = (failure: CodedFailure, locale: string) => string | undefined;

/** The codes with a text of their own; a write failure names its folder (the system's detail after the last bar left out). */
export const codeTexts: Partial<Record<string, CodeText>> = {
  [codes.VaultUnavailable]: (failure, locale) => translate(locale, vaultProblemKey(vaultProblemOf(failure))),
  [codes.WriteFailed]: (failure, locale) => (failure.folder === "" ? undefined : translate(locale, "errors.writeFailed", { folder: failure.folder })),
  [codes.RecoveryNotWritten]: (_failure, locale) => translate(locale, "recovery.notWritten"),
  [codes.ServerLost]: (_failure, locale) => translate(locale, "errors.connectionLost"),
  [codes.Busy]: (failure, locale) => (isCodeAlone(failure, codes.Busy, true) ? translate(locale, "errors.busy") : undefined),
  [codes.MixedExportFolder]: (failure, locale) =>
    translate(locale, failure.detail.includes(details.MixedFormats) ? "errors.plainFolderMixedFormats" : "errors.plainFolderHoldsArchives"),
  [codes.CertificateRejected]: (failure, locale) =>
    translate(locale, Object.hasOwn(certificateKeys, failure.cause) ? certificateKeys[failure.cause]! : "loginError.certificateRefused"),
};

/** Names the folder that could not be written; the operating system's detail after the last bar is left out. */
export function writeFailedText(text: string, locale: string): string | undefined {
  const failure = parseFailure(text);
  return failure.code === codes.WriteFailed ? codeTexts[codes.WriteFailed]!(failure, locale) : undefined;
}

/** The file a read failure names (the system's detail after the last bar left out); undefined for any other text. */
export function unreadFile(text: string): string | undefined {
  const failure = parseFailure(text);
  return failure.code === codes.ReadFailed && failure.folder !== "" ? failure.folder : undefined;
}

/** The disk-full text with the folder the back end named, when it named one. */
function diskFullInFolder(text: string, locale: string): string | undefined {
  const failure = parseFailure(text);
  const message = diskFullOf(failure, text, locale);
  if (message === undefined || failure.code !== codes.DiskFull || failure.folder === "") return message;
  return sentences(locale, [message, translate(locale, "errors.diskFullFolder", { folder: failure.folder })]);
}

/** The two file-system codes and a lost server get a message (a full disk's with its folder); every other text is shown as it came. */
export function fileErrorText(text: string, locale: string): string {
  const failure = parseFailure(text);
  const lost = failure.code === codes.ServerLost ? codeTexts[codes.ServerLost]!(failure, locale) : undefined;
  return diskFullInFolder(text, locale) ?? writeFailedText(text, locale) ?? lost ?? text;
}

/** The back end's own sentences that have a dictionary text. */
export const sentenceKeys: Partial<Record<SentenceName, string>> = {
  DateFilterInvalid: "errors.dateFilterInvalid",
  PasswordTooShort: "errors.passwordTooShort",
  NotFromSession: "errors.folderNotFromSession",
  CheckMissing: "errors.runCheckAgain",
  CheckOutdated: "errors.runCheckAgain",
  NotBundleFile: "errors.importFileInvalid",
  InvalidBundle: "errors.importFileInvalid",
  BundleVersion: "errors.importFileInvalid",
  BundleTooLarge: "errors.importFileTooLarge",
  FileNotRead: "errors.fileNotRead",
};

/** Words of mail servers and the TLS layer with their own dictionary texts, tried only after the sign-in and JSON tests. */
export const errorPhraseTexts: readonly (readonly [string, string])[] = [
  ["ssl/tls", "errors.secureConnectionRejected"],
  ["hostname verification failed", "errors.certificateNotVerified"],
  ["quota exceeded", "errors.quotaExceeded"],
];

/** A plain `"message": "…"` member of a JSON error body, unless its value looks like a template. */
function jsonMessage(text: string): string | undefined {
  const value = /"message"\s*:\s*"([^"]*)"/.exec(text)?.[1];
  return value && !value.includes("{") ? value : undefined;
}

/** The tests in their fixed order, after the disk and the codes; the first that yields a text decides. */
function sentenceText(failure: ParsedFailure, text: string, locale: string, context?: AccountContext): string | undefined {
  const form = failure.code === undefined ? failure.form : sentenceOf(text);
  const key = form && sentenceKeys[form];
  if (key) return translate(locale, key);
  const cls = classifyLoginError(text);
  if (cls) return loginErrorText(cls, locale, context);
  const json = jsonMessage(text);
  if (json !== undefined) return json;
  const lower = text.toLowerCase();
  const entry = errorPhraseTexts.find(([phrase]) => lower.includes(phrase));
  return entry && translate(locale, entry[1]);
}

/** The user-facing message for a back-end failure; `context` names the account's provider for sign-in failures. */
export function mapBackendError(text: string, locale = "en", context?: AccountContext): string {
  const failure = parseFailure(text);
  const message =
    diskFullOf(failure, text, locale) ??
    (failure.code === undefined ? undefined : codeTexts[failure.code]?.(failure, locale)) ??
    sentenceText(failure, text, locale, context);
  if (message !== undefined) return message;
  const lower = text.toLowerCase();
  const looksLikeFailure = lower.includes("error") || lower.includes("failed") || text.includes("{");
  return looksLikeFailure ? translate(locale, "errors.unexpected") : text;
}

export function exportFailedText(value: unknown, locale: string): string {
  return `${translate(locale, "alert.exportFailed")}: ${mapBackendError(errorText(value), locale)}`;
}
