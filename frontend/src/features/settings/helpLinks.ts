// Addresses of the maker's web site in the user's language.
import { siteUrl } from "../../core/site";

/** The help page: the site, the language part (none for German) and "faq" ("sss" in Turkish). */
export function helpPageLink(locale: string): string {
  const language = locale === "de" ? "" : `${locale}/`;
  return `${siteUrl}/${language}${locale === "tr" ? "sss" : "faq"}`;
}
