import type { LocaleCode } from "../i18n";

export const translations: Record<LocaleCode, Record<string, string>> = {
  de: {},
  en: {},
  fr: {},
  es: {},
  tr: {},
  zh: {},
};
