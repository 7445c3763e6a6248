// The readers the store uses in the worker. The MIME parser, the MSG reader and the Outlook
// readers load on first use.
import { parseHeaderSummary } from "./mailHeaders";
import { rawMbox, readMboxMessage, scanMbox } from "./mbox";
import { extractSearchText, rawEml } from "./messageText";
import { mimeBodies } from "./mimeText";
import { buildMsgEml } from "./mimeWriting";
import { checkPstHeader } from "./pstHeader";
import type { MailReaders } from "./readers";
import { isOlmNames, sniffFormat } from "./recognition";
import { WindowedReader } from "./windowedReader";
import { readZipDirectory } from "./zipReader";

export const defaultReaders: MailReaders = {
  sniffFormat,
  async looksLikeOlm(file) {
    const entries = await readZipDirectory(new WindowedReader(file));
    return isOlmNames(entries.map((e) => e.name));
  },
  checkPstHeader,
  scanMbox,
  parseHeaderSummary,
  readMboxMessage,
  loadMimeMessage: async (bytes, summary) => (await import("./mimeMessage")).loadMimeMessage(bytes, summary),
  readMsgFile: async (bytes, summary) => (await import("./msgFile")).readMsgFile(bytes, summary),
  buildMsgEml: async (message, maxBytes) => buildMsgEml(message, maxBytes),
  rawMbox,
  rawEml,
  extractSearchText,
  mimeSearchText: (bytes) => extractSearchText(mimeBodies(bytes)),
  openOutlook: async (format, file, progress) => {
    if (format === "olm") return (await import("./olmReader")).OlmReader.open(file, progress);
    const { PstReader } = await import("./pstReader");
    return PstReader.open(file, progress);
  },
};
