// The "Open & Search" page: the bar with the mode switch and the open buttons, the status line, the notes,
// the archives found in folders, the mail pane with its reader, the extract pane and the archive dialog; it
// takes the main window's requests and the files dropped on the window. State lives in the controller.
import { Loader2 } from "lucide-react";
import { Component, useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode } from "react";
import { appStore } from "../../core/appStore";
import { BrandMark } from "../../core/BrandMark";
import { copyText } from "../../core/copyText";
import { savedFileText } from "../../core/pathNames";
import { localeTags } from "../../core/format";
import { translate, type LocaleCode } from "../../core/i18n";
import { getCurrentWindow, type DragDropEvent } from "../../shell/window";
import { ExtractView } from "../extract/ExtractView";
import type { ExtractWriters } from "../extract/exportFiles";
import type { FileSource } from "../fileSource";
import { DropOverlay } from "../mail/DropOverlay";
import type { MailSource } from "../mail/mailSession";
import { MailView } from "../mail/MailView";
import { NoticeCenter } from "../notices/NoticeCenter";
import { ReadingPane, type ReaderSource, type ReadingMode } from "../reader/ReadingPane";
import { ArchiveDialogView, ArchivesList } from "./ArchiveViews";
import { explorerBackend, listenForRequests, printAndWait, takeRequest, type DecryptService, type ExplorerBackend } from "./explorerCalls";
import { ExplorerController } from "./explorerController";
import { explorerErrorText } from "./explorerErrors";

/** The worker client as the page uses it; the folder of single messages is named in the page's language. */
export type ExplorerSource = MailSource & ReaderSource & Pick<FileSource, "nameSingles" | "extract">;

export interface ExplorerPageProps {
  source: ExplorerSource;
  /** The extract mode's writers; its files are read by the source's worker. */
  extractor: ExtractWriters;
  backend?: ExplorerBackend;
  decrypt?: DecryptService;
  notifyPlainFolder?: (path: string) => Promise<void>;
  requests?: { take: typeof takeRequest; listen: typeof listenForRequests };
  onDragDrop?: (handler: (event: DragDropEvent) => void) => Promise<() => void>;
}

/** Takes the pending request once "explorer-request" is heard (a request queued behind it announces itself
 * with that event) and again on every "explorer-request". */
function useRequests(controller: ExplorerController, requests: NonNullable<ExplorerPageProps["requests"]>) {
  useEffect(() => {
    let stopped = false;
    let unlisten: (() => void) | undefined;
    const take = () =>
      void requests.take().then((request) => {
        if (request && !stopped) void controller.openRequest(request);
      });
    requests.listen(take).then(
      (stop) => {
        if (stopped) return stop();
        unlisten = stop;
        take();
      },
      () => !stopped && take(), // without the event the request of the start is still taken
    );
    return () => {
      stopped = true;
      unlisten?.();
    };
  }, [controller, requests]);
}

function useDragDrop(controller: ExplorerController, subscribe: NonNullable<ExplorerPageProps["onDragDrop"]>) {
  useEffect(() => {
    let stopped = false;
    let unlisten: (() => void) | undefined;
    subscribe((event) => {
      if (event.type === "drop") void controller.dropped(event.paths);
      else controller.setDragActive(event.type !== "leave");
    }).then(
      (stop) => (stopped ? stop() : (unlisten = stop)),
      () => {},
    );
    return () => {
      stopped = true;
      unlisten?.();
    };
  }, [controller, subscribe]);
}

/** How long the focus waits for the first message of an archive that was opened. */
const OPENED_FOCUS_WAIT_MS = 15_000;

/**
 * When an archive's dialog closes and the focus went with it (its list entry is gone), the focus goes to the
 * first message of what was opened, once it is listed; a user who moved the focus meanwhile keeps it.
 */
