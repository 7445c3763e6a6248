// Copying a text to the clipboard: the shell's clipboard service first, the page's own clipboard second.
import { writeText } from "../shell/clipboard";

/** True when the text reached the clipboard; never fails. */
export async function copyText(text: string): Promise<boolean> {
  try {
    await writeText(text);
    return true;
  } catch {
    // the shell's service is not available here: try the page's own clipboard
  }
  try {
    if (typeof navigator?.clipboard?.writeText !== "function") return false;
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false; // the caller shows its own message
  }
}
