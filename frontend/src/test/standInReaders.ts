// Stand-in readers for the store's tests: a trivial line format in place of mbox and EML (one JSON
// record per line, "MSG " before each message of a mailbox), and an Outlook reader over a table.
import type { MailFile } from "../mailfiles/bytes/mailFile";
import type { HeaderSummary } from "../mailfiles/mime/mailHeaders";
import type { Formats, FormatReader } from "../worker/formats/formatTable";
import { type MailReader, type ScanFolder, type ScanMessage, type TextSource, loadedText, readableMessage } from "../mailfiles/mailReader";
import type { LoadedMessage, MessageSummary, RawMessage } from "../worker/protocol";
import { fileFolder } from "../worker/store/fileFolder";
import { folderTree } from "../worker/store/folderTree";
import { sharedFolder } from "../worker/store/sharedFolder";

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

const raw = async (file: MailFile, start: number, end: number): Promise<RawMessage> => ({
  bytes: new Uint8Array(await file.slice(start, end).arrayBuffer()),
  truncated: false,
  generated: false,
});

/** A mailbox of "MSG " lines; a message reaches to the next one, its reference is its offset. */
function standInMailbox(file: MailFile): MailReader {
  const record = async (start: number) => (await text(file, start, Math.min(file.size, start + 65_536))).split("\n")[0].slice(4);
  return {
    async scan(sink, options) {
      const starts: number[] = [];
      const lines = (await text(file, 0, Math.min(file.size, 1 << 20))).split("\n");
      let at = 0;
      for (const line of lines) {
        if (line.startsWith("MSG ")) starts.push(at);
        at += encoder.encode(line).length + 1;
      }
      for (let i = 0; i < starts.length; i++) {
        if (options.cancelled()) return;
        const end = starts[i + 1] ?? file.size;
        sink.message({ ...fields(await record(starts[i])), folder: "", size: end - starts[i], ref: starts[i] });
        await Promise.resolve();
      }
      sink.progress(1);
    },
    load: async (ref, summary) => loaded(summary, await record(ref as number)),
    raw: (ref, summary) => raw(file, ref as number, (ref as number) + summary.size),
    async textSource(ref, summary) {
      readableMessage(summary.size);
      return { text: (JSON.parse(await record(ref as number)) as StandInMessage).body ?? "" };
    },
    readAhead: () => undefined,
    textsDone: () => undefined,
    dispose: () => undefined,
  };
}

/** A file of one JSON record. */
function standInSingle(file: MailFile): MailReader {
  return {
    async scan(sink) {
      sink.message({ ...fields(await text(file)), folder: "", size: file.size, ref: null });
    },
    load: async (_ref, summary) => loaded(summary, await text(file)),
    raw: () => raw(file, 0, file.size),
    textSource: async () => ({ text: (JSON.parse(await text(file)) as StandInMessage).body ?? "" }),
    readAhead: () => file.fetchAhead?.(),
    textsDone: () => undefined,
    dispose: () => undefined,
  };
}

export interface OutlookTable {
  folders: ScanFolder[];
  messages: Omit<ScanMessage, "ref">[];
  /** Fails the scan after this many messages. */
  failAfter?: number;
}

export class StandInOutlook implements MailReader {
  disposed = false;
  constructor(private readonly table: OutlookTable) {}

  async scan(sink: Parameters<MailReader["scan"]>[0], options: Parameters<MailReader["scan"]>[1]) {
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

  textSource(ref: unknown, summary: MessageSummary): Promise<TextSource> {
    return loadedText(this, ref, summary);
  }

  readAhead(): void {}

  textsDone(): void {}

  dispose(): void {
    this.disposed = true;
  }
}

/** Readers over the line format; `outlook` answers every PST file. */
export function standInReaders(outlook: () => MailReader = () => new StandInOutlook({ folders: [], messages: [] })): Formats {
  const single: FormatReader = { open: async (file) => standInSingle(file), placement: sharedFolder(true) };
  const pst: FormatReader = { open: async () => outlook(), placement: folderTree };
  return {
    recognise: (name) => (/\.(mbox|eml|msg|pst)$/i.exec(name)?.[1].toLowerCase() as "mbox" | "eml" | "msg" | "pst") ?? null,
    looksLikeOlm: async () => false,
    readers: {
      eml: single,
      msg: { ...single, placement: sharedFolder(false) },
      mbox: { open: async (file) => standInMailbox(file), placement: fileFolder },
      pst,
      ost: pst,
      olm: pst,
    },
  };
}
