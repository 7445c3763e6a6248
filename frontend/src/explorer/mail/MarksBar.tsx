// The marks bar: the "All" box for the page shown and, with marks, their count, the way to clear them, the
// PDF button, how many of them are on this page (when there are several pages) and the PDF's limit.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { countedText, formatNumber } from "../../core/format";
import { pluralKey, translate } from "../../core/i18n";
import type { ListQuery } from "../../worker/protocol";
import { MAX_PRINTED } from "../reader/printJob";
import { MarkAll, MARKS_REFRESH_MS, usePageIds, type IdSource } from "./MarkAll";
import type { PageWindow } from "./paging";
import type { Wording } from "./wording";

interface MarksBarProps {
  source: IdSource;
  query: Omit<ListQuery, "offset" | "limit">;
  page: Pick<PageWindow, "offset" | "rows">;
  /** The list has more than one page. */
  paged: boolean;
  changes: number;
  marks: ReadonlySet<number>;
  locale: string;
  onMarks: (update: (known: ReadonlySet<number>) => ReadonlySet<number>) => void;
  onStatus: (text: Wording) => void;
  /** The button that prints the marked messages. */
  printButton?: ReactNode;
}

/**
 * How many of the marks lie outside the folder shown (marks stay when another folder is chosen): the folder's
 * ids are asked for while there are marks, at once for a new folder and 400 ms after the store changed.
 */
function useMarksElsewhere(source: IdSource, folderId: string, changes: number, marks: ReadonlySet<number>): number {
  const [known, setKnown] = useState<{ folderId: string; ids: ReadonlySet<number> } | null>(null);
  const wanted = marks.size > 0;
  const asked = useRef(0);
  const ask = () => {
    const round = ++asked.current;
    source.listIds({ folderId }).then(
      (ids) => round === asked.current && setKnown({ folderId, ids: new Set(ids) }),
      () => {}, // the count stays as it was
    );
  };
  useEffect(() => {
    if (wanted) ask();
  }, [source, folderId, wanted]);
  const firstChange = useRef(changes);
  useEffect(() => {
    if (!wanted || changes === firstChange.current) return;
    const timer = setTimeout(ask, MARKS_REFRESH_MS);
    return () => clearTimeout(timer);
  }, [changes]);
  if (known?.folderId !== folderId) return 0;
  let inFolder = 0;
  for (const id of marks) if (known.ids.has(id)) inFolder++;
  return marks.size - inFolder;
}

export function MarksBar({ source, query, page, paged, changes, marks, locale, onMarks, onStatus, printButton }: MarksBarProps) {
  const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
  const pageIds = usePageIds({ source, query, page, changes });
  const markedHere = pageIds.ids.filter((id) => marks.has(id)).length;
  const elsewhere = useMarksElsewhere(source, query.folderId, changes, marks);
  return (
    <div className="flex flex-wrap items-center gap-2 text-sm" data-testid="mail-marks">
      <MarkAll pageIds={pageIds} paged={paged} marks={marks} locale={locale} onMarks={onMarks} onStatus={onStatus} />
      {marks.size > 0 && (
        <>
          <span data-testid="mail-marked">
            {elsewhere > 0
              ? t(pluralKey("viewer.markedElsewhere", elsewhere), { count: formatNumber(marks.size, locale), elsewhere: formatNumber(elsewhere, locale) })
              : countedText("viewer.markedCount", marks.size, locale)}
          </span>
          <button type="button" className="btn-secondary" onClick={() => onMarks(() => new Set())}>{t("viewer.clearMarks")}</button>
          {printButton}
          {paged && markedHere > 0 && <span data-testid="mail-page-marks">{countedText("viewer.pageMarked", markedHere, locale)}</span>}
          {marks.size > MAX_PRINTED && <span data-testid="mail-marks-limit">{t("viewer.markedLimit", { max: String(MAX_PRINTED) })}</span>}
        </>
      )}
    </div>
  );
}
