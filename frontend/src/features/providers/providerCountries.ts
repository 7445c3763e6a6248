// Which providers are offered first for a country and an interface language, the country guessed from the
// time zone, and region names in the interface language.
import { localeTags } from "../../core/format";
import type { LocaleCode } from "../../core/i18n";
import { type MailProvider, mailProviders } from "../../core/providers";

const LOCALE_ORDER = ["de", "en", "fr", "es", "tr", "zh"] as const;

export const localeCountries: Readonly<Record<string, readonly string[]>> = Object.freeze({
  de: ["DE", "AT", "CH"],
  en: ["US", "GB", "CA", "AU"],
  fr: ["FR", "BE", "CH"],
  es: ["ES", "MX", "AR", "CO", "CL"],
  tr: ["TR"],
  zh: ["CN", "HK", "SG"],
});

export const localeDefaultCountry: Readonly<Record<string, string>> = Object.freeze({
  de: "DE", en: "US", fr: "FR", es: "ES", tr: "TR", zh: "CN",
});

export const popularProviders: Readonly<Record<string, readonly string[]>> = Object.freeze({
  de: ["gmail", "outlook", "gmx", "webde", "yahoo", "icloud"],
  en: ["gmail", "outlook", "yahoo", "icloud", "protonmail", "zoho"],
  fr: ["gmail", "outlook", "orange-fr", "laposte", "yahoo", "icloud"],
  es: ["gmail", "outlook", "yahoo", "icloud", "protonmail", "zoho"],
  tr: ["gmail", "outlook", "yandex-tr", "yahoo", "icloud", "protonmail"],
  zh: ["qq", "netease163", "netease126", "sina", "sohu", "aliyun"],
});

export const timeZoneCountries: Readonly<Record<string, string>> = Object.freeze({
  "Europe/Berlin": "DE",
  "Europe/Vienna": "AT",
  "Europe/Zurich": "CH",
  "America/New_York": "US", "America/Chicago": "US", "America/Denver": "US", "America/Los_Angeles": "US",
  "America/Phoenix": "US", "America/Anchorage": "US", "Pacific/Honolulu": "US", "America/Detroit": "US",
  "America/Indiana/Indianapolis": "US", "America/Boise": "US",
  "Europe/London": "GB",
  "Europe/Paris": "FR",
  "Europe/Rome": "IT",
  "Europe/Madrid": "ES", "Atlantic/Canary": "ES",
  "Europe/Amsterdam": "NL",
  "Europe/Brussels": "BE",
  "Europe/Lisbon": "PT",
  "Europe/Stockholm": "SE",
  "Europe/Oslo": "NO",
  "Europe/Copenhagen": "DK",
  "Europe/Helsinki": "FI",
  "Europe/Warsaw": "PL",
  "Europe/Prague": "CZ",
  "Europe/Budapest": "HU",
  "Europe/Bucharest": "RO",
  "Europe/Athens": "GR",
  "Europe/Dublin": "IE",
  "Europe/Luxembourg": "LU",
  "America/Toronto": "CA", "America/Vancouver": "CA", "America/Edmonton": "CA", "America/Winnipeg": "CA",
  "America/Halifax": "CA",
  "Australia/Sydney": "AU", "Australia/Melbourne": "AU", "Australia/Brisbane": "AU", "Australia/Perth": "AU",
  "Australia/Adelaide": "AU",
  "Asia/Tokyo": "JP",
  "Asia/Shanghai": "CN",
  "Asia/Kolkata": "IN",
  "Asia/Singapore": "SG",
  "Asia/Hong_Kong": "HK",
  "Asia/Seoul": "KR",
  "Asia/Dubai": "AE",
  "America/Sao_Paulo": "BR",
  "America/Argentina/Buenos_Aires": "AR",
  "America/Santiago": "CL",
  "America/Bogota": "CO",
  "America/Mexico_City": "MX",
});

const FALLBACK_COUNTRY = "US";

function tableEntry<T>(table: Readonly<Record<string, T>>, key: string): T | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

/** Rows for the country first, then the rows offered everywhere, then the manual entries; each in table order. */
export function providersForCountry(country: string): MailProvider[] {
  const code = country.toUpperCase();
  const own: MailProvider[] = [];
  const global: MailProvider[] = [];
  const manual: MailProvider[] = [];
  for (const provider of mailProviders) {
    const countries = provider.countries ?? [];
    if (countries.length === 0) manual.push(provider);
    else if (countries.includes(code)) own.push(provider);
    else if (countries.includes("GLOBAL")) global.push(provider);
  }
  return [...own, ...global, ...manual];
}

export function popularProviderIds(locale: string): readonly string[] {
  return tableEntry(popularProviders, locale) ?? popularProviders.en;
}

/** The country of the language's own rules ("GB" for English on a British system), when it is one of the language's. */
function ruleCountry(locale: string, own: readonly string[]): string | undefined {
  const tag = Object.hasOwn(localeTags, locale) ? localeTags[locale as LocaleCode] : undefined;
  const region = tag ? new Intl.Locale(tag).region : undefined;
  return region && own.includes(region) ? region : undefined;
}

/** The country found (from the time zone) when it is one of the language's, else the system's, else the language's first. */
export function countryForLocale(locale: string, country: string): string {
  const own = tableEntry(localeCountries, locale) ?? localeCountries.en;
  const code = country.toUpperCase();
  if (own.includes(code)) return code;
  return ruleCountry(locale, own) ?? tableEntry(localeDefaultCountry, locale) ?? FALLBACK_COUNTRY;
}

export function effectiveCountry(locale: string, country: string, override: string | null | undefined): string {
  if (override && /^[A-Za-z]{2}$/.test(override)) return override.toUpperCase();
  return countryForLocale(locale, country);
}

export function allCountries(): string[] {
  const codes = new Set<string>();
  for (const provider of mailProviders) {
    for (const code of provider.countries ?? []) if (code !== "GLOBAL") codes.add(code);
  }
  for (const locale of LOCALE_ORDER) for (const code of localeCountries[locale]) codes.add(code);
  return [...codes];
}

export function regionName(code: string, locale: string): string {
  try {
    return new Intl.DisplayNames([locale], { type: "region" }).of(code.toUpperCase()) ?? code;
  } catch {
    // An unknown language tag or a malformed code: the code itself is the best name we have.
    return code;
  }
}

/**
 * The runtime may report a zone under its older ICU name ("Asia/Calcutta" for "Asia/Kolkata"), so a zone the
 * table does not hold as written is compared with the runtime's name for each table entry.
 */
function countryOfZone(zone: string): string | undefined {
  const direct = tableEntry(timeZoneCountries, zone);
  if (direct) return direct;
  const entry = Object.entries(timeZoneCountries).find(
    ([name]) => new Intl.DateTimeFormat("en", { timeZone: name }).resolvedOptions().timeZone === zone,
  );
  return entry?.[1];
}

export async function countryFromTimeZone(): Promise<string> {
  try {
    const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
    return (zone && countryOfZone(zone)) || FALLBACK_COUNTRY;
  } catch {
    // A runtime without time-zone support counts like an unknown zone.
    return FALLBACK_COUNTRY;
  }
}
