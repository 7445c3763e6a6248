// Mail files built to hit the structures the readers parse as text: runs of blanks or "<" in every
// text field of an EML, MBOX, MSG and OLM message, and the compound-file shapes of MSG files that the
// MSG writer of the tests cannot make (a property stored under another type, a broken named-property
// entry, storages nested thousands deep). Used by the hostile tests and the mutation run.
import { Email } from "@tutao/oxmsg";
import { strToU8, zipSync } from "fflate";

const encoder = new TextEncoder();
const crlf = (lines: string[]) => encoder.encode(lines.join("\r\n"));

/** The text fields of a MIME message, each of which a case fills with a run. */
export interface MimeFields {
  from: string;
  to: string;
  subject: string;
  date: string;
  contentType: string;
  plain: string;
  html: string;
}

export const MIME_FIELDS: MimeFields = {
  from: '"Anna Berg" <anna@example.org>',
  to: "Ben <ben@example.org>, carl@example.org",
  subject: "Plans",
  date: "Mon, 01 Jan 2024 10:00:00 +0100 (CET)",
  contentType: 'multipart/alternative; boundary="b"',
  plain: "",
  html: "<p>Hello</p>",
};

/** A multipart/alternative message of those fields (the plain part left out when it is empty). */
export function mimeMessage(f: MimeFields): string[] {
  const plain = f.plain === "" ? [] : ["--b", "Content-Type: text/plain; charset=utf-8", "", f.plain];
  return [
    `From: ${f.from}`, `To: ${f.to}`, `Subject: ${f.subject}`, `Date: ${f.date}`, "MIME-Version: 1.0",
    `Content-Type: ${f.contentType}`, "", ...plain, "--b", "Content-Type: text/html; charset=utf-8", "", f.html, "--b--", "",
  ];
}

export const eml = (f: MimeFields) => crlf(mimeMessage(f));
export const mbox = (messages: MimeFields[]) =>
  crlf(messages.flatMap((f) => ["From anna@example.org Mon Jan  1 10:00:00 2024", ...mimeMessage(f)]));

/** The text fields of an OLM message. */
export interface OlmFields {
  subject: string;
  fromName: string;
  fromAddress: string;
  displayTo: string;
  body: string;
  html: string;
  preview: string;
  sent: string;
}

export const OLM_FIELDS: OlmFields = {
  subject: "Plans", fromName: "Anna Berg", fromAddress: "anna@example.org", displayTo: "Ben; Carl",
  body: "", html: "<p>Hello</p>", preview: "Hello", sent: "2024-03-01T10:00:00",
};

const xmlText = (text: string) => text.replaceAll("&", "&amp;").replaceAll("<", "&lt;");
const xmlAttr = (text: string) => xmlText(text).replaceAll('"', "&quot;");

export function olmMessageXml(f: OlmFields): string {
  const element = (name: string, text: string) => (text === "" ? "" : `<${name}>${xmlText(text)}</${name}>`);
  return (
    `<?xml version="1.0" encoding="UTF-8"?>\n<emails><email>${element("OPFMessageCopySubject", f.subject)}` +
    `<OPFMessageCopyFromAddresses><emailAddress OPFContactEmailAddressAddress="${xmlAttr(f.fromAddress)}" ` +
    `OPFContactEmailAddressName="${xmlAttr(f.fromName)}"/></OPFMessageCopyFromAddresses>` +
    element("OPFMessageCopyDisplayTo", f.displayTo) + element("OPFMessageCopySentTime", f.sent) +
    element("OPFMessageCopyBody", f.body) + element("OPFMessageCopyHTMLBody", f.html) +
    element("OPFMessageCopyPreview", f.preview) + "</email></emails>\n"
  );
}

/** An OLM archive of one account whose Inbox holds these message XML texts. */
export function olm(messages: string[]): Uint8Array {
  const files: Record<string, Uint8Array> = {};
  messages.forEach((xml, i) => (files[`Accounts/anna@example.org/com.microsoft.__Messages/Inbox/message_${i}.xml`] = strToU8(xml)));
  return zipSync(files, { level: 6 });
}

