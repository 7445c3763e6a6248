// Contacts, appointments, tasks and notes of a PST or OST file as extract records, read in the worker
// through the read windows of the PST reader.
import { readBytes, type MailFile } from "../bytes/mailFile";
import { checkPstHeader } from "./pstHeader";
import { countMailItems, IPM_SUBTREE_NID, IndexProgress, PST_WINDOWS, TECHNICAL_FOLDER } from "./pstReader";
import { PstArchive, type PstFolder, type PstMessage } from "./pstItems";
import type { Properties } from "./pstTables";
import { decodeCodePage, rtfToText } from "../rtf/rtf";
import { WindowedReader } from "../bytes/windowedReader";
import { giveWay } from "../bytes/giveWay";
import { ItemBudget } from "../outlook/itemBudget";
import { folderKind, isMeetingRequest, itemFate, type FolderKind } from "../outlook/itemClasses";
import { LID, NAMED, PID, PSETID } from "../outlook/mapiIds";
import { cleanText, dateOnly, htmlToText, isoInstant, looksLikeAddress, normalizeText } from "../outlook/itemText";
import {
  ExtractError, warningsOf, type Attendee, type ContactAddress, type ContactRecord, type EventPerson, type EventRecord,
  type ExtractedItems, type ExtractOptions, type NoteRecord, type PhoneType, type TaskRecord,
} from "../outlook/itemRecords";
import { parseRecurrenceBlob, recurrenceToIcal } from "../outlook/recurrence";
import { localToUtc, parseTimeZoneStruct } from "../outlook/timeZones";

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

const str = (v: Value | undefined) => cleanText(v);
const num = (v: Value | undefined) => (typeof v === "number" && Number.isFinite(v) ? v : undefined);
const isTrue = (v: Value | undefined) => v === true || (typeof v === "number" && v !== 0);
const validDate = (v: Value | undefined) =>
  v instanceof Date && v.getTime() > Date.UTC(1602, 0, 2) && v.getUTCFullYear() < 4000 ? v : undefined;
const instant = (v: Value | undefined) => {
  const d = validDate(v);
  return d ? isoInstant(d.getTime()) : undefined;
};
const optional = <K extends string, V>(key: K, value: V | undefined | "") =>
  (value === undefined || value === "" ? {} : { [key]: value }) as Partial<Record<K, V>>;

/** The trimmed address when it is an SMTP one, else the first candidate that looks like an address. */
export function smtpAddress(addressType: string, address: string, ...candidates: string[]): string {
  const type = addressType.trim().toLowerCase();
  if ((type === "smtp" || type === "") && looksLikeAddress(address.trim())) return address.trim();
  return candidates.map((c) => c.trim()).find(looksLikeAddress) ?? "";
}

const hex = (bytes: Uint8Array) => [...bytes].map((b) => b.toString(16).padStart(2, "0")).join("");

/** The UID of a meeting from its global object ids: an embedded vCal UID, else the id in hexadecimal. */
export function uidOfGlobalObjectId(goid: Uint8Array | undefined, clean: Uint8Array | undefined): string | undefined {
  if (goid && goid.length > 52 && String.fromCharCode(...goid.subarray(40, 48)) === "vCal-Uid" && goid[48] === 1) {
    const rest = goid.subarray(52);
    const nul = rest.indexOf(0);
    const uid = new TextDecoder().decode(nul >= 0 ? rest.subarray(0, nul) : rest).trim();
    if (uid) return uid;
  }
  const bytes = clean && clean.length > 0 ? clean : goid;
  return bytes && bytes.length > 0 ? hex(bytes).toUpperCase() : undefined;
}

async function bodyText(source: ItemSource): Promise<string> {
  return normalizeText(await source.text()) || (await source.rtfText()) || (await source.htmlText());
}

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

