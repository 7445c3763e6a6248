// The formatters' expected results as plain data, so that the same table can be evaluated both under Node
// and inside the program's real window (whose Intl implementation is WebKit's).
import { formatBytes, formatDate, formatFreeBytes, formatDateTime, formatDuration, formatNumber, formatTimeLeft } from "../core/format";

const formatters = { formatNumber, formatBytes, formatFreeBytes, formatDate, formatDateTime, formatDuration, formatTimeLeft };

export type FormatterName = keyof typeof formatters;

export interface FormatCase {
  call: FormatterName;
  value: number | string | null;
  locale: string;
  expected: string | null;
}

const NNBSP = "\u202f";

function row(call: FormatterName, value: FormatCase["value"], results: Record<string, string | null>): FormatCase[] {
  return Object.entries(results).map(([locale, expected]) => ({ call, value, locale, expected }));
}

const frGroups = (text: string) => text.replaceAll(" ", NNBSP);

export const formatCases: readonly FormatCase[] = [
  ...row("formatNumber", 1234, { en: "1,234", de: "1.234", fr: frGroups("1 234"), es: "1234", tr: "1.234", zh: "1,234" }),
  ...row("formatNumber", 12345, { en: "12,345", de: "12.345", fr: frGroups("12 345"), es: "12.345", tr: "12.345", zh: "12,345" }),
  ...row("formatNumber", 2.5, { en: "3", de: "3", fr: "3", es: "3", tr: "3", zh: "3" }),
  ...row("formatNumber", null, { en: "0", de: "0", fr: "0", es: "0", tr: "0", zh: "0" }),
  ...row("formatNumber", "many", { en: "0", fr: "0" }),
  ...row("formatNumber", 1234, { it: "1,234", "": "1,234" }),

  ...row("formatBytes", 0, { en: "0 KB", de: "0 KB", fr: "0 Ko" }),
  ...row("formatBytes", -5, { en: "0 KB", de: "0 KB", fr: "0 Ko" }),
  ...row("formatBytes", null, { en: "0 KB", de: "0 KB", fr: "0 Ko" }),
  ...row("formatBytes", 499, { en: "0 KB", de: "0 KB", fr: "0 Ko" }),
  ...row("formatBytes", 500, { en: "1 KB", de: "1 KB", fr: "1 Ko" }),
  ...row("formatBytes", 999_999, { en: "1,000 KB", de: "1.000 KB", fr: `1${NNBSP}000 Ko` }),
  ...row("formatBytes", 1_000_000, { en: "1.0 MB", de: "1,0 MB", fr: "1,0 Mo" }),
  ...row("formatBytes", 1_234_567, { en: "1.2 MB", de: "1,2 MB", fr: "1,2 Mo" }),
  ...row("formatBytes", 999_999_999, { en: "1,000.0 MB", de: "1.000,0 MB", fr: `1${NNBSP}000,0 Mo` }),
  ...row("formatBytes", 2_500_000_000, { en: "2.50 GB", de: "2,50 GB", fr: "2,50 Go" }),
  ...row("formatBytes", 1e12, { en: "1,000.00 GB", de: "1.000,00 GB", fr: `1${NNBSP}000,00 Go` }),
  ...row("formatBytes", 1_500_000, { es: "1,5 MB", tr: "1,5 MB", zh: "1.5 MB", it: "1.5 MB" }),

  // a free space below 1 KB is told in bytes: a full disk's nothing is "0 B", not "0 KB"
  ...row("formatFreeBytes", 0, { en: "0 B", fr: "0 o", tr: "0 B" }),
  ...row("formatFreeBytes", 999, { en: "999 B", fr: "999 o" }),
  ...row("formatFreeBytes", 1_000, { en: "1 KB", fr: "1 Ko" }),
  ...row("formatFreeBytes", 21_400_000_000, { en: "21.40 GB", tr: "21,40 GB" }),

  ...row("formatDate", "2026-03-05T12:00:00", {
    en: "March 5, 2026",
    de: "5. März 2026",
    fr: "5 mars 2026",
    es: "5 de marzo de 2026",
    tr: "5 Mart 2026",
    zh: "2026年3月5日",
  }),
  ...row("formatDate", "not a date", { en: null, de: null }),
  ...row("formatDate", "2026-02-30", { en: null }),
  ...row("formatDate", "", { en: null }),
  ...row("formatDate", "2026-13-01T10:00:00Z", { en: null }),
  ...row("formatDate", Date.UTC(2026, 2, 5, 12), { de: "5. März 2026" }),

  // a local time: a 12-hour clock writes the hour without a leading zero, a 24-hour clock with two digits
  ...row("formatDateTime", "2026-12-17T13:10:00", {
    en: "December 17, 2026 at 1:10 PM",
    de: "17. Dezember 2026 um 13:10",
    zh: "2026年12月17日 13:10",
  }),
  ...row("formatDateTime", "2026-12-17T09:05:00", { en: "December 17, 2026 at 9:05 AM", de: "17. Dezember 2026 um 09:05" }),
  ...row("formatDateTime", "not a date", { en: null }),

  ...row("formatDuration", 0, { en: "0 s", de: "0 Sek.", tr: "0 sn", zh: "0秒" }),
  ...row("formatDuration", null, { en: "0 s", de: "0 Sek.", tr: "0 sn", zh: "0秒" }),
  ...row("formatDuration", 59.4, { en: "59 s", de: "59 Sek.", tr: "59 sn", zh: "59秒" }),
  ...row("formatDuration", 59.5, { en: "1 min 0 s", de: "1 Min. 0 Sek.", tr: "1 dk 0 sn", zh: "1分 0秒" }),
  ...row("formatDuration", 61, { en: "1 min 1 s", de: "1 Min. 1 Sek.", tr: "1 dk 1 sn", zh: "1分 1秒" }),
  ...row("formatDuration", 3600, { en: "1 h 0 min", de: "1 Std. 0 Min.", tr: "1 sa 0 dk", zh: "1小时 0分" }),
  ...row("formatDuration", 3725, { en: "1 h 2 min", de: "1 Std. 2 Min.", tr: "1 sa 2 dk", zh: "1小时 2分" }),
  ...row("formatDuration", 90_061, { en: "25 h 1 min", de: "25 Std. 1 Min.", tr: "25 sa 1 dk", zh: "25小时 1分" }),
  ...row("formatDuration", -10, { en: "0 s", it: "0 s" }),

  ...row("formatTimeLeft", 59.9, { en: "less than 1 min left", de: "noch unter 1 Min.", zh: "剩余不到 1 分钟" }),
  ...row("formatTimeLeft", 60, { en: "about 1 min left", de: "noch ca. 1 Min.", zh: "剩余约 1分" }),
  ...row("formatTimeLeft", 89, { en: "about 1 min left", de: "noch ca. 1 Min.", zh: "剩余约 1分" }),
  ...row("formatTimeLeft", 90, { en: "about 2 min left", de: "noch ca. 2 Min.", zh: "剩余约 2分" }),
  ...row("formatTimeLeft", 3570, { en: "about 1 h left", de: "noch ca. 1 Std.", zh: "剩余约 1小时" }),
  ...row("formatTimeLeft", 3700, { en: "about 1 h 2 min left", de: "noch ca. 1 Std. 2 Min.", zh: "剩余约 1小时 2分" }),
  ...row("formatTimeLeft", -1, { en: "less than 1 min left" }),
];

export function evaluateFormatCase(entry: FormatCase): string | null {
  const format = formatters[entry.call] as (value: unknown, locale: string) => string | null;
  return format(entry.value, entry.locale);
}

/** The cases whose result differs from the table, with what came out instead. */
export function failingFormatCases(): { entry: FormatCase; actual: string | null }[] {
  return formatCases
    .map((entry) => ({ entry, actual: evaluateFormatCase(entry) }))
    .filter(({ entry, actual }) => actual !== entry.expected);
}
