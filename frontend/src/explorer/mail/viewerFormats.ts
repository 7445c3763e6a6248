// Sizes as the mail view writes them: a message's size in binary units, the largest file in decimal units.
import { byteUnitWords, localeTags } from "../../core/format";
import type { LocaleCode } from "../../core/i18n";

const KIB = 1024;
const MIB = KIB * 1024;
const GIB = MIB * 1024;

function numberText(value: number, locale: string, decimals: number): string {
  const tag = Object.hasOwn(localeTags, locale) ? localeTags[locale as LocaleCode] : "en-US";
  return new Intl.NumberFormat(tag, { maximumFractionDigits: decimals }).format(value);
}

/** Below 1,024 bytes "n B", below 1 MiB whole KB, below 1 GiB MB with at most one decimal, else GB with two. */
export function messageSizeText(bytes: number, locale: string): string {
  const unit = byteUnitWords(locale);
  if (bytes < KIB) return `${numberText(bytes, locale, 0)} ${unit.b}`;
  if (bytes < MIB) return `${numberText(Math.round(bytes / KIB), locale, 0)} ${unit.kb}`;
  if (bytes < GIB) return `${numberText(bytes / MIB, locale, 1)} ${unit.mb}`;
  return `${numberText(bytes / GIB, locale, 2)} ${unit.gb}`;
}

/** From 1,000 KB, from 1,000,000 MB, from 1,000,000,000 GB, each rounded up to at most two decimals. */
export function fileLimitText(bytes: number, locale: string): string {
  const words = byteUnitWords(locale);
  const [divisor, unit] = bytes >= 1e9 ? [1e9, words.gb] : bytes >= 1e6 ? [1e6, words.mb] : bytes >= 1e3 ? [1e3, words.kb] : [1, words.b];
  const value = Math.ceil((bytes * 100) / divisor) / 100;
  return `${numberText(value, locale, 2)} ${unit}`;
}
