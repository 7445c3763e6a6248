// The texts of MIME messages taken out by a second worker while this one indexes: the messages go
// over in batches (those asked for within one turn), each in a copy of its own moved along, and come
// back as texts in the same order. A second worker that can't be started or that fails hands every
// text it holds, and every later one, back to this worker.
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

export class TextExtraction {
  private port: TextPort | null = null;
  private broken = false;
  private batches = new Map<number, Waiting[]>();
  private nextBatch = 1;
  private forming: { messages: Uint8Array[]; waiting: Waiting[] } | null = null;

  constructor(private readonly start: () => TextPort) {}

  /** The search text of the MIME message `bytes`; `fallback` answers it here if the second worker fails. */
  text(bytes: Uint8Array, fallback: () => Promise<string>): Promise<string> {
    if (this.broken || !this.started()) return fallback();
    return new Promise((resolve, reject) => {
      if (!this.forming) {
        this.forming = { messages: [], waiting: [] };
        queueMicrotask(() => this.send());
      }
      this.forming.messages.push(bytes.slice());
      this.forming.waiting.push({ resolve, reject, fallback });
    });
  }

  private started(): boolean {
    if (this.port) return true;
    try {
      const port = this.start();
      port.onmessage = (event) => this.answer(event.data);
      port.onerror = () => this.fail();
      this.port = port;
      return true;
    } catch {
      this.broken = true;
      return false;
    }
  }

  private send(): void {
    const { messages, waiting } = this.forming!;
    this.forming = null;
    if (this.broken) return this.fallBack(waiting);
    const batch = this.nextBatch++;
    this.batches.set(batch, waiting);
    try {
      this.port!.postMessage({ batch, messages }, messages.map((m) => m.buffer));
    } catch {
      this.fail();
    }
  }

  private answer({ batch, texts }: TextAnswer): void {
    const waiting = this.batches.get(batch);
    if (!waiting) return;
    this.batches.delete(batch);
    waiting.forEach((w, i) => (typeof texts?.[i] === "string" ? w.resolve(texts[i]) : this.fallBack([w])));
  }

  private fail(): void {
    this.broken = true;
    this.port?.terminate();
    this.port = null;
    const waiting = [...this.batches.values()].flat();
    this.batches.clear();
    this.fallBack(waiting);
  }

  private fallBack(waiting: Waiting[]): void {
    for (const w of waiting) w.fallback().then(w.resolve, w.reject);
  }
}
