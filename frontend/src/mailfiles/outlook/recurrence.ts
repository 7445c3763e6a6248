// Recurring appointments: the stored recurrence pattern read into one rule model, and that rule
// written as an iCalendar RRULE with UNTIL and the excluded dates.
import { isoInstant, utcDate } from "./itemText";
import { WEEKDAY_CODES } from "./timeZones";

export type RecurrenceEnd = { kind: "never" } | { kind: "count"; count: number } | { kind: "until"; date: string };

export interface RecurrenceRule {
  freq: "DAILY" | "WEEKLY" | "MONTHLY" | "YEARLY";
  interval: number;
  weekdays?: number[];
  firstDow?: number;
  month?: number;
  /** 1 to 31, or -1 and -2 for the last and the second to last day of the month. */
  monthDay?: number;
  nth?: { n: number; days: number[] };
  end: RecurrenceEnd;
}

export interface DecodedRecurrence {
  rule: RecurrenceRule;
  deleted: string[];
  modified: number;
  startDate: string;
  startMinutes?: number;
  endMinutes?: number;
}

/** Converts a local wall time (milliseconds read as if the local clock were UTC) to a UTC instant. */
export type LocalToUtc = (local: number) => number;

const VERSION = 0x3004;
const FREQ_DAILY = 0x200a;
const FREQ_WEEKLY = 0x200b;
const FREQ_YEARLY = 0x200d;
const END_AFTER_DATE = 0x2021;
const END_AFTER_COUNT = 0x2022;
const NO_END_DATE = 1_525_252_319;
const MAX_DATES = 100_000;
const DAY_MINUTES = 1440;
/** Minutes from 1601-01-01 to 1970-01-01. */
const EPOCH_MINUTES = 194_074_560;
const MINUTE = 60_000;

const minutesToMs = (minutes: number) => (minutes - EPOCH_MINUTES) * MINUTE;
const dateOfMinutes = (minutes: number) => utcDate(minutesToMs(minutes));

class BlobReader {
  private at = 0;
  private readonly data: DataView;

  constructor(private readonly bytes: Uint8Array) {
    this.data = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  }

  get left(): number {
    return this.bytes.length - this.at;
  }

  u16(): number {
    if (this.left < 2) throw new RangeError("short pattern");
    this.at += 2;
    return this.data.getUint16(this.at - 2, true);
  }

  u32(): number {
    if (this.left < 4) throw new RangeError("short pattern");
    this.at += 4;
    return this.data.getUint32(this.at - 4, true);
  }

  dates(): number[] {
    const count = this.u32();
    if (count > MAX_DATES || this.left < 4 * count) throw new RangeError("bad date count");
    return Array.from({ length: count }, () => this.u32());
  }
}

const maskDays = (mask: number) => [0, 1, 2, 3, 4, 5, 6].filter((d) => mask & (1 << d));

interface RawPattern {
  frequency: number;
  patternType: number;
  firstDateTime: number;
  period: number;
  specific: number[];
  endType: number;
  occurrences: number;
  firstDow: number;
  endDate: number;
}

function ruleOf(p: RawPattern, end: RecurrenceEnd): RecurrenceRule | null {
  const yearly = p.frequency === FREQ_YEARLY;
  const month = new Date(minutesToMs(p.firstDateTime)).getUTCMonth() + 1;
  const interval = yearly ? p.period / 12 : p.period;
  const wholeInterval = Number.isInteger(interval) && interval >= 1;
  switch (p.patternType) {
    case 0:
      if (p.frequency !== FREQ_DAILY || p.period < DAY_MINUTES || p.period % DAY_MINUTES !== 0) return null;
      return { freq: "DAILY", interval: p.period / DAY_MINUTES, end };
    case 1: {
      const weekdays = maskDays(p.specific[0]!);
      if ((p.frequency !== FREQ_WEEKLY && p.frequency !== FREQ_DAILY) || weekdays.length === 0 || p.period < 1) return null;
      return { freq: "WEEKLY", interval: p.period, weekdays, firstDow: p.firstDow <= 6 ? p.firstDow : 0, end };
    }
    case 2:
    case 10: {
      const monthDay = p.patternType === 10 ? 31 : p.specific[0]!;
      if (!wholeInterval || monthDay < 1 || monthDay > 31) return null;
      return yearly ? { freq: "YEARLY", interval, month, monthDay, end } : { freq: "MONTHLY", interval, monthDay, end };
    }
    case 3: {
      const days = maskDays(p.specific[0]!);
      const n = p.specific[1]!;
      if (days.length === 0 || n < 1 || n > 5 || !wholeInterval) return null;
      return yearly ? { freq: "YEARLY", interval, month, nth: { n, days }, end } : { freq: "MONTHLY", interval, nth: { n, days }, end };
    }
    default:
      return null;
  }
}

