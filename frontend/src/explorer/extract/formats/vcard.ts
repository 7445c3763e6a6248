// Contacts as vCard 3.0: one file with every card.
import { PRODUCT_ID, categoriesValue, escapeText, foldLines, singleLine } from "./contentLines";
import { base64 } from "../../../mailfiles/mime/mimeWriting";
import { isoInstant } from "../../../mailfiles/outlook/itemText";
import type { ContactAddress, ContactRecord, PhoneType } from "../../../mailfiles/outlook/itemRecords";

const TEL_TYPES: Record<PhoneType, string> = { cell: "CELL", work: "WORK", home: "HOME", fax: "FAX", pager: "PAGER", main: "PREF", other: "VOICE" };
const ADR_TYPES: Record<ContactAddress["type"], string> = { work: "WORK", home: "HOME", other: "POSTAL" };
const PHOTO_TYPES: Record<string, string> = { "image/jpeg": "JPEG", "image/jpg": "JPEG", "image/png": "PNG", "image/gif": "GIF" };

const t = (text: string | undefined) => (text ?? "").trim();

function fullName(c: ContactRecord): string {
  const named = [c.prefix, c.firstName, c.middleName, c.lastName, c.suffix].map(t).filter((s) => s !== "").join(" ");
  const candidates = [c.displayName, named, c.company, c.emails[0]?.address, c.phones[0]?.number];
  return singleLine(candidates.map(t).find((s) => s !== "") ?? "Unknown");
}

function addressLines(c: ContactRecord): string[] {
  return c.addresses
    .filter((a) => [a.street, a.city, a.region, a.postalCode, a.country].some((f) => t(f) !== ""))
    .map((a) => `ADR;TYPE=${ADR_TYPES[a.type]}:;;${[a.street, a.city, a.region, a.postalCode, a.country].map((f) => escapeText(t(f))).join(";")}`);
}

function card(c: ContactRecord, now: string): string[] {
  const lines = ["BEGIN:VCARD", "VERSION:3.0", `PRODID:${PRODUCT_ID}`];
  lines.push(`N:${[c.lastName, c.firstName, c.middleName, c.prefix, c.suffix].map((p) => escapeText(t(p))).join(";")}`);
  lines.push(`FN:${escapeText(fullName(c))}`);
  if (t(c.nickname)) lines.push(`NICKNAME:${escapeText(t(c.nickname))}`);
  if (t(c.company) || t(c.department)) lines.push(`ORG:${escapeText(t(c.company))}${t(c.department) ? `;${escapeText(t(c.department))}` : ""}`);
  if (t(c.jobTitle)) lines.push(`TITLE:${escapeText(t(c.jobTitle))}`);
  for (const e of c.emails) if (singleLine(e.address)) lines.push(`EMAIL;TYPE=INTERNET:${singleLine(e.address)}`);
  for (const p of c.phones) if (singleLine(p.number)) lines.push(`TEL;TYPE=${TEL_TYPES[p.type]}:${singleLine(p.number)}`);
  lines.push(...addressLines(c));
  for (const url of c.urls) if (singleLine(url)) lines.push(`URL:${singleLine(url)}`);
  if (c.birthday) lines.push(`BDAY:${c.birthday}`);
  if (c.anniversary) lines.push(`X-ANNIVERSARY:${c.anniversary}`);
  if (t(c.notes)) lines.push(`NOTE:${escapeText(t(c.notes))}`);
  const categories = categoriesValue(c.categories);
  if (categories) lines.push(`CATEGORIES:${categories}`);
  if (c.photo && c.photo.bytes.length > 0) {
    lines.push(`PHOTO;ENCODING=b;TYPE=${PHOTO_TYPES[c.photo.mime.toLowerCase()] ?? "JPEG"}:${base64(c.photo.bytes)}`);
  }
  lines.push(`REV:${now}`, "END:VCARD");
  return lines;
}

export function toVCard(contacts: ContactRecord[]): string {
  const now = isoInstant(Date.now());
  return contacts.map((c) => foldLines(card(c, now))).join("");
}
