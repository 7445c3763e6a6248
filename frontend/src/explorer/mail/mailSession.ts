// The mail files open in the explorer window: opening them into the worker's store one call at a time,
// closing them all, the folder shown and the status line, and the notices that follow the store (an Outlook
// file without mail, a read error reported later). The page's controller owns it; the mail view draws it.
import { createStore, type StoreApi } from "zustand/vanilla";
import { countedText } from "../../core/format";
import { translate } from "../../core/i18n";
import type { FolderInfo, ListQuery, ListResult, StoreStatus } from "../../worker/protocol";
import { isOutlookName } from "../../mailfiles/recognise";
import type { NoticeList } from "../notices/noticeList";
import { readErrorText } from "../reader/messageHeader";
import type { PrintSource } from "../reader/printJob";
import { openFiles, type MailFile, type OpeningSource } from "./openFiles";
import { openedText } from "./paging";
import type { Wording } from "./wording";

/** A failed opening reports its own error; the store's is shown only when none did meanwhile. */
export const STORE_ERROR_DELAY_MS = 150;

/** The worker's store as the mail view uses it. */
export interface MailSource extends OpeningSource, PrintSource {
  listMessages(query: ListQuery): Promise<ListResult>;
  currentFolders(): FolderInfo[];
  subscribe(listener: () => void): () => void;
  status(): StoreStatus;
  clear(): Promise<void>;
}

export interface MailSessionState {
  /** Raised when all files were closed: what the view kept of them (selection, marks, search) starts anew. */
  generation: number;
  closing: boolean;
  /** The folder shown: the first of an opening, or the one the user chose. */
  currentId: string | null;
  statusLine: Wording | null;
}

export interface MailSessionOptions {
  source: MailSource;
  notices: NoticeList;
  /** The page's language when a notice is worded. */
  locale: () => string;
  maxFileBytes?: number;
  /** Told the Outlook files that were open, or being added, when all files are closed. */
  onOutlookClosed?: (files: MailFile[]) => void;
  /** Hands an Outlook file to the extract mode. */
  onOpenInExtractor?: (file: MailFile) => void;
}


/** Outlook roots read to the end with no message but items of other kinds. */
export function rootsWithoutMail(folders: readonly FolderInfo[]): FolderInfo[] {
  return folders.filter((folder) => folder.fileId === folder.id && folder.ready && folder.count === 0 && (folder.skipped ?? 0) > 0);
}

export class MailSession {
  readonly store: StoreApi<MailSessionState> = createStore<MailSessionState>(() => ({
    generation: 0,
    closing: false,
    currentId: null,
    statusLine: null,
  }));
  /** The Outlook files opened, by the id of their root folder. */
  private readonly outlookOpen = new Map<string, MailFile>();
  private readonly adding = new Set<MailFile>();
  /** Store errors a failed opening told already, and those shown as their own notice. */
  private readonly reportedErrors = new Set<string>();
  private readonly shownErrors = new Set<string>();
  private readonly announced = new Set<string>();
  private closedNotice: number | null = null;
  private errorTimer: ReturnType<typeof setTimeout> | undefined;
  private pendingError: string | undefined;

  constructor(private readonly options: MailSessionOptions) {}

  get source(): MailSource {
    return this.options.source;
  }

  get notices(): NoticeList {
    return this.options.notices;
  }

  /** Follows the store's changes until the function it answers is called. */
  attach(): () => void {
    const stop = this.source.subscribe(() => this.storeChanged());
    return () => {
      stop();
      clearTimeout(this.errorTimer);
      this.pendingError = undefined;
    };
  }

  private t(key: string, vars?: Record<string, string>): string {
    return translate(this.options.locale(), key, vars);
  }

  private set(change: Partial<MailSessionState>): void {
    this.store.setState(change);
  }

  choose(folderId: string | null): void {
    this.set({ currentId: folderId });
  }

  showStatus(wording: Wording | null): void {
    this.set({ statusLine: wording });
  }