function useFocusOnOpened(dialogOpen: boolean): void {
  const wasOpen = useRef(false);
  useEffect(() => {
    const closed = wasOpen.current && !dialogOpen;
    wasOpen.current = dialogOpen;
    if (!closed) return;
    const lost = () => document.activeElement === null || document.activeElement === document.body;
    const firstRow = () => document.querySelector<HTMLElement>("[data-testid=message-list] button[data-index]");
    const settle = () => {
      const row = firstRow();
      if (!lost() || !row) return !lost();
      row.focus();
      return true;
    };
    if (settle()) return;
    const observer = new MutationObserver(() => {
      if (settle()) stop();
    });
    const timer = setTimeout(() => stop(), OPENED_FOCUS_WAIT_MS);
    const stop = () => {
      observer.disconnect();
      clearTimeout(timer);
    };
    observer.observe(document.body, { childList: true, subtree: true });
    return stop;
  }, [dialogOpen]);
}

const defaultRequests = { take: takeRequest, listen: listenForRequests };
const windowDragDrop = (handler: (event: DragDropEvent) => void) => getCurrentWindow().onDragDropEvent(handler);

export function ExplorerPage({ source, extractor, backend = explorerBackend, decrypt, notifyPlainFolder, requests = defaultRequests, onDragDrop = windowDragDrop }: ExplorerPageProps) {
  const locale = appStore((s) => s.locale);
  const t = (key: string) => translate(locale, key);
  const [controller] = useState(
    () => new ExplorerController({ locale: () => appStore.getState().locale, source, backend, decrypt, notifyPlainFolder }),
  );
  const state = useSyncExternalStore(controller.subscribe, controller.getState);
  const [readingMode, setReadingMode] = useState<ReadingMode>("view");
  const [extractMade, setExtractMade] = useState(false);
  const extracting = useMemo(() => ({ ...extractor, extractItems: source.extract.bind(source) }), [extractor, source]);
  const tag = Object.hasOwn(localeTags, locale) ? localeTags[locale as LocaleCode] : "en-US";

  useEffect(() => {
    controller.setActive(true);
    return () => controller.setActive(false);
  }, [controller]);
  useRequests(controller, requests);
  useDragDrop(controller, onDragDrop);
  useFocusOnOpened(state.dialog !== null);
  useEffect(() => {
    if (state.mode === "extract") setExtractMade(true);
  }, [state.mode]);
  const shownLocale = useRef(locale);
  useEffect(() => {
    if (locale === shownLocale.current) return;
    shownLocale.current = locale;
    void getCurrentWindow().setTitle(translate(locale, "welcome.explorerTitle")).catch(() => {});
    source.nameSingles(translate(locale, "viewer.singleFiles"));
  }, [locale, source]);

  const saveFile = async (name: string, bytes: Uint8Array) => {
    try {
      const path = await backend.saveBytes(name, bytes);
      if (path !== null) controller.notices.add({ area: "page", kind: "info", text: savedFileText(path, locale) });
    } catch (failure) {
      controller.addNote("error", explorerErrorText(failure, "save", locale));
    }
  };
  const openButtons = (
    <>
      <button type="button" className="btn-secondary" disabled={state.choosing} onClick={() => void controller.chooseFolder()}>{t("explorer.openFolder")}</button>
      <button type="button" className="btn-primary" disabled={state.choosing} onClick={() => void controller.chooseFiles()}>{t("explorer.openFiles")}</button>
    </>
  );

  return (
    <main className="app-shell flex h-screen flex-col gap-3 overflow-hidden p-4" data-testid="explorer-page">
      <h1 className="sr-only">{t("welcome.explorerTitle")}</h1>
      <header className="flex flex-wrap items-center gap-3">
        <BrandMark size={40} />
        <div role="group" aria-label={t("explorer.modeLabel")} className="flex gap-1">
          {(["mail", "extract"] as const).map((mode) => (
            <button key={mode} type="button" className="btn-secondary" aria-pressed={state.mode === mode} onClick={() => controller.extract.setMode(mode)}>
              {t(mode === "mail" ? "explorer.modeMail" : "explorer.modeExtract")}
            </button>
          ))}
        </div>
        <div className="ml-auto flex gap-2">{openButtons}</div>
      </header>
      <p role="status" aria-live="polite" data-testid="explorer-busy" className="flex items-center gap-2 text-sm">
        {state.busy && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
        {state.busy === "listing" ? t("explorer.listing") : state.busy === "opening" ? t("explorer.opening") : ""}
      </p>
      <NoticeCenter list={controller.notices} area="page" label={t("explorer.notesLabel")} closeLabel={t("explorer.noteClose")} />
      <ArchivesList archives={state.archives} locale={locale} onOpen={(entry) => controller.archives.open(entry)} />
      <div hidden={state.mode !== "mail"} className="flex min-h-0 flex-1 flex-col">
        <MailView
          session={controller.mail!}
          locale={locale}
          dragActive={state.dragActive}
          printHtml={(html, title) =>
            printAndWait(html, title, backend).catch((failure: unknown) => controller.addNote("error", explorerErrorText(failure, "print", locale)))
          }
          emptyState={
            <section className="card flex flex-col items-center gap-3 text-center" data-testid="explorer-empty">
              <p>{t("explorer.emptyText")}</p>
              <div className="flex gap-2">{openButtons}</div>
              <p className="text-sm">{t("viewer.dropHint")}</p>
            </section>
          }
          chooseFiles={() => controller.chooseForViewer()}
          reader={(selectedId, notifyError) => (
            <ReadingPane
              source={source}
              messageId={selectedId}
              mode={readingMode}
              onMode={setReadingMode}
              locale={locale}
              tag={tag}
              saveFile={(name, bytes) => saveFile(name, bytes)}
              copyText={copyText}
              onError={notifyError}
            />
          )}
        />
      </div>
      {extractMade && (
        <div hidden={state.mode !== "extract"} className="relative min-h-0 flex-1 overflow-auto" data-testid="explorer-extract">
          {state.dragActive && <DropOverlay text={t("viewer.dropRelease")} testId="extract-drop-overlay" />}
          <ExtractView
            locale={locale}
            files={state.outlookFiles}
            current={state.extractFile}
            choosing={state.choosing}
            extractor={extracting}
            saveFile={(name, bytes) => backend.saveBytes(name, bytes)}
            onSelectFile={(path) => controller.extract.select(path)}
            onShowMails={() => controller.extract.setMode("mail")}
            onOpenOther={() => void controller.chooseOutlookFile()}
            onClose={() => controller.extract.close()}
          />
        </div>
      )}
      {state.dialog && (
        <ArchiveDialogView
          dialog={state.dialog}
          locale={locale}
          onCancel={() => controller.archives.cancel()}
          onUnpack={() => void controller.archives.unpack()}
          onDecrypt={(password) => void controller.archives.decrypt(password)}
        />
      )}
    </main>
  );
}

interface BoundaryState {
  failed: boolean;
  attempt: number;
}

/** Draws the page, or when drawing fails the sentence with "Close window" and "Try again" (a new page). */
export class ExplorerBoundary extends Component<{ children: () => ReactNode }, BoundaryState> {
  state: BoundaryState = { failed: false, attempt: 0 };

  static getDerivedStateFromError(): Partial<BoundaryState> {
    return { failed: true };
  }

  render() {
    const locale = appStore.getState().locale;
    if (!this.state.failed) return <div key={this.state.attempt} className="contents">{this.props.children()}</div>;
    return (
      <main className="app-shell flex min-h-screen flex-col items-center justify-center gap-3 p-6" data-testid="explorer-failed">
        <p>{translate(locale, "explorer.loadFailed")}</p>
        <div className="flex gap-2">
          <button type="button" className="btn-secondary" onClick={() => void getCurrentWindow().close().catch(() => {})}>{translate(locale, "explorer.closeWindow")}</button>
          <button type="button" className="btn-primary" onClick={() => this.setState((s) => ({ failed: false, attempt: s.attempt + 1 }))}>{translate(locale, "explorer.loadRetry")}</button>
        </div>
      </main>
    );
  }
}
