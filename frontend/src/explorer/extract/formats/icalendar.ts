// Events and tasks as one iCalendar file, with a VTIMEZONE for every zone a recurring event uses.
import { PRODUCT_ID, categoriesValue, escapeText, foldLines, singleLine } from "./contentLines";
import { isoInstant, looksLikeAddress } from "../../../mailfiles/outlook/itemText";
import type { Attendee, EventPerson, EventRecord, TaskRecord } from "../../../mailfiles/outlook/itemRecords";
import { timeZoneToVtimezone, utcToLocal, type TimeZoneRule } from "../../../mailfiles/outlook/timeZones";

const UID_DOMAIN = "extract.korvanta.invalid";
const DAY = 86_400_000;

/** The 53-bit string hash cyrb53 with seed 0. */
export function cyrb53(text: string): number {
  let h1 = 0xdeadbeef;
  let h2 = 0x41c6ce57;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    h1 = Math.imul(h1 ^ c, 2654435761);
    h2 = Math.imul(h2 ^ c, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  return 4294967296 * (2097151 & h2) + (h1 >>> 0);
}

const madeUpUid = (parts: string[]) => `${cyrb53(parts.join("|")).toString(16).padStart(14, "0")}@${UID_DOMAIN}`;

const compact = (instant: string) => instant.replace(/[-:]/g, "").replace(/\.\d+/, "");
const compactDate = (date: string) => date.replaceAll("-", "");
const nextDay = (date: string) => new Date(Date.parse(`${date}T00:00:00Z`) + DAY).toISOString().slice(0, 10);
const localText = (zone: TimeZoneRule, instant: string) => compact(new Date(utcToLocal(zone, Date.parse(instant))).toISOString()).replace("Z", "");

function eventZone(e: EventRecord): TimeZoneRule | undefined {
  const r = e.recurrence;
  return !e.allDay && r && "rrule" in r ? r.timezone : undefined;
}

function collectZones(events: EventRecord[]): TimeZoneRule[] {
  const zones = new Map<string, TimeZoneRule>();
  for (const e of events) {
    const zone = eventZone(e);
    if (zone && !zones.has(zone.id)) zones.set(zone.id, zone);
  }
  return [...zones.values()];
}

function commonName(name: string | undefined): string {
  const cleaned = (name ?? "").replace(/["\u0000-\u001f]+/g, " ").trim();
  if (cleaned === "") return "";
  return `;CN=${/[,;:]/.test(cleaned) ? `"${cleaned}"` : cleaned}`;
}

const ROLES = { required: "REQ-PARTICIPANT", optional: "OPT-PARTICIPANT", resource: "NON-PARTICIPANT" };
const STATUSES = { accepted: "ACCEPTED", declined: "DECLINED", tentative: "TENTATIVE", "needs-action": "NEEDS-ACTION" };

function personLine(property: string, person: EventPerson, attendee?: Attendee): string | undefined {
  if (!person.address || !looksLikeAddress(person.address)) return undefined;
  let line = property + commonName(person.name);
  if (attendee?.role === "resource") line += ";CUTYPE=RESOURCE";
  if (attendee?.role) line += `;ROLE=${ROLES[attendee.role]}`;
  if (attendee?.status) line += `;PARTSTAT=${STATUSES[attendee.status]}`;
  return `${line}:mailto:${singleLine(person.address).replace(/\s+/g, "")}`;
}

function timeLines(e: EventRecord, zone: TimeZoneRule | undefined): string[] {
  if (e.allDay) {
    const end = e.end >= nextDay(e.start) ? e.end : nextDay(e.start);
    return [`DTSTART;VALUE=DATE:${compactDate(e.start)}`, `DTEND;VALUE=DATE:${compactDate(end)}`];
  }
  const end = Date.parse(e.end) >= Date.parse(e.start) ? e.end : e.start;
  if (zone) return [`DTSTART;TZID=${zone.id}:${localText(zone, e.start)}`, `DTEND;TZID=${zone.id}:${localText(zone, end)}`];
  return [`DTSTART:${compact(e.start)}`, `DTEND:${compact(end)}`];
}

function recurrenceLines(e: EventRecord, zone: TimeZoneRule | undefined): string[] {
  const r = e.recurrence;
  if (!r || !("rrule" in r)) return [];
  const lines = [`RRULE:${r.rrule}`];
  const exdates = r.exdates ?? [];
  if (exdates.length === 0) return lines;
  if (e.allDay) lines.push(`EXDATE;VALUE=DATE:${exdates.map(compactDate).join(",")}`);
  else if (zone) lines.push(`EXDATE;TZID=${zone.id}:${exdates.map((x) => localText(zone, x)).join(",")}`);
  else lines.push(`EXDATE:${exdates.map(compact).join(",")}`);
  return lines;
}

function trigger(minutes: number): string {
  if (minutes === 0) return "PT0S";
  if (minutes % 1440 === 0) return `-P${minutes / 1440}D`;
  if (minutes % 60 === 0) return `-PT${minutes / 60}H`;
  return `-PT${minutes}M`;
}

function eventLines(e: EventRecord, stamp: string): string[] {
  const zone = eventZone(e);
  const uid = singleLine(e.uid ?? "");
  const lines = ["BEGIN:VEVENT", `UID:${uid || madeUpUid([e.id, e.summary, e.start, e.end])}`];
  lines.push(`DTSTAMP:${compact(e.modified ?? e.created ?? stamp)}`, ...timeLines(e, zone), `SUMMARY:${escapeText(e.summary)}`);
  if (e.location?.trim()) lines.push(`LOCATION:${escapeText(e.location.trim())}`);
  if (e.description?.trim()) lines.push(`DESCRIPTION:${escapeText(e.description.trim())}`);
  const organizer = e.organizer && personLine("ORGANIZER", e.organizer);
  if (organizer) lines.push(organizer);
  for (const a of e.attendees) {
    const line = personLine("ATTENDEE", a, a);
    if (line) lines.push(line);
  }
  lines.push(...recurrenceLines(e, zone));
  const categories = categoriesValue(e.categories);
  if (categories) lines.push(`CATEGORIES:${categories}`);
  if (e.busyStatus) lines.push(`TRANSP:${e.busyStatus === "free" ? "TRANSPARENT" : "OPAQUE"}`);
  lines.push(`STATUS:${e.busyStatus === "tentative" ? "TENTATIVE" : "CONFIRMED"}`);
  if (e.created) lines.push(`CREATED:${compact(e.created)}`);
  if (e.modified) lines.push(`LAST-MODIFIED:${compact(e.modified)}`);
  if (e.reminderMinutes !== undefined && e.reminderMinutes >= 0) {
    lines.push("BEGIN:VALARM", "ACTION:DISPLAY", "DESCRIPTION:Reminder", `TRIGGER:${trigger(e.reminderMinutes)}`, "END:VALARM");
  }
  lines.push("END:VEVENT");
  return lines;
}

const PRIORITIES = { high: 1, normal: 5, low: 9 };

function taskLines(t: TaskRecord, stamp: string): string[] {
  const lines = ["BEGIN:VTODO", `UID:${madeUpUid([t.id, t.title, t.due ?? "", t.start ?? ""])}`, `DTSTAMP:${compact(stamp)}`, `SUMMARY:${escapeText(t.title)}`];
  if (t.description?.trim()) lines.push(`DESCRIPTION:${escapeText(t.description.trim())}`);
  if (t.start && (!t.due || t.start <= t.due)) lines.push(`DTSTART;VALUE=DATE:${compactDate(t.start)}`);
  if (t.due) lines.push(`DUE;VALUE=DATE:${compactDate(t.due)}`);
  lines.push(`STATUS:${t.completed ? "COMPLETED" : "NEEDS-ACTION"}`);
  const percent = t.completed ? 100 : t.percentComplete;
  if (percent !== undefined && percent >= 0) lines.push(`PERCENT-COMPLETE:${Math.min(100, Math.round(percent))}`);
  if (t.priority) lines.push(`PRIORITY:${PRIORITIES[t.priority]}`);
  const categories = categoriesValue(t.categories);
  if (categories) lines.push(`CATEGORIES:${categories}`);
  lines.push("END:VTODO");
  return lines;
}

export function toICalendar(events: EventRecord[], tasks: TaskRecord[], options: { now?: Date; prodId?: string } = {}): string {
  const stamp = isoInstant((options.now ?? new Date()).getTime());
  const lines = ["BEGIN:VCALENDAR", "VERSION:2.0", `PRODID:${singleLine(options.prodId ?? PRODUCT_ID)}`, "CALSCALE:GREGORIAN"];
  for (const zone of collectZones(events)) lines.push(...timeZoneToVtimezone(zone));
  for (const e of events) lines.push(...eventLines(e, stamp));
  for (const t of tasks) lines.push(...taskLines(t, stamp));
  lines.push("END:VCALENDAR");
  return foldLines(lines);
}
