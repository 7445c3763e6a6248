// The notices of an explorer view: info notices that close by themselves, errors that stay, at most
// four at a time, equal notices shown once.
import { createStore, type StoreApi } from "zustand/vanilla";

export interface NoticeAction {
  label: string;
  run: () => Promise<void> | void;
}

export interface NoticeInput {
  kind: "info" | "error";
  title: string;
  text: string;
  lasting?: boolean;
  action?: NoticeAction;
}

export interface Notice extends NoticeInput {
  id: number;
}

export const INFO_MS = 8_000;
export const RESUME_MIN_MS = 2_000;
const MAX_SHOWN = 4;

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

  add(input: NoticeInput): number {
    const same = this.notices.find((n) => n.kind === input.kind && n.title === input.title && n.text === input.text);
    if (same) {
      if (same.kind === "info" && !same.lasting) this.startTimer(same.id, INFO_MS);
      return same.id;
    }
    const notice: Notice = { ...input, id: this.nextId++ };
    let next = [...this.notices, notice];
    if (next.length > MAX_SHOWN) {
      const dropped = next.find((n) => n.kind === "info" && n !== notice) ?? next[0]!;
      this.stopTimer(dropped.id);
      next = next.filter((n) => n !== dropped);
    }
    this.notices = next;
    if (notice.kind === "info" && !notice.lasting) this.startTimer(notice.id, INFO_MS);
    return notice.id;
  }

  close(id: number): void {
    if (!this.notices.some((n) => n.id === id)) return;
    this.stopTimer(id);
    this.notices = this.notices.filter((n) => n.id !== id);
  }

  clear(): void {
    for (const id of this.timers.keys()) this.stopTimer(id);
    if (this.notices.length === 0) return;
    this.notices = [];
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
