// @vitest-environment node
import { beforeAll, describe, expect, it } from "vitest";
import { visibleWithHtml5lib } from "../../test/html5libText";
import { seededRandom } from "../../test/seededRandom";
import { HtmlText } from "./htmlText";
import { SearchText } from "./searchText";

/** The letters and digits of a text in their order: where blanks fall between words is the search text's own rule. */
const letters = (text: string) => text.replace(/[^A-Za-z0-9]+/g, "");

/** The search text of a body fed in pieces cut at `cuts`. */
function searchText(html: string, cuts: number[] = []): string {
  const out = new SearchText();
  const reader = new HtmlText(out);
  let from = 0;
  for (const cut of [...cuts, html.length]) {
    reader.add(html.slice(from, cut));
    from = cut;
  }
  reader.end();
  return out.text();
}

// Each body holds the words "shown", which a browser shows, and "hid", which it does not.
const CASES: [string, string][] = [
  ["a style element of an svg, closed by the svg's end tag", "<svg><style>hid</svg>shown"],
  ["a script's end tag with an attribute", "<script>hid</script x=1>shown"],
  ["a style element's end tag ended by a slash", "<style>hid</style/>shown"],
  ["a script start tag within a textarea", "<textarea><script></textarea>shown"],
  ["a comment holding a >", "<!-- a > hid -->shown"],
  ["a comment never closed, holding a >", "shown<!-- a > hid"],
  ["an attribute value holding a >", '<img alt="x > hid">shown'],
  ["a single-quoted attribute value holding a >", "<p title='> hid'>shown"],
  ["an end tag's attribute value holding a >", '<style>hid</style title=">hid">shown'],
  ["a title's text", "<title>shown</title>"],
  ["a style element named in upper case", "<STYLE>hid</Style >shown"],
  ["a style element's name followed by a letter in its content", "<style>hid</stylex>hid</style>shown"],
  ["a script end tag within an escaped script's double escape", "<script><!--<script>hid</script>hid--></script>shown"],
  ["a comment ended by --!>", "<!--hid--!>shown"],
  ["comments ended at once", "<!-->shown<!--->shown"],
  ["a style element within an svg's foreignObject", "<svg><foreignObject><style>hid</style>shown</foreignObject></svg>shown"],
  ["an svg left by a paragraph", "<svg><style><p>shown<style>hid</style>shown"],
  ["a CDATA section within an svg", "<svg><![CDATA[shown]]></svg>shown"],
  ["a CDATA section outside svg and math", "<![CDATA[hid]]>shown"],
  ["a processing instruction", "<?xml hid?>shown"],
  ["a tag name that holds a style start tag", "<p<style>shown"],
  ["the raw text of an xmp element", "<xmp><style>shown</xmp>shown"],
];

// Random bodies of the characters and names the tokenizer's states turn on, beside the cases above.
const next = seededRandom(1_011);
const ALPHABET = [
  "<", ">", "/", "!", "-", "=", '"', "'", " ", "\n", "?", "a", "x", "9", "&amp;", "<!--", "-->", "</", "]]>", "<![CDATA[",
  "style", "script", "title", "textarea", "xmp", "svg", "math", "mi", "desc", "foreignObject", "p", "div", "img",
];
const RANDOM = Array.from({ length: 3_000 }, () =>
  Array.from({ length: 1 + Math.floor(next() * 30) }, () => ALPHABET[Math.floor(next() * ALPHABET.length)]).join(""),
);

describe("the visible text of HTML, as html5lib reads it", () => {
  let oracle: string[];
  beforeAll(() => {
    oracle = visibleWithHtml5lib([...CASES.map(([, html]) => html), ...RANDOM]);
  });

  it.each(CASES.map(([name, html], i) => [name, html, i] as const))("finds the shown text of %s and not the hidden", (_, html, i) => {
    const text = searchText(html);
    expect(letters(text)).toBe(letters(oracle[i]!));
    expect(text).toContain("shown");
    expect(text).not.toContain("hid");
  });

  it("reads random bodies of markup as html5lib does, whole and cut into pieces anywhere", () => {
    RANDOM.forEach((html, i) => {
      const expected = letters(oracle[CASES.length + i]!);
      const cuts = [Math.floor(next() * html.length), Math.floor(next() * html.length)].sort((a, b) => a - b);
      expect([html, letters(searchText(html))]).toEqual([html, expected]);
      expect([html, cuts, letters(searchText(html, cuts))]).toEqual([html, cuts, expected]);
    });
  });

  it("cuts a body into pieces of one character without changing its text", () => {
    CASES.forEach(([, html]) => expect(searchText(html, [...html].map((_, i) => i))).toBe(searchText(html)));
  });
});
