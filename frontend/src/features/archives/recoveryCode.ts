// The recovery code of an encrypted archive as the pages read and write it: 32 characters of an alphabet
// without look-alikes, shown as 8 groups of 4; the names of the files that go with it; the recovery sheet;
// and the messages of copying, saving, printing and looking the password up.
import { errorText, mapBackendError } from "../../core/backendErrors";
import { codes, parseFailure } from "../../core/failureCodes";
import { translate } from "../../core/i18n";

export const RECOVERY_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
const CODE_LENGTH = 32;
const GROUP = 4;

const group = `([${RECOVERY_ALPHABET}]{4})`;
/** A code at the start or after a character that is no letter or digit; up to 3 separators between groups. */
const codePattern = new RegExp(`(?:^|[^A-Z0-9])${group}${`[^A-Z0-9]{0,3}${group}`.repeat(7)}`, "u");

/** NFKC, upper case, and only the letters A to Z and the digits left. */
export function normalizeRecoveryCode(text: string): string {
  return text.normalize("NFKC").toUpperCase().replace(/[^A-Z0-9]/g, "");
}

/** The 32 characters of the first recovery code written anywhere in the text. */
export function findRecoveryCode(text: string): string | undefined {
  const match = codePattern.exec(text.normalize("NFKC").toUpperCase());
  return match ? match.slice(1).join("") : undefined;
}

/** Blanks and hyphens (or dashes) that may stand between the groups of a code written alone. */
const codeSpacing = /[\s\-\u2010-\u2015\u2212]/gu;

/**
 * The 32 characters of the code when the text holds nothing but one: the code's characters in any case,
 * grouped by blanks or hyphens in any way or not at all. Anything more, also a longer text, is no code.
 */
export function recoveryCodeAlone(text: string): string | undefined {
  const code = text.normalize("NFKC").toUpperCase().replace(codeSpacing, "");
  return code.length === CODE_LENGTH && [...code].every((c) => RECOVERY_ALPHABET.includes(c)) ? code : undefined;
}

export function recoveryCodeGroups(text: string): string[] {
  const code = normalizeRecoveryCode(text);
  const groups: string[] = [];
  for (let at = 0; at < code.length; at += GROUP) groups.push(code.slice(at, at + GROUP));
  return groups;
}

export function formatRecoveryCode(text: string): string {
  return recoveryCodeGroups(text).join("-");
}

/** What the code input shows for a typed or pasted text: a code found in it, else its first 32 characters. */
export function recoveryCodeFromInput(text: string): string {
  return formatRecoveryCode(findRecoveryCode(text) ?? normalizeRecoveryCode(text).slice(0, CODE_LENGTH));
}

/** 32 characters; whether they are of the alphabet is the back end's check. */
export function isCompleteRecoveryCode(text: string): boolean {
  return normalizeRecoveryCode(text).length === CODE_LENGTH;
}

export function archiveFileName(path: string): string {
  const name = path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
  return name === "" ? path : name;
}

export function recoveryFileName(path: string): string {
  return `${archiveFileName(path)}.recovery`;
}

export function recoveryFilePath(path: string): string {
  return `${path}.recovery`;
}

/** The name the save dialog proposes for the sheet. */
export function recoverySheetName(archive: string): string {
  return `recovery-code-${archiveFileName(archive).replace(/\.kovault$/i, "")}.txt`;
}

/** The twelve lines of the sheet, each ending with a line feed. */
export function recoverySheetText(code: string, archive: string, locale: string): string {
  const file = recoveryFileName(archive);
  const lines = [
    translate(locale, "recovery.fileHeading"),
    "",
    translate(locale, "recovery.fileArchive", { name: archiveFileName(archive) }),
    translate(locale, "recovery.fileCode", { code: formatRecoveryCode(code) }),
    "",
    translate(locale, "recovery.intro"),
    translate(locale, "recovery.keepApart"),
    "",
    translate(locale, "recovery.fileHint", { file }),
    translate(locale, "recovery.bothFiles", { file }),
    "",
    translate(locale, "recovery.noPassword"),
  ];
  return lines.map((line) => `${line}\n`).join("");
}

export interface SecuredState {
  shown: boolean;
  copied: boolean;
  saved: boolean;
  printed: boolean;
}

/** A code is on screen and was neither copied, saved nor printed. */
export function isRecoveryUnsecured(secured: SecuredState): boolean {
  return secured.shown && !secured.copied && !secured.saved && !secured.printed;
}

export type RecoveryFeedbackState = { action: "copy" | "save" | "print"; ok: boolean } | null;

const feedbackKeys = {
  copy: ["recovery.copied", "recovery.copyFailed"],
  save: ["recovery.saved", "recovery.saveFailed"],
  print: [undefined, "recovery.printFailed"],
} as const;

export function recoveryFeedback(state: RecoveryFeedbackState, locale: string): { text: string; error: boolean } {
  if (!state) return { text: "", error: false };
  const [success, failure] = feedbackKeys[state.action] ?? feedbackKeys.save;
  const key = state.ok ? success : failure;
  return { text: key ? translate(locale, key) : "", error: !state.ok };
}

export const recoveryFailureKeys: Readonly<Record<string, string>> = {
  [codes.RecoveryWrong]: "decrypt.recoveryWrong",
  [codes.RecoveryMissing]: "decrypt.recoveryMissing",
  [codes.RecoveryDamaged]: "decrypt.recoveryDamaged",
  [codes.RecoveryStale]: "decrypt.recoveryStale",
};

/** The failures after which no recovery file answered to the code: the code may be a password. */
export const unansweredCodes: readonly string[] = [codes.RecoveryWrong, codes.RecoveryMissing, codes.RecoveryDamaged];

export function noRecoveryFileAnswered(failure: unknown): boolean {
  const code = parseFailure(errorText(failure)).code;
  return code !== undefined && unansweredCodes.includes(code);
}

/** The message for a failed password lookup by code. */
export function recoveryErrorText(failure: unknown, vaultPath: string, locale: string): string {
  const text = errorText(failure);
  const code = parseFailure(text).code;
  const key = code === undefined ? undefined : recoveryFailureKeys[code];
  return key ? translate(locale, key, { file: recoveryFileName(vaultPath) }) : mapBackendError(text, locale);
}
