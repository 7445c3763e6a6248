import { describe, expect, it } from "vitest";
import { languages, type LocaleCode } from "../i18n";
import { fixedInEveryLanguage, quotedEnglish } from "../../test/quotedTexts";
import { translations } from "./index";

type Rule = [name: string, offends: (text: string, key: string) => boolean];

const count = (text: string, sign: string) => text.split(sign).length - 1;
const noBreakSpace = "[\u00a0\u202f]";

// Keys whose fixed texts are written with a plain apostrophe in every language that uses one.
const fixedApostrophe = new Set(["jobs.justNow", "running.timeLeftUnderMinute"]);

// Placeholders that stand for a number.
const numberPlaceholder = /\{(n|count|done|total|i|max|page|shown|present|expected|contacts|events|tasks|notes)\}/;
const han = "\\p{Script=Han}";

const rules: Record<LocaleCode, Rule[]> = {
  en: [
    ["opens and closes “…” in pairs", (t) => count(t, "“") !== count(t, "”")],
  ],
  de: [
    ["opens and closes „…“ in pairs", (t) => count(t, "„") !== count(t, "“") || t.includes("”")],
    ["writes E‑Mail with a non-breaking hyphen", (t) => /E-Mail/.test(t)],
    ["keeps abbreviations together with a narrow no-break space", (t) => /\b(z|d|u)\. (B|h|a)\./.test(t)],
    ["uses the typographic apostrophe", (t) => t.includes("'")],
    ["writes the ellipsis as one sign", (t) => t.includes("...")],
  ],
  fr: [
    ["puts a no-break space before : ; ? ! %", (t) => /[^\u00a0\u202f][:;?!%]/.test(t.replace(/https?:\/\/\S+/g, ""))],
    ["puts no-break spaces inside « »", (t) => new RegExp(`«(?!${noBreakSpace})|(?<!${noBreakSpace})»`).test(t) || /[“”]/.test(t)],
    ["uses the typographic apostrophe", (t, key) => t.includes("'") && !fixedApostrophe.has(key)],
    ["writes e‑mail with a non-breaking hyphen", (t) => /\b[eE]-mail/.test(t)],
    ["writes the ellipsis as one sign", (t) => t.includes("...")],
  ],
  es: [
    ["opens every question with ¿", (t) => count(t, "?") !== count(t, "¿")],
    ["opens every exclamation with ¡", (t) => count(t, "!") !== count(t, "¡")],
    ["writes «…» without inner spaces", (t) => /«\s|\s»/.test(t) || /[“”]/.test(t) || count(t, "«") !== count(t, "»")],
    ["writes the ellipsis as one sign", (t) => t.includes("...")],
  ],
  tr: [
    ["puts the percent sign before the number", (t) => /\{percent\}\s?%/.test(t) || (t.includes("{percent}") && !t.includes("%{percent}"))],
    ["opens and closes “…” in pairs", (t) => count(t, "“") !== count(t, "”")],
    ["writes the ellipsis as one sign", (t) => t.includes("...")],
  ],
  zh: [
    ["uses full-width punctuation next to Chinese characters", (t) => new RegExp(`${han}[,.:;?!()]|[,.:;?!()]${han}`, "u").test(t)],
    ["sets a blank between a number placeholder and a Chinese character", (t) =>
      new RegExp(`${han}${numberPlaceholder.source}|${numberPlaceholder.source}${han}`, "u").test(t)],
    ["writes the ellipsis as one sign", (t) => t.includes("...")],
  ],
};

const cases = languages.flatMap(({ code }) => rules[code].map(([name, offends]) => ({ code, name, offends })));

/** The apostrophes a text writes inside or at the end of a word ("l’instant", "1 dk'dan"), plain or typographic. */
function apostrophes(text: string): string[] {
  return [...text.matchAll(/[\p{L}\p{N}](['\u2019])\p{L}/gu)].map((match) => match[1]!);
}

describe("typography", () => {
  // Texts quoted word for word are left as quoted, whichever apostrophe they write.
  it.each(languages.map((l) => l.code))("%s keeps one apostrophe style in its own texts", (code) => {
    const table = translations[code];
    const quoted = new Set([...Object.keys(fixedInEveryLanguage), ...(code === "en" ? Object.keys(quotedEnglish) : [])]);
    const byStyle: Record<string, string[]> = { "'": [], "\u2019": [] };
    for (const key of Object.keys(table).filter((k) => !quoted.has(k)))
      for (const sign of new Set(apostrophes(table[key]))) byStyle[sign]!.push(key);
    const [plain, typographic] = [byStyle["'"]!, byStyle["\u2019"]!];
    expect(plain.length <= typographic.length ? plain : typographic).toEqual([]);
  });

  it.each(cases)("$code $name", ({ code, offends }) => {
    const table = translations[code];
    expect(Object.keys(table).filter((key) => offends(table[key], key))).toEqual([]);
  });

  it.each(languages.map((l) => l.code))("%s never uses the typewriter double quote", (code) => {
    const table = translations[code];
    expect(Object.keys(table).filter((key) => table[key].includes('"'))).toEqual([]);
  });
});
