// Turns the text of any failed back-end command into a message for the user in the interface language.
import { formatBytes } from "./format";
import { translate } from "./i18n";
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

/** The back end's machine codes (and their details) that the pages look for. */
export const failureCodes = {
  vault: "VAULT_UNAVAILABLE:",
  keystoreMissing: "keystore-missing",
  diskFull: "DISK_FULL:",
  writeFailed: "WRITE_FAILED:",
  recoveryNotWritten: "RECOVERY_NOT_WRITTEN:",
  busy: "BUSY",
  exists: "EXISTS",
  mixedFolder: "MIXED_EXPORT_FOLDER:",
  mixedFormats: "eml+mbox",
  certificateRefused: "CERTIFICATE_REFUSED:",
  certificateUntrusted: "untrusted",
  certificateOtherHost: "other-host",
  certificateDates: "dates",
} as const;

export function vaultProblem(value: unknown): VaultProblem | undefined {
  const text = errorText(value);
  const at = text.indexOf(failureCodes.vault);
  if (at < 0) return undefined;
  const detail = text.slice(at + failureCodes.vault.length).trimStart();
  return detail.startsWith(failureCodes.keystoreMissing) ? "keystore-missing" : "damaged";
}

export function vaultProblemKey(problem: VaultProblem | string | undefined): string {
  return problem === "keystore-missing" ? "errors.vaultKeystoreMissing" : "errors.vaultDamaged";
}

/** The operating systems' own no-space messages, for failures that carry no disk-full code. */
export const diskFullPattern = /no space left on device|not enough space on the disk|\(os error (?:28|112)\)|\bENOSPC\b/i;

/** Where the free bytes may stand after the disk-full code, most reliable form first. */
function freeBytesAfterCode(rest: string): number | undefined {
  const atEnd = /\|(\d+)\s*$/.exec(rest);
  if (atEnd) return Number(atEnd[1]);
  const withUnit = [...rest.matchAll(/(\d+)\s*(?:bytes?|B)\b/gi)].at(-1);
  if (withUnit) return Number(withUnit[1]);
  const afterFree = /free\D{0,16}(\d+)/i.exec(rest);
  if (afterFree) return Number(afterFree[1]);
  const trailing = /(\d+)\s*\)?\s*$/.exec(rest);
  return trailing ? Number(trailing[1]) : undefined;
}

export function diskFullText(text: string, locale: string): string | undefined {
  const at = text.indexOf(failureCodes.diskFull);
  if (at < 0 && !diskFullPattern.test(text)) return undefined;
  const free = at < 0 ? undefined : freeBytesAfterCode(text.slice(at + failureCodes.diskFull.length));
  if (free === undefined || !Number.isFinite(free) || free <= 0) return translate(locale, "errors.diskFullNoAmount");
  return translate(locale, "errors.diskFull").replace("{free}", () => formatBytes(free, locale));
}

/** Names the folder that could not be written; the operating system's detail after the last bar is left out. */
export function writeFailedText(text: string, locale: string): string | undefined {
  const at = text.indexOf(failureCodes.writeFailed);
  if (at < 0) return undefined;
  const rest = text.slice(at + failureCodes.writeFailed.length);
  const bar = rest.lastIndexOf("|");
  const folder = (bar < 0 ? rest : rest.slice(0, bar)).trim();
  return translate(locale, "errors.writeFailed", { folder });
}

/** Only the two file-system codes get a message; every other text is shown as it came. */
export function fileErrorText(text: string, locale: string): string {
  return diskFullText(text, locale) ?? writeFailedText(text, locale) ?? text;
}

/** The back end's cause words of a refused certificate; any other cause gets the general text. */
const certificateKeys: Readonly<Record<string, string>> = {
  [failureCodes.certificateUntrusted]: "loginError.certificateUntrusted",
  [failureCodes.certificateOtherHost]: "loginError.certificateOtherHost",
  [failureCodes.certificateDates]: "loginError.certificateDates",
};

/** A certificate the TLS check refused: the back end sends the cause before the first bar, the details after it. */
export function certificateText(text: string, locale: string): string | undefined {
  const at = text.indexOf(failureCodes.certificateRefused);
  if (at < 0) return undefined;
  const cause = text.slice(at + failureCodes.certificateRefused.length).split("|", 1)[0]!.trim();
  return translate(locale, Object.hasOwn(certificateKeys, cause) ? certificateKeys[cause]! : "loginError.certificateRefused");
}

/** Back-end sentences that have a dictionary text; the first phrase found in the lower-cased text wins. */
export const errorPhraseKeys: readonly (readonly [string, string])[] = [
  ["invalid date filter", "errors.dateFilterInvalid"],
  ["password must have at least", "errors.passwordTooShort"],
  ["not written by korvanta in this session", "errors.folderNotFromSession"],
  ["please run the check", "errors.runCheckAgain"],
  ["not an exported profile file", "errors.importFileInvalid"],
  ["invalid export file", "errors.importFileInvalid"],
  ["unsupported export version", "errors.importFileInvalid"],
  ["too large for a profile export", "errors.importFileTooLarge"],
  ["could not read the file", "errors.fileNotRead"],
];

/** Phrases with their own dictionary texts, tried only after the sign-in and JSON tests. */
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

const busyPattern = new RegExp(`^\\s*(?:Error:\\s*)?${failureCodes.busy}\\s*$`);

type Mapping = (text: string, locale: string, context?: AccountContext) => string | undefined;

/** The tests in their fixed order; the first that yields a text decides. */
const mappings: readonly Mapping[] = [
  diskFullText,
  (text, locale) => {
    const problem = vaultProblem(text);
    return problem && translate(locale, vaultProblemKey(problem));
  },
  writeFailedText,
  (text, locale) => (text.includes(failureCodes.recoveryNotWritten) ? translate(locale, "recovery.notWritten") : undefined),
  (text, locale) => (busyPattern.test(text) ? translate(locale, "errors.busy") : undefined),
  (text, locale) => {
    if (!text.includes(failureCodes.mixedFolder)) return undefined;
    const key = text.includes(failureCodes.mixedFormats) ? "errors.plainFolderMixedFormats" : "errors.plainFolderHoldsArchives";
    return translate(locale, key);
  },
  certificateText,
  (text, locale) => {
    const lower = text.toLowerCase();
    const entry = errorPhraseKeys.find(([phrase]) => lower.includes(phrase));
    return entry && translate(locale, entry[1]);
  },
  (text, locale, context) => {
    const cls = classifyLoginError(text);
    return cls && loginErrorText(cls, locale, context);
  },
  jsonMessage,
  (text, locale) => {
    const lower = text.toLowerCase();
    const entry = errorPhraseTexts.find(([phrase]) => lower.includes(phrase));
    return entry && translate(locale, entry[1]);
  },
];

/** The user-facing message for a back-end failure; `context` names the account's provider for sign-in failures. */
export function mapBackendError(text: string, locale = "en", context?: AccountContext): string {
  for (const mapping of mappings) {
    const message = mapping(text, locale, context);
    if (message !== undefined) return message;
  }
  const lower = text.toLowerCase();
  const looksLikeFailure = lower.includes("error") || lower.includes("failed") || text.includes("{");
  return looksLikeFailure ? translate(locale, "errors.unexpected") : text;
}

export function exportFailedText(value: unknown, locale: string): string {
  return `${translate(locale, "alert.exportFailed")}: ${mapBackendError(errorText(value), locale)}`;
}
