// The explorer's mail mode as its session of open files gives it: the toolbar, the count line with its pager,
// the marks bar, the list column and the reading pane the page draws through `reader` for the selected message,
// and the view's notices. The query hook owns what is listed; the marks and printing have their own hooks.
// What the view keeps of the files (selection, marks, search) lives in a workspace that starts anew whenever
// all files were closed.
import { useCallback, useEffect, useRef, useState, useSyncExternalStore, type ReactNode, type RefObject } from "react";
import { useStore as useSessionState } from "zustand";
import { formatNumber } from "../../core/format";
import { translate } from "../../core/i18n";
import type { StoreStatus } from "../../worker/protocol";
import { NoticeCenter } from "../notices/NoticeCenter";
import { MAX_PRINTED } from "../reader/printJob";
import { DropOverlay } from "./DropOverlay";
import { ListSplitter, useListWidth } from "./ListSplitter";
import { MailListColumn } from "./MailListColumn";
import { MailToolbar } from "./MailToolbar";
import type { MailSession } from "./mailSession";
import { MarksBar } from "./MarksBar";
import type { MailFile } from "./openFiles";
import { Pager } from "./Pager";
import { pageCount } from "./paging";
import { useFolders, useMailQuery, type StoreView } from "./useMailQuery";
import { useMarks } from "./useMarks";
import { usePrint } from "./usePrint";
import { NARROW_BELOW_PX, useElementWidth, useWindowWidth } from "./useWidths";
import type { Wording } from "./wording";

export { PRINT_PROGRESS_MS } from "./usePrint";

export interface MailViewProps {
  /** The open files, owned by the page's controller. */
  session: MailSession;
  locale: string;
  emptyState: ReactNode;
  chooseFiles: () => Promise<MailFile[]>;
  /** Hands a print document to the print window; resolves once it is there. */
  printHtml?: (html: string, title: string) => Promise<void>;
  /** Files are dragged over the window: an overlay asks to release them. */
  dragActive?: boolean;
  /** The reading pane for the selected message, with the view's error notice. */
  reader?: (selectedId: number | null, notifyError: (title: string, text: string) => void) => ReactNode;
}

function statusText(status: StoreStatus, locale: string): string {
  const percent = (value: number) => String(Math.round(value * 100));
  if (status.indexProgress < 1) return translate(locale, "viewer.indexing", { percent: percent(status.indexProgress) });
  if (status.headersOnly) return translate(locale, "viewer.searchHeadersOnly");
  if (status.textProgress < 1) return translate(locale, "viewer.textIndexing", { percent: percent(status.textProgress) });
  return "";
}

/** The view of the open files: the outer part keeps the focus across closing, the workspace the rest. */
export function MailView(props: MailViewProps) {
  const { session, emptyState, dragActive = false, locale } = props;
  const store = useFolders(session.source);
  const { closing, generation } = useSessionState(session.store);
  const scope = useRef<HTMLDivElement>(null);
  const filesOpen = store.folders.length > 0;
  useEffect(() => {
    if (!filesOpen) return;
    document.documentElement.setAttribute("data-mailviewer", "open");
    return () => document.documentElement.removeAttribute("data-mailviewer");
  }, [filesOpen]);
  const showsEmpty = !filesOpen && !closing;
  const emptyArea = useRef<HTMLDivElement>(null);
  const shownBefore = useRef(showsEmpty);
  useEffect(() => {
    // the focus goes to the folder menu when files first show, to the empty state when all were closed
    if (shownBefore.current === showsEmpty) return;
    shownBefore.current = showsEmpty;
    const target = showsEmpty
      ? emptyArea.current?.querySelector<HTMLElement>("button, a[href], input, select, textarea, [tabindex]")
      : scope.current?.querySelector<HTMLElement>("[data-testid=mail-folder]");
    target?.focus();
  }, [showsEmpty]);

  const t = (key: string) => translate(locale, key);
  const noticeCenter = <NoticeCenter list={session.notices} closeLabel={t("viewer.noticeClose")} scope={scope} />;
  const shown = useSyncExternalStore(session.notices.subscribe, session.notices.snapshot).some((notice) => notice.area === "view");
  const dropOverlay = dragActive && <DropOverlay text={t("viewer.dropRelease")} testId="mail-drop-overlay" />;
  if (showsEmpty) {
    return (
      <div ref={scope} className="relative min-h-0 flex-1 overflow-auto" data-testid="mail-view-empty">
        {dropOverlay}
        {shown && noticeCenter}
        <div ref={emptyArea}>{emptyState}</div>
      </div>
    );
  }
  return <MailWorkspace key={generation} {...props} store={store} scope={scope} dropOverlay={dropOverlay} noticeCenter={noticeCenter} />;
}