/** The text fields of an MSG message. */
export interface MsgFields {
  subject: string;
  senderName: string;
  senderAddress: string;
  toName: string;
  body: string;
  html: string;
  rtf: string;
}

export const MSG_FIELDS: MsgFields = {
  subject: "Plans", senderName: "Anna Berg", senderAddress: "anna@example.org", toName: "Ben", body: "", html: "<p>Hello</p>",
  rtf: "{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl\\f0 Arial;}\\f0 Hello rich world\\par}",
};

export function msg(f: MsgFields): Uint8Array {
  const email = new Email().sender(f.senderAddress, f.senderName).to("ben@example.org", f.toName).subject(f.subject);
  if (f.body) email.bodyText(f.body);
  if (f.html) email.bodyHtml(f.html);
  // The writer compresses an RTF body that is set this way.
  if (f.rtf) Object.assign(email, { _bodyRtf: f.rtf, bodyRtfCompressed: true });
  return email.msg();
}

/** Every variant of `base` with one field replaced by `fill(field's text)`, named by the field. */
export function eachField<T extends object>(base: T, fill: (text: string) => string): [keyof T & string, T][] {
  return (Object.keys(base) as (keyof T & string)[]).map((key) => [key, { ...base, [key]: fill(String(base[key])) }]);
}

const ENTRY = 128;
const utf16Name = (text: string) => {
  const out = new Uint8Array(64);
  for (let i = 0; i < text.length && i < 31; i++) out.set([text.charCodeAt(i) & 0xff, text.charCodeAt(i) >> 8], 2 * i);
  return out;
};

/** The offset of the directory entry named `name` in a compound file of 512-byte sectors. */
function entryOffset(bytes: Uint8Array, name: string): number {
  const wanted = utf16Name(name).subarray(0, 2 * name.length);
  for (let at = 512; at + ENTRY <= bytes.length; at += ENTRY) {
    if (wanted.every((b, i) => bytes[at + i] === b) && bytes[at + 2 * name.length] === 0 && bytes[at + 2 * name.length + 1] === 0) return at;
  }
  throw new Error(`no directory entry ${name}`);
}

/** A copy with the directory entry `from` renamed `to` (of the same length): a stream of another type. */
export function renameStream(bytes: Uint8Array, from: string, to: string): Uint8Array {
  const copy = Uint8Array.from(bytes);
  copy.set(utf16Name(to).subarray(0, 2 * to.length), entryOffset(copy, from));
  return copy;
}

/** A copy in which the two streams trade their contents (their start sectors and sizes). */
export function swapStreams(bytes: Uint8Array, a: string, b: string): Uint8Array {
  const copy = Uint8Array.from(bytes);
  const [x, y] = [entryOffset(copy, a) + 0x74, entryOffset(copy, b) + 0x74];
  const held = copy.slice(x, x + 8);
  copy.copyWithin(x, y, y + 8);
  copy.set(held, y);
  return copy;
}

/**
 * An MSG whose named-property map holds a string entry that claims 4 GiB: the body's bytes become the
 * map's entry stream (one string entry at offset 0), the subject's bytes its string stream (a length
 * of 0xFFFFFFF0).
 */
export function brokenNamedProperty(): Uint8Array {
  const file = msg({ ...MSG_FIELDS, body: "\u0000\u0000\u0003\u0000\u0000\u0000\u0003\u0000", subject: "\ufff0\uffff" });
  return swapStreams(swapStreams(file, "__substg1.0_00030102", "__substg1.0_1000001F"), "__substg1.0_00040102", "__substg1.0_0037001F");
}

/**
 * A compound file of nothing but storages, each the only child of the one before: an attachment holding
 * an embedded message holding an attachment, and so on, `depth` storages deep.
 */
