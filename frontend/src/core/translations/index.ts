import { de } from "./de";
import { en } from "./en";
import { es } from "./es";
import { fr } from "./fr";
import { tr } from "./tr";
import { zh } from "./zh";

// Every language holds the same keys in the same order as the English table; the members' names are the
// language codes.
export const translations = { de, en, fr, es, tr, zh } satisfies Record<string, Record<string, string>>;
