// The explorer's mail mode as its session of open files gives it: the toolbar (folder choice, search, sort,
// printing, closing), the count line with its pager, the message list with marks, and the view's notices.
// The reading pane is drawn by the page through `reader` for the selected message. What the view keeps of the
// files (selection, marks, search) lives in a workspace that starts anew whenever all files were closed.
import { FileDown, FilePlus, Loader2, X } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore, type ReactNode, type RefObject } from "react";
import { useStore as useSessionState } from "zustand";
import { formatNumber, localeTags } from "../../core/format";
import { translate, type LocaleCode } from "../../core/i18n";
import { ChangeThrottle } from "../../core/changeThrottle";
import type { FolderInfo, SortOrder, StoreStatus } from "../../worker/protocol";
import { NoticeCenter } from "../notices/NoticeCenter";
import { PrintCache } from "../reader/printDocument";
import { markedInListOrder, MAX_PRINTED, printLimitNotice, runPrintJob } from "../reader/printJob";
import { ListSplitter, useListWidth } from "./ListSplitter";
import { storedPageSize, storedSort, storePageSize, storeSort, type PageSize } from "./mailLayout";
import { DropOverlay } from "./DropOverlay";
import { MarksBar } from "./MarksBar";
import { MessageList } from "./MessageList";
import type { MailSession, MailSource } from "./mailSession";
import type { MailFile } from "./openFiles";
import { Pager } from "./Pager";
import { countText, pageCount, pageWindow } from "./paging";
import { useSettledText } from "./useSettledText";
import type { Wording } from "./wording";
import { NARROW_BELOW_PX, useElementWidth, useWindowWidth } from "./useWidths";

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

/** The marks bar's PDF button follows a job's progress at most this often. */
export const PRINT_PROGRESS_MS = 120;

const sortGroups: readonly { group?: string; orders: readonly [SortOrder, string][] }[] = [
  { group: "viewer.sortGroupDate", orders: [["date-desc", "viewer.sortNewest"], ["date-asc", "viewer.sortOldest"]] },
  { group: "viewer.sortGroupSize", orders: [["size-desc", "viewer.sortLargest"], ["size-asc", "viewer.sortSmallest"]] },
  { orders: [["from-asc", "viewer.sortFrom"], ["subject-asc", "viewer.sortSubject"]] },
];

const folderLabel = (folder: FolderInfo, locale: string) =>
  `${folder.name || translate(locale, "viewer.singleFiles")} \u00b7 ${formatNumber(folder.count, locale)}`;

/** The folders and status of the source, fresh after every change it reports, and a count of those changes. */
function useFolders(source: MailSource) {
  const [changes, setChanges] = useState(0);
  useEffect(() => source.subscribe(() => setChanges((n) => n + 1)), [source]);
  // read again after every change the source reports
  const folders = useMemo(() => source.currentFolders(), [source, changes]);
  return { folders, status: source.status(), changes };
}

interface FolderMenusProps {
  folders: readonly FolderInfo[];
  current: FolderInfo | undefined;
  locale: string;
  onChoose: (id: string) => void;
  /** The way to the extract mode for the Outlook file of this root folder, when it can go there. */
  extractorFor: (rootId: string) => (() => void) | undefined;
}

function FolderMenus({ folders, current, locale, onChoose, extractorFor }: FolderMenusProps) {
  const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
  const files = folders.filter((folder) => folder.fileId === undefined || folder.fileId === folder.id);
  const fileOf = current?.fileId ?? current?.id ?? "";
  const root = current?.fileId ? folders.find((folder) => folder.id === current.fileId) : undefined;
  const toExtractor = root && extractorFor(root.id);
  return (
    <>
      <select aria-label={t("viewer.folders")} data-testid="mail-folder" value={fileOf} onChange={(e) => onChoose(e.target.value)}>
        {files.map((folder) => <option key={folder.id} value={folder.id}>{folderLabel(folder, locale)}</option>)}
      </select>
      {root && (
        <label className="flex items-center gap-1 text-sm">
          {t("viewer.outlookFolderLabel")}
          <select data-testid="mail-outlook-folder" value={current!.id} onChange={(e) => onChoose(e.target.value)}>
            <option value={root.id}>{`${t("viewer.outlookAllFolders")} \u00b7 ${formatNumber(root.count, locale)}`}</option>
            {folders
              .filter((folder) => folder.fileId === root.id && folder.id !== root.id)
              .map((folder) => (
                <option key={folder.id} value={folder.id} disabled={folder.ready && folder.count === 0}>
                  {"\u00a0\u00a0".repeat(folder.depth ?? 0) + folderLabel(folder, locale)}
                </option>
              ))}
          </select>
        </label>
      )}
      {root && (root.skipped ?? 0) > 0 && (
        <span className="inline-flex items-center gap-2 text-sm" data-testid="mail-outlook-skipped">
          {t("viewer.outlookSkipped", { count: formatNumber(root.skipped!, locale) })}
          {toExtractor && (
            <button type="button" className="btn-secondary" onClick={toExtractor}>{t("viewer.openInExtractor")}</button>
          )}
        </span>
      )}
    </>
  );
}

