// OLM item elements as the records of the extract mode: contacts, events, tasks and notes.
import { childNamed, childText, type XmlNode } from "./olmXml";
import { categoriesOf, cleaned, dateOf, flagOf, personOf, timeOf } from "./olmItemFields";
import { htmlToText, isoInstant, looksLikeAddress, normalizeText, utcDate } from "../outlook/itemText";
import type { Attendee, ContactAddress, ContactRecord, EventRecord, NoteRecord, PhoneType, TaskRecord } from "../outlook/itemRecords";
import { buildRrule, untilText, type RecurrenceEnd, type RecurrenceRule } from "../outlook/recurrence";
import { allDayDate, localToUtc, parseVtimezone, utcToLocal, type TimeZoneRule } from "../outlook/timeZones";

const DAY = 86_400_000;
const HTML_TAG = /<\s*(?:\/\s*)?(html|body|div|p|br)\b/i;
const WEEKDAY_NAMES = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"];

const bodyText = (text: string) => (HTML_TAG.test(text) ? htmlToText(text) : normalizeText(text));
const textOf = (node: XmlNode, name: string) => cleaned(childText(node, name));
const firstChild = (node: XmlNode, test: (lowerName: string) => boolean) => node.children.find((c) => test(c.name.toLowerCase()));
const firstText = (node: XmlNode, test: (lowerName: string) => boolean) => cleaned(firstChild(node, test)?.text);
const endsWithAny = (name: string, ends: string[]) => ends.some((end) => name.endsWith(end.toLowerCase()));
const nextDay = (date: string) => utcDate(Date.parse(`${date}T00:00:00Z`) + DAY);

function numberIn(text: string, low: number, high: number): number | undefined {
  const n = Number(text);
  return text !== "" && Number.isFinite(n) && n >= low && n <= high ? n : undefined;
}

function weekdaysOf(pattern: XmlNode): number[] {
  const child = firstChild(pattern, (n) => {
    const days = (n.includes("day") && n.includes("week")) || n.includes("daymask") || n.includes("daysmask");
    return days && !n.includes("interval") && !n.includes("month");
  });
  const text = cleaned(child?.text);
  if (text === "") return [];
  if (/^\d+$/.test(text)) return [0, 1, 2, 3, 4, 5, 6].filter((d) => Number(text) & (1 << d));
  const lower = text.toLowerCase();
  return WEEKDAY_NAMES.flatMap((name, d) => (lower.includes(name) ? [d] : []));
}

function recurrenceEnd(recurrence: XmlNode, endDate: string | undefined): RecurrenceEnd {
  if (flagOf(childText(recurrence, "OPFRecurrenceIsNoEnd"))) return { kind: "never" };
  const count = numberIn(textOf(recurrence, "OPFRecurrenceGetOccurenceCount"), 1, 100_000);
  if (flagOf(childText(recurrence, "OPFRecurrenceIsNumbered")) && count !== undefined) return { kind: "count", count: Math.round(count) };
  if (flagOf(childText(recurrence, "OPFRecurrenceHasEndDate")) && endDate) return { kind: "until", date: endDate };
  return { kind: "never" };
}

export function olmRule(recurrence: XmlNode, endDate: string | undefined): RecurrenceRule | null {
  const pattern = childNamed(recurrence, "OPFRecurrencePattern");
  if (!pattern) return null;
  const type = textOf(pattern, "OPFRecurrencePatternType").toLowerCase();
  const interval = Math.max(1, Number(textOf(pattern, "OPFRecurrencePatternInterval")) || 1);
  const end = recurrenceEnd(recurrence, endDate);
  const monthDay = numberIn(textOf(pattern, "OPFRecurrencePatternDayOfMonth"), 1, 31);
  const month = numberIn(textOf(pattern, "OPFRecurrencePatternMonth"), 1, 12);
  const weekdays = weekdaysOf(pattern);
  const ordinal = numberIn(firstText(pattern, (n) => endsWithAny(n, ["WeekOfMonth", "Instance", "Ordinal", "Occurrence"])), 1, 5);
  const nth = ordinal !== undefined && weekdays.length > 0 ? { n: ordinal, days: weekdays } : undefined;
  if (type.includes("daily")) return { freq: "DAILY", interval, end };
  if (type.includes("weekly")) return weekdays.length > 0 ? { freq: "WEEKLY", interval, weekdays, firstDow: 0, end } : null;
  if (type.includes("absolutemonthly")) return monthDay ? { freq: "MONTHLY", interval, monthDay, end } : null;
  if (type.includes("absoluteyearly")) return month && monthDay ? { freq: "YEARLY", interval, month, monthDay, end } : null;
  if (type.includes("relativemonthly")) return nth ? { freq: "MONTHLY", interval, nth, end } : null;
  if (type.includes("relativeyearly")) return nth && month ? { freq: "YEARLY", interval, month, nth, end } : null;
  return null;
}

