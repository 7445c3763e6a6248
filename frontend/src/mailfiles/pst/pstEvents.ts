// An appointment or meeting of a PST or OST file as an extract record, and the events of a file in the
// order they are kept.
import { bodyText, instant, isTrue, num, optional, smtpAddress, str, validDate, type ItemSource, type Value } from "./pstItemSource";
import { isMeetingRequest } from "../outlook/itemClasses";
import { LID, PID, PSETID } from "../outlook/mapiIds";
import { isoInstant } from "../outlook/itemText";
import type { Attendee, EventPerson, EventRecord } from "../outlook/itemRecords";
import { parseRecurrenceBlob, recurrenceToIcal, shiftRuleDays, type DecodedRecurrence, type LocalToUtc } from "../outlook/recurrence";
import { allDayDate, localToUtc, parseTimeZoneStruct, zoneName, type TimeZoneRule } from "../outlook/timeZones";

/** Bytes in lower-case hexadecimal. */
export const hex = (bytes: Uint8Array) => [...bytes].map((b) => b.toString(16).padStart(2, "0")).join("");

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

const DAY = 86_400_000;
const MINUTE = 60_000;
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

/**
 * A decoded pattern as the record's recurrence. In the event's zone when it is known; otherwise in
 * UTC, each local time moved by the fixed shift between the event's start and the pattern's local
 * start, with the rule's days moved as far as that shift moves the start's day. A rule whose days
 * cannot be moved so is kept in a zone of that fixed shift instead.
 */
function recurrenceOf(decoded: DecodedRecurrence, allDay: boolean, zone: TimeZoneRule | null, start: number): EventRecord["recurrence"] {
  if (zone) return icalRecurrence(decoded, allDay, (local) => localToUtc(zone, local), zone);
  const localStart = allDay || decoded.startMinutes === undefined ? start : Date.parse(decoded.startDate) + decoded.startMinutes * MINUTE;
  const shift = start - localStart;
  const rule = shiftRuleDays(decoded.rule, Math.floor(start / DAY) - Math.floor(localStart / DAY));
  if (rule) return icalRecurrence({ ...decoded, rule }, allDay, (local) => local + shift);
  const offset = -Math.round(shift / MINUTE);
  const fixed: TimeZoneRule = { id: zoneName({ offset }), offset };
  return icalRecurrence(decoded, allDay, (local) => localToUtc(fixed, local), fixed);
}

function icalRecurrence(decoded: DecodedRecurrence, allDay: boolean, toUtc: LocalToUtc, zone?: TimeZoneRule): EventRecord["recurrence"] {
  const { rrule, exdates } = recurrenceToIcal(decoded, allDay, toUtc);
  return { rrule, ...(exdates.length > 0 ? { exdates } : {}), ...(zone ? { timezone: zone } : {}) };
}

export interface MappedEvent {
  event: EventRecord;
  undecoded: boolean;
  exceptionsDropped: boolean;
  key?: string;
}

/** The event of one item; null for one without a start. */
export async function mapEvent(source: ItemSource, folderPath: string): Promise<MappedEvent | null> {
  const start = validDate(await source.named(LID.appointmentStartWhole, PSETID.appointment));
  if (!start) return null;
  const storedEnd = validDate(await source.named(LID.appointmentEndWhole, PSETID.appointment));
  const end = storedEnd && storedEnd.getTime() >= start.getTime() ? storedEnd : start;
  const allDay = isTrue(await source.named(LID.appointmentSubType, PSETID.appointment));
  const zoneBytes = await source.named(LID.timeZoneStruct, PSETID.appointment);
  const zone = zoneBytes instanceof Uint8Array ? parseTimeZoneStruct(zoneBytes) : null;
  let startText = isoInstant(start.getTime());
  let endText = isoInstant(end.getTime());
  if (allDay) {
    startText = allDayDate(start.getTime(), zone)!;
    endText = allDayDate(end.getTime(), zone)!;
    if (Date.parse(endText) < Date.parse(startText) + DAY) endText = new Date(Date.parse(startText) + DAY).toISOString().slice(0, 10);
  }
  let undecoded = false;
  let exceptionsDropped = false;
  let recurrence: EventRecord["recurrence"];
  const pattern = await source.named(LID.appointmentRecur, PSETID.appointment);
  if (isTrue(await source.named(LID.recurring, PSETID.appointment)) || (pattern instanceof Uint8Array && pattern.length > 0)) {
    const decoded = parseRecurrenceBlob(pattern instanceof Uint8Array ? pattern : null);
    if (decoded) {
      recurrence = recurrenceOf(decoded, allDay, allDay ? null : zone, start.getTime());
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