const DAY = 86_400_000;
const ROLE: Record<number, Attendee["role"]> = { 2: "optional", 3: "resource" };
const STATUS: Record<number, Attendee["status"]> = { 2: "tentative", 3: "accepted", 4: "declined", 5: "needs-action" };

async function organizerOf(source: ItemSource): Promise<EventPerson | undefined> {
  for (const [name, type, email, smtp] of [
    [PID.sentRepresentingName, PID.sentRepresentingAddressType, PID.sentRepresentingEmail, PID.sentRepresentingSmtpAddress],
    [PID.senderName, PID.senderAddressType, PID.senderEmail, PID.senderSmtpAddress],
  ]) {
    const n = str(await source.prop(name));
    const address = smtpAddress(str(await source.prop(type)), str(await source.prop(email)), str(await source.prop(smtp)));
    if (n || address) return { ...optional("name", n), ...optional("address", address) };
  }
  return undefined;
}

export interface MappedEvent {
  event: EventRecord;
  undecoded: boolean;
  exceptionsDropped: boolean;
  key?: string;
}

export async function mapEvent(source: ItemSource, folderPath: string): Promise<MappedEvent | null> {
  const start = validDate(await source.named(LID.appointmentStartWhole, PSETID.appointment));
  if (!start) return null;
  const storedEnd = validDate(await source.named(LID.appointmentEndWhole, PSETID.appointment));
  const end = storedEnd && storedEnd.getTime() >= start.getTime() ? storedEnd : start;
  const allDay = isTrue(await source.named(LID.appointmentSubType, PSETID.appointment));
  let startText = isoInstant(start.getTime());
  let endText = isoInstant(end.getTime());
  if (allDay) {
    startText = dateOnly(start)!;
    endText = dateOnly(end)!;
    if (Date.parse(endText) < Date.parse(startText) + DAY) endText = new Date(Date.parse(startText) + DAY).toISOString().slice(0, 10);
  }
  let undecoded = false;
  let exceptionsDropped = false;
  let recurrence: EventRecord["recurrence"];
  const pattern = await source.named(LID.appointmentRecur, PSETID.appointment);
  if (isTrue(await source.named(LID.recurring, PSETID.appointment)) || (pattern instanceof Uint8Array && pattern.length > 0)) {
    const decoded = parseRecurrenceBlob(pattern instanceof Uint8Array ? pattern : null);
    if (decoded) {
      const zoneBytes = allDay ? undefined : await source.named(LID.timeZoneStruct, PSETID.appointment);
      const zone = zoneBytes instanceof Uint8Array ? parseTimeZoneStruct(zoneBytes) : null;
      const shift = allDay || decoded.startMinutes === undefined ? 0 : start.getTime() - (Date.parse(decoded.startDate) + decoded.startMinutes * 60_000);
      const toUtc = zone ? (local: number) => localToUtc(zone, local) : (local: number) => local + shift;
      const { rrule, exdates } = recurrenceToIcal(decoded, allDay, toUtc);
      recurrence = { rrule, ...(exdates.length > 0 ? { exdates } : {}), ...(zone ? { timezone: zone } : {}) };
      exceptionsDropped = decoded.modified > 0;
    } else {
      recurrence = { undecoded: true };
      undecoded = true;
    }
  }
  const attendees: Attendee[] = [];
  for (const r of await source.recipients()) {
    if (r.trackStatus === 1 || (r.flags & 0x0002) !== 0) continue;
    const name = r.name.trim();
    const address = smtpAddress(r.addressType, r.emailAddress, r.smtpAddress);
    if (!name && !address) continue;
    attendees.push({ ...optional("name", name), ...optional("address", address), role: ROLE[r.type] ?? "required", ...optional("status", STATUS[r.trackStatus]) });
  }
  const stateFlags = num(await source.named(LID.appointmentStateFlags, PSETID.appointment)) ?? 0;
  const delta = num(await source.named(LID.reminderDelta, PSETID.common));
  const busy = num(await source.named(LID.busyStatus, PSETID.appointment));
  const goid = await source.named(LID.globalObjectId, PSETID.meeting);
  const clean = await source.named(LID.cleanGlobalObjectId, PSETID.meeting);
  const bytesOf = (v: Value | undefined) => (v instanceof Uint8Array ? v : undefined);
  const organizer = attendees.length > 0 ? await organizerOf(source) : undefined;
  const uid = uidOfGlobalObjectId(bytesOf(goid), bytesOf(clean));
  const event: EventRecord = {
    id: `e${source.nodeId}`,
    summary: str(await source.prop(PID.subject)),
    start: startText,
    end: endText,
    allDay,
    attendees,
    categories: await source.categories(),
    folder: folderPath,
    isMeeting: attendees.length > 0 || (stateFlags & 1) !== 0,
    ...optional("uid", uid),
    ...optional("location", str(await source.named(LID.location, PSETID.appointment))),
    ...optional("description", await bodyText(source)),
    ...(organizer ? { organizer } : {}),
    ...(recurrence ? { recurrence } : {}),
    ...(isTrue(await source.named(LID.reminderSet, PSETID.common)) && delta !== undefined && delta >= 0 && delta <= 525_600 ? { reminderMinutes: delta } : {}),
    ...(busy === undefined ? {} : { busyStatus: busy === 0 ? "free" : busy === 1 ? "tentative" : busy === 3 ? "oof" : "busy" }),
    ...optional("created", instant(await source.prop(PID.creationTime))),
    ...optional("modified", instant(await source.prop(PID.lastModificationTime))),
  };
  const cleanBytes = bytesOf(clean);
  return { event, undecoded, exceptionsDropped, ...(cleanBytes && cleanBytes.length > 0 ? { key: hex(cleanBytes) } : {}) };
}

