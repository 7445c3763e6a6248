// The Outlook files of the explorer's extract view: the files found so far, the one shown and the view's
// mode, kept in the controller's state through a port.
import type { FileDescriptor } from "../../worker/protocol";
import { type ExplorerMode, type ExplorerState, isOutlook, type StatePort } from "./explorerState";

/** The new Outlook files first (a known record with the same path and size kept), then the other known ones. */
function mergeOutlook(known: readonly FileDescriptor[], found: readonly FileDescriptor[]): FileDescriptor[] {
  const fresh = found.map((file) => known.find((k) => k.path === file.path && k.size === file.size) ?? file);
  const paths = new Set(fresh.map((file) => file.path));
  return [...fresh, ...known.filter((file) => !paths.has(file.path))];
}

export class ExtractFiles {
  constructor(private readonly port: StatePort<ExplorerState>) {}

  private get state(): ExplorerState {
    return this.port.get();
  }

  /** Merges the Outlook files found into the known ones; the shown one takes its new record. */
  take(found: readonly FileDescriptor[]): void {
    if (found.length === 0) return;
    const outlookFiles = mergeOutlook(this.state.outlookFiles, found);
    const shown = this.state.extractFile;
    const extractFile = shown ? (outlookFiles.find((file) => file.path === shown.path) ?? shown) : null;
    this.port.set({ outlookFiles, extractFile });
  }

  /** Shows the file (by its known record) in the extract view; `mode` switches the view as well. */
  showFound(file: FileDescriptor, mode?: ExplorerMode): void {
    const extractFile = this.state.outlookFiles.find((other) => other.path === file.path) ?? file;
    this.port.set(mode ? { mode, extractFile } : { extractFile });
  }

  setMode(mode: ExplorerMode): void {
    if (mode === this.state.mode) return;
    const extractFile = mode === "extract" && !this.state.extractFile ? (this.state.outlookFiles[0] ?? null) : this.state.extractFile;
    this.port.set({ mode, extractFile });
  }

  /** Opens a file of the mail view in the extract view, when it is an Outlook file. */
  show(file: FileDescriptor): void {
    const known = this.state.outlookFiles.find((other) => other.path === file.path);
    if (known) this.port.set({ mode: "extract", extractFile: known });
    else if (isOutlook(file)) this.port.set({ mode: "extract", outlookFiles: mergeOutlook(this.state.outlookFiles, [file]), extractFile: file });
  }

  /** Closes the shown file; its neighbour is shown in its place. */
  close(): void {
    const shown = this.state.extractFile;
    if (!shown) return;
    const at = this.state.outlookFiles.findIndex((file) => file.path === shown.path);
    const outlookFiles = this.state.outlookFiles.filter((file) => file.path !== shown.path);
    this.port.set({ outlookFiles, extractFile: outlookFiles[Math.min(Math.max(at, 0), outlookFiles.length - 1)] ?? null });
  }

  forget(paths: readonly string[]): void {
    const gone = new Set(paths);
    const outlookFiles = this.state.outlookFiles.filter((file) => !gone.has(file.path));
    const shown = this.state.extractFile;
    this.port.set({ outlookFiles, extractFile: shown && gone.has(shown.path) ? (outlookFiles[0] ?? null) : shown });
  }

  select(path: string): void {
    const file = this.state.outlookFiles.find((other) => other.path === path);
    if (file) this.port.set({ extractFile: file });
  }
}
