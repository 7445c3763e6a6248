// The system clipboard.
import { callShell } from "./bridge";

export function writeText(text: string): Promise<void> {
  return callShell("clipboard:write_text", { text });
}
