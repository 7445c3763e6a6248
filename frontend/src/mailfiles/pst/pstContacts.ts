// A contact of a PST or OST file as an extract record.
import { bodyText, optional, smtpAddress, str, validDate, type ItemSource } from "./pstItemSource";
import { LID, PID, PSETID } from "../outlook/mapiIds";
import { dateOnly } from "../outlook/itemText";
import type { ContactAddress, ContactRecord, PhoneType } from "../outlook/itemRecords";

const PHONES: [number, PhoneType][] = [
  [PID.businessTelephoneNumber, "work"], [PID.business2TelephoneNumber, "work"], [PID.homeTelephoneNumber, "home"],
  [PID.home2TelephoneNumber, "home"], [PID.mobileTelephoneNumber, "cell"], [PID.businessFaxNumber, "fax"],
  [PID.homeFaxNumber, "fax"], [PID.pagerTelephoneNumber, "pager"], [PID.companyMainTelephoneNumber, "main"],
  [PID.primaryTelephoneNumber, "main"], [PID.otherTelephoneNumber, "other"], [PID.carTelephoneNumber, "other"],
  [PID.radioTelephoneNumber, "other"], [PID.callbackTelephoneNumber, "other"],
];

type AddressField = "street" | "city" | "region" | "postalCode" | "country";
const ADDRESSES: [ContactAddress["type"], Record<AddressField | "box", number>, Record<AddressField | "box", number> | null][] = [
  ["work",
    { street: PID.streetAddress, city: PID.locality, region: PID.stateOrProvince, postalCode: PID.postalCode, country: PID.country, box: PID.postOfficeBox },
    { street: LID.workAddressStreet, city: LID.workAddressCity, region: LID.workAddressState, postalCode: LID.workAddressPostalCode,
      country: LID.workAddressCountry, box: LID.workAddressPostOfficeBox }],
  ["home",
    { street: PID.homeAddressStreet, city: PID.homeAddressCity, region: PID.homeAddressStateOrProvince, postalCode: PID.homeAddressPostalCode,
      country: PID.homeAddressCountry, box: PID.homeAddressPostOfficeBox }, null],
  ["other",
    { street: PID.otherAddressStreet, city: PID.otherAddressCity, region: PID.otherAddressStateOrProvince, postalCode: PID.otherAddressPostalCode,
      country: PID.otherAddressCountry, box: PID.otherAddressPostOfficeBox }, null],
];

async function contactAddress(source: ItemSource, [type, tags, fallback]: (typeof ADDRESSES)[number]): Promise<ContactAddress | null> {
  const field = async (name: AddressField | "box") =>
    str(await source.prop(tags[name])) || (fallback ? str(await source.named(fallback[name], PSETID.address)) : "");
  const values: Partial<Record<AddressField, string>> = {};
  for (const name of ["street", "city", "region", "postalCode", "country"] as AddressField[]) values[name] = await field(name);
  if (!values.street) values.street = await field("box");
  const kept = Object.fromEntries(Object.entries(values).filter(([, v]) => v));
  return Object.keys(kept).length > 0 ? { type, ...kept } : null;
}

async function contactEmails(source: ItemSource): Promise<{ address: string; label: string }[]> {
  const out: { address: string; label: string }[] = [];
  const add = (address: string, label: string) => {
    if (address && !out.some((e) => e.address.toLowerCase() === address.toLowerCase())) out.push({ address, label });
  };
  for (const slot of [1, 2, 3]) {
    const step = (slot - 1) * LID.emailSlotStep;
    const address = str(await source.named(LID.email1EmailAddress + step, PSETID.address));
    if (!address) continue;
    const type = str(await source.named(LID.email1AddrType + step, PSETID.address));
    const candidates = slot === 1 ? [str(await source.prop(PID.smtpAddress)), str(await source.prop(PID.senderSmtpAddress))] : [];
    add(smtpAddress(type, address, ...candidates), `E-mail ${slot}`);
  }
  if (out.length === 0) {
    add(smtpAddress(str(await source.prop(PID.addressType)), str(await source.prop(PID.emailAddress)), str(await source.prop(PID.smtpAddress))), "E-mail 1");
  }
  return out;
}

/** The contact record of one item. */
export async function mapContact(source: ItemSource, folderPath: string): Promise<ContactRecord> {
  const text = async (tag: number) => str(await source.prop(tag));
  const names = {
    firstName: await text(PID.givenName), lastName: await text(PID.surname), middleName: await text(PID.middleName),
    prefix: await text(PID.displayNamePrefix), suffix: await text(PID.generation), company: await text(PID.companyName),
    nickname: await text(PID.nickname), department: await text(PID.departmentName), jobTitle: await text(PID.title),
  };
  const emails = await contactEmails(source);
  const phones: { number: string; type: PhoneType }[] = [];
  const seen = new Set<string>();
  for (const [tag, type] of PHONES) {
    const number = await text(tag);
    if (!number) continue;
    const key = number.replace(/\D/g, "") || number;
    if (seen.has(key)) continue;
    seen.add(key);
    phones.push({ number, type });
  }
  const addresses = (await Promise.all(ADDRESSES.map((a) => contactAddress(source, a)))).filter((a): a is ContactAddress => a !== null);
  const urls: string[] = [];
  for (const url of [await text(PID.businessHomePage), await text(PID.personalHomePage), str(await source.named(LID.html, PSETID.address))]) {
    if (url && !urls.includes(url)) urls.push(url);
  }
  let displayName = await text(PID.displayName);
  if (!displayName) {
    displayName = [names.prefix, names.firstName, names.middleName, names.lastName, names.suffix].filter((n) => n).join(" ") ||
      str(await source.named(LID.fileUnder, PSETID.address)) || names.company || emails[0]?.address || "";
  }
  const photo = await source.photo().catch(() => undefined);
  return {
    id: `c${source.nodeId}`,
    displayName,
    emails,
    phones,
    addresses,
    urls,
    categories: await source.categories(),
    folder: folderPath,
    ...Object.fromEntries(Object.entries(names).filter(([, v]) => v)),
    ...optional("birthday", dateOnly(validDate(await source.prop(PID.birthday)))),
    ...optional("anniversary", dateOnly(validDate(await source.prop(PID.weddingAnniversary)))),
    ...optional("notes", await bodyText(source)),
    ...(photo ? { photo } : {}),
  };
}

