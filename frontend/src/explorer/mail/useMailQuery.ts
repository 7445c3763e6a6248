// What the mail view lists: the folders and status of the source with the count of its changes, the folder
// shown, the search, the sort, the page size and the page. The one owner of the list's query: the toolbar,
// the count line, the pager, the marks and the list all take it from here.
import { useEffect, useMemo, useState } from "react";
import { useStore as useSessionState } from "zustand";
import { localeTags } from "../../core/format";
import type { LocaleCode } from "../../core/i18n";
import type { SortOrder } from "../../worker/protocol";
import { storedPageSize, storedSort, storePageSize, storeSort, type PageSize } from "./mailLayout";
import type { MailSession, MailSource } from "./mailSession";
import { countText, pageWindow } from "./paging";
import { useSettledText } from "./useSettledText";

/** The folders and status of the source, fresh after every change it reports, and a count of those changes. */
export function useFolders(source: MailSource) {
  const [changes, setChanges] = useState(0);
  useEffect(() => source.subscribe(() => setChanges((n) => n + 1)), [source]);
  // read again after every change the source reports
  const folders = useMemo(() => source.currentFolders(), [source, changes]);
  return { folders, status: source.status(), changes };
}

export type StoreView = ReturnType<typeof useFolders>;

/** The language tag of the view's dates and order. */
const viewTag = (locale: string) => (Object.hasOwn(localeTags, locale) ? localeTags[locale as LocaleCode] : "en-US");

export function useMailQuery(session: MailSession, store: StoreView, locale: string) {
  const { folders } = store;
  const { currentId } = useSessionState(session.store);
  const [searchText, setSearchText] = useState("");
  const query = useSettledText(searchText);
  const [sort, setSort] = useState<SortOrder>(storedSort);
  const [pageSize, setPageSize] = useState<PageSize>(storedPageSize);
  const [page, setPage] = useState({ key: "", index: 0 });
  const [hits, setHits] = useState<{ key: string; total: number; changes: number } | null>(null);

  const current = folders.find((folder) => folder.id === currentId);
  useEffect(() => {
    if (!current && folders.length > 0) session.choose(folders[0]!.id);
  }, [current, folders, session]);

  const listKey = `${currentId}|${query}|${sort}|${pageSize}`;
  // with a query the last answer's total counts; until it comes, the folder's count bounds the first fetch
  const count = query !== "" && hits?.key === listKey ? hits.total : (current?.count ?? 0);
  // the list has answered the query as the store stands since its last change (until then, a status of
  // all texts indexed may stand beside the hits counted before the last of them)
  const answered = query === "" || (hits?.key === listKey && hits.changes === store.changes);
  const pageIndex = page.key === listKey ? page.index : 0;
  const pageView = pageWindow(count, pageSize, pageIndex);
  const tag = viewTag(locale);
  const listQuery = useMemo(() => ({ folderId: currentId ?? "", query, sort, locale: tag }), [currentId, query, sort, tag]);

  return {
    ...store,
    currentId,
    current,
    searchText,
    setSearchText,
    query,
    sort,
    chooseSort: (next: SortOrder) => {
      setSort(next);
      storeSort(next);
    },
    pageSize,
    choosePageSize: (size: PageSize) => {
      setPageSize(size);
      storePageSize(size);
    },
    count,
    answered,
    pageView,
    counted: countText(count, pageView, query !== "", locale),
    choosePage: (index: number) => setPage({ key: listKey, index }),
    /** The list's key: a new folder, search, order or page size makes a new list. */
    listKey,
    listQuery,
    tag,
    /** The total of the list's last answer (to the store as it stands): with a search, the count of hits. */
    onTotal: (total: number) => {
      if (query !== "") setHits({ key: listKey, total, changes: store.changes });
    },
  };
}

export type MailQuery = ReturnType<typeof useMailQuery>;
