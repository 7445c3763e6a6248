// The texts of MIME messages taken out by a second worker while this one indexes: the messages go
// over in batches, each in a copy of its own moved along, and come back as texts in the same order:
// at once while it holds fewer than two batches, else those that came meanwhile, sent the moment it
// answers one (or once 64 wait), so that it never idles while messages wait. A batch's deadline runs
// from when the second worker starts it: it works on its batches in turn, once it has said it is
// started (its answer to batch 0, `STARTED`), each next one when the one before it is answered. A second worker that fails or misses the
// deadline of the batch it works on is ended and hands every text it holds back to this worker; the
// next text starts another, and after three such ends, or one that can't be started, this worker takes them all.
import { mimeSearchText } from "../../mailfiles/mime/mimeText";

/** A batch of messages for the second worker, and its answer of the same length. */
export interface TextJob {
  batch: number;
  messages: Uint8Array[];
}
export interface TextAnswer {
  batch: number;
  texts: string[];
}

/** What a second worker posts once it is started and reads batches. */
export const STARTED: TextAnswer = { batch: 0, texts: [] };

/** The second worker's answer to a batch; a message whose text can't be taken out gets an empty one (it stays findable by its header fields). */
export function takeTexts({ batch, messages }: TextJob): TextAnswer {
  const texts = messages.map((bytes) => {
    try {
      return mimeSearchText(bytes);
    } catch {
      return "";
    }
  });
  return { batch, texts };
}

/** What the extraction needs of the second worker. */
export interface TextPort {
  postMessage(message: TextJob, transfer: Transferable[]): void;
  onmessage: ((event: { data: TextAnswer }) => void) | null;
  onerror: ((event: unknown) => void) | null;
  terminate(): void;
}

interface Waiting {
  resolve: (text: string) => void;
  reject: (error: unknown) => void;
  /** The text read again in this worker, if the second one fails. */
  fallback: () => Promise<string>;
}

/** A batch for a second worker holding `BATCHES_AHEAD` is sent once this many messages wait, or when it answers one. */
const BATCH_MESSAGES = 64;
/** Batches a second worker is given at once: the one it works on and the next, so that it never waits for this worker between them. */
const BATCHES_AHEAD = 2;
/** A batch is answered within 5 s and 1 s per MiB of its messages from when it is started, or its second worker is ended and its texts taken out here. */
const DEADLINE_MS = 5_000;
const DEADLINE_MS_PER_MIB = 1_000;
/** A second worker says it is started within this time (it loads its code first), or it is ended as one that missed a deadline. */
const START_MS = 60_000;
/** Second workers that missed a deadline or failed before the texts are all taken out here. */
const MOST_FAILURES = 3;

/** The messages of the next batch and their waiting texts. */
interface Forming {
  messages: Uint8Array[];
  waiting: Waiting[];
}

/** A batch a second worker holds: its waiting texts, its bytes, and its deadline's timer once it is started. */
interface Sent {
  waiting: Waiting[];
  bytes: number;
  timer?: ReturnType<typeof setTimeout>;
}

/** A second worker and the batches it holds, in the order it works on them; the timer of its start until it says it is started. */
interface Helper {
  port: TextPort;
  batches: Map<number, Sent>;
  starting: ReturnType<typeof setTimeout> | null;
}

export class TextExtraction {
  private helper: Helper | null = null;
  private failures = 0;
  private nextBatch = 1;
  private forming: Forming | null = null;

  /** `deadline` is the time a batch of so many bytes is given, in ms. */
  constructor(
    private readonly start: () => TextPort,
    private readonly deadline = (bytes: number) => DEADLINE_MS + (bytes / 1_048_576) * DEADLINE_MS_PER_MIB,
  ) {}

  /** The search text of the MIME message `bytes`; `fallback` answers it here if the second worker fails or is late. */
  text(bytes: Uint8Array, fallback: () => Promise<string>): Promise<string> {
    if (this.failures >= MOST_FAILURES || !this.started()) return fallback();
    return new Promise((resolve, reject) => {
      this.forming ??= this.form();
      this.forming.messages.push(bytes.slice());
      this.forming.waiting.push({ resolve, reject, fallback });
      if (this.forming.messages.length >= BATCH_MESSAGES) this.send();
    });
  }

  /**
   * A new batch: sent after this microtask, with the messages that come within it, while the second
   * worker has room for it; else when it answers a batch (`answer`).
   */
  private form(): Forming {
    const forming: Forming = { messages: [], waiting: [] };
    if (this.hasRoom()) queueMicrotask(() => this.forming === forming && this.send());
    return forming;
  }

  private hasRoom(): boolean {
    return this.helper !== null && this.helper.batches.size < BATCHES_AHEAD;
  }

  private started(): boolean {
    if (this.helper) return true;
    try {
      const port = this.start();
      const helper: Helper = { port, batches: new Map(), starting: null };
      helper.starting = setTimeout(() => this.fail(helper), START_MS);
      port.onmessage = (event) => this.answer(helper, event.data);
      port.onerror = () => this.fail(helper);
      this.helper = helper;
      return true;
    } catch {
      this.failures = MOST_FAILURES;
      return false;
    }
  }

  private send(): void {
    if (!this.forming) return;
    const { messages, waiting } = this.forming;
    this.forming = null;
    if (this.failures >= MOST_FAILURES || !this.started()) return this.fallBack(waiting);
    const helper = this.helper!;
    const batch = this.nextBatch++;
    const bytes = messages.reduce((n, m) => n + m.length, 0);
    helper.batches.set(batch, { waiting, bytes });
    this.startFirst(helper);
    try {
      helper.port.postMessage({ batch, messages }, messages.map((m) => m.buffer));
    } catch {
      this.fail(helper);
    }
  }

  private answer(helper: Helper, { batch, texts }: TextAnswer): void {
    if (batch === STARTED.batch && helper.starting !== null) {
      clearTimeout(helper.starting);
      helper.starting = null;
      return this.startFirst(helper);
    }
    const sent = helper.batches.get(batch);
    if (!sent) return;
    helper.batches.delete(batch);
    clearTimeout(sent.timer);
    this.startFirst(helper);
    if (this.hasRoom()) this.send();
    sent.waiting.forEach((w, i) => (typeof texts?.[i] === "string" ? w.resolve(texts[i]) : this.fallBack([w])));
  }

  /** The deadline of the batch the second worker works on (the first it holds) runs from now, if it does not yet. */
  private startFirst(helper: Helper): void {
    const first = helper.batches.values().next();
    if (helper.starting !== null || first.done || first.value.timer !== undefined) return;
    first.value.timer = setTimeout(() => this.fail(helper), this.deadline(first.value.bytes));
  }

  /** Ends a second worker that failed or missed a deadline, its texts taken out here; the next text starts another. */
  private fail(helper: Helper): void {
    if (this.helper !== helper) return;
    this.helper = null;
    this.failures++;
    helper.port.onmessage = helper.port.onerror = null;
    helper.port.terminate();
    if (helper.starting !== null) clearTimeout(helper.starting);
    const waiting = [...helper.batches.values()].flatMap((sent) => (clearTimeout(sent.timer), sent.waiting));
    helper.batches.clear();
    this.fallBack(waiting);
    this.send();
  }

  private fallBack(waiting: Waiting[]): void {
    for (const w of waiting) w.fallback().then(w.resolve, w.reject);
  }
}