export async function mapTask(source: ItemSource, folderPath: string): Promise<TaskRecord> {
  const fraction = num(await source.named(LID.percentComplete, PSETID.task));
  let percent = fraction === undefined ? undefined : Math.round(Math.min(1, Math.max(0, fraction)) * 100);
  const completed = isTrue(await source.named(LID.taskComplete, PSETID.task)) || num(await source.named(LID.taskStatus, PSETID.task)) === 2 || percent === 100;
  if (completed) percent = 100;
  const importance = num(await source.prop(PID.importance));
  return {
    id: `t${source.nodeId}`,
    title: str(await source.prop(PID.subject)),
    completed,
    categories: await source.categories(),
    folder: folderPath,
    ...optional("description", await bodyText(source)),
    ...optional("due", dateOnly(validDate(await source.named(LID.taskDueDate, PSETID.task)))),
    ...optional("start", dateOnly(validDate(await source.named(LID.taskStartDate, PSETID.task)))),
    ...(percent === undefined ? {} : { percentComplete: percent }),
    ...(importance === undefined ? {} : { priority: importance === 0 ? "low" : importance >= 2 ? "high" : "normal" }),
  };
}

const NOTE_COLORS = ["blue", "green", "pink", "yellow", "white"];

export async function mapNote(source: ItemSource, folderPath: string): Promise<NoteRecord> {
  const body = await bodyText(source);
  const firstLine = body.split("\n").find((l) => l.trim() !== "")?.trim().slice(0, 200);
  const color = num(await source.named(LID.noteColor, PSETID.note));
  return {
    id: `n${source.nodeId}`,
    title: firstLine || str(await source.prop(PID.subject)),
    body,
    categories: await source.categories(),
    folder: folderPath,
    ...optional("color", color === undefined ? undefined : NOTE_COLORS[color]),
    ...optional("created", instant(await source.prop(PID.creationTime))),
    ...optional("modified", instant(await source.prop(PID.lastModificationTime))),
  };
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

export interface ListedEntry {
  primaryNodeId: number;
  messageClass: string;
  getMessage(): Promise<PstMessage>;
}

/** A folder's items: its child nodes of the message type (none for a search folder). */
export async function listEntries(pst: PstArchive, folder: PstFolder): Promise<ListedEntry[]> {
  if ((folder.nid & 0x1f) === 3) return [];
  return pst.messageNodes(folder.nid).map((nid) => ({ primaryNodeId: nid, messageClass: "", getMessage: () => pst.message(nid) }));
}

interface FolderEntry {
  folder: PstFolder;
  path: string;
  kind: FolderKind;
  estimate: number;
}

/** The folders in walk order; first, under the store's name, each replaced folder that holds items itself. */
async function collectFolders(pst: PstArchive, storeName: string): Promise<FolderEntry[]> {
  const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });
  const out: FolderEntry[] = [];
  const held: PstFolder[] = [];
  const seen = new Set<number>();
  const subfolders = (f: PstFolder) => f.subfolders().catch(() => [] as PstFolder[]);
  const listed = async (folders: PstFolder[], underRoot: boolean): Promise<PstFolder[]> => {
    const result: PstFolder[] = [];
    for (const f of folders) {
      if (seen.has(f.nid)) continue;
      seen.add(f.nid);
      if (!(underRoot && f.nid === IPM_SUBTREE_NID) && !TECHNICAL_FOLDER.has(await f.displayName())) {
        result.push(f);
        continue;
      }
      if ((await f.itemCount().catch(() => 0)) > 0) held.push(f);
      result.push(...(await listed(await subfolders(f), false)));
    }
    return result;
  };
  const visit = async (folders: PstFolder[], prefix: string) => {
    const named = await Promise.all(folders.map(async (folder) => ({ folder, name: (await folder.displayName()) || "\u2013" })));
    named.sort((a, b) => collator.compare(a.name, b.name));
    for (const { folder, name } of named) {
      const path = prefix ? `${prefix}/${name}` : name;
      out.push({ folder, path, kind: folderKind(await folder.containerClass()), estimate: Math.max(0, await folder.contentCount()) });
      await visit(await listed(await subfolders(folder), false), path);
    }
  };
  const top = await listed(await (await pst.root()).subfolders(), true);
  for (const folder of held) {
    out.push({ folder, path: storeName, kind: folderKind(await folder.containerClass()), estimate: Math.max(0, await folder.contentCount()) });
  }
  await visit(top, "");
  return out;
}

