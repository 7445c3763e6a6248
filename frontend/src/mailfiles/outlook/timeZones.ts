// Time zones of recurring appointments: the stored zone structure and VTIMEZONE texts read into one
// rule, conversions between UTC and local wall time, and the VTIMEZONE written for a rule.
// Times are milliseconds since 1970; a local wall time is the same kind of number read as if the
// local clock were UTC.
import { dateOnly, utcDate } from "./itemText";

export interface Transition {
  month: number;
  /** 1 to 5; 5 is the last such weekday of the month. */
  week: number;
  /** 0 is Sunday. */
  weekday: number;
  minutes: number;
}

export interface TimeZoneRule {
  id: string;
  /** Minutes east of UTC in standard time. */
  offset: number;
  daylight?: { offset: number; start: Transition; end: Transition };
}

const MINUTE = 60_000;
export const WEEKDAY_CODES = ["SU", "MO", "TU", "WE", "TH", "FR", "SA"];

const pad2 = (n: number) => String(n).padStart(2, "0");

export function formatOffset(minutes: number): string {
  const abs = Math.abs(minutes);
  return `${minutes < 0 ? "-" : "+"}${pad2(Math.floor(abs / 60))}${pad2(abs % 60)}`;
}

const sameTransition = (t: Transition, month: number, week: number, minutes: number) =>
  t.month === month && t.week === week && t.weekday === 0 && t.minutes === minutes;

interface KnownRules {
  start: [number, number, (offset: number) => number];
  end: [number, number, (offset: number) => number];
  names: Record<number, string>;
}

const KNOWN_ZONES: KnownRules[] = [
  {
    start: [3, 5, (o) => 60 + o],
    end: [10, 5, (o) => 120 + o],
    names: { [-60]: "Atlantic/Azores", 0: "Europe/London", 60: "Europe/Berlin", 120: "Europe/Athens", 180: "Europe/Istanbul" },
  },
  {
    start: [3, 2, () => 120],
    end: [11, 1, () => 120],
    names: { [-300]: "America/New_York", [-360]: "America/Chicago", [-420]: "America/Denver", [-480]: "America/Los_Angeles", [-540]: "America/Anchorage" },
  },
  { start: [10, 1, () => 120], end: [4, 1, () => 180], names: { 600: "Australia/Sydney" } },
  { start: [9, 5, () => 120], end: [4, 1, () => 180], names: { 720: "Pacific/Auckland" } },
];

function knownName(rule: Omit<TimeZoneRule, "id">): string | undefined {
  const daylight = rule.daylight;
  if (!daylight || daylight.offset !== rule.offset + 60) return undefined;
  for (const known of KNOWN_ZONES) {
    const name = known.names[rule.offset];
    const [sm, sw, smin] = known.start;
    const [em, ew, emin] = known.end;
    if (name && sameTransition(daylight.start, sm, sw, smin(rule.offset)) && sameTransition(daylight.end, em, ew, emin(rule.offset))) {
      return name;
    }
  }
  return undefined;
}

export function zoneName(rule: Omit<TimeZoneRule, "id">): string {
  if (!rule.daylight) return rule.offset === 0 ? "UTC" : `Korvanta-UTC${formatOffset(rule.offset)}`;
  return knownName(rule) ?? `Korvanta-UTC${formatOffset(rule.offset)}-DST${formatOffset(rule.daylight.offset)}`;
}

const daysInMonth = (year: number, month: number) => new Date(Date.UTC(year, month, 0)).getUTCDate();

export function transitionDay(year: number, t: Transition): number {
  const firstWeekday = new Date(Date.UTC(year, t.month - 1, 1)).getUTCDay();
  const first = 1 + ((t.weekday - firstWeekday + 7) % 7);
  if (t.week === 5) {
    let day = first;
    while (day + 7 <= daysInMonth(year, t.month)) day += 7;
    return day;
  }
  return first + 7 * (Math.max(1, t.week) - 1);
}

const transitionLocal = (year: number, t: Transition) => Date.UTC(year, t.month - 1, transitionDay(year, t)) + t.minutes * MINUTE;

export function offsetAt(rule: TimeZoneRule, utc: number): number {
  const daylight = rule.daylight;
  if (!daylight) return rule.offset;
  const year = new Date(utc + rule.offset * MINUTE).getUTCFullYear();
  const begin = transitionLocal(year, daylight.start) - rule.offset * MINUTE;
  const end = transitionLocal(year, daylight.end) - daylight.offset * MINUTE;
  const inDaylight = begin < end ? begin <= utc && utc < end : utc >= begin || utc < end;
  return inDaylight ? daylight.offset : rule.offset;
}

export const utcToLocal = (rule: TimeZoneRule, utc: number) => utc + offsetAt(rule, utc) * MINUTE;

/** An all-day event's date of a stored instant: in its zone when that is known, else by the stored-date rule. */
export function allDayDate(instant: number, zone: TimeZoneRule | null): string | undefined {
  const date = dateOnly(instant);
  return zone && date ? utcDate(utcToLocal(zone, instant)) : date;
}

export function localToUtc(rule: TimeZoneRule, local: number): number {
  const standard = local - rule.offset * MINUTE;
  const daylight = rule.daylight;
  if (!daylight) return standard;
  const daylightReading = local - daylight.offset * MINUTE;
  return offsetAt(rule, daylightReading) === daylight.offset ? daylightReading : standard;
}

function systemTimeTransition(data: DataView, at: number): Transition | undefined {
  const [year, month, weekday, week, hour, minute] = [0, 2, 4, 6, 8, 10].map((o) => data.getUint16(at + o, true));
  const valid = year === 0 && month >= 1 && month <= 12 && weekday <= 6 && week >= 1 && week <= 5 && hour <= 23 && minute <= 59;
  return valid ? { month: month!, week: week!, weekday: weekday!, minutes: 60 * hour! + minute! } : undefined;
}

