// Counts, sizes, dates and durations written into texts in the user's language.
import { type LocaleCode, type PlaceholderValues, pluralKey, translate } from "./i18n";

/** The system's own English ("en-GB" on a British system, from the browser's languages), else "en-US". */
export function systemEnglishTag(languages: readonly string[] = browserLanguages()): string {
  for (const tag of languages) {
    try {
      const found = new Intl.Locale(tag);
      if (found.language === "en" && found.region) return `en-${found.region}`;
    } catch {
      // not a language tag: the next one
    }
  }
  return "en-US";
}

function browserLanguages(): readonly string[] {
  if (typeof navigator === "undefined") return [];
  return navigator.languages?.length ? navigator.languages : [navigator.language ?? ""];
}

/** The language tag whose number and date rules each language follows; English as the system writes it. */
export const localeTags: Record<LocaleCode, string> = {
  de: "de-DE",
  en: systemEnglishTag(),
  fr: "fr-FR",
  es: "es-ES",
  tr: "tr-TR",
  zh: "zh-CN",
};

function localeTag(locale: string): string {
  return Object.hasOwn(localeTags, locale) ? localeTags[locale as LocaleCode] : localeTags.en;
}

function isKnown<T>(table: Record<LocaleCode, T>, locale: string): locale is LocaleCode {
  return Object.hasOwn(table, locale);
}

const byteUnits: Record<LocaleCode, readonly [string, string, string, string]> = {
  de: ["KB", "MB", "GB", "B"],
  en: ["KB", "MB", "GB", "B"],
  fr: ["Ko", "Mo", "Go", "o"],
  es: ["KB", "MB", "GB", "B"],
  tr: ["KB", "MB", "GB", "B"],
  zh: ["KB", "MB", "GB", "B"],
};

/** The language's words for bytes, kilobytes, megabytes and gigabytes (French "o", "Ko", "Mo", "Go"). */
export function byteUnitWords(locale: string): { b: string; kb: string; mb: string; gb: string } {
  const [kb, mb, gb, b] = isKnown(byteUnits, locale) ? byteUnits[locale] : byteUnits.en;
  return { b, kb, mb, gb };
}

interface DurationUnits {
  hour: string;
  minute: string;
  second: string;
  joiner: string;
}

const durationUnits: Record<LocaleCode, DurationUnits> = {
  de: { hour: "Std.", minute: "Min.", second: "Sek.", joiner: " " },
  en: { hour: "h", minute: "min", second: "s", joiner: " " },
  fr: { hour: "h", minute: "min", second: "s", joiner: " " },
  es: { hour: "h", minute: "min", second: "s", joiner: " " },
  tr: { hour: "sa", minute: "dk", second: "sn", joiner: " " },
  zh: { hour: "小时", minute: "分", second: "秒", joiner: "" },
};

const KILO = 1_000;
const MEGA = 1_000_000;
const GIGA = 1_000_000_000;

const numberFormats = new Map<string, Intl.NumberFormat>();

/** A number format for the locale's tag that always writes exactly `digits` decimals, with the tag's grouping. */
export function fixedNumberFormat(locale: string, digits: number): Intl.NumberFormat {
  const tag = localeTag(locale);
  const cacheKey = `${tag}/${digits}`;
  let format = numberFormats.get(cacheKey);
  if (!format) {
    format = new Intl.NumberFormat(tag, { minimumFractionDigits: digits, maximumFractionDigits: digits });
    numberFormats.set(cacheKey, format);
  }
  return format;
}

