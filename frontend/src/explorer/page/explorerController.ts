// All state of the explorer page in one object: listing and opening what the user picks, drops or the main
// window asks for, the archives found in folders and their dialogs (unpacking a ZIP backup, decrypting an
// archive), the notice list of the page and its mail view, the mode and the Outlook files of the extract view.
// Components render `getState()` and the notices.
import { createStore, type StoreApi } from "zustand/vanilla";
import { errorText } from "../../core/backendErrors";
import { formatBytes } from "../../core/format";
import { translate } from "../../core/i18n";
import type { ExplorerRequest } from "../../core/navigation";
import { announcePlainFolder } from "../../core/plainFolders";
import { skippedFilesText, type DecryptProgressInfo } from "../../features/archives/decryptProgress";
import type { FileDescriptor } from "../../worker/protocol";
import { isDescriptor } from "../fileSource";
import { MailSession, type MailSource } from "../mail/mailSession";
import { NoticeList, type NoticeInput } from "../notices/noticeList";
import { decryptArchive, explorerBackend, type DecryptedArchive, type DecryptService, type ExplorerBackend, type UnpackedZip } from "./explorerCalls";
import { decryptErrorText, explorerErrorText } from "./explorerErrors";
import { baseName } from "./pathNames";

export type NoteKind = NoticeInput["kind"];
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

export interface ControllerOptions {
  /** The page's language, or a function that gives it when it can change. */
  locale: string | (() => string);
  /** The worker's store the mail files open into; without it, nothing opens as mail. */
  source?: MailSource;
  backend?: ExplorerBackend;
  decrypt?: DecryptService;
  notifyPlainFolder?: (path: string) => Promise<void>;
}

const BIG_FILE_BYTES = 4_000_000_000;
const BIG_FILE_NOTES = 3;

/** The text after the last dot, lower-cased; none when the dot is the first or last character. */
export function extensionOf(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot <= 0 || dot === name.length - 1 ? "" : name.slice(dot + 1).toLowerCase();
}

const isArchive = (file: FileDescriptor) => ["zip", "kovault"].includes(extensionOf(file.name));
/** The files of an opened folder named by the folder and the path below it. */
const FOLDER_NAMED = new Set(["eml", "mbox"]);
const isOutlook = (file: FileDescriptor) => ["pst", "ost", "olm"].includes(extensionOf(file.name));

/** What the listings of some paths hold. */
interface Collected {
  open: FileDescriptor[];
  outlook: FileDescriptor[];
  chosenArchives: FileDescriptor[];
  foundArchives: FileDescriptor[];
}

/** The new Outlook files first (a known record with the same path and size kept), then the other known ones. */
function mergeOutlook(known: readonly FileDescriptor[], found: readonly FileDescriptor[]): FileDescriptor[] {
  const fresh = found.map((file) => known.find((k) => k.path === file.path && k.size === file.size) ?? file);
  const paths = new Set(fresh.map((file) => file.path));
  return [...fresh, ...known.filter((file) => !paths.has(file.path))];
}

export class ExplorerController {
  /** The rendered state, replaced as a whole on every change. */
  private readonly store: StoreApi<ExplorerState> = createStore<ExplorerState>(() => ({
    busy: null,
    choosing: false,
    archives: [],
    dialog: null,
    dragActive: false,
    mode: "mail",
    outlookFiles: [],
    extractFile: null,
  }));
  private readonly queue: FileDescriptor[] = [];
  private tail: Promise<void> = Promise.resolve();
  private active = true;
  private readonly backend: ExplorerBackend;
  private readonly decryptService: DecryptService;
  private readonly notifyPlainFolder: (path: string) => Promise<void>;
  /** The page's notes and the mail view's notices. */
  readonly notices = new NoticeList();
  /** The mail files open in the window. */
  readonly mail: MailSession | null;
  private detachMail: (() => void) | undefined;

  constructor(private readonly options: ControllerOptions) {
    this.mail = options.source
      ? new MailSession({
          source: options.source,
          notices: this.notices,
          locale: () => this.locale,
          maxFileBytes: Number.MAX_SAFE_INTEGER,
          onOutlookClosed: (files) => this.forgetOutlook(files.filter(isDescriptor).map((file) => file.path)),
          onOpenInExtractor: (file) => isDescriptor(file) && this.showExtractor(file),
        })
      : null;
    this.backend = options.backend ?? explorerBackend;
    this.decryptService = options.decrypt ?? decryptArchive;
    this.notifyPlainFolder = options.notifyPlainFolder ?? announcePlainFolder;
  }