export function parseTimeZoneStruct(bytes: Uint8Array | undefined | null): TimeZoneRule | null {
  if (!bytes || bytes.length < 48) return null;
  const data = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const bias = data.getInt32(0, true);
  const offset = -(bias + data.getInt32(4, true));
  const daylightOffset = -(bias + data.getInt32(8, true));
  if (Math.abs(offset) > 840 || Math.abs(daylightOffset) > 900) return null;
  const standardDate = systemTimeTransition(data, 14);
  const daylightDate = systemTimeTransition(data, 32);
  const rule: Omit<TimeZoneRule, "id"> = { offset };
  if (standardDate && daylightDate && daylightOffset !== offset) {
    rule.daylight = { offset: daylightOffset, start: daylightDate, end: standardDate };
  }
  return { id: zoneName(rule), ...rule };
}

function readOffset(value: string | undefined): number | undefined {
  const m = /^([+-])(\d{2}):?(\d{2})(?::?\d{2})?$/.exec(value ?? "");
  if (!m) return undefined;
  return (m[1] === "-" ? -1 : 1) * (Number(m[2]) * 60 + Number(m[3]));
}

type Block = Map<string, string>;

function blockTransition(block: Block): Transition | undefined {
  const rrule = block.get("RRULE") ?? "";
  const month = /BYMONTH=(\d+)/i.exec(rrule);
  const day = /BYDAY=([+-]?\d)?(SU|MO|TU|WE|TH|FR|SA)/i.exec(rrule);
  const time = /T(\d{2})(\d{2})/.exec(block.get("DTSTART") ?? "");
  if (!month || !day || !time) return undefined;
  const n = day[1] === undefined ? 1 : Number(day[1]);
  return {
    month: Number(month[1]),
    week: n < 0 ? 5 : Math.min(5, Math.max(1, n)),
    weekday: WEEKDAY_CODES.indexOf(day[2]!.toUpperCase()),
    minutes: Number(time[1]) * 60 + Number(time[2]),
  };
}

interface VtimezoneParts {
  outside: Block;
  standard?: Block;
  daylight?: Block;
}

function vtimezoneParts(text: string): VtimezoneParts {
  const lines = text.replace(/\r\n?/g, "\n").replace(/\n[ \t]/g, "").split("\n").map((l) => l.trim());
  const parts: VtimezoneParts = { outside: new Map() };
  let current: Block | undefined;
  for (const line of lines) {
    const upper = line.toUpperCase();
    if (upper === "BEGIN:STANDARD" || upper === "BEGIN:DAYLIGHT") {
      current = new Map();
      if (upper === "BEGIN:STANDARD") parts.standard ??= current;
      else parts.daylight ??= current;
    } else if (upper === "END:STANDARD" || upper === "END:DAYLIGHT") current = undefined;
    else {
      const colon = line.indexOf(":");
      if (colon < 0) continue;
      const name = line.slice(0, colon).split(";")[0]!.toUpperCase();
      const target = current ?? parts.outside;
      if (!target.has(name)) target.set(name, line.slice(colon + 1));
    }
  }
  return parts;
}

const ZONE_ID = /^[A-Za-z][A-Za-z0-9_+-]*(?:\/[A-Za-z0-9_+-]+){0,2}$/;

export function parseVtimezone(text: string | undefined | null): TimeZoneRule | null {
  if (!text || !/BEGIN:VTIMEZONE/i.test(text)) return null;
  const parts = vtimezoneParts(text);
  if (!parts.standard) return null;
  const offset = readOffset(parts.standard.get("TZOFFSETTO"));
  if (offset === undefined) return null;
  const rule: Omit<TimeZoneRule, "id"> = { offset };
  const daylightOffset = parts.daylight ? readOffset(parts.daylight.get("TZOFFSETTO")) : undefined;
  if (daylightOffset !== undefined && daylightOffset !== offset) {
    const start = blockTransition(parts.daylight!);
    const end = blockTransition(parts.standard);
    if (!start || !end) return null;
    rule.daylight = { offset: daylightOffset, start, end };
  }
  const named = parts.outside.get("X-ENTOURAGE-CFTIMEZONE")?.trim() ?? "";
  return { id: ZONE_ID.test(named) ? named : zoneName(rule), ...rule };
}

function vtimezoneBlock(kind: string, from: number, to: number, t: Transition | undefined): string[] {
  const start = t
    ? `1970${pad2(t.month)}${pad2(transitionDay(1970, t))}T${pad2(Math.floor(t.minutes / 60))}${pad2(t.minutes % 60)}00`
    : "19700101T000000";
  const lines = [`BEGIN:${kind}`, `DTSTART:${start}`, `TZOFFSETFROM:${formatOffset(from)}`, `TZOFFSETTO:${formatOffset(to)}`];
  if (t) lines.push(`RRULE:FREQ=YEARLY;BYMONTH=${t.month};BYDAY=${t.week === 5 ? -1 : t.week}${WEEKDAY_CODES[t.weekday]}`);
  lines.push(`END:${kind}`);
  return lines;
}

export function timeZoneToVtimezone(rule: TimeZoneRule): string[] {
  const d = rule.daylight;
  const blocks = d
    ? [...vtimezoneBlock("DAYLIGHT", rule.offset, d.offset, d.start), ...vtimezoneBlock("STANDARD", d.offset, rule.offset, d.end)]
    : vtimezoneBlock("STANDARD", rule.offset, rule.offset, undefined);
  return ["BEGIN:VTIMEZONE", `TZID:${rule.id}`, ...blocks, "END:VTIMEZONE"];
}