/** A toolbar button shown as its icon, with its label as the tool tip and the name screen readers read. */
function ToolButton({ label, icon, testId, disabled, onClick }: { label: string; icon: ReactNode; testId?: string; disabled?: boolean; onClick: () => void }) {
  return (
    <button type="button" className="btn-secondary inline-flex items-center" aria-label={label} title={label} data-testid={testId} disabled={disabled} onClick={onClick}>
      {icon}
    </button>
  );
}

function statusText(status: StoreStatus, locale: string): string {
  const percent = (value: number) => String(Math.round(value * 100));
  if (status.indexProgress < 1) return translate(locale, "viewer.indexing", { percent: percent(status.indexProgress) });
  if (status.headersOnly) return translate(locale, "viewer.searchHeadersOnly");
  if (status.textProgress < 1) return translate(locale, "viewer.textIndexing", { percent: percent(status.textProgress) });
  return "";
}

type StoreView = ReturnType<typeof useFolders>;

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
  const { folders, status, changes } = store;
  const { closing, currentId, statusLine, generation } = useSessionState(session.store);
  const [searchText, setSearchText] = useState("");
  const query = useSettledText(searchText);
  const [sort, setSort] = useState<SortOrder>(storedSort);
  const [pageSize, setPageSize] = useState<PageSize>(storedPageSize);
  const [page, setPage] = useState({ key: "", index: 0 });
  const [hits, setHits] = useState<{ key: string; total: number } | null>(null);
  const [selectedId, setSelectedId] = useState<number | null>(null);
  const [marks, setMarks] = useState<ReadonlySet<number>>(() => new Set());
  const showStatus = useCallback((wording: Wording | null) => session.showStatus(wording), [session]);
  const [printCache] = useState(() => new PrintCache());
  const [printing, setPrinting] = useState(false);
  const [printProgress, setPrintProgress] = useState<Wording | null>(null);
  const [view, setView] = useState<"list" | "reader">("list");
  const windowWidth = useWindowWidth();
  const narrow = windowWidth < NARROW_BELOW_PX;
  const [workArea, areaWidth] = useElementWidth();
  const listWidth = useListWidth(areaWidth, windowWidth);
  const readerPane = useRef<HTMLElement>(null);

  const current = folders.find((folder) => folder.id === currentId);
  useEffect(() => {
    if (!current && folders.length > 0) session.choose(folders[0]!.id);
  }, [current, folders, session]);
  useEffect(() => {
    setSelectedId(null);
    setView("list");
  }, [currentId, query]);

  const listKey = `${currentId}|${query}|${sort}|${pageSize}`;
  // with a query the last answer's total counts; until it comes, the folder's count bounds the first fetch
  const count = query !== "" && hits?.key === listKey ? hits.total : (current?.count ?? 0);
  const pageIndex = page.key === listKey ? page.index : 0;
  const pageView = pageWindow(count, pageSize, pageIndex);
  const counted = countText(count, pageView, query !== "", locale);
  const viewLocale = Object.hasOwn(localeTags, locale) ? localeTags[locale as LocaleCode] : "en-US";
  const listQuery = useMemo(() => ({ folderId: currentId ?? "", query, sort, locale: viewLocale }), [currentId, query, sort, viewLocale]);

  const select = (id: number) => {
    setSelectedId(id);
    setView("reader");
    if (!narrow) return;
    requestAnimationFrame(() => {
      readerPane.current?.scrollIntoView?.({ block: "start" });
      readerPane.current?.focus({ preventScroll: true });
    });
  };

  const print = async (origin: "single" | "marked") => {
    if (printing || !printHtml || (origin === "single" && selectedId === null)) return;
    setPrinting(true);
    let shownProgress: Wording | null = null;
    const buttonProgress = new ChangeThrottle(() => setPrintProgress(() => shownProgress), PRINT_PROGRESS_MS);
    const progress = (text: Wording) => {
      showStatus(text);
      if (origin !== "marked") return;
      shownProgress = text;
      buttonProgress.changed();
    };
    try {
      const limit = origin === "marked" ? printLimitNotice(marks.size, locale) : null;
      if (limit) notices.add(limit);
      const ids = origin === "single" ? [selectedId!] : await markedInListOrder(source, folders, marks, sort, viewLocale);
      await runPrintJob(ids, origin, {
        source, cache: printCache, locale, tag: viewLocale, printHtml,
        notice: (notice) => notices.add(notice),
        progress,
        stillCurrent: () => session.store.getState().generation === generation,
        isolate: typeof HTMLTemplateElement !== "undefined" && "shadowRootMode" in HTMLTemplateElement.prototype,
      });
    } finally {
      buttonProgress.changed(true);
      setPrintProgress(null);
      setPrinting(false);
    }
  };

  const chooseMore = async () => {
    const files = await chooseFiles();
    if (files.length > 0) await session.open(files);
  };

  return (
    <div ref={scope} className="relative flex min-h-0 flex-1 flex-col gap-2" data-testid="mail-view">
      {dropOverlay}
      <div className="mail-toolbar sticky top-0 z-10 flex flex-wrap items-center gap-2" role="toolbar">
        <FolderMenus folders={folders} current={current} locale={locale} onChoose={(id) => session.choose(id)} extractorFor={(rootId) => session.extractorFor(rootId)} />
        <ToolButton label={t("viewer.openOther")} icon={<FilePlus size={16} aria-hidden="true" />} onClick={() => void chooseMore()} />
        <input
          type="search"
          data-testid="mail-search"
          className="input-field h-10 w-auto min-w-40 flex-1"
          aria-label={t("viewer.searchLabel")}
          placeholder={t("viewer.searchPlaceholder")}
          value={searchText}
          onChange={(e) => setSearchText(e.target.value)}
        />
        <select
          aria-label={t("viewer.sortLabel")}
          data-testid="mail-sort"
          value={sort}
          onChange={(e) => {
            const next = e.target.value as SortOrder;
            setSort(next);
            storeSort(next);
          }}
        >
          {sortGroups.map(({ group, orders }) => {
            const options = orders.map(([order, key]) => <option key={order} value={order}>{t(key)}</option>);
            return group ? <optgroup key={group} label={t(group)}>{options}</optgroup> : options;
          })}
        </select>
        {printHtml && (
          <ToolButton
            label={t("viewer.savePdf")}
            icon={<FileDown size={16} aria-hidden="true" />}
            testId="mail-print"
            disabled={printing || selectedId === null}
            onClick={() => void print("single")}
          />
        )}
        <ToolButton
          label={t("viewer.closeViewerLabel")}
          icon={closing ? <Loader2 size={16} className="animate-spin" aria-hidden="true" /> : <X size={16} aria-hidden="true" />}
          disabled={closing}
          onClick={() => void session.closeAll()}
        />
      </div>
      {noticeCenter}
      <p role="status" aria-live="polite" data-testid="mail-status" className="text-sm">{statusLine?.(locale)}</p>
      <p data-testid="mail-count" className="text-sm">
        {counted.label !== "" && <span>{counted.label} </span>}
        {counted.text}
      </p>
      <p className="text-sm" data-testid="mail-progress">{statusText(status, locale)}</p>
      <Pager
        count={count}
        pageSize={pageSize}
        page={pageView.index}
        locale={locale}
        onPage={(index) => setPage({ key: listKey, index })}
        onPageSize={(size) => {
          setPageSize(size);
          storePageSize(size);
        }}
      />
      {current && pageView.rows > 0 && (
        <MarksBar
          source={source}
          query={listQuery}
          page={pageView}
          paged={pageCount(count, pageSize) > 1}
          changes={changes}
          marks={marks}
          locale={locale}
          onMarks={setMarks}
          onStatus={showStatus}
          printButton={printHtml && (
            <button type="button" className="btn-secondary" data-testid="mail-print-marked" disabled={printing} onClick={() => void print("marked")}>
              {printProgress?.(locale) ?? t("viewer.savePdfMarked", { count: formatNumber(Math.min(marks.size, MAX_PRINTED), locale) })}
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
        <section
          aria-label={t("viewer.listLabel")}
          hidden={narrow && view !== "list"}
          data-testid="mail-list-column"
          className={`flex min-h-0 flex-col ${narrow ? "flex-1" : "flex-none"}`}
          style={narrow ? undefined : { width: listWidth.width }}
        >
          {count === 0 && status.indexProgress >= 1 && (
            <p data-testid="mail-empty" className="text-sm">{t(query !== "" ? "viewer.noHits" : "viewer.noMessages")}</p>
          )}
          {current && (
            <MessageList
              key={`${listKey}|${pageView.index}`}
              source={source}
              query={listQuery}
              page={pageView}
              changes={changes}
              locale={locale}
              tag={viewLocale}
              selectedId={selectedId}
              marks={marks}
              onSelect={select}
              onToggleMark={(id) =>
                setMarks((known) => {
                  const next = new Set(known);
                  if (!next.delete(id)) next.add(id);
                  return next;
                })
              }
              onTotal={(total) => {
                if (query !== "") setHits({ key: listKey, total });
              }}
            />
          )}
        </section>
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
