// The store's status (indexing progress, headers only, the last failure) and the listeners told of
// every change: at once when it matters, otherwise at most every 200 ms.
import type { StoreStatus } from "../protocol";

const PUSH_EVERY_MS = 200;

const initialStatus = (): StoreStatus => ({ indexProgress: 1, textProgress: 1, headersOnly: false });

export class StatusBoard {
  st: StoreStatus = initialStatus();
  private listeners = new Set<(force: boolean) => void>();
  private lastPush = 0;

  onChange(listener: (force: boolean) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  reset(): void {
    this.st = initialStatus();
  }

  /** Tells the listeners unless it did less than 200 ms ago. */
  pushSoon(): void {
    if (Date.now() - this.lastPush > PUSH_EVERY_MS) this.push(false);
  }

  push(force: boolean): void {
    this.lastPush = Date.now();
    for (const listener of [...this.listeners]) listener(force);
  }
}
