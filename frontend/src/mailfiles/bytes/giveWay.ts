// Giving way to the worker's other work (answers to its reads, requests of the page) between two
// pieces of long work, without the delay of a timer: browsers hold 0 ms timers back by up to 4 ms
// after a few rounds, Node by 1 ms. Node has setImmediate; a worker posts itself a message instead.
let channel: MessageChannel | undefined;
const waiting: (() => void)[] = [];

/** Resolves once the tasks that were waiting when it was called have had their turn. */
export function giveWay(): Promise<void> {
  return new Promise((resolve) => {
    if (typeof setImmediate === "function") {
      setImmediate(resolve);
      return;
    }
    if (!channel) {
      channel = new MessageChannel();
      channel.port1.onmessage = () => waiting.shift()?.();
    }
    waiting.push(resolve);
    channel.port2.postMessage(null);
  });
}

/** Work between two turns is kept at least this many times what the last turn given away cost. */
const TURN_SHARE = 20;

/**
 * Gives way after `everyMs` of work, or after twenty times what the last turn given away cost, at
 * most `atMostMs`: where a turn is dear (in the window's worker, whose turns wait for its busy page,
 * a turn took 3 to 10 ms against microseconds in Node), fewer are taken.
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
