// The kinds of failure an archive decryption ends with, as the back end's texts mark them, and the words
// both decryption dialogs (main window and explorer) give each kind.
import { errorText } from "../../core/backendErrors";
import { parseFailure, type SentenceName } from "../../core/failureCodes";
import { translate } from "../../core/i18n";

export type DecryptFailureKind = "wrongPassword" | "damaged" | "notArchive" | "newerVersion";

/** The back end's sentence of each kind. */
export const kindSentences: Partial<Record<SentenceName, DecryptFailureKind>> = {
  WrongPassword: "wrongPassword",
  BundleWrongPassword: "wrongPassword",
  NewerVersion: "newerVersion",
  NotAnArchive: "notArchive",
  ArchiveDamaged: "damaged",
};

export function decryptFailureKind(failure: unknown): DecryptFailureKind | undefined {
  const parsed = parseFailure(errorText(failure));
  return parsed.code === undefined && parsed.form ? kindSentences[parsed.form] : undefined;
}

const kindKeys: Record<DecryptFailureKind, string> = {
  wrongPassword: "settings.wrongPasswordOrCorrupted",
  damaged: "decrypt.damaged",
  notArchive: "decrypt.notAnArchive",
  newerVersion: "decrypt.newerVersion",
};

/** The dictionary text of a decryption failure of a known kind (`own` replaces some kinds' keys); nothing for any other failure. */
export function decryptFailureKindText(failure: unknown, locale: string, own: Partial<Record<DecryptFailureKind, string>> = {}): string | undefined {
  const kind = decryptFailureKind(failure);
  return kind && translate(locale, own[kind] ?? kindKeys[kind]);
}
