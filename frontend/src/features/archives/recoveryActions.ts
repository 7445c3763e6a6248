// What the user can do with a recovery code: copy it, save the sheet, print the sheet, and read an
// archive's password back from its recovery file with the code.
import { readRecoveryPassword } from "../../core/backendCalls";
import { copyText } from "../../core/copyText";
import { translate } from "../../core/i18n";
import { saveTextFile } from "../../core/saveTextFile";
import { shellBridge } from "../../shell/bridge";
import { printPage } from "../../shell/print";
import {
  formatRecoveryCode,
  isCompleteRecoveryCode,
  noRecoveryFileAnswered,
  recoveryCodeFromInput,
  recoveryErrorText,
  recoverySheetName,
  recoverySheetText,
} from "./recoveryCode";

export const PRINTING_CLASS = "printing-recovery";

export async function copyRecoveryCode(code: string): Promise<"ok" | "failed"> {
  return (await copyText(formatRecoveryCode(code))) ? "ok" : "failed";
}

export async function saveRecoverySheet(sheet: { code: string; archiveName: string; locale: string }): Promise<"saved" | "cancelled" | "failed"> {
  try {
    const outcome = await saveTextFile({
      content: recoverySheetText(sheet.code, sheet.archiveName, sheet.locale),
      defaultName: recoverySheetName(sheet.archiveName),
      title: translate(sheet.locale, "recovery.saveDialogTitle"),
      filterName: translate(sheet.locale, "finished.textFile"),
      extension: "txt",
      allFilesName: translate(sheet.locale, "finished.allFiles"),
    });
    return outcome === "cancelled" ? "cancelled" : "saved";
  } catch {
    return "failed"; // the caller shows the saving failure
  }
}

/**
 * Marks the page so that printing it gives only the recovery sheet, for as long as a code is on screen.
 * Returns the function that takes the mark off again.
 */
export function holdPrintingRecovery(): () => void {
  if (typeof document === "undefined") return () => {};
  document.body.classList.add(PRINTING_CLASS);
  return () => document.body.classList.remove(PRINTING_CLASS);
}

/** Prints the page with the sheet's mark on; a failed print takes the mark off only when it put it there. */
export async function printRecoverySheet(): Promise<void> {
  if (typeof document === "undefined" || !shellBridge()) throw new Error("print is not available");
  const body = document.body;
  const hadClass = body.classList.contains(PRINTING_CLASS);
  body.classList.add(PRINTING_CLASS);
  try {
    await printPage();
  } catch (error) {
    if (!hadClass) body.classList.remove(PRINTING_CLASS);
    throw error;
  }
}

/** `noFileAnswered`: no recovery file answered to the code (none there, the code does not open it, or it is damaged). */
export type RecoveryLookupResult = { ok: true; password: string } | { ok: false; message: string; noFileAnswered: boolean };

/** The archive's password for a typed code; an incomplete code never reaches the back end. */
export async function lookupRecoveryPassword(vaultPath: string, codeText: string, locale: string): Promise<RecoveryLookupResult> {
  const code = recoveryCodeFromInput(codeText);
  if (!isCompleteRecoveryCode(code)) return { ok: false, message: translate(locale, "decrypt.recoveryWrong"), noFileAnswered: true };
  try {
    return { ok: true, password: await readRecoveryPassword(vaultPath, code) };
  } catch (error) {
    return { ok: false, message: recoveryErrorText(error, vaultPath, locale), noFileAnswered: noRecoveryFileAnswered(error) };
  }
}