  private get locale(): string {
    const { locale } = this.options;
    return typeof locale === "function" ? locale() : locale;
  }

  getState = (): ExplorerState => this.store.getState();

  subscribe = (listener: () => void): (() => void) => this.store.subscribe(listener);

  private get state(): ExplorerState {
    return this.store.getState();
  }

  setActive(flag: boolean): void {
    this.active = flag;
    this.detachMail?.();
    this.detachMail = flag ? this.mail?.attach() : undefined;
  }

  private set(change: Partial<ExplorerState>): void {
    if (!this.active) return;
    this.store.setState(change);
  }

  private t(key: string, vars?: Record<string, string>): string {
    return translate(this.locale, key, vars);
  }

  /** Runs the tasks one after another; a failing task does not hold up the next. */
  private serial(task: () => Promise<void>): Promise<void> {
    const run = this.tail.then(task).catch((failure: unknown) => this.addNote("error", explorerErrorText(failure, "open", this.locale)));
    this.tail = run;
    return run;
  }

  // Notes -------------------------------------------------------------------------------------------

  /** A note of the page: it stays until closed; an equal one shown already is not added again. */
  addNote(kind: NoteKind, text: string): void {
    if (this.active) this.notices.add({ area: "page", kind, text, lasting: true });
  }

  dismissNote(id: number): void {
    this.notices.close(id);
  }

  // Opening paths -----------------------------------------------------------------------------------

  private async collect(paths: readonly string[]): Promise<Collected> {
    const result: Collected = { open: [], outlook: [], chosenArchives: [], foundArchives: [] };
    const seen = new Set<string>();
    let bigNotes = 0;
    for (const path of new Set(paths)) {
      if (!this.active) break;
      const name = baseName(path) || path;
      this.set({ busy: "listing" });
      let listing: FileDescriptor[];
      try {
        listing = await this.backend.listPath(path);
      } catch (failure) {
        this.addNote("error", this.t("explorer.err.withName", { name, message: explorerErrorText(failure, "open", this.locale) }));
        continue;
      } finally {
        this.set({ busy: null });
      }
      if (listing.length === 0) this.addNote("info", this.t("explorer.noMailFiles", { name }));
      const wasFile = listing.length === 1 && listing[0]!.path === path;
      for (const entry of listing) {
        if (isArchive(entry)) {
          (wasFile ? result.chosenArchives : result.foundArchives).push(entry);
          continue;
        }
        if (entry.size >= BIG_FILE_BYTES && bigNotes++ < BIG_FILE_NOTES) {
          this.addNote("info", this.t("explorer.bigFile", { name: entry.name, size: formatBytes(entry.size, this.locale) }));
        }
        const file: FileDescriptor = { path: entry.path, name: entry.name, size: entry.size };
        const folder = wasFile ? entry.folder : [baseName(path), entry.folder].filter(Boolean).join("/");
        // EML and MBOX files of an opened folder are named by it and the path below it
        if (FOLDER_NAMED.has(extensionOf(entry.name)) && folder) file.folder = folder;
        if (seen.has(file.path)) continue;
        seen.add(file.path);
        result.open.push(file);
        if (isOutlook(entry)) result.outlook.push(entry);
      }
    }
    return result;
  }

  /** Merges the Outlook files found into the known ones; the shown one takes its new record. */
  private takeOutlook(found: readonly FileDescriptor[]): void {
    if (found.length === 0) return;
    const outlookFiles = mergeOutlook(this.state.outlookFiles, found);
    const shown = this.state.extractFile;
    const extractFile = shown ? (outlookFiles.find((file) => file.path === shown.path) ?? shown) : null;
    this.set({ outlookFiles, extractFile });
  }

  private takeArchives(collected: Collected): void {
    const chosen = collected.chosenArchives.filter((file, i, all) => all.findIndex((other) => other.path === file.path) === i);
    for (const file of chosen) if (!this.queue.some((queued) => queued.path === file.path)) this.queue.push(file);
    const chosenPaths = new Set(chosen.map((file) => file.path));
    const listed = new Set(this.state.archives.map((file) => file.path));
    const found: FileDescriptor[] = [];
    for (const file of collected.foundArchives) {
      if (chosenPaths.has(file.path) || listed.has(file.path)) continue;
      listed.add(file.path);
      found.push(file);
    }
    if (found.length > 0) this.set({ archives: [...this.state.archives, ...found] });
    this.showNextDialog();
  }

