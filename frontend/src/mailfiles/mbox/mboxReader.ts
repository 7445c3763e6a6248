// The reader of an MBOX file: its messages found by a scan of the whole file, each read again by its
// place in it; the texts of many messages in file order are read through windows over the file.
import type { MailFile } from "../bytes/mailFile";
import { WindowedReader } from "../bytes/windowedReader";
import { type MailReader, PIECES_FROM, type ScanOptions, type ScanSink, type TextSource, readableMessage } from "../mailReader";
import { loadMimeMessage } from "../mime/emlReader";
import { type HeaderSummary, parseHeaderSummary } from "../mime/mailHeaders";
import type { LoadedMessage, MessageSummary, RawMessage } from "../mime/mailMessage";
import { rawMbox, readFirstBlock, readMboxMessage, scanMbox, unquoteMessage, unquotedPieces } from "./mbox";

/**
 * A message's reference is the offset of its From line; it ends where the next one starts, so its
 * size in the summary reaches to its end.
 */
export class MboxReader implements MailReader<number> {
  /** Read windows over the file while its texts are being indexed. */
  private texts: WindowedReader | null = null;

  private constructor(
    private readonly file: MailFile,
    private firstBlock: Promise<Uint8Array> | undefined,
  ) {}

  /**
   * The reader once the first block of its scan is read: what shows the file (its folder drawn by the
   * page) comes while the scan has bytes to work on, not while it waits for them.
   */
  static async open(file: MailFile): Promise<MboxReader> {
    const first = readFirstBlock(file);
    await first;
    return new MboxReader(file, first);
  }

  /** Each message is announced once the next one is found (or the file ends), with its size. */
  async scan(sink: ScanSink<number>, options: ScanOptions): Promise<void> {
    const { file } = this;
    const first = this.firstBlock;
    this.firstBlock = undefined;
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
        // Only the message's own Date header dates it: a backup writes the time of the backup in the
        // From line of a message without one, and no reader can tell whose From line it reads.
        fields = parseHeaderSummary(found.header);
      },
      (bytesDone) => {
        if (!options.cancelled()) sink.progress(file.size > 0 ? Math.min(1, bytesDone / file.size) : 1);
      },
      options.cancelled,
      first,
    );
    if (fields && !options.cancelled()) announce(file.size);
  }

  async load(start: number, summary: MessageSummary): Promise<LoadedMessage> {
    readableMessage(summary.size);
    return loadMimeMessage(await readMboxMessage(this.file, start, start + summary.size), summary);
  }

  raw(start: number, summary: MessageSummary, maxBytes?: number): Promise<RawMessage> {
    return rawMbox(this.file, start, start + summary.size, maxBytes);
  }

  async textSource(start: number, summary: MessageSummary): Promise<TextSource> {
    readableMessage(summary.size);
    const windows = this.windows();
    if (summary.size >= PIECES_FROM) return { pieces: unquotedPieces((at, length) => windows.view(at, length), start, start + summary.size) };
    // A view into the read window: the text is read out of the bytes at once, or they are copied.
    return { mime: unquoteMessage(await windows.view(start, summary.size), true) };
  }

  /** The read windows of `textSource` read forward on their own. */
  readAhead(): void {}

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
