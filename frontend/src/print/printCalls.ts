// The print window's one back-end call. The print page loads no core module (its page stays small and
// carries no style sheet of the other windows), so its call stands here and not in core/backendCalls.ts.
import { invoke } from "../shell/invoke";

/** The document the print window is to show, as the explorer handed it over. */
export function takePrintDocument(): Promise<unknown> {
  return invoke<unknown>("print_take_document");
}