interface WorkspaceProps extends MailViewProps {
  store: StoreView;
  scope: RefObject<HTMLDivElement | null>;
  dropOverlay: ReactNode;
  noticeCenter: ReactNode;
}

function MailWorkspace({ session, locale, chooseFiles, reader, printHtml, store, scope, dropOverlay, noticeCenter }: WorkspaceProps) {
  const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
  const { source, notices } = session;
  const { closing, currentId, statusLine } = useSessionState(session.store);
  const mail = useMailQuery(session, store, locale);
  const { marks, setMarks, toggleMark } = useMarks();
  const [selectedId, setSelectedId] = useState<number | null>(null);
  const printing = usePrint({ session, mail, marks, selectedId, locale, printHtml });
  const showStatus = useCallback((wording: Wording | null) => session.showStatus(wording), [session]);
  const [view, setView] = useState<"list" | "reader">("list");
  const windowWidth = useWindowWidth();
  const narrow = windowWidth < NARROW_BELOW_PX;
  const [workArea, areaWidth] = useElementWidth();
  const listWidth = useListWidth(areaWidth, windowWidth);
  const readerPane = useRef<HTMLElement>(null);
  const { count, pageView, counted, query } = mail;

  useEffect(() => {
    setSelectedId(null);
    setView("list");
  }, [currentId, query]);

  const select = (id: number) => {
    setSelectedId(id);
    setView("reader");
    if (!narrow) return;
    requestAnimationFrame(() => {
      readerPane.current?.scrollIntoView?.({ block: "start" });
      readerPane.current?.focus({ preventScroll: true });
    });
  };

  const chooseMore = async () => {
    const files = await chooseFiles();
    if (files.length > 0) await session.open(files);
  };

  return (
    <div ref={scope} className="relative flex min-h-0 flex-1 flex-col gap-2" data-testid="mail-view">
      {dropOverlay}
      <MailToolbar session={session} mail={mail} printing={printing} selectedId={selectedId} closing={closing} locale={locale} onOpenMore={() => void chooseMore()} />
      {noticeCenter}
      <p role="status" aria-live="polite" data-testid="mail-status" className="text-sm">{statusLine?.(locale)}</p>
      <p data-testid="mail-count" className="text-sm">
        {counted.label !== "" && <span>{counted.label} </span>}
        {counted.text}
      </p>
      <p className="text-sm" data-testid="mail-progress">{statusText(mail.status, locale)}</p>
      <Pager count={count} pageSize={mail.pageSize} page={pageView.index} locale={locale} onPage={mail.choosePage} onPageSize={mail.choosePageSize} />
      {mail.current && pageView.rows > 0 && (
        <MarksBar
          source={source}
          query={mail.listQuery}
          page={pageView}
          paged={pageCount(count, mail.pageSize) > 1}
          changes={mail.changes}
          marks={marks}
          locale={locale}
          onMarks={setMarks}
          onStatus={showStatus}
          printButton={printing.canPrint && (
            <button type="button" className="btn-secondary" data-testid="mail-print-marked" disabled={printing.printing} onClick={() => void printing.print("marked")}>
              {printing.printProgress?.(locale) ?? t("viewer.savePdfMarked", { count: formatNumber(Math.min(marks.size, MAX_PRINTED), locale) })}
            </button>
          )}
        />
      )}
      {narrow && (
        <div role="group" aria-label={t("viewer.viewSwitch")} className="flex gap-1" data-testid="mail-view-switch">
          {(["list", "reader"] as const).map((shown) => (
            <button key={shown} type="button" className="btn-secondary" aria-pressed={view === shown} onClick={() => setView(shown)}>
              {t(shown === "list" ? "viewer.viewList" : "viewer.viewMessage")}
            </button>
          ))}
        </div>
      )}
      <div ref={workArea} className="flex min-h-0 flex-1" data-testid="mail-work">
        <MailListColumn
          source={source}
          mail={mail}
          locale={locale}
          hidden={narrow && view !== "list"}
          className={`flex min-h-0 flex-col ${narrow ? "flex-1" : "flex-none"}`}
          style={narrow ? undefined : { width: listWidth.width }}
          selectedId={selectedId}
          marks={marks}
          onSelect={select}
          onToggleMark={toggleMark}
        />
        {!narrow && (
          <ListSplitter width={listWidth.width} max={listWidth.max} label={t("viewer.splitterLabel")} onResize={listWidth.resize} onReset={listWidth.reset} />
        )}
        <section ref={readerPane} tabIndex={-1} aria-label={t("viewer.readerLabel")} hidden={narrow && view !== "reader"} className="min-h-0 min-w-0 flex-1 overflow-auto" data-testid="mail-reader">
          {reader?.(selectedId, (title, text) => notices.add({ kind: "error", title, text }))}
        </section>
      </div>
    </div>
  );
}