function recurrenceEndDate(recurrence: XmlNode, allDay: boolean, zone: TimeZoneRule | null): string | undefined {
  const end = timeOf(childText(recurrence, "OPFRecurrenceCopyEndDate"));
  if (end === 0 || new Date(end).getUTCFullYear() <= 2001) return undefined;
  if (allDay) return dateOf(childText(recurrence, "OPFRecurrenceCopyEndDate"));
  return utcDate(zone ? utcToLocal(zone, end) : end);
}

function eventRecurrence(element: XmlNode, allDay: boolean): EventRecord["recurrence"] {
  const recurrence = childNamed(element, "OPFCalendarEventCopyRecurrence");
  if (!recurrence && !flagOf(childText(element, "OPFCalendarEventIsRecurring"))) return undefined;
  if (!recurrence) return { undecoded: true };
  const zone = allDay ? null : parseVtimezone(childText(element, "OPFCalendarEventGetStartTimeZoneICSData"));
  const rule = olmRule(recurrence, recurrenceEndDate(recurrence, allDay, zone));
  if (!rule) return { undecoded: true };
  const toUtc = (local: number) => (zone ? localToUtc(zone, local) : local);
  const until = rule.end.kind === "until" ? untilText(rule.end.date, allDay, toUtc) : undefined;
  return zone ? { rrule: buildRrule(rule, until), timezone: zone } : { rrule: buildRrule(rule, until) };
}

function attendeesOf(element: XmlNode): Attendee[] {
  const seen = new Set<string>();
  const out: Attendee[] = [];
  for (const child of childNamed(element, "OPFCalendarEventCopyAttendeeList")?.children ?? []) {
    if (child.name !== "appointmentAttendee") continue;
    const attrs = [...child.attrs];
    const rawAddress = cleaned(attrs.find(([n]) => n.endsWith("Address"))?.[1]);
    const name = cleaned(attrs.find(([n]) => n.endsWith("Name"))?.[1]);
    const address = looksLikeAddress(rawAddress) ? rawAddress : "";
    const key = (address || name).toLowerCase();
    if (key === "" || seen.has(key)) continue;
    seen.add(key);
    const attendee: Attendee = {};
    if (name) attendee.name = name;
    if (address) attendee.address = address;
    out.push(attendee);
  }
  return out;
}

function eventTimes(element: XmlNode, allDay: boolean, zone: TimeZoneRule | null): { start: string; end: string } | null {
  const start = timeOf(childText(element, "OPFCalendarEventCopyStartTime"));
  if (start === 0) return null;
  const storedEnd = timeOf(childText(element, "OPFCalendarEventCopyEndTime"));
  const end = storedEnd >= start ? storedEnd : start;
  if (!allDay) return { start: isoInstant(start), end: isoInstant(end) };
  const startDate = allDayDate(start, zone);
  const endDate = allDayDate(end, zone) ?? "";
  if (!startDate) return null;
  return { start: startDate, end: endDate >= nextDay(startDate) ? endDate : nextDay(startDate) };
}

const BUSY: Record<number, EventRecord["busyStatus"]> = { 0: "free", 1: "tentative", 3: "oof" };

export function mapOlmEvent(element: XmlNode, folder: string, id: string, categories: string[]): { event: EventRecord; undecoded: boolean } | null {
  const allDay = flagOf(childText(element, "OPFCalendarEventGetIsAllDayEvent")) === true;
  const times = eventTimes(element, allDay, parseVtimezone(childText(element, "OPFCalendarEventGetStartTimeZoneICSData")));
  if (!times) return null;
  const attendees = attendeesOf(element);
  const event: EventRecord = {
    id, summary: textOf(element, "OPFCalendarEventCopySummary"), ...times, allDay, attendees,
    categories: categoriesOf(element, categories), folder, isMeeting: attendees.length > 0,
  };
  const optional: Partial<EventRecord> = {
    uid: textOf(element, "OPFCalendarEventCopyUUID") || undefined,
    location: textOf(element, "OPFCalendarEventCopyLocation") || undefined,
    description: normalizeText(childText(element, "OPFCalendarEventCopyDescriptionPlain")) || htmlToText(childText(element, "OPFCalendarEventCopyDescription")) || undefined,
    organizer: attendees.length > 0 ? personOf(childText(element, "OPFCalendarEventCopyOrganizer")) : undefined,
    recurrence: eventRecurrence(element, allDay),
  };
  const delta = numberIn(textOf(element, "OPFCalendarEventCopyReminderDelta"), 0, 31_536_000);
  if (flagOf(childText(element, "OPFCalendarEventGetHasReminder")) && delta !== undefined) optional.reminderMinutes = Math.round(delta / 60);
  const busy = textOf(element, "OPFCalendarEventCopyFreeBusyStatus");
  if (busy !== "" && Number.isFinite(Number(busy))) optional.busyStatus = BUSY[Number(busy)] ?? "busy";
  const modified = timeOf(childText(element, "OPFCalendarEventCopyModDate"));
  if (modified > 0) optional.modified = isoInstant(modified);
  for (const [key, value] of Object.entries(optional)) if (value !== undefined) Object.assign(event, { [key]: value });
  return { event, undecoded: event.recurrence !== undefined && "undecoded" in event.recurrence };
}

