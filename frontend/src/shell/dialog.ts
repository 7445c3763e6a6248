// The native dialogs. The page's own alert and confirm are the native message and confirmation
// dialogs as well (the shell answers them), in the windows that may use dialogs.
import { callShell } from "./bridge";

export interface DialogFilter {
  name: string;
  extensions: string[]; // without the dot; "*" admits every file
}

export interface OpenDialogOptions {
  title?: string;
  multiple?: boolean;
  directory?: boolean;
  defaultPath?: string;
  filters?: DialogFilter[];
}

export interface SaveDialogOptions {
  title?: string;
  /** A proposed file name, or an absolute path whose folder the dialog starts in. */
  defaultPath?: string;
  filters?: DialogFilter[];
}

export interface MessageDialogOptions {
  title?: string;
  kind?: "info" | "warning" | "error";
  okLabel?: string;
  cancelLabel?: string;
}

/**
 * The open dialog: null when cancelled, else the chosen path (or paths with `multiple`). A path
 * chosen here may be written by `fs` for the rest of the run.
 */
export function open(options: OpenDialogOptions = {}): Promise<string | string[] | null> {
  return callShell("dialog:open", { ...options });
}

/** The save dialog: null when cancelled, else the chosen path, which `fs` may then write. */
export function save(options: SaveDialogOptions = {}): Promise<string | null> {
  return callShell("dialog:save", { ...options });
}

export function message(text: string, options: MessageDialogOptions = {}): Promise<void> {
  return callShell("dialog:message", { message: text, ...options });
}

/** Yes / No. */
export function ask(text: string, options: MessageDialogOptions = {}): Promise<boolean> {
  return callShell("dialog:ask", { message: text, ...options });
}

/** OK / Cancel. */
export function confirm(text: string, options: MessageDialogOptions = {}): Promise<boolean> {
  return callShell("dialog:confirm", { message: text, ...options });
}
