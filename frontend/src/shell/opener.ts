// Opening web, mail and telephone addresses with the system's default handler. The shell opens
// only addresses that begin "https://", "http://", "mailto:" or "tel:" followed by a word.
import { callShell } from "./bridge";

export function openUrl(url: string): Promise<void> {
  return callShell("shell:open", { path: url });
}
