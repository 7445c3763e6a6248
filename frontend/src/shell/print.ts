// Printing the page: the web view's print dialog, from which the user may also save a PDF.
import { callShell } from "./bridge";

export function printPage(): Promise<void> {
  return callShell("webview:print");
}