  /** Adds the files one after another; their first folder (or an inbox among them) is shown. */
  async open(files: MailFile[]): Promise<void> {
    const { closing, generation } = this.store.getState();
    if (closing || files.length === 0) return;
    files.forEach((file) => this.adding.add(file));
    try {
      const still = () => this.store.getState().generation === generation;
      const outcome = await openFiles(this.source, files, this.options.locale(), still, this.options.maxFileBytes);
      if (!outcome.current) return;
      outcome.reportedErrors.forEach((error) => this.reportedErrors.add(error));
      outcome.outlook.forEach((file, rootId) => this.outlookOpen.set(rootId, file));
      this.announceNoMail();
      outcome.notices.forEach((notice) => this.notices.add(notice));
      if (outcome.firstFolderId) this.choose(outcome.firstFolderId);
      if (outcome.names.length > 0) this.showStatus((language) => openedText(outcome.names, language));
    } finally {
      files.forEach((file) => this.adding.delete(file));
    }
  }

  /** Closes every file; additions under way end silently, and the Outlook files are told to the page. */
  async closeAll(): Promise<void> {
    const { closing, generation } = this.store.getState();
    if (closing) return;
    const stillAdding = [...this.adding];
    this.set({ closing: true, generation: generation + 1 });
    await this.source.clear();
    this.notices.clear();
    const closed = [...this.outlookOpen.values(), ...stillAdding.filter((file) => isOutlookName(file.name))];
    this.outlookOpen.clear();
    this.announced.clear();
    this.set({ closing: false, currentId: null, statusLine: null });
    this.closedNotice = this.notices.add({ kind: "info", title: this.t("viewer.noticeClosedTitle"), text: this.t("viewer.noticeClosedText") });
    this.options.onOutlookClosed?.(closed);
  }

  /** The way to the extract mode for the Outlook file of this root folder, when it can go there. */
  extractorFor(rootId: string): (() => void) | undefined {
    const file = this.outlookOpen.get(rootId);
    const show = this.options.onOpenInExtractor;
    return file && show ? () => show(file) : undefined;
  }

  private storeChanged(): void {
    const folders = this.source.currentFolders();
    if (folders.length > 0 && this.closedNotice !== null) {
      // the note on closing goes once files are shown again
      this.notices.close(this.closedNotice);
      this.closedNotice = null;
    }
    if (folders.length > 0 && this.store.getState().currentId === null) this.choose(folders[0]!.id);
    this.announceNoMail();
    this.scheduleErrorNotice(this.source.status().error);
  }

  /** Announces each Outlook file without mail once, lasting, with the way to its contacts and calendar. */
  private announceNoMail(): void {
    for (const root of rootsWithoutMail(this.source.currentFolders())) {
      const file = this.outlookOpen.get(root.id);
      if (!file || this.announced.has(root.id)) continue;
      this.announced.add(root.id);
      const toExtractor = this.extractorFor(root.id);
      const id = this.notices.add({
        kind: "info",
        lasting: true,
        title: this.t("viewer.noMailsTitle"),
        text: countedText("viewer.noMailsText", root.skipped!, this.options.locale(), { name: file.name }),
        ...(toExtractor && {
          action: {
            label: this.t("viewer.openInExtractor"),
            run: () => {
              toExtractor();
              this.notices.close(id);
            },
          },
        }),
      });
    }
  }

  /** Shows a new error text of the store as "Read error", unless shown before or told by a failed opening. */
  private scheduleErrorNotice(error: string | undefined): void {
    if (error === this.pendingError) return;
    clearTimeout(this.errorTimer);
    this.pendingError = error;
    if (!error || this.shownErrors.has(error) || this.reportedErrors.has(error)) return;
    this.errorTimer = setTimeout(() => {
      if (this.reportedErrors.has(error) || this.shownErrors.has(error)) return;
      this.shownErrors.add(error);
      this.notices.add({ kind: "error", title: this.t("viewer.noticeReadErrorTitle"), text: readErrorText(this.options.locale()) });
    }, STORE_ERROR_DELAY_MS);
  }
}
