// The program's side of every page call. In a window, the shell's page script provides
// `window.__korvantaShell`, which carries calls to the program and delivers its events; a worker
// has no such object and posts its commands to the program's own scheme instead.

/** An event as listeners receive it. */
export interface ShellEvent<T> {
  event: string;
  id: number;
  payload: T;
}

export interface ShellBridge {
  call(message: ShellMessage): Promise<string>;
  addListener(event: string, handler: (event: ShellEvent<unknown>) => void): number;
  removeListener(event: string, id: number): void;
}

export type ShellMessage =
  | { kind: "command"; cmd: string; args: Record<string, unknown> }
  | { kind: "shell"; op: string; args: Record<string, unknown> };

declare global {
  // The shell's page script defines it in the top frame of the program's own pages.
  var __korvantaShell: ShellBridge | undefined;
}

/** The shell's object of this page, or null in a worker (or outside the program). */
export function shellBridge(): ShellBridge | null {
  return globalThis.__korvantaShell ?? null;
}

function requireBridge(): ShellBridge {
  const bridge = shellBridge();
  if (!bridge) throw new Error("The program's shell is not available here.");
  return bridge;
}

/** The text of a failure as the program gave it. */
export function failureText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : String(error);
}

/** Calls one of the shell's own services ("dialog:open", …); resolves with its JSON answer. */
export async function callShell<T>(op: string, args: Record<string, unknown> = {}): Promise<T> {
  let text: string;
  try {
    text = await requireBridge().call({ kind: "shell", op, args });
  } catch (error) {
    throw failureText(error);
  }
  return JSON.parse(text) as T;
}