const aborted = () => new ExtractError("aborted");

/** The contacts, events, tasks and notes of a PST or OST file, and its mail count. */
export async function readPstItems(file: Pick<MailFile, "name" | "size" | "slice">, options: ExtractOptions = {}): Promise<ExtractedItems> {
  const { signal, onProgress } = options;
  const check = () => {
    if (signal?.aborted) throw aborted();
  };
  const head = await readBytes(file, 0, Math.min(file.size, 1024));
  const finding = checkPstHeader(head);
  if (finding === "outlook-ansi" || finding === "outlook-encrypted") throw new ExtractError(finding);
  if (finding !== null) throw new ExtractError("read");
  const cache = new WindowedReader(file, PST_WINDOWS);
  const pages = new IndexProgress(head[10] === 36 ? 4096 : 512, (f) => onProgress?.({ phase: "open", done: f, total: 1 }));
  const provider = {
    async readFile(buffer: Uint8Array, offset: number, length: number, position: number) {
      check();
      const n = await cache.readFile(buffer, offset, length, position);
      pages.seen(buffer.subarray(offset), length, position);
      return n;
    },
    bytes(position: number, length: number) {
      check();
      return cache.view(position, length);
    },
    close() {},
  };
  let pst: PstArchive;
  try {
    pst = await PstArchive.open(provider, file.size);
  } catch (error) {
    cache.clear();
    throw error instanceof ExtractError ? error : signal?.aborted ? aborted() : new ExtractError("read", String((error as Error)?.message ?? error));
  }
  onProgress?.({ phase: "open", done: 1, total: 1 });
  try {
    return await readItems(pst, (await pst.storeName()) || file.name, options, check);
  } catch (error) {
    throw error instanceof ExtractError ? error : signal?.aborted ? aborted() : new ExtractError("read", String((error as Error)?.message ?? error));
  } finally {
    cache.clear();
    pst.close();
  }
}

