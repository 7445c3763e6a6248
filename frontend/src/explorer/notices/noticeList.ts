// The notices of the explorer page in one list: the page's own notes (what opening, unpacking and decrypting
// tell; they stay until closed) and the notices of a view (info notices that close by themselves, errors that
// stay). At most four of each area at a time, equal notices shown once.
import { createStore, type StoreApi } from "zustand/vanilla";

export interface NoticeAction {
  label: string;
  run: () => Promise<void> | void;
}

/** Where a notice is shown: among the page's notes above the panes, or over the view that raised it. */
export type NoticeArea = "page" | "view";

export interface NoticeInput {
  kind: "info" | "warning" | "error";
  /** The view's area when not given. */
  area?: NoticeArea;
  title?: string;
  text: string;
  lasting?: boolean;
  action?: NoticeAction;
}

export interface Notice extends NoticeInput {
  id: number;
  area: NoticeArea;
}

export const INFO_MS = 8_000;
export const RESUME_MIN_MS = 2_000;
const MAX_SHOWN = 4;

const closesByItself = (notice: Notice) => notice.kind === "info" && !notice.lasting;

interface Timer {
  remaining: number;
  startedAt: number;
  handle?: ReturnType<typeof setTimeout>;
  pauses: number;
}

export class NoticeList {
  private readonly store: StoreApi<{ notices: readonly Notice[] }> = createStore(() => ({ notices: [] as readonly Notice[] }));
  private readonly timers = new Map<number, Timer>();
  private nextId = 1;

  snapshot = (): readonly Notice[] => this.store.getState().notices;

  subscribe = (listener: () => void): (() => void) => this.store.subscribe(listener);

  private get notices(): readonly Notice[] {
    return this.snapshot();
  }

  private set notices(notices: readonly Notice[]) {
    this.store.setState({ notices });
  }

  /** Adds the notice, or restarts the time of an equal one shown in its area (on the page a note of the same
   * text, in a view one of the same kind, title and text); answers its id. A fifth notice of an area drops the
   * oldest: in a view the oldest info notice when there is one. */
  add(input: NoticeInput): number {
    const area = input.area ?? "view";
    const same = this.notices.find(
      (n) => n.area === area && n.text === input.text && (area === "page" || (n.kind === input.kind && n.title === input.title)),
    );
    if (same) {
      if (closesByItself(same)) this.startTimer(same.id, INFO_MS);
      return same.id;
    }
    const notice: Notice = { ...input, area, id: this.nextId++ };
    let next = [...this.notices, notice];
    const inArea = next.filter((n) => n.area === area);
    if (inArea.length > MAX_SHOWN) {
      const dropped = (area === "view" ? inArea.find((n) => n.kind === "info" && n !== notice) : undefined) ?? inArea[0]!;
      this.stopTimer(dropped.id);
      next = next.filter((n) => n !== dropped);
    }
    this.notices = next;
    if (closesByItself(notice)) this.startTimer(notice.id, INFO_MS);
    return notice.id;
  }

  close(id: number): void {
    if (!this.notices.some((n) => n.id === id)) return;
    this.stopTimer(id);
    this.notices = this.notices.filter((n) => n.id !== id);
  }

  /** Closes every notice of the area. */
  clear(area: NoticeArea = "view"): void {
    const gone = this.notices.filter((n) => n.area === area);
    if (gone.length === 0) return;
    for (const notice of gone) this.stopTimer(notice.id);
    this.notices = this.notices.filter((n) => n.area !== area);
  }

  /** Stops an info notice's time while it is pointed at or focused. */
  pause(id: number): void {
    const timer = this.timers.get(id);
    if (!timer) return;
    if (timer.pauses++ === 0 && timer.handle !== undefined) {
      clearTimeout(timer.handle);
      timer.handle = undefined;
      timer.remaining -= Date.now() - timer.startedAt;
    }
  }

  resume(id: number): void {
    const timer = this.timers.get(id);
    if (!timer || timer.pauses === 0) return;
    if (--timer.pauses === 0) this.startTimer(id, Math.max(RESUME_MIN_MS, timer.remaining));
  }

  private startTimer(id: number, ms: number): void {
    const timer = this.timers.get(id) ?? { remaining: ms, startedAt: 0, pauses: 0 };
    if (timer.handle !== undefined) clearTimeout(timer.handle);
    timer.remaining = ms;
    timer.startedAt = Date.now();
    timer.handle = timer.pauses > 0 ? undefined : setTimeout(() => this.close(id), ms);
    this.timers.set(id, timer);
  }

  private stopTimer(id: number): void {
    const timer = this.timers.get(id);
    if (timer?.handle !== undefined) clearTimeout(timer.handle);
    this.timers.delete(id);
  }
}
