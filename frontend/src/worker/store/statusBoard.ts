// The store's status (indexing progress, headers only, the last failure) and the listeners told of
// every change: at once when it matters, otherwise at most every 200 ms. The board is the status's
// only writer; the store's parts tell it what happened.
import type { StoreStatus } from "../protocol";

const PUSH_EVERY_MS = 200;

const initialStatus = (): StoreStatus => ({ indexProgress: 1, textProgress: 1, headersOnly: false });

export class StatusBoard {
  /** own: no field is written but by the methods below. */
  private st: StoreStatus = initialStatus();
  private listeners = new Set<(force: boolean) => void>();
  private lastPush = 0;

  status(): StoreStatus {
    return { ...this.st };
  }

  onChange(listener: (force: boolean) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  reset(): void {
    this.st = initialStatus();
  }

  /** How far the scan of the file being added went, 0 to 1 (1: no scan running). */
  indexing(fraction: number): void {
    this.st.indexProgress = fraction;
  }

  /** How far the message texts are indexed, 0 to 1. */
  texts(fraction: number): void {
    this.st.textProgress = fraction;
  }

  /** No more texts are indexed: the store searches header fields only. */
  headersOnly(): void {
    this.st.headersOnly = true;
    this.st.textProgress = 1;
  }

  get searchesHeadersOnly(): boolean {
    return this.st.headersOnly;
  }

  /** The text of the last failure of an addition. */
  failed(text: string): void {
    this.st.error = text;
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
