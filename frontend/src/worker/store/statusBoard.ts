// The store's status (indexing progress, headers only, the last failure) and the listeners told of
// every change, each told whether it is to be shown at once (the worker's loop holds back the others,
// `ChangeThrottle`). The board is the status's only writer; the store's parts tell it what happened.
import type { StoreStatus } from "../protocol";

const initialStatus = (): StoreStatus => ({ indexProgress: 1, textProgress: 1, headersOnly: false });

export class StatusBoard {
  /** own: no field is written but by the methods below. */
  private st: StoreStatus = initialStatus();
  /**
   * Replaced, never changed, when one comes or goes: a push (one per message the scan finds) walks
   * the list as it stood without copying it, as a copy of a set costs more than the rest of a push.
   */
  private listeners: readonly ((force: boolean) => void)[] = [];

  status(): StoreStatus {
    return { ...this.st };
  }

  onChange(listener: (force: boolean) => void): () => void {
    if (!this.listeners.includes(listener)) this.listeners = [...this.listeners, listener];
    return () => {
      this.listeners = this.listeners.filter((known) => known !== listener);
    };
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

  /** Tells the listeners of a change; `force`: one to be shown at once. */
  push(force: boolean): void {
    for (const listener of this.listeners) listener(force);
  }
}
