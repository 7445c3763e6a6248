// Events between the program and its pages, and between pages. Event names use letters, digits,
// "-", "/", ":" and "_".
import { callShell, shellBridge, type ShellEvent } from "./bridge";

export type { ShellEvent } from "./bridge";
export type UnlistenFn = () => void;

/** Listens on this page's window; resolves with the function that stops listening. */
export async function listen<T>(event: string, handler: (event: ShellEvent<T>) => void): Promise<UnlistenFn> {
  await callShell("event:listen", { event });
  const bridge = shellBridge();
  if (!bridge) throw "The program's shell is not available here.";
  const id = bridge.addListener(event, handler as (event: ShellEvent<unknown>) => void);
  return () => {
    void unlisten(event, id);
  };
}

/** Stops one listener, by the event name and the id its events carry. */
export async function unlisten(event: string, id: number): Promise<void> {
  shellBridge()?.removeListener(event, id);
  await callShell("event:unlisten", { event });
}

/** Sends an event to the pages of every window. */
export async function emit(event: string, payload?: unknown): Promise<void> {
  await callShell("event:emit", { event, payload: payload ?? null });
}

/** Sends an event to the page of the window with this label ("main", "explorer", "print"). */
export async function emitTo(target: string, event: string, payload?: unknown): Promise<void> {
  await callShell("event:emit_to", { target, event, payload: payload ?? null });
}
