import type { LocaleCode } from "../i18n";
import { de } from "./de";
import { en } from "./en";
import { es } from "./es";
import { fr } from "./fr";
import { tr } from "./tr";
import { zh } from "./zh";

// Every language holds the same keys in the same order as the English table.
export const translations: Record<LocaleCode, Record<string, string>> = { de, en, fr, es, tr, zh };
