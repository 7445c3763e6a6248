// The help centre: the articles by category or as search results, one article with its page on the site,
// and the way to the support.
import { ArrowLeft, ExternalLink, Search } from "lucide-react";
import { useRef, useState } from "react";
import { appStore } from "../../core/appStore";
import { translate } from "../../core/i18n";
import { supportEmail } from "../../core/site";
import { helpPageLink } from "../../features/settings/helpLinks";
import { ArticleBody } from "./ArticleBody";
import { articleLink, contentKey, helpArticles, helpCategories, titleKey, type HelpArticle } from "./helpArticles";
import { searchArticles } from "./helpSearch";

function scrollAllToTop(from: HTMLElement | null): void {
  for (let node = from; node !== null; node = node.parentElement) node.scrollTop = 0;
}

function ArticleButton({ article, locale, detail, onOpen }: { article: HelpArticle; locale: string; detail?: string; onOpen: () => void }) {
  return (
    <li>
      <button type="button" data-testid={`help-article-${article.id}`} className="w-full rounded-lg px-3 py-2 text-left hover:bg-gray-100" onClick={onOpen}>
        <span className="block font-medium text-gray-900">{translate(locale, titleKey(article))}</span>
        {detail && <span className="block text-xs text-gray-500">{detail}</span>}
      </button>
    </li>
  );
}

function ArticleList({ locale, query, onOpen }: { locale: string; query: string; onOpen: (article: HelpArticle) => void }) {
  if (query.trim() !== "") {
    const found = searchArticles(query, locale);
    if (found.length === 0) return <p data-testid="help-no-results" className="text-sm text-gray-500">{translate(locale, "help.noResults")}</p>;
    const categoryName = (article: HelpArticle) =>
      translate(locale, helpCategories.find((category) => category.id === article.category)!.nameKey);
    return (
      <ul data-testid="help-results">
        {found.map((article) => (
          <ArticleButton key={article.id} article={article} locale={locale} detail={categoryName(article)} onOpen={() => onOpen(article)} />
        ))}
      </ul>
    );
  }
  return (
    <div className="flex flex-col gap-4">
      {helpCategories.map((category) => {
        const articles = helpArticles.filter((article) => article.category === category.id);
        if (articles.length === 0) return null;
        return (
          <section key={category.id} data-testid={`help-category-${category.id}`}>
            <h3 className="mb-1 text-xs font-semibold uppercase tracking-wide text-gray-500">{translate(locale, category.nameKey)}</h3>
            <ul>
              {articles.map((article) => (
                <ArticleButton key={article.id} article={article} locale={locale} onOpen={() => onOpen(article)} />
              ))}
            </ul>
          </section>
        );
      })}
    </div>
  );
}

function ArticleView({ article, locale }: { article: HelpArticle; locale: string }) {
  const link = article.link ? articleLink(article.link, locale) : undefined;
  return (
    <article data-testid="help-article">
      <ArticleBody content={translate(locale, contentKey(article))} />
      {link && (
        <a data-testid="help-more-link" href={link.url} target="_blank" rel="noopener noreferrer" className="mt-4 inline-flex items-center gap-1 text-sm text-brand-600 hover:underline">
          {translate(locale, link.textKey)}
          <ExternalLink size={14} aria-hidden="true" />
        </a>
      )}
    </article>
  );
}

export function HelpPanel() {
  const locale = appStore((s) => s.locale);
  const [article, setArticle] = useState<HelpArticle | null>(null);
  const [query, setQuery] = useState("");
  const top = useRef<HTMLDivElement>(null);
  const open = (next: HelpArticle) => {
    setQuery("");
    setArticle(next);
    requestAnimationFrame(() => scrollAllToTop(top.current));
  };
  return (
    <div ref={top} data-testid="help-panel" className="mx-auto flex w-full max-w-2xl flex-col gap-4 p-6">
      <header className="flex items-center gap-3">
        {article ? (
          <>
            <button type="button" data-testid="help-back" className="btn-secondary inline-flex items-center gap-1 text-sm" onClick={() => setArticle(null)}>
              <ArrowLeft size={16} aria-hidden="true" />
              {translate(locale, "nav.back")}
            </button>
            <h2 className="text-xl font-semibold text-gray-900">{translate(locale, titleKey(article))}</h2>
          </>
        ) : (
          <>
            <h2 className="text-xl font-semibold text-gray-900">{translate(locale, "help.title")}</h2>
            <label className="relative ml-auto flex-1">
              <Search size={16} className="absolute left-3 top-1/2 -translate-y-1/2 text-gray-400" aria-hidden="true" />
              <input
                type="search"
                data-testid="help-search"
                className="input-field pl-9"
                placeholder={translate(locale, "help.searchPlaceholder")}
                aria-label={translate(locale, "help.searchPlaceholder")}
                autoCapitalize="off"
                autoCorrect="off"
                spellCheck={false}
                value={query}
                onChange={(event) => setQuery(event.target.value)}
              />
            </label>
          </>
        )}
      </header>
      {article ? <ArticleView article={article} locale={locale} /> : <ArticleList locale={locale} query={query} onOpen={open} />}
      <footer className="mt-6 border-t border-gray-200 pt-4 text-sm text-gray-600">
        <p>{translate(locale, "help.stillQuestions")}</p>
        <p className="flex flex-wrap gap-4">
          <a href={`mailto:${supportEmail}`} className="text-brand-600 hover:underline">{supportEmail}</a>
          <a data-testid="help-faq-link" href={helpPageLink(locale)} target="_blank" rel="noopener noreferrer" className="text-brand-600 hover:underline">{translate(locale, "help.faqLink")}</a>
        </p>
      </footer>
    </div>
  );
}
