// Stand-in readers for the store's tests: a trivial line format in place of mbox and EML (one JSON
// record per line, "MSG " before each message of a mailbox), and an Outlook reader over a table.
import type { MailFile } from "../mailfiles/bytes/mailFile";
import type { LoadedMessage, MessageSummary, RawMessage } from "../worker/protocol";
import type { HeaderSummary, MailReaders, MessageReader, ScanFolder, ScanMessage } from "../worker/readers";

export interface StandInMessage extends Partial<HeaderSummary> {
  body?: string;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

/** A file of `size` bytes that begins with `text` (the rest is blanks), read without holding it. */
export function virtualFile(name: string, text: string, size = encoder.encode(text).length): MailFile & { closed: number } {
  const head = encoder.encode(text);
  const file = {
    name,
    size,
    closed: 0,
    slice: (start = 0, end = size) => ({
      arrayBuffer: async () => {
        const out = new Uint8Array(Math.max(0, Math.min(end, size) - start)).fill(0x20);
        out.set(head.subarray(start, Math.min(end, head.length)));
        return out.buffer;
      },
    }),
    close: () => void file.closed++,
  };
  return file;
}

export const mailboxText = (messages: StandInMessage[]) => messages.map((m) => `MSG ${JSON.stringify(m)}\n`).join("");

export const singleText = (message: StandInMessage) => JSON.stringify(message);

function fields(json: string): HeaderSummary {
  const m = JSON.parse(json) as StandInMessage;
  return { from: "", fromAddress: "", to: "", subject: "", date: 0, maybeAttachments: false, ...m };
}

function loaded(header: MessageSummary, json: string): LoadedMessage {
  const m = JSON.parse(json) as StandInMessage;
  return { header, fromList: [], toList: [], ccList: [], text: m.body, attachments: [] };
}

const text = async (file: MailFile, start = 0, end = file.size) =>
  decoder.decode(await file.slice(start, end).arrayBuffer()).trimEnd();

export interface OutlookTable {
  folders: ScanFolder[];
  messages: Omit<ScanMessage, "ref">[];
  /** Fails the scan after this many messages. */
  failAfter?: number;
}

export class StandInOutlook implements MessageReader {
  disposed = false;
  constructor(private readonly table: OutlookTable) {}

  async scan(sink: Parameters<MessageReader["scan"]>[0], options: Parameters<MessageReader["scan"]>[1]) {
    for (const f of this.table.folders) sink.folder(f);
    let n = 0;
    for (const m of this.table.messages) {
      if (options.cancelled()) return;
      if (n++ === this.table.failAfter) throw new Error("broken item");
      await Promise.resolve();
      sink.message({ ...m, ref: n, text: options.wantText ? m.text : undefined });
    }
    sink.skipped(2);
  }

  async load(ref: unknown, summary: MessageSummary): Promise<LoadedMessage> {
    return { header: summary, fromList: [], toList: [], ccList: [], text: `item ${ref}`, attachments: [] };
  }

  async raw(ref: unknown): Promise<RawMessage> {
    return { bytes: encoder.encode(`item ${ref}`), truncated: false, generated: true };
  }

  dispose(): void {
    this.disposed = true;
  }
}

/** Readers over the line format; `outlook` answers every PST file. */
export function standInReaders(outlook: () => MessageReader = () => new StandInOutlook({ folders: [], messages: [] })): MailReaders {
  return {
    recognise: (name) => (/\.(mbox|eml|msg|pst)$/i.exec(name)?.[1].toLowerCase() as "mbox" | "eml" | "msg" | "pst") ?? null,
    looksLikeOlm: async () => false,
    checkPstHeader: () => null,
    async scanMbox(file, onMessage, onProgress, cancelled) {
      const all = await text(file, 0, Math.min(file.size, 1 << 20));
      let at = 0;
      for (const line of all.split("\n")) {
        if (cancelled()) return;
        if (line.startsWith("MSG ")) onMessage({ start: at, header: encoder.encode(line.slice(4)), envelopeDate: 0 });
        at += encoder.encode(line).length + 1;
        await Promise.resolve();
      }
      onProgress(file.size);
    },
    parseHeaderSummary: (header) => fields(decoder.decode(header)),
    readMboxMessage: async (file, start, end) => encoder.encode((await text(file, start, Math.min(end, start + 65_536))).split("\n")[0].slice(4)),
    loadMimeMessage: async (bytes, summary) => loaded(summary, decoder.decode(bytes)),
    readMsgFile: async (bytes, summary) => {
      const json = decoder.decode(bytes);
      return { ...loaded(summary, json), header: { ...summary, ...fields(json) } };
    },
    buildMsgEml: async (message) => ({ bytes: encoder.encode(message.text ?? ""), truncated: false, generated: true }),
    rawMbox: async (file, start, end) => ({ bytes: new Uint8Array(await file.slice(start, end).arrayBuffer()), truncated: false, generated: false }),
    rawEml: async (file) => ({ bytes: new Uint8Array(await file.slice().arrayBuffer()), truncated: false, generated: false }),
    extractSearchText: (message) => message.text ?? "",
    mimeSearchText: (bytes) => (JSON.parse(decoder.decode(bytes)) as StandInMessage).body ?? "",
    openOutlook: async () => outlook(),
  };
}
