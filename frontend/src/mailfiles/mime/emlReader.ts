// The reader of an EML file: one message, its header read from the file's first 64 KiB, the rest on demand.
import { type MailFile, readBytes } from "../bytes/mailFile";
import { type MailReader, PIECES_FROM, type ScanSink, type TextSource, bytePieces, readableMessage } from "../mailReader";
import { parseHeaderSummary } from "./mailHeaders";
import type { LoadedMessage, MessageSummary, RawMessage } from "./mailMessage";
import { rawEml } from "./messageText";

/** How much of an EML file is read for its header. */
const HEADER_BYTES = 65_536;

/** The MIME parser of a message read for reading; it loads on first use. */
export async function loadMimeMessage(bytes: Uint8Array, summary: MessageSummary): Promise<LoadedMessage> {
  return (await import("./mimeMessage")).loadMimeMessage(bytes, summary);
}

export class EmlReader implements MailReader<null> {
  constructor(private readonly file: MailFile) {}

  async scan(sink: ScanSink<null>): Promise<void> {
    const head = await readBytes(this.file, 0, Math.min(HEADER_BYTES, this.file.size));
    sink.message({ ...parseHeaderSummary(emlHeader(head)), folder: "", size: this.file.size, ref: null });
  }

  async load(_ref: null, summary: MessageSummary): Promise<LoadedMessage> {
    return loadMimeMessage(await this.whole(), summary);
  }

  raw(_ref: null, _summary: MessageSummary, maxBytes?: number): Promise<RawMessage> {
    return rawEml(this.file, maxBytes);
  }

  async textSource(): Promise<TextSource> {
    const { file } = this;
    readableMessage(file.size);
    if (file.size >= PIECES_FROM) return { pieces: bytePieces((at, length) => readBytes(file, at, at + length), 0, file.size) };
    return { mime: await this.whole() };
  }

  readAhead(): void {
    this.file.fetchAhead?.();
  }

  /** Each text is the file read whole: nothing is kept between them. */
  textsDone(): void {}

  dispose(): void {}

  private whole(): Promise<Uint8Array> {
    readableMessage(this.file.size);
    return readBytes(this.file, 0, this.file.size);
  }
}

/** The header of a single EML file: the bytes before the first line feed followed by an empty line. */
export function emlHeader(bytes: Uint8Array): Uint8Array {
  for (let i = 0; i < bytes.length - 1; i++) {
    if (bytes[i] !== 0x0a) continue;
    const next = bytes[i + 1];
    if (next === 0x0a || (next === 0x0d && bytes[i + 2] === 0x0a)) return i === 0 ? bytes : bytes.subarray(0, i);
  }
  return bytes;
}