/** A finite number, or 0 for anything else (missing, not a number, infinite). */
function numberOrZero(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

/** The value rounded to a whole number (halves upward) with the language's grouping. */
export function formatNumber(value: number | null | undefined, locale: string): string {
  return fixedNumberFormat(locale, 0).format(Math.round(numberOrZero(value)));
}

/**
 * The text of `key` (or of `key.one` when `count` is exactly 1 and that form exists) with the first `{n}`
 * replaced by the count in the language's number format. Other placeholders are left for the caller.
 */
export function pluralText(key: string, count: number, locale: string): string {
  return translate(locale, pluralKey(key, count)).replace("{n}", () => formatNumber(count, locale));
}

/**
 * The text of `key` (or of `key.one` for exactly 1) with `{count}` in the language's number format and the
 * other placeholders filled from `vars`: the counted texts of the Open & Search window.
 */
export function countedText(key: string, count: number, locale: string, vars: PlaceholderValues = {}): string {
  return translate(locale, pluralKey(key, count), { ...vars, count: formatNumber(count, locale) });
}

/** A decimal size in KB, MB or GB with the language's unit words. */
export function formatBytes(bytes: number | null | undefined, locale: string): string {
  const value = Math.max(0, numberOrZero(bytes));
  const { kb, mb, gb } = byteUnitWords(locale);
  if (value >= GIGA) return `${fixedNumberFormat(locale, 2).format(value / GIGA)} ${gb}`;
  if (value >= MEGA) return `${fixedNumberFormat(locale, 1).format(value / MEGA)} ${mb}`;
  return `${fixedNumberFormat(locale, 0).format(value / KILO)} ${kb}`;
}

/** A free space: as formatBytes, but below 1 KB in bytes, so that a full disk's "0 B" is said as it is. */
export function formatFreeBytes(bytes: number, locale: string): string {
  const value = Math.max(0, numberOrZero(bytes));
  return value >= KILO ? formatBytes(value, locale) : `${fixedNumberFormat(locale, 0).format(value)} ${byteUnitWords(locale).b}`;
}

const isoDate =
  /^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2})(?:\.\d{1,9})?)?(?:Z|[+-](\d{2}):(\d{2}))?)?$/i;

/** Whether the fields of an ISO 8601 text name a real calendar day and time (engines differ on 30 February). */
function isoFieldsValid(match: RegExpExecArray): boolean {
  const [year, month, day, hour = 0, minute = 0, second = 0, offsetHours = 0, offsetMinutes = 0] = match
    .slice(1)
    .map((field) => (field === undefined ? undefined : Number(field)));
  const calendarDay = new Date(Date.UTC(year!, month! - 1, day!));
  return (
    calendarDay.getUTCMonth() === month! - 1 &&
    calendarDay.getUTCDate() === day &&
    hour! < 24 &&
    minute! < 60 &&
    second! < 60 &&
    offsetHours! < 24 &&
    offsetMinutes! < 60
  );
}

function readDate(value: string | number): Date | null {
  if (typeof value === "number") return Number.isFinite(value) ? new Date(value) : null;
  const text = value.trim();
  const match = isoDate.exec(text);
  if (!match || !isoFieldsValid(match)) return null;
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date;
}

/**
 * A long date (day, month name, year) in the local time zone, or null when the value is no date. A date-time
 * without an offset is local time; a date alone is midnight UTC of that day.
 */
export function formatDate(value: string | number | null | undefined, locale: string): string | null {
  if (value === null || value === undefined) return null;
  const date = readDate(value);
  if (!date) return null;
  return new Intl.DateTimeFormat(localeTag(locale), { day: "numeric", month: "long", year: "numeric" }).format(date);
}

/** Whether the language's clock counts 12 hours (1:10 PM), where the hour is written without a leading zero. */
function twelveHourClock(tag: string): boolean {
  const cycle = new Intl.DateTimeFormat(tag, { hour: "numeric" }).resolvedOptions().hourCycle;
  return cycle === "h11" || cycle === "h12";
}

/**
 * A long date with hours and minutes in the local time zone, or null when the value is no date. A 24-hour
 * clock writes the hour with two digits (09:05), a 12-hour clock without a leading zero (9:05 AM).
 */
export function formatDateTime(value: string | number | null | undefined, locale: string): string | null {
  if (value === null || value === undefined) return null;
  const date = readDate(value);
  if (!date) return null;
  const tag = localeTag(locale);
  const hour = twelveHourClock(tag) ? "numeric" : "2-digit";
  const parts = { day: "numeric", month: "long", year: "numeric", hour, minute: "2-digit" } as const;
  return new Intl.DateTimeFormat(tag, parts).format(date);
}

function unitsFor(locale: string): DurationUnits {
  return isKnown(durationUnits, locale) ? durationUnits[locale] : durationUnits.en;
}

