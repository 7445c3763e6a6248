// The reader of an Outlook MSG file: one message, read whole through the MSG reader (which loads on
// first use) to be listed, loaded and indexed; its raw text is the EML generated from it.
import { type MailFile, readBytes } from "../bytes/mailFile";
import { type MailReader, type ScanSink, type TextSource, loadedText, readableMessage } from "../mailReader";
import type { LoadedMessage, MessageSummary, RawMessage } from "../mime/mailMessage";
import { buildMsgEml } from "../mime/mimeWriting";

/** The summary an MSG file is read with before it has one of its own. */
const EMPTY: MessageSummary = { id: -1, folderId: "", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };

export class MsgReader implements MailReader<null> {
  constructor(private readonly file: MailFile) {}

  async scan(sink: ScanSink<null>): Promise<void> {
    const { header } = await this.load(null, { ...EMPTY, size: this.file.size });
    sink.message({ ...header, folder: "", size: this.file.size, ref: null });
  }

  async load(_ref: null, summary: MessageSummary): Promise<LoadedMessage> {
    readableMessage(this.file.size);
    const bytes = await readBytes(this.file, 0, this.file.size);
    return (await import("./msgFile")).readMsgFile(bytes, summary);
  }

  async raw(ref: null, summary: MessageSummary, maxBytes?: number): Promise<RawMessage> {
    return buildMsgEml(await this.load(ref, summary), maxBytes);
  }

  textSource(ref: null, summary: MessageSummary): Promise<TextSource> {
    return loadedText(this, ref, summary);
  }

  /** Texts are loaded messages: nothing to read ahead, nothing kept for them. */
  readAhead(): void {}

  textsDone(): void {}

  dispose(): void {}
}
