// The "All" check box: marks or unmarks the messages of the page shown, and shows whether all, some or none
// of them are marked. The page's ids are asked for on every change of page and 400 ms after the store changed.
import { useEffect, useRef, useState } from "react";
import { countedText } from "../../core/format";
import { translate } from "../../core/i18n";
import type { ListQuery } from "../../worker/protocol";
import type { PageWindow } from "./paging";
import type { Wording } from "./wording";

export const MARKS_REFRESH_MS = 400;

export interface IdSource {
  listIds(query: ListQuery): Promise<number[]>;
}

interface PageIdsOptions {
  source: IdSource;
  query: Omit<ListQuery, "offset" | "limit">;
  page: Pick<PageWindow, "offset" | "rows">;
  changes: number;
}

export interface PageIds {
  ids: readonly number[];
  /** Asks for the page's ids now and keeps them; rejects when the source fails. */
  fetch: () => Promise<number[]>;
}

/** The ids of the messages on the page shown, kept fresh with the page and the store. */
export function usePageIds({ source, query, page, changes }: PageIdsOptions): PageIds {
  const [ids, setIds] = useState<readonly number[]>([]);
  const pageKey = JSON.stringify([query, page.offset, page.rows]);
  const latest = useRef(0);
  const fetch = async () => {
    const asked = ++latest.current;
    const found = (await source.listIds({ ...query })).slice(page.offset, page.offset + page.rows);
    if (asked === latest.current) setIds(found);
    return found;
  };
  const refresh = () => void fetch().catch(() => {}); // the marks stay as they are
  useEffect(() => {
    setIds([]);
    refresh();
    // the page's own ids, asked for again for every new page
  }, [pageKey]);
  const firstChange = useRef(changes);
  useEffect(() => {
    if (changes === firstChange.current) return;
    const timer = setTimeout(refresh, MARKS_REFRESH_MS);
    return () => clearTimeout(timer);
  }, [changes]);
  return { ids, fetch };
}

interface MarkAllProps {
  pageIds: PageIds;
  /** The list has more than one page. */
  paged: boolean;
  marks: ReadonlySet<number>;
  locale: string;
  onMarks: (update: (known: ReadonlySet<number>) => ReadonlySet<number>) => void;
  onStatus: (text: Wording) => void;
}

export function MarkAll({ pageIds, paged, marks, locale, onMarks, onStatus }: MarkAllProps) {
  const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
  const box = useRef<HTMLInputElement>(null);
  const { ids } = pageIds;
  const markedHere = ids.filter((id) => marks.has(id)).length;
  const all = ids.length > 0 && markedHere === ids.length;
  useEffect(() => {
    if (box.current) box.current.indeterminate = markedHere > 0 && !all;
  }, [markedHere, all]);

  const toggle = async () => {
    let found: number[];
    try {
      found = await pageIds.fetch();
    } catch {
      return;
    }
    const unmark = found.length > 0 && found.every((id) => marks.has(id));
    onMarks((known) => {
      const next = new Set(known);
      found.forEach((id) => (unmark ? next.delete(id) : next.add(id)));
      return next;
    });
    if (unmark) return;
    onStatus((language) => countedText(paged ? "viewer.pageMarked" : "viewer.markedCount", found.length, language));
  };

  return (
    <label className="inline-flex items-center gap-1 text-sm">
      <input
        ref={box}
        type="checkbox"
        data-testid="mail-mark-all"
        aria-label={t(paged ? "viewer.markAllName" : "viewer.markAllEvery")}
        checked={all}
        onChange={() => void toggle()}
      />
      <span aria-hidden="true">{t("viewer.markAllShort")}</span>
    </label>
  );
}
