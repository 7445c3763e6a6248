// The explorer page's rendered state, which the controller keeps in one store, and the port through which
// the modules it composes (archive dialogs, extract files) read and change it.
import type { DecryptProgressInfo } from "../../features/archives/decryptProgress";
import type { FileDescriptor } from "../../worker/protocol";

export type ExplorerMode = "mail" | "extract";

export interface ArchiveDialog {
  entry: FileDescriptor;
  kind: "zip" | "vault";
  working: boolean;
  error: string | null;
  progress: DecryptProgressInfo | null;
}

export interface ExplorerState {
  busy: null | "listing" | "opening";
  choosing: boolean;
  archives: FileDescriptor[];
  dialog: ArchiveDialog | null;
  dragActive: boolean;
  mode: ExplorerMode;
  outlookFiles: FileDescriptor[];
  extractFile: FileDescriptor | null;
}

/** The state as a module sees it: the whole of it to read, a change to set (dropped once the page is inactive). */
export interface StatePort<S> {
  get(): S;
  set(change: Partial<S>): void;
}

/** The text after the last dot, lower-cased; none when the dot is the first or last character. */
export function extensionOf(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot <= 0 || dot === name.length - 1 ? "" : name.slice(dot + 1).toLowerCase();
}

export const isArchive = (file: FileDescriptor) => ["zip", "kovault"].includes(extensionOf(file.name));
export const isOutlook = (file: FileDescriptor) => ["pst", "ost", "olm"].includes(extensionOf(file.name));
