// The recovery sheet's actions as one classic script, for window tests that inject it into the program's
// real main window: it draws the printable sheet as the view that shows a code does, and calls the archives
// feature's own save and print functions with the shell services of that window.
import { holdPrintingRecovery, printRecoverySheet, saveRecoverySheet } from "../features/archives/recoveryActions";
import { recoverySheetText } from "../features/archives/recoveryCode";

const ROOT_ID = "recovery-print-root";

/** Puts the sheet for the code into the print element, a direct child of the body, and holds the print mark. */
export function showSheet(code: string, archiveName: string, locale: string): () => void {
  document.getElementById(ROOT_ID)?.remove();
  const root = document.createElement("div");
  root.id = ROOT_ID;
  for (const line of recoverySheetText(code, archiveName, locale).split("\n").slice(0, -1)) {
    const paragraph = document.createElement("p");
    paragraph.textContent = line === "" ? "\u00a0" : line;
    root.append(paragraph);
  }
  document.body.append(root);
  const release = holdPrintingRecovery();
  return () => {
    release();
    root.remove();
  };
}

export { printRecoverySheet, saveRecoverySheet };
