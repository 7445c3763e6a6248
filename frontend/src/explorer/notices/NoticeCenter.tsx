import { AlertTriangle, Info, X } from "lucide-react";
import { useEffect, useMemo, useRef, useState, useSyncExternalStore, type FocusEvent, type RefObject } from "react";
import type { Notice, NoticeArea, NoticeList } from "./noticeList";

interface NoticeCenterProps {
  list: NoticeList;
  /** The notices shown here; the view's when not given. */
  area?: NoticeArea;
  closeLabel: string;
  /** The name of the page's notes for screen readers. */
  label?: string;
  /** The view whose keys the notices listen to: Escape there (or on the page body) closes one. */
  scope?: RefObject<HTMLElement | null>;
}

const kindClass = { error: "notice-error", warning: "notice-warning", info: "notice-info" };

function NoticeItem({ notice, list, closeLabel }: { notice: Notice; list: NoticeList; closeLabel: string }) {
  const [busy, setBusy] = useState(false);
  const runAction = async () => {
    if (busy || !notice.action) return;
    setBusy(true);
    try {
      await notice.action.run();
    } finally {
      setBusy(false);
    }
  };
  const onPage = notice.area === "page";
  return (
    <div
      role={notice.kind === "error" ? "alert" : "status"}
      tabIndex={-1}
      data-notice-id={notice.id}
      className={`notice ${kindClass[notice.kind]} ${onPage ? "flex items-start gap-2" : "bg-white shadow-md"}`}
      onPointerEnter={(e) => e.pointerType !== "touch" && list.pause(notice.id)}
      onPointerLeave={(e) => e.pointerType !== "touch" && list.resume(notice.id)}
      onFocus={() => list.pause(notice.id)}
      onBlur={() => list.resume(notice.id)}
    >
      {onPage && (notice.kind === "info" ? <Info size={16} aria-hidden="true" /> : <AlertTriangle size={16} aria-hidden="true" />)}
      <div className="flex-1 select-text">
        {notice.title && <p className="font-medium">{notice.title}</p>}
        <p>{notice.text}</p>
        {notice.action && (
          <button type="button" className="btn-secondary mt-2" aria-busy={busy} onClick={runAction}>
            {notice.action.label}
          </button>
        )}
      </div>
      <button type="button" className={onPage ? undefined : "header-btn"} aria-label={closeLabel} onClick={() => list.close(notice.id)}>
        <X size={onPage ? 14 : 16} aria-hidden="true" />
      </button>
    </div>
  );
}

/** Closes the focused notice of the area on Escape, else its oldest, while the focus is in the scope. */
function useEscapeCloses(list: NoticeList, area: NoticeArea, scope: RefObject<HTMLElement | null> | undefined, region: RefObject<HTMLElement | null>) {
  useEffect(() => {
    if (!scope) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented || event.isComposing) return;
      const active = document.activeElement;
      const inScope = !active || active === document.body || (scope.current?.contains(active) ?? false) || (region.current?.contains(active) ?? false);
      const current = list.snapshot().filter((n) => n.area === area);
      if (!inScope || current.length === 0) return;
      const focused = active instanceof HTMLElement ? active.closest<HTMLElement>("[data-notice-id]") : null;
      const id = focused && region.current?.contains(focused) ? Number(focused.dataset.noticeId) : current[0]!.id;
      event.preventDefault();
      list.close(id);
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [list, area, scope, region]);
}

/** The notices of one area: the page's notes in their place above the panes, a view's in the corner over it.
 * Errors are announced as alerts, the others as status; when a focused notice closes, the focus goes back. */
export function NoticeCenter({ list, area = "view", closeLabel, label, scope }: NoticeCenterProps) {
  const all = useSyncExternalStore(list.subscribe, list.snapshot);
  const notices = useMemo(() => all.filter((notice) => notice.area === area), [all, area]);
  const region = useRef<HTMLDivElement>(null);
  const returnFocus = useRef<HTMLElement | null>(null);
  useEscapeCloses(list, area, scope, region);

  useEffect(() => {
    const held = region.current?.contains(document.activeElement);
    if (!held && document.activeElement === document.body && returnFocus.current) {
      returnFocus.current.focus({ preventScroll: true });
      returnFocus.current = null;
    }
  }, [notices]);

  const items = notices.map((notice) => <NoticeItem key={notice.id} notice={notice} list={list} closeLabel={closeLabel} />);
  const onFocus = (e: FocusEvent) => {
    const from = e.relatedTarget;
    if (from instanceof HTMLElement && !region.current?.contains(from)) returnFocus.current = from;
  };
  if (area === "page") {
    if (notices.length === 0) return null;
    return (
      <div ref={region} role="region" aria-label={label} className="flex flex-col gap-2" data-testid="explorer-notes" onFocus={onFocus}>
        {items}
      </div>
    );
  }
  return (
    <div
      ref={region}
      className="pointer-events-auto fixed bottom-4 right-4 z-40 flex w-96 max-w-[90vw] flex-col gap-2"
      onFocus={onFocus}
    >
      {items}
    </div>
  );
}