/** Events in reading order with meeting requests held back until the end; counts the event warnings. */
export class EventCollector {
  readonly events: EventRecord[] = [];
  undecoded = 0;
  exceptionsDropped = 0;
  private readonly held: MappedEvent[] = [];
  private readonly keys = new Set<string>();

  add(mapped: MappedEvent, messageClass: string): void {
    if (isMeetingRequest(messageClass)) this.held.push(mapped);
    else this.take(mapped);
  }

  /** Adds the held meeting requests whose appointment (or an earlier request) was not added. */
  finish(): EventRecord[] {
    for (const request of this.held.splice(0)) if (!request.key || !this.keys.has(request.key)) this.take(request);
    return this.events;
  }

  private take(mapped: MappedEvent): void {
    this.events.push(mapped.event);
    if (mapped.key) this.keys.add(mapped.key);
    if (mapped.undecoded) this.undecoded++;
    if (mapped.exceptionsDropped) this.exceptionsDropped++;
  }
}

async function readItems(pst: PstArchive, storeName: string, { onProgress }: ExtractOptions, check: () => void): Promise<ExtractedItems> {
  const result: ExtractedItems = { messages: 0, contacts: [], events: [], tasks: [], notes: [], warnings: [] };
  const counts = { noTime: 0, answers: 0, system: 0, unreadable: 0 };
  const folders = await collectFolders(pst, storeName);
  const expected = folders.filter((f) => ["contact", "event", "task", "note"].includes(f.kind)).reduce((n, f) => n + f.estimate, 0);
  const events = new EventCollector();
  let done = 0;
  let reported = 0;
  let worked = Date.now();
  const report = () => onProgress?.({ phase: "scan", done, ...(expected > 0 ? { total: Math.max(expected, done) } : {}) });
  for (const entry of folders) {
    check();
    const kind = entry.kind;
    if (kind === "system") counts.system += entry.estimate;
    if (kind === "mail") result.messages += await countMailItems(entry.folder).catch(() => 0);
    if (kind === "system" || kind === "mail" || kind === "skipped") continue;
    let items: ListedEntry[];
    try {
      items = await listEntries(pst, entry.folder);
    } catch {
      continue;
    }
    for (const item of items) {
      check();
      try {
        const message = await item.getMessage();
        const cls = item.messageClass || (await message.props.string(PID.messageClass)) || "";
        const fate = itemFate(kind, cls);
        if (fate === "answer") counts.answers++;
        if (fate === "take") {
          const source = sourceOf(pst, message, item.primaryNodeId);
          if (kind === "contact") result.contacts.push(await mapContact(source, entry.path));
          else if (kind === "task") result.tasks.push(await mapTask(source, entry.path));
          else if (kind === "note") result.notes.push(await mapNote(source, entry.path));
          else {
            const mapped = await mapEvent(source, entry.path);
            if (mapped) events.add(mapped, cls);
            else counts.noTime++;
          }
        }
      } catch (error) {
        if (error instanceof ExtractError) throw error;
        counts.unreadable++;
      }
      done++;
      if (done - reported >= 16) {
        reported = done;
        report();
      }
      if (Date.now() - worked >= 50) {
        await giveWay();
        worked = Date.now();
      }
    }
  }
  report();
  result.events = events.finish();
  result.warnings = warningsOf([
    ["recurrence-undecoded", events.undecoded], ["recurrence-exceptions-dropped", events.exceptionsDropped],
    ["events-without-time", counts.noTime], ["meeting-answers-skipped", counts.answers],
    ["contacts-in-system-folders-skipped", counts.system], ["items-unreadable", counts.unreadable],
  ]);
  return result;
}
