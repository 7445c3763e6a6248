// Outlook MSG files loaded for reading through the MSG reader, once their compound-file structure
// passed the check that keeps the reader's work bounded.
import * as msgReaderModule from "@kenjiuno/msgreader";
import { bareContentId } from "../mime/mailHeaders";
import { buildMsgEml } from "../mime/mimeWriting";
import type { LoadedMessage, MailAddress, MessageAttachment, MessageSummary } from "../mime/mailMessage";
import { decompressRtf, rtfToText } from "../rtf/rtf";
import { checkCompoundFile } from "./compoundFile";
import { ATTACH_EMBEDDED_MESSAGE, MsgProperties, stringCodePage } from "./msgProperties";
import { type Storage, storageFile } from "./oleObject";

const utf8 = new TextDecoder("utf-8");
// The package is CommonJS: bundlers for the page hand over its class, Node its exports object.
const MsgReader = (msgReaderModule.default as unknown as { default?: typeof msgReaderModule.default }).default ?? msgReaderModule.default;
/** Messages inside messages are written out to this depth; deeper ones stay MSG files. */
const EMBEDDED_DEPTH = 8;

function time(text: string | undefined): number | undefined {
  if (!text) return undefined;
  const ms = Date.parse(text);
  return Number.isNaN(ms) ? 0 : ms;
}

/** An embedded MSG message as the EML text it is saved and shown as. */
async function embeddedEml(content: Uint8Array, summary: MessageSummary, depth: number): Promise<Uint8Array> {
  return buildMsgEml(await readMsgFile(content, summary, depth + 1), Infinity, depth + 1).bytes;
}

/** The storages of the reader's own compound-file reader, by directory entry. */
const storages = (reader: InstanceType<typeof MsgReader>) => (reader as unknown as { reader: { folderOf(id: number): Storage } }).reader;

const numberOrUndefined = (value: unknown) => (typeof value === "number" ? value : undefined);

/**
 * One broken entry of the named-property map (a name that claims gigabytes) costs the names the reader
 * maps, none of which this program shows, not the whole message.
 */
function guardNamedProperties(reader: InstanceType<typeof MsgReader>): void {
  const target = reader as unknown as { fieldsNameIdDir?: (...args: unknown[]) => void };
  const read = target.fieldsNameIdDir;
  if (typeof read !== "function") return;
  target.fieldsNameIdDir = function (this: unknown, ...args: unknown[]) {
    try {
      read.apply(this, args);
    } catch {
      // the names read before the broken entry stay
    }
  };
}

export async function readMsgFile(bytes: Uint8Array, summary: MessageSummary, depth = 0): Promise<LoadedMessage> {
  checkCompoundFile(bytes);
  const buffer = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength ? bytes.buffer : bytes.slice().buffer;
  const reader = new MsgReader(buffer as ArrayBuffer);
  guardNamedProperties(reader);
  const properties = new MsgProperties();
  reader.parserConfig = { propertyObserver: properties.observe };
  const data = reader.getFileData();
  if (data.error) throw new Error(data.error);
  const codePage = stringCodePage(numberOrUndefined(data.internetCodepage), numberOrUndefined(data.messageCodepage));
  const objects = [data, ...(data.recipients ?? []), ...(data.attachments ?? [])];
  properties.decodeStrings(objects, codePage);
  for (const fields of objects) properties.textFields(fields, codePage);
  const address = data.senderSmtpAddress || data.senderEmail || "";
  const fromList: MailAddress[] = data.senderName || address ? [{ name: data.senderName ?? "", address }] : [];
  const recipients = (data.recipients ?? []).map((r) => ({
    type: r.recipType ?? "to",
    name: r.name ?? "",
    address: r.smtpAddress || r.email || "",
  }));
  const toList = recipients.filter((r) => r.type === "to").map(({ name, address }) => ({ name, address }));
  const ccList = recipients.filter((r) => r.type === "cc").map(({ name, address }) => ({ name, address }));
  const html = data.bodyHtml || (data.html && data.html.length > 0 ? utf8.decode(data.html) : undefined);
  let text = data.body || undefined;
  let bodyNote: "rtf" | undefined;
  if (!html && !text?.trim() && data.compressedRtf && data.compressedRtf.length > 0) {
    const plain = rtfToText(decompressRtf(data.compressedRtf));
    if (plain) {
      text = plain;
      bodyNote = "rtf";
    }
  }
  const attachments: MessageAttachment[] = [];
  for (const [i, entry] of (data.attachments ?? []).entries()) {
    try {
      const embedded = entry.innerMsgContent && properties.attachMethod(entry) === ATTACH_EMBEDDED_MESSAGE;
      // Any other attachment held as a storage (an OLE object) is that storage as a file of its own.
      const storage = entry.innerMsgContent && !embedded && entry.folderId !== undefined;
      const read = storage ? { fileName: entry.name, content: storageFile(storages(reader).folderOf(entry.folderId!)) } : reader.getAttachment(entry);
      // The reader names an embedded message by its display name and ".msg", "undefined.msg" without one.
      const readName = embedded && !entry.name ? "" : read.fileName;
      let name = readName || entry.fileName || entry.fileNameShort || `attachment-${i + 1}`;
      let mimeType = entry.attachMimeTag || "application/octet-stream";
      let content = read.content;
      if (embedded && depth < EMBEDDED_DEPTH) {
        content = await embeddedEml(content, summary, depth);
        mimeType = "message/rfc822";
        name = name.replace(/\.msg$/i, "") + ".eml";
      }
      const contentId = bareContentId(entry.pidContentId);
      const attachment: MessageAttachment = {
        name,
        mimeType,
        size: content.length,
        inline: contentId !== undefined && html !== undefined && html.includes(contentId),
        data: content,
      };
      if (contentId !== undefined) attachment.contentId = contentId;
      attachments.push(attachment);
    } catch {
      // an attachment that cannot be read is left out
    }
  }
  const firstTo = toList[0];
  const header: MessageSummary = {
    ...summary,
    from: fromList[0]?.name || address,
    fromAddress: address,
    to: firstTo ? (firstTo.name || firstTo.address) + (toList.length > 1 ? ` +${toList.length - 1}` : "") : "",
    subject: data.subject ?? "",
    date: time(data.clientSubmitTime) ?? time(data.messageDeliveryTime) ?? time(data.creationTime) ?? 0,
    maybeAttachments: attachments.length > 0,
  };
  const message: LoadedMessage = { header, fromList, toList, ccList, attachments };
  if (html) message.html = html;
  if (text !== undefined) message.text = text;
  if (bodyNote) message.bodyNote = bodyNote;
  return message;
}
