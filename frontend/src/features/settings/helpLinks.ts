// Addresses of the maker's web site in the user's language.
import { siteUrl } from "../../core/site";

/** A page of the site in a language: the site, the language part (none for German) and the page's path. */
export function sitePageLink(locale: string, path: string): string {
  const language = locale === "de" ? "" : `${locale}/`;
  return `${siteUrl}/${language}${path}`;
}

/** The help page: "faq" ("sss" in Turkish). */
export function helpPageLink(locale: string): string {
  return sitePageLink(locale, locale === "tr" ? "sss" : "faq");
}