function endOf(p: RawPattern): RecurrenceEnd {
  if (p.endType === END_AFTER_COUNT && p.occurrences >= 1 && p.occurrences <= MAX_DATES) return { kind: "count", count: p.occurrences };
  if (p.endType === END_AFTER_DATE && p.endDate < NO_END_DATE) return { kind: "until", date: dateOfMinutes(p.endDate) };
  return { kind: "never" };
}

const SPECIFIC_WORDS: Record<number, number> = { 0: 0, 1: 1, 2: 1, 10: 1, 3: 2 };

function decode(bytes: Uint8Array): DecodedRecurrence | null {
  const r = new BlobReader(bytes);
  if (r.u16() !== VERSION || r.u16() !== VERSION) return null;
  const frequency = r.u16();
  const patternType = r.u16();
  const calendarType = r.u16();
  if (calendarType !== 0 && calendarType !== 1) return null;
  const firstDateTime = r.u32();
  const period = r.u32();
  r.u32();
  const words = SPECIFIC_WORDS[patternType];
  if (words === undefined) return null;
  const specific = Array.from({ length: words }, () => r.u32());
  const endType = r.u32();
  const occurrences = r.u32();
  const firstDow = r.u32();
  const deletedDates = r.dates();
  const modifiedDates = r.dates();
  const startDate = r.u32();
  const endDate = r.u32();
  const pattern: RawPattern = { frequency, patternType, firstDateTime, period, specific, endType, occurrences, firstDow, endDate };
  const rule = ruleOf(pattern, endOf(pattern));
  if (!rule) return null;
  const decoded: DecodedRecurrence = {
    rule,
    deleted: deletedDates.filter((d) => !modifiedDates.includes(d)).map(dateOfMinutes),
    modified: new Set(modifiedDates).size,
    startDate: dateOfMinutes(startDate),
  };
  if (r.left >= 16) {
    r.u32();
    r.u32();
    const startMinutes = r.u32();
    const endMinutes = r.u32();
    if (startMinutes < 2880 && endMinutes <= 576_000) Object.assign(decoded, { startMinutes, endMinutes });
  }
  return decoded;
}

export function parseRecurrenceBlob(bytes: Uint8Array | undefined | null): DecodedRecurrence | null {
  if (!bytes || bytes.length < 22) return null;
  try {
    return decode(bytes);
  } catch (error) {
    if (error instanceof RangeError) return null;
    throw error;
  }
}

const MONDAY_FIRST = [1, 2, 3, 4, 5, 6, 0];
const dayList = (days: number[]) => MONDAY_FIRST.filter((d) => days.includes(d)).map((d) => WEEKDAY_CODES[d]).join(",");

function monthDayParts(rule: RecurrenceRule, day: number): string[] {
  if (day < 0) return [`BYMONTHDAY=${day}`];
  if (rule.freq === "MONTHLY" && day === 31) return ["BYMONTHDAY=-1"];
  if (rule.freq === "MONTHLY" && (day === 29 || day === 30)) {
    const days = Array.from({ length: day - 27 }, (_, i) => 28 + i).join(",");
    return [`BYMONTHDAY=${days}`, "BYSETPOS=-1"];
  }
  return [`BYMONTHDAY=${day}`];
}

function dayParts(rule: RecurrenceRule): string[] {
  if (rule.nth) {
    const k = rule.nth.n === 5 ? -1 : rule.nth.n;
    if (rule.nth.days.length === 1) return [`BYDAY=${k}${WEEKDAY_CODES[rule.nth.days[0]!]}`];
    return [`BYDAY=${dayList(rule.nth.days)}`, `BYSETPOS=${k}`];
  }
  return rule.monthDay === undefined ? [] : monthDayParts(rule, rule.monthDay);
}

