// Outlook items (PST, OST and OLM) as viewer messages and as generated EML.

import { isSpaceCode } from "../mime/htmlScan";
import type { LoadedMessage, MailAddress, MessageAttachment, MessageSummary, RawMessage } from "../mime/mailMessage";
import {
  CRLF, PLACEHOLDER_ADDRESS, attachmentEncoding, base64, collectPieces, encodeHeaderWords, foldItems, formatMailDate, listItems, multipartPart,
  needsEncoding, percentEncode, textPart, writePart, type MimePart, type Piece,
} from "../mime/mimeWriting";

export interface OutlookPerson {
  name: string;
  address: string;
}

export type OutlookAttachment =
  | { name: string; mimeType: string; contentId?: string; data: Uint8Array }
  | { name: string; mimeType: "message/rfc822"; message: OutlookItem };

export interface OutlookItem {
  subject: string;
  from?: OutlookPerson;
  sender?: OutlookPerson;
  to: OutlookPerson[];
  cc: OutlookPerson[];
  bcc: OutlookPerson[];
  date: number;
  messageId: string;
  inReplyTo: string;
  references: string;
  transportHeaders: string;
  text: string;
  html: string;
  rtfText: string;
  previewText?: string;
  attachments: OutlookAttachment[];
  /** Set when recipients, attachments or attached messages were left out to keep the item bounded. */
  cut?: boolean;
}

const LINE = 76;

const MIME_BY_EXTENSION: Record<string, string> = {
  doc: "application/msword",
  docx: "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
  xls: "application/vnd.ms-excel",
  xlsx: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
  ppt: "application/vnd.ms-powerpoint",
  pptx: "application/vnd.openxmlformats-officedocument.presentationml.presentation",
  pdf: "application/pdf", txt: "text/plain", htm: "text/html", html: "text/html", jpg: "image/jpeg",
  jpeg: "image/jpeg", png: "image/png", gif: "image/gif", bmp: "image/bmp", tif: "image/tiff", tiff: "image/tiff",
  zip: "application/zip", rtf: "application/rtf", msg: "application/vnd.ms-outlook", eml: "message/rfc822",
  ics: "text/calendar", vcf: "text/vcard", csv: "text/csv", xml: "application/xml",
};

const IMAGE_EXTENSION: Record<string, string> = {
  "image/png": ".png", "image/jpeg": ".jpg", "image/gif": ".gif", "image/bmp": ".bmp", "image/tiff": ".tif",
};

const OWN_HEADERS = new Set(["mime-version", "from", "sender", "to", "cc", "bcc", "subject", "date", "message-id", "in-reply-to", "references"]);

/** A subject without the two-character prefix Outlook marks with U+0001. */
export function cleanSubject(value: unknown): string {
  if (typeof value !== "string") return "";
  return value.length >= 2 && value.charCodeAt(0) === 1 ? value.slice(2) : value;
}

/** The names of a display list ("Anna; Ben"): split at semicolons, the white space around them dropped. */
export function splitDisplayNames(text: string): string[] {
  const pieces = text.split(";");
  return pieces
    .map((piece, i) => {
      let start = 0;
      let end = piece.length;
      if (i > 0) while (start < end && isSpaceCode(piece.charCodeAt(start))) start++;
      if (i < pieces.length - 1) while (end > start && isSpaceCode(piece.charCodeAt(end - 1))) end--;
      return piece.slice(start, end);
    })
    .filter((s) => s !== "");
}

/** "Anna", or "Anna +2" for three names. */
export function summarizeNames(names: string[]): string {
  const kept = names.map((n) => n.trim()).filter((n) => n !== "");
  if (kept.length === 0) return "";
  return kept.length === 1 ? kept[0] : `${kept[0]} +${kept.length - 1}`;
}

export const personLabel = (person: OutlookPerson) => person.name || person.address;