const ADDRESS_FIELD = /street|city|zip|postal|country|state/i;

function addressOf(node: XmlNode, name: string): ContactAddress | undefined {
  const holder = [...node.attrs.keys()].some((a) => ADDRESS_FIELD.test(a)) ? node : node.children.find((c) => [...c.attrs.keys()].some((a) => ADDRESS_FIELD.test(a)));
  const type: ContactAddress["type"] = /business|work|office/.test(name) ? "work" : name.includes("home") ? "home" : "other";
  const address: ContactAddress = { type };
  const fields: [keyof Omit<ContactAddress, "type">, RegExp][] = [["street", /street/i], ["city", /city/i], ["region", /state|region|province/i], ["postalCode", /zip|postal/i], ["country", /country/i]];
  if (holder) {
    for (const [field, pattern] of fields) {
      const value = cleaned([...holder.attrs].find(([a]) => pattern.test(a))?.[1]);
      if (value) address[field] = value;
    }
  } else if (cleaned(node.text)) address.street = cleaned(node.text);
  return Object.keys(address).length > 1 ? address : undefined;
}

function phoneType(name: string): PhoneType {
  if (name.includes("fax")) return "fax";
  if (name.includes("cell") || name.includes("mobile")) return "cell";
  if (name.includes("pager")) return "pager";
  if (name.includes("home")) return "home";
  if (/business|work|office/.test(name)) return "work";
  if (name.includes("main") || name.includes("primary")) return "main";
  return "other";
}

const NAME_FIELDS: [RegExp, keyof ContactRecord][] = [
  [/^displayname$/, "displayName"], [/^firstname$/, "firstName"], [/^(lastname|familyname)$/, "lastName"],
  [/^middlename$/, "middleName"], [/^(nick|nickname)$/, "nickname"], [/^(prefix|nameprefix)$/, "prefix"],
  [/^(suffix|namesuffix)$/, "suffix"], [/^(business)?(company|organization)(name)?$/, "company"],
  [/^(business)?department$/, "department"], [/^(business)?(job)?title$/, "jobTitle"],
];

function contactField(contact: ContactRecord, name: string, text: string): void {
  const field = NAME_FIELDS.find(([pattern]) => pattern.test(name))?.[1];
  if (field) Object.assign(contact, { [field]: text });
  else if (/webpage|homepage|website|url/.test(name)) {
    if (!contact.urls.includes(text)) contact.urls.push(text);
  } else if (name === "birthday" || name === "anniversary") {
    const date = dateOf(text);
    if (date) contact[name] = date;
  } else if (/^(note|notes|comment|comments)$/.test(name)) contact.notes = bodyText(text);
}

function contactChild(contact: ContactRecord, child: XmlNode, seenDigits: Set<string>): void {
  const name = child.name.replace(/^(OPFContactCopy|OPFContactGet|OPFContact)/, "").toLowerCase();
  const text = cleaned(child.text);
  if (child.name === "OPFContactCopyEmailAddressList") {
    for (const entry of child.children.filter((c) => c.name === "contactEmailAddress")) {
      const address = cleaned(entry.attrs.get("OPFContactEmailAddressAddress"));
      if (looksLikeAddress(address) && !contact.emails.some((e) => e.address.toLowerCase() === address.toLowerCase())) {
        contact.emails.push({ address, label: `E-mail ${contact.emails.length + 1}` });
      }
    }
  } else if (child.name === "OPFContactCopyDefaultEmailAddress" || name.startsWith("categor")) return;
  else if (name.includes("address") && !/email|e-mail|instant|im/.test(name)) {
    const address = addressOf(child, name);
    if (address) contact.addresses.push(address);
  } else if (/phone|fax|pager|mobile|cell/.test(name)) {
    const digits = text.replace(/\D/g, "") || text;
    if (text !== "" && !seenDigits.has(digits)) {
      seenDigits.add(digits);
      contact.phones.push({ number: text, type: phoneType(name) });
    }
  } else if (text !== "") contactField(contact, name, text);
}

