// Searching the help articles in the interface language; hyphen and blank variants count as the plain ones.
import { translate } from "../../core/i18n";
import { contentKey, helpArticles, titleKey, type HelpArticle } from "./helpArticles";

export function normalizeForSearch(text: string): string {
  return text.toLowerCase().replace(/[\u2010\u2011]/g, "-").replace(/[\u00a0\u202f]/g, " ").trim();
}

/** The articles whose title or content holds the query, in the table's order. */
export function searchArticles(query: string, locale: string): HelpArticle[] {
  const wanted = normalizeForSearch(query);
  if (wanted === "") return [];
  return helpArticles.filter((article) =>
    [titleKey(article), contentKey(article)].some((key) => normalizeForSearch(translate(locale, key)).includes(wanted)),
  );
}