  private async openPaths(paths: readonly string[], after?: (collected: Collected) => void): Promise<void> {
    const collected = await this.collect(paths);
    if (!this.active) return;
    this.takeOutlook(collected.outlook);
    if (this.state.mode === "extract") {
      if (collected.outlook.length > 0) {
        const first = collected.outlook[0]!;
        this.set({ extractFile: this.state.outlookFiles.find((file) => file.path === first.path) ?? first });
      } else if (collected.open.length > 0) {
        this.set({ mode: "mail" });
      }
    }
    after?.(collected);
    if (collected.open.length > 0) await this.openInMailView(collected.open);
    this.takeArchives(collected);
  }

  private async openInMailView(files: FileDescriptor[]): Promise<void> {
    if (!this.mail) {
      this.addNote("error", this.t("explorer.err.generic"));
      return;
    }
    this.set({ busy: "opening" });
    try {
      await this.mail.open(files);
    } catch (failure) {
      this.addNote("error", explorerErrorText(failure, "open", this.locale));
    } finally {
      this.set({ busy: null });
    }
  }

  openRequest(request: ExplorerRequest): Promise<void> {
    if (request.kind === "folder") return this.serial(() => this.openPaths([request.path]));
    this.queue.push({ path: request.path, name: baseName(request.path), size: 0 });
    this.showNextDialog();
    return Promise.resolve();
  }

  // Pickers and drops -------------------------------------------------------------------------------

  /** Runs a dialog with `choosing` set; a failing dialog adds a note and counts as no choice. */
  private async choose<T>(pick: () => Promise<T>, none: T): Promise<T> {
    this.set({ choosing: true });
    try {
      return await pick();
    } catch (failure) {
      this.addNote("error", explorerErrorText(failure, "open", this.locale));
      return none;
    } finally {
      this.set({ choosing: false });
    }
  }

  private pickFiles(): Promise<string[]> {
    return this.choose(() => this.backend.pickFiles(this.t("explorer.fileTypeName")), []);
  }

  async chooseFolder(): Promise<void> {
    if (this.state.choosing) return;
    const folder = await this.choose(() => this.backend.pickFolder(), null);
    if (folder) await this.serial(() => this.openPaths([folder]));
  }

  async chooseFiles(): Promise<void> {
    if (this.state.choosing) return;
    const paths = await this.pickFiles();
    if (paths.length > 0) await this.serial(() => this.openPaths(paths));
  }

  /** The mail files the user picks, for the mail view to open itself; archives among them get their dialog. */
  async chooseForViewer(): Promise<FileDescriptor[]> {
    if (this.state.choosing) return [];
    const paths = await this.pickFiles();
    let files: FileDescriptor[] = [];
    if (paths.length === 0) return files;
    await this.serial(async () => {
      const collected = await this.collect(paths);
      if (!this.active) return;
      this.takeOutlook(collected.outlook);
      this.takeArchives(collected);
      files = collected.open;
    });
    return files;
  }

  async chooseOutlookFile(): Promise<void> {
    if (this.state.choosing) return;
    const paths = await this.pickFiles();
    if (paths.length === 0) return;
    await this.serial(() =>
      this.openPaths(paths, (collected) => {
        const first = collected.outlook[0];
        if (first) {
          this.set({ mode: "extract", extractFile: this.state.outlookFiles.find((file) => file.path === first.path) ?? first });
        } else if (collected.open.length > 0 || collected.chosenArchives.length > 0 || collected.foundArchives.length > 0) {
          this.addNote("info", this.t("explorer.extractNoOutlook"));
          if (collected.open.length > 0) this.set({ mode: "mail" });
        }
      }),
    );
  }

  setDragActive(flag: boolean): void {
    this.set({ dragActive: flag && this.state.dialog === null });
  }

  dropped(paths: readonly string[]): Promise<void> {
    this.set({ dragActive: false });
    if (this.state.dialog !== null || paths.length === 0) return Promise.resolve();
    return this.serial(() => this.openPaths(paths));
  }

  // Archives ----------------------------------------------------------------------------------------

  private showDialog(entry: FileDescriptor): void {
    const kind = extensionOf(entry.name) === "zip" ? "zip" : "vault";
    this.set({ dialog: { entry, kind, working: false, error: null, progress: null }, dragActive: false });
  }