export function mapOlmContact(element: XmlNode, folder: string, id: string, categories: string[], photo?: ContactRecord["photo"]): ContactRecord {
  const contact: ContactRecord = { id, displayName: "", emails: [], phones: [], addresses: [], urls: [], categories: [], folder };
  const seenDigits = new Set<string>();
  for (const child of element.children) contactChild(contact, child, seenDigits);
  if (!contact.displayName) {
    const named = [contact.prefix, contact.firstName, contact.middleName, contact.lastName, contact.suffix].filter((p) => p).join(" ");
    contact.displayName = named || contact.company || contact.emails[0]?.address || "";
  }
  if (photo) contact.photo = photo;
  contact.categories = categoriesOf(element, categories);
  return contact;
}

function percentOf(text: string): number | undefined {
  if (text === "" || !Number.isFinite(Number(text))) return undefined;
  const value = Number(text);
  const fraction = text.includes(".") && value <= 1;
  return Math.round(Math.min(100, Math.max(0, fraction ? value * 100 : value)));
}

const PRIORITIES: Record<string, TaskRecord["priority"]> = { high: "high", highest: "high", normal: "normal", low: "low", lowest: "low" };

export function mapOlmTask(element: XmlNode, folder: string, id: string, categories: string[]): TaskRecord {
  const text = (ends: string[]) => firstText(element, (n) => endsWithAny(n, ends));
  const percent = percentOf(firstText(element, (n) => n.includes("percent")));
  // "PercentComplete" ends like the completion flag but holds the percentage.
  const isFlag = (n: string) => !n.includes("percent") && !endsWithAny(n, ["CompletedDate", "DateCompleted", "CompleteDate"]) && endsWithAny(n, ["Complete", "Completed"]);
  const flag = flagOf(firstText(element, isFlag));
  const completionDate = dateOf(text(["CompletedDate", "DateCompleted", "CompleteDate"]));
  const completed = flag === true || (flag === undefined && completionDate !== undefined) || percent === 100;
  const task: TaskRecord = { id, title: text(["Name", "Summary", "Title", "Subject"]), completed, categories: categoriesOf(element, categories), folder };
  const plain = text(["NotePlain", "NotesPlain", "DescriptionPlain", "BodyPlain"]);
  const description = plain ? normalizeText(plain) : bodyText(text(["Note", "Notes", "Description", "Body"]));
  if (description) task.description = description;
  const due = dateOf(text(["Due", "DueDate", "DueTime"]));
  const start = dateOf(text(["Start", "StartDate", "StartTime"]));
  if (due) task.due = due;
  if (start) task.start = start;
  if (completed) task.percentComplete = 100;
  else if (percent !== undefined) task.percentComplete = percent;
  const priority = PRIORITIES[text(["Priority"]).toLowerCase()];
  if (priority) task.priority = priority;
  return task;
}

export function mapOlmNote(element: XmlNode, folder: string, id: string, categories: string[]): NoteRecord {
  const text = (test: (n: string) => boolean) => firstText(element, test);
  const raw = text((n) => /(body|text|content)(plain)?$/.test(n)) || text((n) => endsWithAny(n, ["Note", "Notes"]));
  const body = bodyText(raw);
  const firstLine = body.split("\n").find((line) => line.trim() !== "");
  const note: NoteRecord = {
    id, title: firstLine ? [...firstLine.trim()].slice(0, 200).join("") : text((n) => endsWithAny(n, ["Title", "Name", "Subject", "Summary"])),
    body, categories: categoriesOf(element, categories), folder,
  };
  const created = timeOf(text((n) => endsWithAny(n, ["CreateDate", "CreatedDate", "CreationDate", "CreateTime", "CreatedTime", "CreationTime"])));
  const modified = timeOf(text((n) => n.endsWith("moddate") || n.includes("modif")));
  if (created > 0) note.created = isoInstant(created);
  if (modified > 0) note.modified = isoInstant(modified);
  const color = firstChild(element, (n) => n.endsWith("color"))?.text;
  if (color) note.color = color;
  return note;
}
