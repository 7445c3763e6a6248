// The dictionary lookup: every text the main window and the Open & Search window show goes through here.
import { translations } from "./translations";

/** A built-in language: the code of one of the dictionary's tables. */
export type LocaleCode = keyof typeof translations;

/** One text per language, read as the current language's entry with the English one as fallback. */
export type LocalizedText = Record<LocaleCode, string>;

export type PlaceholderValues = Record<string, string | number | undefined>;

/** The built-in languages, in the order of the language buttons; names are written in their own language. */
export const languages: readonly { code: LocaleCode; name: string }[] = [
  { code: "de", name: "Deutsch" },
  { code: "en", name: "English" },
  { code: "fr", name: "Français" },
  { code: "es", name: "Español" },
  { code: "tr", name: "Türkçe" },
  { code: "zh", name: "中文" },
];

export { translations };

function lookup(locale: string, key: string): string {
  const table = Object.hasOwn(translations, locale) ? translations[locale as LocaleCode] : undefined;
  if (table && Object.hasOwn(table, key)) return table[key];
  if (Object.hasOwn(translations.en, key)) return translations.en[key];
  return key;
}

/**
 * The text of `key` in `locale`, else in English, else the key itself. An empty text is a valid translation.
 * With `vars`, the text's placeholders are filled by `fillPlaceholders`.
 */
export function translate(locale: string, key: string, vars?: PlaceholderValues): string {
  const text = lookup(locale, key);
  return vars ? fillPlaceholders(text, vars) : text;
}

/** Whether the English table, which holds every key, has `key`. */
export function hasKey(key: string): boolean {
  return Object.hasOwn(translations.en, key);
}

/** The key of a counted text for `count`: its `.one` form for exactly 1 where it has one, else the key itself. */
export function pluralKey(key: string, count: number): string {
  return count === 1 && hasKey(`${key}.one`) ? `${key}.one` : key;
}

const localePrefixes: readonly LocaleCode[] = ["de", "fr", "es", "tr", "zh"];

/** The language to start with when the user has chosen none, from the web view's preferred language. */
export function defaultLocale(): LocaleCode {
  const tag = (globalThis.navigator?.language || "en").toLowerCase();
  return localePrefixes.find((code) => tag.startsWith(code)) ?? "en";
}

const placeholder = /\{([A-Za-z]+)\}/g;

/** A label and its value joined in the language's own form ("Transféré : 1,1 Mo" in French). */
export function labelled(locale: string, label: string, value: string): string {
  return translate(locale, "format.labelled", { label, value });
}

/** Items joined as the language lists them ("A, B" in English, "A、B" in Chinese). */
export function listed(locale: string, items: readonly string[]): string {
  return items.join(translate(locale, "format.listSeparator"));
}

/** A text with a detail in the language's own brackets ("0 (5 already there)", "0（5 已在目标中）"). */
export function bracketed(locale: string, text: string, detail: string): string {
  return translate(locale, "format.bracketed", { text, detail });
}

/** A text of something under way, with the language's ellipsis ("Backing up your emails …", "正在备份您的邮件……"). */
export function ongoing(locale: string, text: string): string {
  return translate(locale, "format.ongoing", { text });
}

/** Sentences one after the other, as the language sets them (a blank between them, none after "。"). */
export function sentences(locale: string, parts: readonly string[]): string {
  return parts.join(translate(locale, "format.sentenceSeparator"));
}

/** The language's label form around a value shown apart (in an element of its own): the text before it and after it. */
export function labelledAround(locale: string, label: string): [before: string, after: string] {
  const [before = "", after = ""] = translate(locale, "format.labelled", { label, value: "\u0000" }).split("\u0000");
  return [before, after];
}

/** Replaces each `{name}` that `values` has a member for; other placeholders stay exactly as written. */
export function fillPlaceholders(text: string, values: PlaceholderValues): string {
  return text.replace(placeholder, (whole, name: string) => {
    const value = Object.hasOwn(values, name) ? values[name] : undefined;
    return value === undefined ? whole : String(value);
  });
}

/** A `LocalizedText` built by calling `produce` once per language, in the order of `languages`. */
export function textInAllLocales(produce: (locale: LocaleCode) => string): LocalizedText {
  const result = {} as LocalizedText;
  for (const { code } of languages) result[code] = produce(code);
  return result;
}

/** The language's entry of a text kept beside the dictionary, else its English one. */
export function localizedText(text: LocalizedText, locale: string): string {
  return Object.hasOwn(text, locale) ? text[locale as LocaleCode] : text.en;
}
