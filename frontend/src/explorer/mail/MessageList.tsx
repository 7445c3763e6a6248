// The messages of one page of a folder: rows fetched from the worker in blocks of 100, only the rows in view
// (and four either side) drawn, fetched again whenever the store changes; each row selects its message, and
// its check box marks it.
import { Paperclip } from "lucide-react";
import { useEffect, useLayoutEffect, useRef, useState, type KeyboardEvent } from "react";
import { labelled, translate } from "../../core/i18n";
import type { ListQuery, ListResult, MessageSummary } from "../../worker/protocol";
import type { PageWindow } from "./paging";
import { messageSizeText } from "./viewerFormats";

export const BLOCK_ROWS = 100;
const OVERSCAN = 4;
const FALLBACK_ROW_PX = 56;

export interface ListSource {
  listMessages(query: ListQuery): Promise<ListResult>;
}

export interface MessageListProps {
  source: ListSource;
  query: Omit<ListQuery, "offset" | "limit">;
  page: Pick<PageWindow, "offset" | "rows">;
  /** Raised by every change the store reports; starts a new fetch of the rows. */
  changes: number;
  /** The interface language for the rows' words, and the language tag for their dates. */
  locale: string;
  tag: string;
  selectedId: number | null;
  marks: ReadonlySet<number>;
  onSelect: (id: number) => void;
  onToggleMark: (id: number) => void;
  onTotal: (total: number) => void;
}

/** The "list" request of block `block` of the page: 100 rows, fewer at the page's end. */
export function blockRequest(page: Pick<PageWindow, "offset" | "rows">, block: number): { offset: number; limit: number } {
  return { offset: page.offset + BLOCK_ROWS * block, limit: Math.min(BLOCK_ROWS, page.rows - BLOCK_ROWS * block) };
}

/**
 * The rows fetched so far by their index in the page, and the blocks fetched since the last change (each with
 * the number of rows it was asked for). Block 0 is asked for even when the page holds no rows: its answer's
 * total is how a search that found nothing learns of the hits the growing index finds later.
 */
function useRows(props: Pick<MessageListProps, "source" | "query" | "page" | "changes" | "onTotal">, wanted: readonly number[]) {
  const { source, query, page, changes, onTotal } = props;
  const [rows, setRows] = useState<Map<number, MessageSummary>>(() => new Map());
  const [total, setTotal] = useState(page.offset + page.rows);
  const fetched = useRef(new Map<number, number>());
  const refresh = useRef(0);
  const onTotalRef = useRef(onTotal);
  onTotalRef.current = onTotal;

  useEffect(() => {
    refresh.current++;
    fetched.current = new Map();
  }, [changes]);

  const blocks = [...new Set([0, ...wanted.map((index) => Math.floor(index / BLOCK_ROWS))])].join(",");
  useEffect(() => {
    const round = refresh.current;
    for (const block of blocks.split(",").map(Number)) {
      const request = blockRequest(page, block);
      if ((request.limit <= 0 && block > 0) || (fetched.current.get(block) ?? -1) >= request.limit) continue;
      fetched.current.set(block, request.limit);
      source.listMessages({ ...query, ...request }).then(
        (answer) => {
          if (round !== refresh.current) return;
          onTotalRef.current(answer.total);
          setTotal(answer.total);
          setRows((known) => {
            const next = new Map(known);
            answer.items.forEach((item, i) => next.set(BLOCK_ROWS * block + i, item));
            return next;
          });
        },
        () => fetched.current.delete(block), // the rows shown stay; a later look asks again
      );
    }
    // a new query or page makes a new list; a page that grew asks for its new rows
  }, [blocks, changes, page.rows]);
  return { rows, total };
}

function Row({ item, index, position, total, locale, tag, selected, marked, onSelect, onToggleMark, onKeyDown, top, height }: {
  item: MessageSummary | undefined;
  /** In the page; `position` counts in the whole list. */
  index: number;
  position: number;
  total: number;
  locale: string;
  tag: string;
  selected: boolean;
  marked: boolean;
  onSelect: (id: number) => void;
  onToggleMark: (id: number) => void;
  onKeyDown: (event: KeyboardEvent<HTMLButtonElement>, index: number) => void;
  top: number;
  height: number | undefined;
}) {
  const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
  const style = { position: "absolute" as const, top, left: 0, right: 0, height };
  if (!item) return <div role="listitem" aria-posinset={position + 1} aria-setsize={total} style={style} data-row={index}>…</div>;
  const subject = item.subject || t("viewer.noSubject");
  const date = item.date === 0 ? "–" : new Intl.DateTimeFormat(tag, { dateStyle: "medium" }).format(item.date);
  return (
    <div role="listitem" aria-posinset={position + 1} aria-setsize={total} style={style} data-row={index} className={`mail-row flex items-start gap-2${selected ? " mail-row-current" : ""}`}>
      <input type="checkbox" aria-label={t("viewer.markNamed", { subject })} checked={marked} onChange={() => onToggleMark(item.id)} />
      <button
        type="button"
        className="flex min-w-0 flex-1 flex-col text-left"
        aria-current={selected ? "true" : undefined}
        data-index={index}
        onClick={() => onSelect(item.id)}
        onKeyDown={(event) => onKeyDown(event, index)}
      >
        <span className="flex gap-2">
          <span className="min-w-0 flex-1 truncate font-medium">{item.from || t("viewer.unknownSender")}</span>
          <span className="text-xs">{date}</span>
        </span>
        <span className="flex min-w-0 items-center gap-1">
          {item.maybeAttachments && (
            <>
              <Paperclip size={12} className="shrink-0" aria-hidden="true" data-testid="row-attachment" />
              <span className="sr-only">{t("viewer.withAttachment")}</span>
            </>
          )}
          <span className="min-w-0 truncate" data-testid="row-subject">{subject}</span>
        </span>
        <span className="flex gap-2 text-xs">
          {item.to && <span className="min-w-0 flex-1 truncate">{labelled(locale, t("viewer.to"), item.to)}</span>}
          {item.size > 0 && <span>{messageSizeText(item.size, locale)}</span>}
        </span>
      </button>
    </div>
  );
}

