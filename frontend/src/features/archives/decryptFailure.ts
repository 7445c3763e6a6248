// The kinds of failure an archive decryption ends with, as the back end's texts mark them, and the words
// both decryption dialogs (main window and explorer) give each kind.
import { errorText } from "../../core/backendErrors";
import { translate } from "../../core/i18n";

export type DecryptFailureKind = "wrongPassword" | "damaged" | "notArchive" | "newerVersion";

/** The marks of each kind, in the order they are looked for. */
export const kindMarks: readonly (readonly [DecryptFailureKind, readonly string[]])[] = [
  ["wrongPassword", ["wrong password", "Decryption failed"]],
  ["newerVersion", ["Unsupported vault version"]],
  ["notArchive", ["Not a valid .kovault"]],
  ["damaged", ["Archive damaged or incomplete"]],
];

export function decryptFailureKind(failure: unknown): DecryptFailureKind | undefined {
  const text = errorText(failure).toLowerCase();
  return kindMarks.find(([, marks]) => marks.some((mark) => text.includes(mark.toLowerCase())))?.[0];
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