/** A file name without characters Windows forbids, at most 100 characters before the extension. */
export function safeFileName(text: string, fallback: string, extension: string): string {
  const name = text.replace(/[\\/:*?"<>|\u0000-\u001f]+/g, "_").trim().slice(0, 100);
  return `${name || fallback}.${extension}`;
}

const isBlank = (text: string | undefined) => !text || text.trim() === "";
const MIME_TYPE_FORM = /^[a-z0-9][a-z0-9_.+-]*\/[a-z0-9_.+-]+$/i;

function mimeTypeFor(fileName: string, mimeType: string): string {
  const given = mimeType.trim().toLowerCase();
  if (MIME_TYPE_FORM.test(given)) return given;
  const dot = fileName.lastIndexOf(".");
  return MIME_BY_EXTENSION[fileName.slice(dot + 1).toLowerCase()] ?? "application/octet-stream";
}

function nameAttachments(list: OutlookAttachment[]): void {
  list.forEach((attachment, index) => {
    if ("message" in attachment) {
      const name = attachment.name || safeFileName(attachment.message.subject, "message", "eml");
      attachment.name = /\.eml$/i.test(name) ? name : name + ".eml";
    } else if (!attachment.name) {
      attachment.name = `attachment-${index + 1}${IMAGE_EXTENSION[attachment.mimeType.toLowerCase()] ?? ""}`;
    }
  });
}

function foldHeader(name: string, value: string): string {
  const whole = `${name}: ${value}`;
  if (whole.length <= LINE || value.includes(CRLF)) return whole;
  let text = name + ":";
  let lineStart = 0;
  let pieces = 0;
  for (const piece of value.split(" ")) {
    const line = text.length - lineStart;
    if (pieces > 0 && line > name.length + 1 && line + 1 + piece.length > LINE) {
      text += CRLF;
      lineStart = text.length;
    }
    text += " " + piece;
    pieces++;
  }
  return text;
}

function mimeParameter(name: string, value: string): string {
  const clean = value.replace(/["\\\r\n]/g, "_");
  if (!needsEncoding(clean)) return `${name}="${clean}"`;
  const word = `=?UTF-8?B?${base64(new TextEncoder().encode(clean))}?=`;
  return `${name}="${word}"; ${name}*=UTF-8''${percentEncode(clean)}`;
}

const SPECIALS = /[()<>[\]:;@\\,."]/;

function addressText(person: OutlookPerson): string {
  const address = person.address.replace(/[\s<>]/g, "") || PLACEHOLDER_ADDRESS;
  let name = person.name.replace(/[\r\n\t]+/g, " ").trim();
  if (name === address) name = "";
  if (!name) return `<${address}>`;
  if (needsEncoding(name)) return `${encodeHeaderWords(name)} <${address}>`;
  if (SPECIALS.test(name)) return `"${name.replace(/["\\]/g, (c) => "\\" + c)}" <${address}>`;
  return `${name} <${address}>`;
}

function addressHeader(name: string, persons: OutlookPerson[]): string[] {
  return persons.length === 0 ? [] : [foldItems(name, listItems(persons.map(addressText)))];
}

const HEADER_LINE = /^[A-Za-z][A-Za-z0-9-]*:/;

function keptTransportHeaders(block: string): string[] {
  if (!block) return [];
  const lines = block
    .replace(/\r?\n[ \t]+/g, " ")
    .split(/\r?\n/)
    .filter((l) => l.trim() !== "" && !/^microsoft mail internet headers version/i.test(l));
  if (lines.length === 0 || lines.some((l) => !HEADER_LINE.test(l))) return [];
  const nameOf = (l: string) => l.slice(0, l.indexOf(":")).toLowerCase();
  const names = lines.map(nameOf);
  if (!names.includes("received") && !names.includes("message-id")) return [];
  if (lines.some((l, i) => names[i] === "received" && !/;\s*\S/.test(l))) return [];
  if (names.filter((n) => n === "date").length > 1) return [];
  return lines
    .filter((_, i) => !isOwnHeader(names[i]))
    .map((l) => {
      const colon = l.indexOf(":");
      return foldHeader(l.slice(0, colon), l.slice(colon + 1).trim().replace(/[^\x20-\x7e]/g, "?"));
    });
}

const isOwnHeader = (name: string) => name.startsWith("content-") || name.startsWith("x-korvanta-") || OWN_HEADERS.has(name);

function idHeader(name: string, id: string): string[] {
  const trimmed = id.trim();
  if (!trimmed.includes("@")) return [];
  return [`${name}: ${trimmed.startsWith("<") ? trimmed : `<${trimmed}>`}`];
}

const bracketed = (id: string) => (id.startsWith("<") ? id : `<${id}>`);
const isInline = (a: OutlookAttachment, lowerHtml: string) =>
  !("message" in a) && !!a.contentId && lowerHtml.includes("cid:" + a.contentId.replace(/[<>]/g, "").toLowerCase());

function attachmentPart(depth: number, attachment: OutlookAttachment, inline: boolean): MimePart {
  let name = attachment.name;
  if ("message" in attachment) {
    name = name || (attachment.message.subject || "message") + ".eml";
    if (!/\.eml$/i.test(name)) name += ".eml";
  } else {
    name = name || "attachment";
  }
  const disposition = `${inline ? "inline" : "attachment"}; ${mimeParameter("filename", name)}`;
  if ("message" in attachment) {
    const message = attachment.message;
    return {
      headers: ["Content-Type: message/rfc822", "Content-Transfer-Encoding: 7bit", "Content-Disposition: " + disposition],
      body: () => buildEml(message, depth + 1),
      multipart: false,
    };
  }
  const contentId = (attachment.contentId ?? "").replace(/[<>\s]/g, "");
  const written = attachmentEncoding(mimeTypeFor(name, attachment.mimeType), attachment.data);
  const headers = [
    `Content-Type: ${written.type}; ${mimeParameter("name", name)}`,
    `Content-Transfer-Encoding: ${written.encoding}`,
    "Content-Disposition: " + disposition,
  ];
  if (contentId) headers.push(`Content-ID: <${contentId}>`);
  return { headers, body: () => written.body, multipart: false };
}

const multipartOf = (depth: number, kind: string, parts: MimePart[]) =>
  multipartPart(kind, `=_korvanta_${depth}_${kind}`, parts);

function headerLines(item: OutlookItem): string[] {
  const lines = keptTransportHeaders(item.transportHeaders);
  if (item.date > 0) lines.push("Date: " + formatMailDate(item.date));
  const present = (p?: OutlookPerson): p is OutlookPerson => !!p && (p.address !== "" || p.name !== "");
  if (present(item.from)) lines.push(...addressHeader("From", [item.from]));
  if (present(item.sender)) lines.push(...addressHeader("Sender", [item.sender]));
  lines.push(...addressHeader("To", item.to), ...addressHeader("Cc", item.cc), ...addressHeader("Bcc", item.bcc));
  const subject = item.subject.replace(/[\r\n]+/g, " ");
  lines.push(foldHeader("Subject", needsEncoding(subject) ? encodeHeaderWords(subject) : subject));
  lines.push(...idHeader("Message-ID", item.messageId), ...idHeader("In-Reply-To", item.inReplyTo));
  const references = item.references.split(/\s+/).filter((s) => s !== "").map(bracketed).join(" ");
  if (references.includes("@")) lines.push(foldHeader("References", references));
  lines.push("MIME-Version: 1.0");
  return lines;
}

/** The EML text of an item as pieces; `depth` counts the attached-message levels above it. */
export function* buildEml(item: OutlookItem, depth = 0): Generator<Piece> {
  const lines = headerLines(item);
  const html = isBlank(item.html) ? null : item.html;
  let plain: string | null = null;
  if (!isBlank(item.text)) plain = item.text;
  else if (html === null) plain = !isBlank(item.rtfText) ? item.rtfText : !isBlank(item.previewText) ? item.previewText! : null;
  if (html === null && isBlank(item.text) && isBlank(item.rtfText) && !isBlank(item.previewText)) {
    lines.push("X-Korvanta-Body: preview-only");
  }
  const lowerHtml = (html ?? "").toLowerCase();
  const inline = html === null ? [] : item.attachments.filter((a) => isInline(a, lowerHtml));
  const regular = item.attachments.filter((a) => !inline.includes(a));
  let htmlPart: MimePart | null = html === null ? null : textPart("html", html);
  if (htmlPart && inline.length > 0) {
    htmlPart = multipartOf(depth, "related", [htmlPart, ...inline.map((a) => attachmentPart(depth, a, true))]);
  }
  const plainPart = plain === null ? null : textPart("plain", plain);
  let root: MimePart =
    plainPart && htmlPart ? multipartOf(depth, "alternative", [plainPart, htmlPart]) : (plainPart ?? htmlPart ?? textPart("plain", ""));
  if (regular.length > 0) root = multipartOf(depth, "mixed", [root, ...regular.map((a) => attachmentPart(depth, a, false))]);
  yield lines.join(CRLF) + CRLF;
  yield* writePart(root);
  if (!root.multipart) yield CRLF;
}

/** The UTF-8 bytes of an item's EML, cut to exactly `limit` bytes when longer. */
export function emlBytes(item: OutlookItem, limit?: number): { bytes: Uint8Array; truncated: boolean } {
  const bytes = collectPieces(buildEml(item), limit ?? Infinity);
  if (limit !== undefined && bytes.length > limit) return { bytes: bytes.slice(0, limit), truncated: true };
  return { bytes, truncated: false };
}

/** The item's generated EML, at most `maxBytes` long. */
export function toRawMessage(item: OutlookItem, maxBytes?: number): RawMessage {
  nameAttachments(item.attachments);
  const { bytes, truncated } = emlBytes(item, maxBytes);
  return { bytes, truncated: truncated || item.cut === true, generated: true };
}

const listEntry = (p: OutlookPerson): MailAddress => ({ name: p.name === p.address ? "" : p.name, address: p.address });

/** The item as the reading pane shows it, over the summary the store listed. */
export function toViewerMessage(item: OutlookItem, summary: MessageSummary): LoadedMessage {
  const html = isBlank(item.html) ? undefined : item.html;
  let text = isBlank(item.text) ? undefined : item.text;
  let bodyNote: "rtf" | "preview" | undefined;
  if (html === undefined && text === undefined) {
    if (!isBlank(item.rtfText)) [text, bodyNote] = [item.rtfText, "rtf"];
    else if (!isBlank(item.previewText)) [text, bodyNote] = [item.previewText, "preview"];
  }
  nameAttachments(item.attachments);
  const lowerHtml = (html ?? "").toLowerCase();
  const attachments = item.attachments.map((a): MessageAttachment => {
    const data = "message" in a ? emlBytes(a.message).bytes : a.data;
    const contentId = "message" in a ? undefined : a.contentId?.replace(/^</, "").replace(/>$/, "");
    return {
      name: a.name,
      mimeType: "message" in a ? "message/rfc822" : mimeTypeFor(a.name, a.mimeType),
      data,
      size: data.length,
      ...(contentId ? { contentId } : {}),
      inline: !!contentId && lowerHtml.includes("cid:" + contentId.toLowerCase()),
    };
  });
  const header: MessageSummary = { ...summary };
  if (!header.from && item.from) header.from = personLabel(item.from);
  if (!header.fromAddress && item.from) header.fromAddress = item.from.address;
  if (!header.subject) header.subject = item.subject;
  if (!header.date) header.date = item.date;
  header.maybeAttachments = summary.maybeAttachments || attachments.length > 0;
  return {
    header,
    fromList: item.from ? [listEntry(item.from)] : [],
    toList: item.to.map(listEntry),
    ccList: item.cc.map(listEntry),
    ...(bodyNote ? { bodyNote } : {}),
    ...(html !== undefined ? { html } : {}),
    ...(text !== undefined ? { text } : {}),
    attachments,
  };
}
