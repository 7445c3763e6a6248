// The readers the store uses in the worker. The MIME parser, the MSG reader and the Outlook
// readers load on first use.
import { parseHeaderSummary } from "../mailfiles/mime/mailHeaders";
import { rawMbox, readMboxMessage, scanMbox } from "../mailfiles/mbox/mbox";
import { extractSearchText, rawEml } from "../mailfiles/mime/messageText";
import { mimeBodies } from "../mailfiles/mime/mimeText";
import { buildMsgEml } from "../mailfiles/mime/mimeWriting";
import { checkPstHeader } from "../mailfiles/pst/pstHeader";
import type { MailReaders } from "./readers";
import { isOlmNames } from "../mailfiles/olm/olmEntries";
import { recognise } from "../mailfiles/recognise";
import { WindowedReader } from "../mailfiles/bytes/windowedReader";
import { readZipDirectory } from "../mailfiles/zip/zipReader";

export const defaultReaders: MailReaders = {
  recognise,
  async looksLikeOlm(file) {
    const entries = await readZipDirectory(new WindowedReader(file));
    return isOlmNames(entries.map((e) => e.name));
  },
  checkPstHeader,
  scanMbox,
  parseHeaderSummary,
  readMboxMessage,
  loadMimeMessage: async (bytes, summary) => (await import("../mailfiles/mime/mimeMessage")).loadMimeMessage(bytes, summary),
  readMsgFile: async (bytes, summary) => (await import("../mailfiles/msg/msgFile")).readMsgFile(bytes, summary),
  buildMsgEml: async (message, maxBytes) => buildMsgEml(message, maxBytes),
  rawMbox,
  rawEml,
  extractSearchText,
  mimeSearchText: (bytes) => extractSearchText(mimeBodies(bytes)),
  openOutlook: async (format, file, progress) => {
    if (format === "olm") return (await import("../mailfiles/olm/olmReader")).OlmReader.open(file, progress);
    const { PstReader } = await import("../mailfiles/pst/pstReader");
    return PstReader.open(file, progress);
  },
};