export function buildRrule(rule: RecurrenceRule, until?: string): string {
  const parts = [`FREQ=${rule.freq}`];
  if (rule.interval > 1) parts.push(`INTERVAL=${rule.interval}`);
  if (rule.freq === "YEARLY" && rule.month !== undefined) parts.push(`BYMONTH=${rule.month}`);
  if (rule.freq === "WEEKLY" && rule.weekdays?.length) parts.push(`BYDAY=${dayList(rule.weekdays)}`);
  parts.push(...dayParts(rule));
  if (rule.freq === "WEEKLY" && rule.interval > 1) parts.push(`WKST=${WEEKDAY_CODES[rule.firstDow ?? 1]}`);
  if (rule.end.kind === "count") parts.push(`COUNT=${rule.end.count}`);
  else if (until !== undefined) parts.push(`UNTIL=${until}`);
  return parts.join(";");
}

const MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
const weekday = (day: number, days: number) => (((day + days) % 7) + 7) % 7;

/** The month day one day before or after `day` of every month, when one rule day says it. */
function monthlyDay(day: number, days: -1 | 1): number | null {
  if (days === -1) return day === 1 ? -1 : day === 31 ? -2 : day <= 28 ? day - 1 : null;
  return day === 31 ? 1 : day <= 27 ? day + 1 : null;
}

/** The date one day before or after `day` of `month` every year, when one rule date says it (not after 28 February). */
function yearlyDay(month: number, day: number, days: -1 | 1): { month: number; monthDay: number } | null {
  const last = MONTH_DAYS[month - 1]!;
  if (day > last || (month === 2 && day === 28 && days === 1)) return null;
  if (days === -1) return day === 1 ? { month: month === 1 ? 12 : month - 1, monthDay: -1 } : { month, monthDay: day - 1 };
  return day === last ? { month: month === 12 ? 1 : month + 1, monthDay: 1 } : { month, monthDay: day + 1 };
}

/**
 * The rule with its days moved by `days` whole days, for a series whose start is written on another
 * day than its own local one: every occurrence moves with the start. Null when no rule of this form
 * says it (a month's end that moves into the next month, an n-th weekday of the month).
 */
export function shiftRuleDays(rule: RecurrenceRule, days: number): RecurrenceRule | null {
  if (days === 0 || rule.freq === "DAILY") return rule;
  if (rule.freq === "WEEKLY") {
    const moved = { ...rule, weekdays: rule.weekdays?.map((d) => weekday(d, days)) };
    return rule.firstDow === undefined ? moved : { ...moved, firstDow: weekday(rule.firstDow, days) };
  }
  if (rule.nth || rule.monthDay === undefined || (days !== 1 && days !== -1)) return null;
  if (rule.freq === "MONTHLY") {
    const monthDay = monthlyDay(rule.monthDay, days);
    return monthDay === null ? null : { ...rule, monthDay };
  }
  const moved = rule.month === undefined ? null : yearlyDay(rule.month, rule.monthDay, days);
  return moved && { ...rule, ...moved };
}

const dateMs = (date: string) => Date.parse(`${date}T00:00:00Z`);
const compactInstant = (ms: number) => isoInstant(ms).replace(/[-:]/g, "");

export function untilText(date: string, allDay: boolean, toUtc: LocalToUtc): string {
  if (allDay) return date.replaceAll("-", "");
  return compactInstant(toUtc(dateMs(date) + 86_400_000 - 1000));
}

export function recurrenceToIcal(decoded: DecodedRecurrence, allDay: boolean, toUtc: LocalToUtc): { rrule: string; exdates: string[] } {
  const end = decoded.rule.end;
  const until = end.kind === "until" ? untilText(end.date, allDay, toUtc) : undefined;
  const minutes = decoded.startMinutes ?? 0;
  const exdates = decoded.deleted.map((date) => (allDay ? date : isoInstant(toUtc(dateMs(date) + minutes * MINUTE))));
  return { rrule: buildRrule(decoded.rule, until), exdates: [...new Set(exdates)].sort() };
}
