// All state of the explorer page in one object: listing and opening what the user picks, drops or the main
// window asks for, and the notice list of the page and its mail view; it composes the archives with their
// dialogs (archiveDialogs.ts) and the extract view's files (extractFiles.ts) over the same state.
// Components render `getState()` and the notices.
import { createStore, type StoreApi } from "zustand/vanilla";
import { formatBytes } from "../../core/format";
import { translate } from "../../core/i18n";
import type { ExplorerRequest } from "../../core/navigation";
import { announcePlainFolder } from "../../core/plainFolders";
import type { FileDescriptor } from "../../worker/protocol";
import { isDescriptor } from "../fileSource";
import { MailSession, type MailSource } from "../mail/mailSession";
import { NoticeList, type NoticeInput } from "../notices/noticeList";
import { ArchiveDialogs } from "./archiveDialogs";
import { decryptArchive, explorerBackend, type DecryptService, type ExplorerBackend } from "./explorerCalls";
import { explorerErrorText } from "./explorerErrors";
import { type ExplorerState, extensionOf, isArchive, isOutlook } from "./explorerState";
import { ExtractFiles } from "./extractFiles";
import { baseName } from "../../core/pathNames";

export type NoteKind = NoticeInput["kind"];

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

/** The files of an opened folder named by the folder and the path below it. */
const FOLDER_NAMED = new Set(["eml", "mbox"]);

/** What the listings of some paths hold. */
interface Collected {
  open: FileDescriptor[];
  outlook: FileDescriptor[];
  chosenArchives: FileDescriptor[];
  foundArchives: FileDescriptor[];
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
  private tail: Promise<void> = Promise.resolve();
  private active = true;
  private readonly backend: ExplorerBackend;
  /** The page's notes and the mail view's notices. */
  readonly notices = new NoticeList();
  /** The mail files open in the window. */
  readonly mail: MailSession | null;
  private detachMail: (() => void) | undefined;
  /** The archives found and chosen, and their dialog. */
  readonly archives: ArchiveDialogs;
  /** The extract view's Outlook files and the page's mode. */
  readonly extract: ExtractFiles;

  constructor(private readonly options: ControllerOptions) {
    this.mail = options.source
      ? new MailSession({
          source: options.source,
          notices: this.notices,
          locale: () => this.locale,
          maxFileBytes: Number.MAX_SAFE_INTEGER,
          onOutlookClosed: (files) => this.extract.forget(files.filter(isDescriptor).map((file) => file.path)),
          onOpenInExtractor: (file) => isDescriptor(file) && this.extract.show(file),
        })
      : null;
    this.backend = options.backend ?? explorerBackend;
    const state = { get: () => this.state, set: (change: Partial<ExplorerState>) => this.set(change) };
    this.extract = new ExtractFiles(state);
    this.archives = new ArchiveDialogs({
      state,
      backend: this.backend,
      decrypt: options.decrypt ?? decryptArchive,
      notifyPlainFolder: options.notifyPlainFolder ?? announcePlainFolder,
      locale: () => this.locale,
      active: () => this.active,
      serial: (task) => this.serial(task),
      addNote: (kind, text) => this.addNote(kind, text),
      openPaths: (paths) => this.openPaths(paths),
    });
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

  private async openPaths(paths: readonly string[], after?: (collected: Collected) => void): Promise<void> {
    const collected = await this.collect(paths);
    if (!this.active) return;
    this.extract.take(collected.outlook);
    if (this.state.mode === "extract") {
      if (collected.outlook.length > 0) {
        this.extract.showFound(collected.outlook[0]!);
      } else if (collected.open.length > 0) {
        this.set({ mode: "mail" });
      }
    }
    after?.(collected);
    if (collected.open.length > 0) await this.openInMailView(collected.open);
    this.archives.take(collected.chosenArchives, collected.foundArchives);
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
    this.archives.ask(request.path, baseName(request.path));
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
      this.extract.take(collected.outlook);
      this.archives.take(collected.chosenArchives, collected.foundArchives);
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
          this.extract.showFound(first, "extract");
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
}
