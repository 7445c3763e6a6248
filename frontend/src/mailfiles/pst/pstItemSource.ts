// One item of a PST or OST file as the item mappers read it (its properties, named properties, texts,
// recipients and photo), and the readings of property values every mapper shares.
import type { PstArchive, PstMessage } from "./pstItems";
import type { Properties } from "./pstTables";
import { decodeCodePage, rtfToText } from "../rtf/rtf";
import { ItemBudget } from "../outlook/itemBudget";
import { NAMED, PID, PSETID } from "../outlook/mapiIds";
import { cleanText, htmlToText, isoInstant, looksLikeAddress, normalizeText } from "../outlook/itemText";

export type Value = string | number | boolean | Date | Uint8Array | string[];

export interface RecipientInfo {
  name: string;
  addressType: string;
  emailAddress: string;
  smtpAddress: string;
  type: number;
  flags: number;
  trackStatus: number;
}

/** How the mappers read one item. */
export interface ItemSource {
  nodeId: number;
  prop(tag: number): Promise<Value | undefined>;
  named(lid: number | string, set: string): Promise<Value | undefined>;
  text(): Promise<string>;
  rtfText(): Promise<string>;
  htmlText(): Promise<string>;
  categories(): Promise<string[]>;
  recipients(): Promise<RecipientInfo[]>;
  photo(): Promise<{ mime: string; bytes: Uint8Array } | undefined>;
}

export const str = (v: Value | undefined) => cleanText(v);
export const num = (v: Value | undefined) => (typeof v === "number" && Number.isFinite(v) ? v : undefined);
export const isTrue = (v: Value | undefined) => v === true || (typeof v === "number" && v !== 0);
export const validDate = (v: Value | undefined) =>
  v instanceof Date && v.getTime() > Date.UTC(1602, 0, 2) && v.getUTCFullYear() < 4000 ? v : undefined;
export const instant = (v: Value | undefined) => {
  const d = validDate(v);
  return d ? isoInstant(d.getTime()) : undefined;
};
export const optional = <K extends string, V>(key: K, value: V | undefined | "") =>
  (value === undefined || value === "" ? {} : { [key]: value }) as Partial<Record<K, V>>;

/** The trimmed address when it is an SMTP one, else the first candidate that looks like an address. */
export function smtpAddress(addressType: string, address: string, ...candidates: string[]): string {
  const type = addressType.trim().toLowerCase();
  if ((type === "smtp" || type === "") && looksLikeAddress(address.trim())) return address.trim();
  return candidates.map((c) => c.trim()).find(looksLikeAddress) ?? "";
}

/** The item's text: its plain body, else its RTF or HTML body as text. */
export async function bodyText(source: ItemSource): Promise<string> {
  return normalizeText(await source.text()) || (await source.rtfText()) || (await source.htmlText());
}

const valueOf = async (props: Properties, tag: number) => {
  try {
    return await props.value(tag);
  } catch {
    return undefined;
  }
};

const IMAGE_HEADS: [number[], string][] = [[[0xff, 0xd8], "image/jpeg"], [[0x89, 0x50, 0x4e, 0x47], "image/png"], [[0x47, 0x49, 0x46], "image/gif"], [[0x42, 0x4d], "image/bmp"]];

/**
 * The item source of one message of the file. The item's budget bounds what it reads: the recipients
 * kept, and the attachments looked at for a photo and their bytes; what does not fit is left out.
 */
export function sourceOf(pst: PstArchive, message: PstMessage, nodeId: number): ItemSource {
  const props = message.props;
  const budget = new ItemBudget();
  const source: ItemSource = {
    nodeId,
    prop: (tag) => valueOf(props, tag),
    async named(lid, set) {
      const id = await pst.namedId(set, lid).catch(() => null);
      return id === null ? undefined : valueOf(props, id);
    },
    async text() {
      const body = await source.prop(PID.body);
      return typeof body === "string" ? body : "";
    },
    async rtfText() {
      try {
        return rtfToText(await message.rtf());
      } catch {
        return "";
      }
    },
    async htmlText() {
      const html = await source.prop(PID.html);
      if (html instanceof Uint8Array) {
        const cp = num(await source.prop(PID.internetCodepage)) || num(await source.prop(PID.messageCodepage)) || 1252;
        return htmlToText(decodeCodePage(html, cp));
      }
      return typeof html === "string" ? htmlToText(html) : "";
    },
    async categories() {
      const keywords = await source.named(NAMED.keywords, PSETID.publicStrings);
      return Array.isArray(keywords) ? keywords.map(cleanText).filter((k) => k) : [];
    },
    async recipients() {
      try {
        const out: RecipientInfo[] = [];
        for (const r of await message.recipients(budget.recipients(await message.recipientCount()))) {
          out.push({
            name: await r.string(PID.displayName), addressType: await r.string(PID.addressType),
            emailAddress: await r.string(PID.emailAddress), smtpAddress: await r.string(PID.smtpAddress),
            type: await r.number(PID.recipientType), flags: await r.number(PID.recipientFlags),
            trackStatus: await r.number(PID.recipientTrackStatus),
          });
        }
        return out;
      } catch {
        return [];
      }
    },
    async photo() {
      const count = await message.attachmentCount();
      for (let i = 0; i < count && budget.take(0); i++) {
        const a = (await message.attachment(i)).props;
        const names = [await a.string(PID.attachLongFilename), await a.string(PID.attachFilename), await a.string(PID.displayName)];
        if (!(await a.bool(PID.attachmentContactPhoto)) && !names.some((n) => n.toLowerCase().startsWith("contactphoto"))) continue;
        const bytes = await a.binary(PID.attachData);
        if (!bytes || bytes.length < 4 || !budget.take(bytes.length)) continue;
        const mime = IMAGE_HEADS.find(([head]) => head.every((b, k) => bytes[k] === b))?.[1];
        const given = await a.string(PID.attachMimeTag);
        return { mime: mime ?? (given.startsWith("image/") ? given : "image/jpeg"), bytes };
      }
      return undefined;
    },
  };
  return source;
}

