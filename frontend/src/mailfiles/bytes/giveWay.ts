// Giving way to the worker's other work (answers to its reads, requests of the page) between two
// pieces of long work. Node has setImmediate. A worker of the window takes a 0 ms timer, which stays
// on the worker's own thread: a message through a MessageChannel passes the page's thread in this
// engine, so such a turn waited for the busy page (10 to 90 ms while the page read and drew), where
// a timer's turn takes 0 to 2 ms, rarely up to 10.

/** Resolves once the worker's other tasks waiting when it was called have had a turn. */
export function giveWay(): Promise<void> {
  return new Promise((resolve) => {
    if (typeof setImmediate === "function") setImmediate(resolve);
    else setTimeout(resolve, 0);
  });
}

/** Work between two turns is kept at least this many times what the last turn given away cost. */
const TURN_SHARE = 20;

/**
 * Gives way after `everyMs` of work, or after twenty times what the last turn given away cost, at
 * most `atMostMs`: where a turn is dear (one that waits behind a long task of the worker's own), fewer
 * are taken.
 */
export class Turns {
  private slice: number;
  private last: number;

  /** `dueAtOnce`: the first turn is due before any work. */
  constructor(
    private readonly everyMs: number,
    private readonly atMostMs: number,
    dueAtOnce = false,
  ) {
    this.slice = everyMs;
    this.last = dueAtOnce ? -Infinity : Date.now();
  }

  /** Whether the work since the last turn is due to give way. */
  get due(): boolean {
    return Date.now() - this.last >= this.slice;
  }

  async giveWay(): Promise<void> {
    const asked = Date.now();
    await giveWay();
    this.last = Date.now();
    this.slice = Math.min(this.atMostMs, Math.max(this.everyMs, (this.last - asked) * TURN_SHARE));
  }

  /** The work starts anew after a wait of another kind. */
  restart(): void {
    this.last = Date.now();
  }
}
