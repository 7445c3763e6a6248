// The archives of the explorer page and their dialogs: the archives found in opened folders, the queue of
// chosen ones, and the one dialog at a time that unpacks a ZIP backup or decrypts an archive, whose
// folder then opens as mail.
import { errorText } from "../../core/backendErrors";
import { translate } from "../../core/i18n";
import { skippedFilesText } from "../../features/archives/decryptProgress";
import type { FileDescriptor } from "../../worker/protocol";
import type { NoticeInput } from "../notices/noticeList";
import type { DecryptedArchive, DecryptService, ExplorerBackend, UnpackedZip } from "./explorerCalls";
import { decryptErrorText, explorerErrorText } from "./explorerErrors";
import { type ArchiveDialog, type ExplorerState, extensionOf, type StatePort } from "./explorerState";

/** What the dialogs take of the controller. */
export interface ArchiveDialogsPorts {
  state: StatePort<ExplorerState>;
  backend: Pick<ExplorerBackend, "unpackZip">;
  decrypt: DecryptService;
  notifyPlainFolder: (path: string) => Promise<void>;
  locale: () => string;
  active: () => boolean;
  /** Runs the work after the controller's other tasks. */
  serial: (task: () => Promise<void>) => Promise<void>;
  addNote: (kind: NoticeInput["kind"], text: string) => void;
  /** Opens the unpacked or decrypted folder. */
  openPaths: (paths: readonly string[]) => Promise<void>;
}

export class ArchiveDialogs {
  private readonly queue: FileDescriptor[] = [];

  constructor(private readonly ports: ArchiveDialogsPorts) {}

  private get state(): ExplorerState {
    return this.ports.state.get();
  }

  private set(change: Partial<ExplorerState>): void {
    this.ports.state.set(change);
  }

  /** Queues archives to be asked for one after another and lists the ones found in folders. */
  take(chosen: readonly FileDescriptor[], foundInFolders: readonly FileDescriptor[]): void {
    const unique = chosen.filter((file, i, all) => all.findIndex((other) => other.path === file.path) === i);
    for (const file of unique) if (!this.queue.some((queued) => queued.path === file.path)) this.queue.push(file);
    const chosenPaths = new Set(unique.map((file) => file.path));
    const listed = new Set(this.state.archives.map((file) => file.path));
    const found: FileDescriptor[] = [];
    for (const file of foundInFolders) {
      if (chosenPaths.has(file.path) || listed.has(file.path)) continue;
      listed.add(file.path);
      found.push(file);
    }
    if (found.length > 0) this.set({ archives: [...this.state.archives, ...found] });
    this.showNext();
  }

  /** Asks for an archive the main window names, after the ones queued. */
  ask(path: string, name: string): void {
    this.queue.push({ path, name, size: 0 });
    this.showNext();
  }

  private show(entry: FileDescriptor): void {
    const kind = extensionOf(entry.name) === "zip" ? "zip" : "vault";
    this.set({ dialog: { entry, kind, working: false, error: null, progress: null }, dragActive: false });
  }

  private showNext(): void {
    if (this.state.dialog !== null) return;
    const next = this.queue.shift();
    if (next) this.show(next);
  }

  private update(entry: FileDescriptor, change: Partial<ArchiveDialog>): void {
    const dialog = this.state.dialog;
    if (dialog?.entry === entry) this.set({ dialog: { ...dialog, ...change } });
  }

  /** Closes the finished dialog and drops its archive from the list. */
  private closeDone(entry: FileDescriptor): void {
    this.set({ dialog: null, archives: this.state.archives.filter((file) => file.path !== entry.path) });
  }

  /** The dialog of a listed archive, when none is open. */
  open(entry: FileDescriptor): void {
    if (this.state.dialog === null) this.show(entry);
  }

  cancel(): void {
    if (this.state.dialog === null || this.state.dialog.working) return;
    this.set({ dialog: null });
    this.showNext();
  }

  unpack(): Promise<void> {
    const dialog = this.state.dialog;
    if (!dialog || dialog.kind !== "zip" || dialog.working) return Promise.resolve();
    const { entry } = dialog;
    const locale = this.ports.locale;
    this.update(entry, { working: true, error: null });
    return this.ports.serial(async () => {
      let unpacked: UnpackedZip;
      try {
        unpacked = await this.ports.backend.unpackZip(entry.path);
      } catch (failure) {
        this.update(entry, { working: false, error: explorerErrorText(failure, "unpack", locale()) });
        return;
      }
      this.closeDone(entry);
      if (unpacked.skipped.count > 0) this.ports.addNote("warning", skippedFilesText(unpacked.skipped, locale(), "explorer.zipSkipped"));
      await this.ports.openPaths([unpacked.folder]);
      this.showNext();
    });
  }

  decrypt(password: string): Promise<void> {
    const dialog = this.state.dialog;
    if (!dialog || dialog.kind !== "vault" || dialog.working || password === "") return Promise.resolve();
    const { entry } = dialog;
    const locale = this.ports.locale;
    this.update(entry, { working: true, error: null, progress: null });
    return this.ports.serial(async () => {
      let decrypted: DecryptedArchive;
      try {
        decrypted = await this.ports.decrypt(entry.path, password, (progress) => this.update(entry, { progress }));
      } catch (failure) {
        this.update(entry, { working: false, progress: null, error: decryptErrorText(failure, locale()) });
        return;
      }
      const { outputDir, skipped } = decrypted;
      await this.ports.notifyPlainFolder(outputDir).catch((failure: unknown) => console.warn("The main window was not told:", errorText(failure)));
      if (!this.ports.active()) return;
      this.closeDone(entry);
      this.ports.addNote("warning", translate(locale(), "explorer.plainFolderNote", { folder: outputDir }));
      if (skipped.count > 0) this.ports.addNote("info", skippedFilesText(skipped, locale()));
      await this.ports.openPaths([outputDir]);
      this.showNext();
    });
  }
}
