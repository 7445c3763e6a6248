// What the MSG reader does not give by itself: which string properties were stored as 8-bit strings,
// decoded here by the message's code page (the reader reads them byte for byte, as Latin-1), and each
// attachment's attach method. Both come from the reader's property observer.
import { withoutTrailingNuls } from "../bytes/bytes";
import { PID } from "../outlook/mapiIds";
import { decodeCodePage } from "../rtf/rtf";

const STRING8 = 0x001e;
const UNICODE = 0x001f;
/** PidTagAttachMethod: 5 an embedded message, 6 an OLE object. */
const ATTACH_METHOD = ((PID.attachMethod << 16) | 0x0003) >>> 0;
export const ATTACH_EMBEDDED_MESSAGE = 5;

/** The reader's string fields this program takes, by their property id. */
const STRING_FIELDS: Record<string, number> = {
  subject: PID.subject, senderName: PID.senderName, senderEmail: PID.senderEmail, senderSmtpAddress: PID.senderSmtpAddress,
  body: PID.body, name: PID.displayName, email: PID.emailAddress, smtpAddress: PID.smtpAddress,
  fileName: PID.attachLongFilename, fileNameShort: PID.attachFilename, attachMimeTag: PID.attachMimeTag,
  pidContentId: PID.attachContentId,
};

/**
 * Internet code pages whose 8-bit strings Outlook keeps in another Windows code page: the 7-bit and
 * EUC forms of Japanese, Chinese and Korean in their Windows code page, ASCII and the ISO 8859 sets
 * in the Windows code page of their script.
 */
const STORED_AS: Record<number, number> = {
  50220: 932, 50221: 932, 50222: 932, 51932: 932, 20932: 932, 52936: 936, 51936: 936, 20936: 936,
  50225: 949, 51949: 949, 20127: 1252, 28591: 1252, 28605: 1252, 28592: 1250, 28595: 1251, 20866: 1251,
  21866: 1251, 28597: 1253, 28599: 1254, 28598: 1255, 28596: 1256, 28594: 1257,
};

interface Observed {
  tags: Set<number>;
  attachMethod?: number;
}

/** Property tags the reader met, per object of fields it filled. */
export class MsgProperties {
  private readonly seen = new WeakMap<object, Observed>();

  /** The reader's `propertyObserver`. */
  readonly observe = (fields: object, tag: number, raw: Uint8Array | null): void => {
    let observed = this.seen.get(fields);
    if (!observed) this.seen.set(fields, (observed = { tags: new Set() }));
    observed.tags.add(tag >>> 0);
    if (tag >>> 0 === ATTACH_METHOD && raw && raw.length >= 4) {
      observed.attachMethod = new DataView(raw.buffer, raw.byteOffset, 4).getUint32(0, true);
    }
  };

  /**
   * Makes every field the program reads of the type it reads: a sender, subject or name stored as
   * binary or as a number (which Outlook never writes, but a file may) becomes text, bytes stored as
   * text become bytes; a field of any other form is dropped.
   */
  textFields(fields: object, codePage: number): void {
    const record = fields as Record<string, unknown>;
    for (const key of [...Object.keys(STRING_FIELDS), ...OTHER_TEXT_FIELDS]) {
      if (record[key] === undefined || typeof record[key] === "string") continue;
      const text = key.endsWith("Time") ? undefined : asText(record[key], codePage);
      if (text === undefined) delete record[key];
      else record[key] = text;
    }
    for (const key of BYTE_FIELDS) {
      const value = record[key];
      if (value === undefined || value instanceof Uint8Array) continue;
      if (typeof value === "string") record[key] = new TextEncoder().encode(value);
      else delete record[key];
    }
  }

  attachMethod(fields: object): number | undefined {
    return this.seen.get(fields)?.attachMethod;
  }

  /** Decodes the 8-bit string fields of each object again, from their bytes, in the code page. */
  decodeStrings(objects: object[], codePage: number): void {
    for (const fields of objects) {
      const tags = this.seen.get(fields)?.tags;
      if (!tags) continue;
      const record = fields as Record<string, unknown>;
      for (const [key, id] of Object.entries(STRING_FIELDS)) {
        const value = record[key];
        const tag = (id << 16) >>> 0;
        if (typeof value !== "string" || !tags.has(tag | STRING8) || tags.has(tag | UNICODE)) continue;
        record[key] = decodeCodePage(latin1Bytes(value), codePage);
      }
    }
  }
}

/** The text fields the program reads besides those of `STRING_FIELDS`: the HTML body and the times. */
const OTHER_TEXT_FIELDS = ["bodyHtml", "recipType", "clientSubmitTime", "messageDeliveryTime", "creationTime"];
/** The fields the program reads as bytes. */
const BYTE_FIELDS = ["html", "compressedRtf"];

/**
 * A value the reader filled from a property of another type than the program expects: bytes as text (in
 * UTF-16 when they look like it, else in the code page), a number or a flag as its decimal text;
 * anything else as missing.
 */
function asText(value: unknown, codePage: number): string | undefined {
  if (typeof value === "string") return value;
  if (typeof value === "number" || typeof value === "boolean" || typeof value === "bigint") return String(value);
  if (value instanceof Uint8Array) return withoutTrailingNuls(looksLikeUtf16(value) ? utf16.decode(value) : decodeCodePage(value, codePage));
  return undefined;
}

const utf16 = new TextDecoder("utf-16le");

/** Bytes of an even count whose every second byte is 0: Latin letters as UTF-16 code units. */
function looksLikeUtf16(bytes: Uint8Array): boolean {
  if (bytes.length === 0 || bytes.length % 2 !== 0) return false;
  for (let i = 1; i < bytes.length; i += 2) if (bytes[i] !== 0) return false;
  return true;
}

function latin1Bytes(text: string): Uint8Array {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

/**
 * The code page of a message's 8-bit strings: its Internet code page (PidTagInternetCodepage), else its
 * message code page (PidTagMessageCodepage), else windows-1252, taken as the Windows code page it is
 * stored in.
 */
export function stringCodePage(internet: number | undefined, message: number | undefined): number {
  const codePage = internet || message || 1252;
  return STORED_AS[codePage] ?? codePage;
}
