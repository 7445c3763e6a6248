// The reader of each format and how the store files its messages, chosen once when a file is added;
// and the recognition of a file's format (a ZIP file of OLM entry names is an OLM export).
import { fileFrom, type MailFile } from "../../mailfiles/bytes/mailFile";
import { isFromLine } from "../../mailfiles/mbox/mbox";
import { WindowedReader } from "../../mailfiles/bytes/windowedReader";
import { isOlmNames } from "../../mailfiles/olm/olmEntries";
import { checkPstHeader } from "../../mailfiles/pst/pstHeader";
import { isOutlookName, recognise } from "../../mailfiles/recognise";
import { readZipDirectory } from "../../mailfiles/zip/zipReader";
import type { AddFailure, MailFormat } from "../protocol";
import { fileFolder } from "../store/fileFolder";
import { folderTree } from "../store/folderTree";
import type { Placement } from "../store/placement";
import { sharedFolder } from "../store/sharedFolder";
import { EmlReader } from "../../mailfiles/mime/emlReader";
import type { MailReader } from "../../mailfiles/mailReader";
import { MboxReader } from "../../mailfiles/mbox/mboxReader";
import { MsgReader } from "../../mailfiles/msg/msgReader";

export interface FormatReader {
  /** Why a file is refused by its first bytes, before anything of it is kept. */
  check?(head: Uint8Array): AddFailure | null;
  /** Opens the file's reader; `head` is the file's first bytes (up to 4 KiB). */
  open(file: MailFile, progress: (fraction: number) => void, head: Uint8Array): Promise<MailReader>;
  placement: Placement;
}

/** Everything the store knows of formats; tests hand it stand-ins. */
export interface Formats {
  recognise(name: string, head: Uint8Array): MailFormat | "zip" | null;
  /** Whether a ZIP file's entry names are those of an OLM export. */
  looksLikeOlm(file: MailFile): Promise<boolean>;
  readers: Record<MailFormat, FormatReader>;
}

const EML_NAME = /\.eml$/i;

/** An EML file without the "From " line it may begin with. */
function afterFromLine(file: MailFile, head: Uint8Array): MailFile {
  const lf = head.indexOf(0x0a);
  const lineEnd = lf < 0 ? head.length : lf;
  return isFromLine(head, 0, lineEnd) ? fileFrom(file, Math.min(file.size, lineEnd + 1)) : file;
}

/**
 * The format of a file by its name and first bytes, or why it is not read. An EML file found in an
 * opened folder (`inFolder`) is one message whatever its first line: one that begins with a "From "
 * line is read as one message, never as a mailbox of its own.
 */
export async function formatOf(formats: Formats, file: MailFile, head: Uint8Array, inFolder = false): Promise<MailFormat | { reason: AddFailure }> {
  let format = formats.recognise(file.name, head);
  if (format === "mbox" && inFolder && EML_NAME.test(file.name)) format = "eml";
  if (format === "zip") {
    format = !isOutlookName(file.name) && (await formats.looksLikeOlm(file).catch(() => false)) ? "olm" : null;
  }
  return format ?? { reason: isOutlookName(file.name) ? "read" : "unsupported" };
}

// The Outlook readers load on first use.
const pst: FormatReader = {
  check: checkPstHeader,
  open: async (file, progress) => (await import("../../mailfiles/pst/pstReader")).PstReader.open(file, progress),
  placement: folderTree,
};

export const defaultFormats: Formats = {
  recognise,
  async looksLikeOlm(file) {
    const entries = await readZipDirectory(new WindowedReader(file));
    return isOlmNames(entries.map((e) => e.name));
  },
  readers: {
    eml: { open: async (file, _progress, head) => new EmlReader(afterFromLine(file, head)), placement: sharedFolder(true) },
    msg: { open: async (file) => new MsgReader(file), placement: sharedFolder(false) },
    mbox: { open: (file) => MboxReader.open(file), placement: fileFolder },
    pst,
    ost: pst,
    olm: {
      open: async (file, progress) => (await import("../../mailfiles/olm/olmReader")).OlmReader.open(file, progress),
      placement: folderTree,
    },
  },
};
