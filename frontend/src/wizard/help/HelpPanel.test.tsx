import { fireEvent, render, screen, within } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { appStore, initialFields } from "../../core/appStore";
import { translate, type LocaleCode } from "../../core/i18n";
import { siteUrl } from "../../core/site";
import { articleBlocks, ArticleBody } from "./ArticleBody";
import { HelpPanel } from "./HelpPanel";
import { searchArticles } from "./helpSearch";

function renderPanel(locale: string) {
  appStore.setState({ ...initialFields(), locale: locale as LocaleCode });
  render(<HelpPanel />);
}

const search = (text: string) => fireEvent.change(screen.getByTestId("help-search"), { target: { value: text } });
const resultIds = () => within(screen.getByTestId("help-results")).getAllByRole("button").map((b) => b.dataset.testid);

beforeEach(() => appStore.setState(initialFields()));

describe("search", () => {
  it.each(["en", "de", "fr"])("a query with U+00A0 or U+202F finds what a blank finds (%s)", (locale) => {
    const words = translate(locale, "helpArticle.sourceSafe.title").split(" ").slice(0, 2);
    const plain = searchArticles(words.join(" "), locale).map((a) => a.id);
    expect(plain).toContain("source-safe");
    expect(searchArticles(words.join("\u00a0"), locale).map((a) => a.id)).toEqual(plain);
    expect(searchArticles(` ${words.join("\u202f").toUpperCase()} `, locale).map((a) => a.id)).toEqual(plain);
  });

  it("treats the non-breaking hyphens as hyphens and lists results with their category, in table order", () => {
    renderPanel("de");
    search("e\u2011mail");
    const ids = resultIds();
    expect(ids.length).toBeGreaterThan(1);
    expect(searchArticles("e-mail", "de").map((a) => `help-article-${a.id}`)).toEqual(ids);
    expect(screen.getByTestId("help-results")).toHaveTextContent(translate("de", "helpCategory.gettingStarted"));
  });

  it("shows the categories in order without a query, and the no-result text for a query that finds nothing", () => {
    renderPanel("en");
    const sections = screen.getAllByRole("heading", { level: 3 }).map((h) => h.textContent);
    expect(sections).toEqual(
      ["gettingStarted", "migration", "backup", "results", "settings", "troubleshooting"].map((c) => translate("en", `helpCategory.${c}`)),
    );
    search("zzqqxx");
    expect(screen.getByTestId("help-no-results")).toHaveTextContent(translate("en", "help.noResults"));
  });
});

describe("article body", () => {
  const fixture = "Intro with **bold** text.\n\n- one\n- **two** more\n\n<b>x</b> stays text";

  it("makes lists of '- ' paragraphs and keeps other paragraphs", () => {
    expect(articleBlocks(fixture)).toEqual([
      { kind: "paragraph", text: "Intro with **bold** text." },
      { kind: "list", items: ["one", "**two** more"] },
      { kind: "paragraph", text: "<b>x</b> stays text" },
    ]);
    expect(articleBlocks("- a\nnot a list")).toEqual([{ kind: "paragraph", text: "- a\nnot a list" }]);
  });

  it("renders bold runs as elements and never parses HTML", () => {
    const { container } = render(<ArticleBody content={fixture} />);
    expect([...container.querySelectorAll("strong")].map((s) => s.textContent)).toEqual(["bold", "two"]);
    expect([...container.querySelectorAll("li")].map((li) => li.textContent)).toEqual(["one", "two more"]);
    expect(container.querySelector("b")).toBeNull();
    expect(container).toHaveTextContent("<b>x</b> stays text");
  });
});

describe("article links", () => {
  it.each<[string, string, string, string]>([
    ["zh", "sign-in-help", `${siteUrl}/zh/qq-youxiang-shouquanma`, "help.moreOnWebsite"],
    ["de", "source-safe", `${siteUrl}/quelle-bleibt-unveraendert`, "help.moreOnWebsite"],
    ["tr", "migration-setup", `${siteUrl}/tr/e-posta-tasima`, "help.moreOnWebsite"],
    ["it", "backup-archive", `${siteUrl}/en/backup-emails`, "help.moreOnWebsiteEn"],
  ])("%s, %s: %s", (locale, id, url, textKey) => {
    renderPanel(locale);
    fireEvent.click(screen.getByTestId(`help-article-${id}`));
    const link = screen.getByTestId("help-more-link");
    expect(link).toHaveAttribute("href", url);
    expect(link).toHaveTextContent(translate(locale, textKey));
  });

  it("an article without a link key has no link; back returns to the list", () => {
    renderPanel("en");
    search("large");
    fireEvent.click(screen.getByTestId("help-article-large-view"));
    expect(screen.getByRole("heading", { level: 2 })).toHaveTextContent(translate("en", "helpArticle.largeView.title"));
    expect(screen.queryByTestId("help-more-link")).toBeNull();
    fireEvent.click(screen.getByTestId("help-back"));
    expect(screen.getByTestId("help-search")).toHaveValue("");
  });
});