  private showNextDialog(): void {
    if (this.state.dialog !== null) return;
    const next = this.queue.shift();
    if (next) this.showDialog(next);
  }

  private updateDialog(entry: FileDescriptor, change: Partial<ArchiveDialog>): void {
    const dialog = this.state.dialog;
    if (dialog?.entry === entry) this.set({ dialog: { ...dialog, ...change } });
  }

  /** Closes the finished dialog and drops its archive from the list. */
  private closeDone(entry: FileDescriptor): void {
    this.set({ dialog: null, archives: this.state.archives.filter((file) => file.path !== entry.path) });
  }

  openArchive(entry: FileDescriptor): void {
    if (this.state.dialog === null) this.showDialog(entry);
  }

  cancelDialog(): void {
    if (this.state.dialog === null || this.state.dialog.working) return;
    this.set({ dialog: null });
    this.showNextDialog();
  }

  unpack(): Promise<void> {
    const dialog = this.state.dialog;
    if (!dialog || dialog.kind !== "zip" || dialog.working) return Promise.resolve();
    const { entry } = dialog;
    this.updateDialog(entry, { working: true, error: null });
    return this.serial(async () => {
      let unpacked: UnpackedZip;
      try {
        unpacked = await this.backend.unpackZip(entry.path);
      } catch (failure) {
        this.updateDialog(entry, { working: false, error: explorerErrorText(failure, "unpack", this.locale) });
        return;
      }
      this.closeDone(entry);
      if (unpacked.skipped.count > 0) this.addNote("warning", skippedFilesText(unpacked.skipped, this.locale, "explorer.zipSkipped"));
      await this.openPaths([unpacked.folder]);
      this.showNextDialog();
    });
  }

  decrypt(password: string): Promise<void> {
    const dialog = this.state.dialog;
    if (!dialog || dialog.kind !== "vault" || dialog.working || password === "") return Promise.resolve();
    const { entry } = dialog;
    this.updateDialog(entry, { working: true, error: null, progress: null });
    return this.serial(async () => {
      let decrypted: DecryptedArchive;
      try {
        decrypted = await this.decryptService(entry.path, password, (progress) => this.updateDialog(entry, { progress }));
      } catch (failure) {
        this.updateDialog(entry, { working: false, progress: null, error: decryptErrorText(failure, this.locale) });
        return;
      }
      const { outputDir, skipped } = decrypted;
      await this.notifyPlainFolder(outputDir).catch((failure: unknown) => console.warn("The main window was not told:", errorText(failure)));
      if (!this.active) return;
      this.closeDone(entry);
      this.addNote("warning", this.t("explorer.plainFolderNote", { folder: outputDir }));
      if (skipped.count > 0) this.addNote("info", skippedFilesText(skipped, this.locale));
      await this.openPaths([outputDir]);
      this.showNextDialog();
    });
  }

  // The extract view's files ------------------------------------------------------------------------

  setMode(mode: ExplorerMode): void {
    if (mode === this.state.mode) return;
    const extractFile = mode === "extract" && !this.state.extractFile ? (this.state.outlookFiles[0] ?? null) : this.state.extractFile;
    this.set({ mode, extractFile });
  }

  showExtractor(file: FileDescriptor): void {
    const known = this.state.outlookFiles.find((other) => other.path === file.path);
    if (known) this.set({ mode: "extract", extractFile: known });
    else if (isOutlook(file)) this.set({ mode: "extract", outlookFiles: mergeOutlook(this.state.outlookFiles, [file]), extractFile: file });
  }

  closeExtractFile(): void {
    const shown = this.state.extractFile;
    if (!shown) return;
    const at = this.state.outlookFiles.findIndex((file) => file.path === shown.path);
    const outlookFiles = this.state.outlookFiles.filter((file) => file.path !== shown.path);
    this.set({ outlookFiles, extractFile: outlookFiles[Math.min(Math.max(at, 0), outlookFiles.length - 1)] ?? null });
  }

  forgetOutlook(paths: readonly string[]): void {
    const gone = new Set(paths);
    const outlookFiles = this.state.outlookFiles.filter((file) => !gone.has(file.path));
    const shown = this.state.extractFile;
    this.set({ outlookFiles, extractFile: shown && gone.has(shown.path) ? (outlookFiles[0] ?? null) : shown });
  }

  selectExtractFile(path: string): void {
    const file = this.state.outlookFiles.find((other) => other.path === path);
    if (file) this.set({ extractFile: file });
  }
}
