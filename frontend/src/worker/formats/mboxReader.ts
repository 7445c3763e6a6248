// An MBOX file: its messages found by a scan of the whole file, each read again by its place in it;
// the texts of many messages in file order are read through windows over the file.
import type { MailFile } from "../../mailfiles/bytes/mailFile";
import { WindowedReader } from "../../mailfiles/bytes/windowedReader";
import { type HeaderSummary, parseHeaderSummary } from "../../mailfiles/mime/mailHeaders";
import { rawMbox, readMboxMessage, scanMbox, unquoteMessage } from "../../mailfiles/mbox/mbox";
import type { LoadedMessage, MessageSummary, RawMessage } from "../protocol";
import { loadMimeMessage, mimeSearchText } from "./emlReader";
import { type MailReader, type ScanOptions, type ScanSink, readableMessage } from "./mailReader";

/**
 * A message's reference is the offset of its From line; it ends where the next one starts, so its
 * size in the summary reaches to its end.
 */
export class MboxReader implements MailReader {
  /** Read windows over the file while its texts are being indexed. */
  private texts: WindowedReader | null = null;

  constructor(private readonly file: MailFile) {}

  /** Each message is announced once the next one is found (or the file ends), with its size. */
  async scan(sink: ScanSink, options: ScanOptions): Promise<void> {
    const { file } = this;
    let start = -1;
    let fields: HeaderSummary | null = null;
    const announce = (end: number) => {
      const { from, fromAddress, to, subject, date, maybeAttachments } = fields!;
      sink.message({ from, fromAddress, to, subject, date, maybeAttachments, folder: "", size: end - start, ref: start });
    };
    await scanMbox(
      file,
      (found) => {
        if (options.cancelled()) return;
        if (fields) announce(found.start);
        start = found.start;
        fields = parseHeaderSummary(found.header, found.envelopeDate);
      },
      (bytesDone) => {
        if (!options.cancelled()) sink.progress(file.size > 0 ? Math.min(1, bytesDone / file.size) : 1);
      },
      options.cancelled,
    );
    if (fields && !options.cancelled()) announce(file.size);
  }

  async load(ref: unknown, summary: MessageSummary): Promise<LoadedMessage> {
    const start = ref as number;
    readableMessage(summary.size);
    return loadMimeMessage(await readMboxMessage(this.file, start, start + summary.size), summary);
  }

  raw(ref: unknown, summary: MessageSummary, maxBytes?: number): Promise<RawMessage> {
    const start = ref as number;
    return rawMbox(this.file, start, start + summary.size, maxBytes);
  }

  async searchText(ref: unknown, summary: MessageSummary): Promise<string> {
    const start = ref as number;
    readableMessage(summary.size);
    return mimeSearchText(unquoteMessage(await this.windows().read(start, summary.size)));
  }

  textsDone(): void {
    this.texts = null;
  }

  dispose(): void {
    this.texts = null;
  }

  private windows(): WindowedReader {
    return (this.texts ??= new WindowedReader(this.file));
  }
}
