import { describe, expect, it } from "vitest";
import { fixedInEveryLanguage, quotedEnglish } from "../../test/quotedTexts";
import { languages } from "../i18n";
import { translations } from "./index";

describe("quoted texts", () => {
  it("are the English texts of the dictionary, word for word", () => {
    const differing = Object.entries(quotedEnglish)
      .filter(([key, text]) => translations.en[key] !== text)
      .map(([key, text]) => ({ key, expected: text, actual: translations.en[key] }));
    expect(differing).toEqual([]);
  });

  it.each(languages.map((l) => l.code))("%s holds the texts fixed for every language", (code) => {
    const differing = Object.entries(fixedInEveryLanguage)
      .filter(([key, texts]) => translations[code][key] !== texts[code])
      .map(([key, texts]) => ({ key, expected: texts[code], actual: translations[code][key] }));
    expect(differing).toEqual([]);
  });
});
