// The texts of MIME messages taken out by a second worker while this one indexes: the messages go
// over in batches (at once while it idles, else those whose bytes came within one turn; at most 64),
// each in a copy of its own moved along, and come back as texts in the same order. A second worker that fails or misses a
// batch's deadline is ended and hands every text it holds back to this worker; the next text starts
// another, and after three such ends, or one that can't be started, this worker takes them all.
import { mimeSearchText } from "../../mailfiles/mime/emlReader";

/** A batch of messages for the second worker, and its answer of the same length. */
export interface TextJob {
  batch: number;
  messages: Uint8Array[];
}
export interface TextAnswer {
  batch: number;
  texts: string[];
}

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

/** A batch is sent once this many messages wait, or at the end of the turn they came in. */
const BATCH_MESSAGES = 64;
/** A batch is answered within 5 s and 1 s per MiB of its messages, or its second worker is ended and its texts taken out here. */
const DEADLINE_MS = 5_000;
const DEADLINE_MS_PER_MIB = 1_000;
/** Second workers that missed a deadline or failed before the texts are all taken out here. */
const MOST_FAILURES = 3;

/** A second worker and the batches it holds, each with its deadline's timer. */
interface Helper {
  port: TextPort;
  batches: Map<number, { waiting: Waiting[]; timer: ReturnType<typeof setTimeout> }>;
}

export class TextExtraction {
  private helper: Helper | null = null;
  private failures = 0;
  private nextBatch = 1;
  private forming: { messages: Uint8Array[]; waiting: Waiting[]; timer: ReturnType<typeof setTimeout> | null } | null = null;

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
   * A new batch: sent at the end of this turn while the second worker has batches to answer, so that
   * the messages whose bytes come meanwhile go with it; at once (after this microtask) when it idles.
   */
  private form(): { messages: Uint8Array[]; waiting: Waiting[]; timer: ReturnType<typeof setTimeout> | null } {
    if (this.helper && this.helper.batches.size === 0) {
      queueMicrotask(() => this.send());
      return { messages: [], waiting: [], timer: null };
    }
    return { messages: [], waiting: [], timer: setTimeout(() => this.send(), 0) };
  }

  private started(): boolean {
    if (this.helper) return true;
    try {
      const port = this.start();
      const helper: Helper = { port, batches: new Map() };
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
    const { messages, waiting, timer } = this.forming;
    this.forming = null;
    if (timer !== null) clearTimeout(timer);
    const helper = this.helper;
    if (!helper) return this.fallBack(waiting);
    const batch = this.nextBatch++;
    const bytes = messages.reduce((n, m) => n + m.length, 0);
    helper.batches.set(batch, { waiting, timer: setTimeout(() => this.fail(helper), this.deadline(bytes)) });
    try {
      helper.port.postMessage({ batch, messages }, messages.map((m) => m.buffer));
    } catch {
      this.fail(helper);
    }
  }

  private answer(helper: Helper, { batch, texts }: TextAnswer): void {
    const sent = helper.batches.get(batch);
    if (!sent) return;
    helper.batches.delete(batch);
    clearTimeout(sent.timer);
    sent.waiting.forEach((w, i) => (typeof texts?.[i] === "string" ? w.resolve(texts[i]) : this.fallBack([w])));
  }

  /** Ends a second worker that failed or missed a deadline, its texts taken out here; the next text starts another. */
  private fail(helper: Helper): void {
    if (this.helper !== helper) return;
    this.helper = null;
    this.failures++;
    helper.port.onmessage = helper.port.onerror = null;
    helper.port.terminate();
    const waiting = [...helper.batches.values()].flatMap((sent) => (clearTimeout(sent.timer), sent.waiting));
    helper.batches.clear();
    this.fallBack(waiting);
  }

  private fallBack(waiting: Waiting[]): void {
    for (const w of waiting) w.fallback().then(w.resolve, w.reject);
  }
}
