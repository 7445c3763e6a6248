// The extract view's texts: dictionary look-ups whose unfilled placeholders read as empty, the
// warning lines with their plural forms, the export file names and the sizes.
import { byteUnitWords } from "../../core/format";
import { translate } from "../../core/i18n";
import type { ExtractWarning } from "../../mailfiles/outlook/itemRecords";

export type ExtractKind = "contacts" | "events" | "tasks" | "notes";
export const KIND_ORDER: readonly ExtractKind[] = ["contacts", "events", "tasks", "notes"];

type Values = Record<string, string | number | undefined>;

/** A text with every {word} filled from `values`; a placeholder without a value becomes empty. */
export function extractText(locale: string, key: string, values: Values = {}): string {
  return translate(locale, key).replace(/\{([A-Za-z]+)\}/g, (_whole, name: string) => {
    const value = Object.hasOwn(values, name) ? values[name] : undefined;
    return value === undefined ? "" : String(value);
  });
}

const KNOWN_WARNINGS = new Set([
  "recurrence-undecoded", "recurrence-exceptions-dropped", "events-without-time", "meeting-answers-skipped",
  "contacts-in-system-folders-skipped", "items-unreadable", "contacts-without-name",
]);

/** The warnings' counts summed by code, in order of first appearance. */
export function warningCounts(warnings: readonly ExtractWarning[]): [string, number][] {
  const counts = new Map<string, number>();
  for (const { code, count } of warnings) counts.set(code, (counts.get(code) ?? 0) + count);
  return [...counts].filter(([, n]) => n > 0);
}

function pluralForm(locale: string, count: number): "one" | "other" {
  try {
    return new Intl.PluralRules(locale).select(count) === "one" ? "one" : "other";
  } catch {
    return count === 1 ? "one" : "other";
  }
}

export function warningLines(locale: string, warnings: readonly ExtractWarning[]): string[] {
  return warningCounts(warnings).map(([code, count]) => {
    const values = { count: count.toLocaleString(locale), code };
    if (!KNOWN_WARNINGS.has(code)) return extractText(locale, "extractor.warningGeneric", values);
    return extractText(locale, `extractor.warnings.${code}.${pluralForm(locale, count)}`, values);
  });
}

/** The base of the export file names: the source name without its extension, as a lower-case slug. */
export function exportBaseName(locale: string, sourceName: string): string {
  const slug = sourceName
    .replace(/\.[A-Za-z0-9]{1,5}$/, "")
    .toLowerCase()
    .replace(/[^\p{L}\p{N}]+/gu, "-")
    .replace(/^-+|-+$/g, "");
  const cut = [...slug].slice(0, 60).join("").replace(/-+$/, "");
  return cut || translate(locale, "extractor.fileWords.fallback");
}

export type ExportFile = "vcf" | "csv-google" | "csv-outlook" | "events" | "events-tasks" | "tasks" | "notes";

export function exportFileName(locale: string, sourceName: string, file: ExportFile): string {
  const base = exportBaseName(locale, sourceName);
  const word = (key: string) => translate(locale, `extractor.fileWords.${key}`);
  switch (file) {
    case "vcf":
      return `${base}-${word("contacts")}.vcf`;
    case "csv-google":
      return `${base}-${word("contacts")}-${word("google")}.csv`;
    case "csv-outlook":
      return `${base}-${word("contacts")}-${word("outlook")}.csv`;
    case "events":
      return `${base}-${word("events")}.ics`;
    case "events-tasks":
      return `${base}-${word("eventsTasks")}.ics`;
    case "tasks":
      return `${base}-${word("tasks")}.ics`;
    case "notes":
      return `${base}-${word("notes")}.zip`;
  }
}

/** A size in 1024-based units: bytes, KB without decimals, MB with one, GB with two. */
export function sizeText(locale: string, bytes: number): string {
  const words = byteUnitWords(locale);
  const units: [number, string, number][] = [[1024 ** 3, words.gb, 2], [1024 ** 2, words.mb, 1], [1024, words.kb, 0]];
  for (const [unit, name, digits] of units) {
    if (bytes >= unit) {
      const value = (bytes / unit).toLocaleString(locale, { minimumFractionDigits: digits, maximumFractionDigits: digits });
      return `${value} ${name}`;
    }
  }
  return `${bytes.toLocaleString(locale)} ${words.b}`;
}