/** A number in plain digits with its unit word. */
function durationPart(units: DurationUnits, n: number, word: string): string {
  return `${n}${units.joiner}${word}`;
}

/** An elapsed time: hours and minutes, or minutes and seconds, or seconds. */
export function formatDuration(seconds: number | null | undefined, locale: string): string {
  const units = unitsFor(locale);
  const total = Math.max(0, Math.round(numberOrZero(seconds)));
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const rest = total % 60;
  const part = (n: number, word: string) => durationPart(units, n, word);
  if (hours > 0) return `${part(hours, units.hour)} ${part(minutes, units.minute)}`;
  if (minutes > 0) return `${part(minutes, units.minute)} ${part(rest, units.second)}`;
  return part(rest, units.second);
}

/** A remaining time in whole minutes, or hours and minutes, inside the language's lead-in and suffix. */
export function formatTimeLeft(seconds: number | null | undefined, locale: string): string {
  const value = Math.max(0, numberOrZero(seconds));
  if (value < 60) return translate(locale, "running.timeLeftUnderMinute");
  const units = unitsFor(locale);
  const totalMinutes = Math.round(value / 60);
  const hours = Math.floor(totalMinutes / 60);
  const minutes = totalMinutes % 60;
  const part = (n: number, word: string) => durationPart(units, n, word);
  let middle: string;
  if (hours > 0 && minutes > 0) middle = `${part(hours, units.hour)} ${part(minutes, units.minute)}`;
  else if (hours > 0) middle = part(hours, units.hour);
  else middle = part(minutes, units.minute);
  return `${translate(locale, "running.timeLeft")} ${middle} ${translate(locale, "running.timeLeftSuffix")}`.trim();
}

type DayPart = "day" | "month" | "year";

/** The order of day, month and year and the sign between them where the language writes a day in figures. */
function dayFieldForm(locale: string): { order: DayPart[]; separator: string } {
  const parts = new Intl.DateTimeFormat(localeTag(locale), { timeZone: "UTC", year: "numeric", month: "2-digit", day: "2-digit" })
    .formatToParts(new Date(Date.UTC(2024, 2, 2)));
  const order = parts.map((part) => part.type).filter((type): type is DayPart => type === "day" || type === "month" || type === "year");
  return { order, separator: parts.find((part) => part.type === "literal")?.value ?? "/" };
}

/** A day "YYYY-MM-DD" in figures as the language writes it ("02/03/2024" in French, "03/02/2024" in English). */
export function formatDayField(iso: string, locale: string): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso);
  if (!match) return iso;
  const fields: Record<DayPart, string> = { year: match[1]!, month: match[2]!, day: match[3]! };
  const form = dayFieldForm(locale);
  return form.order.map((part) => fields[part]).join(form.separator);
}

/** The pattern of such a day from the language's letters for day, month and year ("jj/mm/aaaa"). */
export function dayFieldPattern(locale: string, letters: string): string {
  const [day = "dd", month = "mm", year = "yyyy"] = letters.split(" ");
  const words: Record<DayPart, string> = { day, month, year };
  const form = dayFieldForm(locale);
  return form.order.map((part) => words[part]).join(form.separator);
}

/** A day typed in the language's order of figures, or as "YYYY-MM-DD", as "YYYY-MM-DD"; null when it names no calendar day. */
export function parseDayField(text: string, locale: string): string | null {
  const trimmed = text.trim();
  const iso = /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(trimmed);
  const numbers = iso ? iso.slice(1) : trimmed.split(/[^0-9]+/).filter((piece) => piece !== "");
  if (numbers.length !== 3) return null;
  const order: DayPart[] = iso ? ["year", "month", "day"] : dayFieldForm(locale).order;
  const value = (part: DayPart) => Number(numbers[order.indexOf(part)]);
  const [year, month, day] = [value("year"), value("month"), value("day")];
  if (String(year).length !== 4) return null;
  const date = new Date(Date.UTC(year, month - 1, day));
  if (date.getUTCFullYear() !== year || date.getUTCMonth() !== month - 1 || date.getUTCDate() !== day) return null;
  const two = (n: number) => String(n).padStart(2, "0");
  return `${year}-${two(month)}-${two(day)}`;
}
