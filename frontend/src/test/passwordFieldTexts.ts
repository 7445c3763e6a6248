// What the decryption dialogs' tests feed them: texts a user may put into the password field, how they get
// there and where each one ends up (a text that holds nothing but a recovery code and comes in at once goes to
// the recovery panel and, when no recovery file answers to it, is tried as the password; every other text is
// the password), and the back end's failure texts with the words they get.

export interface PasswordFieldText {
  what: string;
  text: string;
  entry: "paste" | "type";
  goes: "code" | "password";
}

const GROUPED = "ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789";
/** A password the archive step accepts that is, letter for letter, also a well-formed recovery code. */
export const CODE_LIKE_PASSWORD = "Kw7mZqP4xR9tLb2nHs8dFg3vYc6jMe5a";

export const passwordFieldTexts: readonly PasswordFieldText[] = [
  { what: "a code in groups", text: GROUPED, entry: "paste", goes: "code" },
  { what: "a code in lower case with blanks", text: "abcd efgh jklm npqr stuv wxyz 2345 6789", entry: "paste", goes: "code" },
  { what: "a code written together", text: GROUPED.replaceAll("-", ""), entry: "paste", goes: "code" },
  { what: "a code with en dashes", text: GROUPED.replaceAll("-", "\u2013"), entry: "paste", goes: "code" },
  { what: "the code line of the sheet", text: `Code: ${GROUPED}`, entry: "paste", goes: "password" },
  { what: "a code inside a longer password", text: `${GROUPED}x7`, entry: "paste", goes: "password" },
  { what: "a password that is also a code, pasted", text: CODE_LIKE_PASSWORD, entry: "paste", goes: "code" },
  { what: "a password that is also a code, typed", text: CODE_LIKE_PASSWORD, entry: "type", goes: "password" },
  { what: "a longer password that starts like a code, typed", text: `${CODE_LIKE_PASSWORD}!Zx9Lk2`, entry: "type", goes: "password" },
  { what: "a longer password that starts like a code, pasted", text: `${CODE_LIKE_PASSWORD}!Zx9Lk2`, entry: "paste", goes: "password" },
];

/** Failure texts of the back end's decryption and the dictionary key each one is worded with. */
export const decryptFailureTexts: readonly (readonly [string, string])[] = [
  ["Decryption failed \u2014 wrong password or corrupted file.", "settings.wrongPasswordOrCorrupted"],
  ["Archive damaged or incomplete: a chunk failed its authentication", "decrypt.damaged"],
  ["Archive damaged or incomplete: unexpected end of file", "decrypt.damaged"],
  ["Archive damaged or incomplete: tar: a header's checksum does not match", "decrypt.damaged"],
  ["Not a valid .kovault file: Incomplete header", "decrypt.notAnArchive"],
  ["Unsupported vault version 2. Please update Korvanta to open this file.", "decrypt.newerVersion"],
];