export function nestedStorages(depth: number): Uint8Array {
  const perSector = 512 / ENTRY;
  const dirSectors = Math.ceil((depth + 1) / perSector);
  let fatSectors = 1;
  while (fatSectors * 128 < fatSectors + dirSectors) fatSectors++;
  if (fatSectors > 109) throw new Error("too deep for a header-only FAT");
  const bytes = new Uint8Array(512 * (1 + fatSectors + dirSectors));
  const view = new DataView(bytes.buffer);
  bytes.set([0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1]);
  view.setUint16(24, 0x3e, true);
  view.setUint16(26, 3, true);
  view.setUint16(28, 0xfffe, true);
  view.setUint16(30, 9, true);
  view.setUint16(32, 6, true);
  view.setUint32(44, fatSectors, true);
  view.setUint32(48, fatSectors, true);
  view.setUint32(56, 4096, true);
  view.setUint32(60, 0xfffffffe, true);
  view.setUint32(68, 0xfffffffe, true);
  for (let i = 0; i < 109; i++) view.setUint32(76 + 4 * i, i < fatSectors ? i : 0xffffffff, true);
  const fat = (n: number, value: number) => view.setUint32(512 + 4 * n, value, true);
  for (let n = 0; n < fatSectors * 128; n++) fat(n, 0xffffffff);
  for (let n = 0; n < fatSectors; n++) fat(n, 0xfffffffd);
  for (let n = 0; n < dirSectors; n++) fat(fatSectors + n, n + 1 < dirSectors ? fatSectors + n + 1 : 0xfffffffe);
  const dir = 512 * (1 + fatSectors);
  for (let i = 0; i < dirSectors * perSector; i++) {
    const at = dir + i * ENTRY;
    const name = i === 0 ? "Root Entry" : i % 2 === 1 ? "__attach_version1.0_#00000000" : "__substg1.0_3701000D";
    if (i <= depth) {
      bytes.set(utf16Name(name), at);
      view.setUint16(at + 0x40, 2 * name.length + 2, true);
      bytes[at + 0x42] = i === 0 ? 5 : 1;
      bytes[at + 0x43] = 1;
    }
    view.setUint32(at + 0x44, 0xffffffff, true);
    view.setUint32(at + 0x48, 0xffffffff, true);
    view.setUint32(at + 0x4c, i < depth ? i + 1 : 0xffffffff, true);
    view.setUint32(at + 0x74, i === 0 ? 0xfffffffe : 0, true);
  }
  return bytes;
}

/** The directory entries of a small compound file (512-byte sectors, a FAT named in the header). */
function directory(bytes: Uint8Array): { at: number; name: string; left: number; right: number; child: number }[] {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const fat = (n: number) => view.getUint32(512 + 512 * view.getUint32(76 + 4 * Math.floor(n / 128), true) + 4 * (n % 128), true);
  const out = [];
  for (let sector = view.getUint32(48, true); sector < 0xfffffffa; sector = fat(sector)) {
    for (let at = 512 + 512 * sector; at < 512 + 512 * (sector + 1); at += ENTRY) {
      const length = Math.max(0, view.getUint16(at + 0x40, true) / 2 - 1);
      const name = String.fromCharCode(...Array.from({ length }, (_, i) => view.getUint16(at + 2 * i, true)));
      out.push({ at, name, left: view.getUint32(at + 0x44, true), right: view.getUint32(at + 0x48, true), child: view.getUint32(at + 0x4c, true) });
    }
  }
  return out;
}

/**
 * A copy in which the stream `from` of the first storage holding a child named `marker` is renamed `to`:
 * one attachment's property stored under another tag.
 */
export function renameInStorage(bytes: Uint8Array, marker: string, from: string, to: string): Uint8Array {
  const entries = directory(bytes);
  const members = (index: number) => {
    const found: typeof entries = [];
    for (const pending = [index]; pending.length > 0; ) {
      const e = entries[pending.pop()!];
      if (!e) continue;
      found.push(e);
      pending.push(e.left, e.right);
    }
    return found;
  };
  for (const storage of entries) {
    const children = members(storage.child);
    const stream = children.find((e) => e.name === from);
    if (!stream || !children.some((e) => e.name === marker)) continue;
    const copy = Uint8Array.from(bytes);
    copy.set(utf16Name(to).subarray(0, 2 * to.length), stream.at);
    return copy;
  }
  throw new Error(`no storage with ${marker} and ${from}`);
}