export function MessageList(props: MessageListProps) {
  const { page, locale, tag, selectedId, marks, onSelect, onToggleMark } = props;
  const scroller = useRef<HTMLDivElement>(null);
  const sample = useRef<HTMLDivElement>(null);
  const [rowHeight, setRowHeight] = useState(FALLBACK_ROW_PX);
  const [view, setView] = useState({ top: 0, height: 0 });
  const [focused, setFocused] = useState<number | null>(null);

  useLayoutEffect(() => {
    const measure = () => {
      const measured = sample.current?.getBoundingClientRect().height ?? 0;
      if (measured > 0) setRowHeight(measured);
    };
    const element = scroller.current;
    const look = () => element && setView({ top: element.scrollTop, height: element.clientHeight });
    measure();
    look();
    // A row's height changes with the large view and the fonts, the list's height with the window: measure
    // again when the sample row or the list resizes.
    if (typeof ResizeObserver === "undefined" || !sample.current || !element) return;
    const rows = new ResizeObserver(measure);
    rows.observe(sample.current);
    const list = new ResizeObserver(look);
    list.observe(element);
    return () => {
      rows.disconnect();
      list.disconnect();
    };
  }, []);

  // the rows at least partly in view, and four either side
  const firstInView = Math.floor(view.top / rowHeight);
  const lastInView = Math.max(firstInView, Math.ceil((view.top + view.height) / rowHeight) - 1);
  const visible = Math.max(1, Math.ceil(view.height / rowHeight));
  const first = Math.max(0, firstInView - OVERSCAN);
  const last = Math.min(page.rows - 1, lastInView + OVERSCAN);
  const indexes: number[] = [];
  for (let i = first; i <= last; i++) indexes.push(i);
  if (focused !== null && focused < page.rows && !indexes.includes(focused)) indexes.push(focused);
  const { rows, total } = useRows(props, indexes);

  const moveTo = (index: number) => {
    const target = Math.min(Math.max(0, index), page.rows - 1);
    const element = scroller.current;
    if (element) {
      const top = target * rowHeight;
      if (top < element.scrollTop) element.scrollTop = top;
      else if (top + rowHeight > element.scrollTop + element.clientHeight) element.scrollTop = top + rowHeight - element.clientHeight;
      setView({ top: element.scrollTop, height: element.clientHeight });
    }
    setFocused(target);
    requestAnimationFrame(() => scroller.current?.querySelector<HTMLButtonElement>(`button[data-index="${target}"]`)?.focus());
  };
  const onKeyDown = (event: KeyboardEvent<HTMLButtonElement>, index: number) => {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    const pageRows = Math.max(1, visible - 1);
    const moves: Record<string, number> = { ArrowDown: index + 1, ArrowUp: index - 1, PageDown: index + pageRows, PageUp: index - pageRows, Home: 0, End: page.rows - 1 };
    if (!(event.key in moves)) return;
    event.preventDefault();
    moveTo(moves[event.key]!);
  };

  return (
    <div
      ref={scroller}
      className="relative min-h-0 flex-1 overflow-auto"
      data-testid="message-list"
      onScroll={(event) => setView({ top: event.currentTarget.scrollTop, height: event.currentTarget.clientHeight })}
    >
      <div ref={sample} aria-hidden="true" className="invisible absolute" style={{ visibility: "hidden" }}>
        <span className="block">x</span>
        <span className="block">x</span>
        <span className="block text-xs">x</span>
      </div>
      <div role="list" style={{ position: "relative", height: page.rows * rowHeight }}>
        {indexes.map((index) => (
          <Row
            key={index}
            item={rows.get(index)}
            index={index}
            position={page.offset + index}
            total={total}
            locale={locale}
            tag={tag}
            selected={rows.get(index)?.id === selectedId}
            marked={marks.has(rows.get(index)?.id ?? -1)}
            onSelect={onSelect}
            onToggleMark={onToggleMark}
            onKeyDown={onKeyDown}
            top={index * rowHeight}
            height={rowHeight}
          />
        ))}
      </div>
    </div>
  );
}
