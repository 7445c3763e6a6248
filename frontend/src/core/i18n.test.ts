import { describe, expect, it, vi } from "vitest";
import { pluralText } from "./format";
import {
  defaultLocale,
  fillPlaceholders,
  hasKey,
  languages,
  textInAllLocales,
  translate,
} from "./i18n";

vi.mock("./translations", () => {
  const en = {
    "jobs.minutesAgoPrefix": "",
    "running.timeLeftSuffix": "left",
    "verify.incomplete": "{n} emails are missing from the copy.",
    "verify.incomplete.one": "1 email is missing from the copy.",
    "resume.text": "{n} emails in {folder} since {date}.",
    "viewer.markedLimit": "At most {max} of {max}.",
    "only.english": "English only",
    "plain.count": "Found {n} and {n}.",
  };
  const de = {
    ...en,
    "jobs.minutesAgoPrefix": "vor ",
    "running.timeLeftSuffix": "",
    "verify.incomplete": "{n} E-Mails fehlen in der Kopie.",
    "verify.incomplete.one": "1 E-Mail fehlt in der Kopie.",
  };
  delete (de as Record<string, string>)["only.english"];
  return { translations: { de, en, fr: en, es: en, tr: en, zh: en } };
});

describe("translate", () => {
  it.each([
    ["de", "jobs.minutesAgoPrefix", "vor "],
    ["en", "jobs.minutesAgoPrefix", ""],
    ["de", "running.timeLeftSuffix", ""],
    ["de", "only.english", "English only"],
    ["it", "verify.incomplete", "{n} emails are missing from the copy."],
    ["", "running.timeLeftSuffix", "left"],
    ["de", "verify.reason.no_such_code", "verify.reason.no_such_code"],
    ["zh", "verify.reason.no_such_code", "verify.reason.no_such_code"],
    ["de", "Verify.Incomplete", "Verify.Incomplete"],
    ["en", "toString", "toString"],
    ["constructor", "only.english", "English only"],
  ])("in %j, %j gives %j", (locale, key, expected) => {
    expect(translate(locale, key)).toBe(expected);
  });

  it("fills placeholders when values are given", () => {
    expect(translate("en", "resume.text", { folder: "INBOX" })).toBe("{n} emails in INBOX since {date}.");
  });

  it("knows a key only from the English table", () => {
    expect(hasKey("only.english")).toBe(true);
    expect(hasKey("verify.incomplete.one")).toBe(true);
    expect(hasKey("verify.complete.one")).toBe(false);
    expect(hasKey("hasOwnProperty")).toBe(false);
  });
});

describe("defaultLocale", () => {
  it.each([
    ["zh-TW", "zh"],
    ["fr-CA", "fr"],
    ["es-419", "es"],
    ["DE-ch", "de"],
    ["tr", "tr"],
    ["pt-BR", "en"],
    ["en-GB", "en"],
    ["", "en"],
    [undefined, "en"],
  ])("for the preferred language %j is %j", (tag, expected) => {
    vi.spyOn(navigator, "language", "get").mockReturnValue(tag as string);
    expect(defaultLocale()).toBe(expected);
  });
});

describe("fillPlaceholders", () => {
  it.each([
    ["{done} of {total} emails", { done: 3 }, "3 of {total} emails"],
    ["{done} of {total} emails", { done: 1234, total: "5.000" }, "1234 of 5.000 emails"],
    ["{ done } {1} {} {a1} {x-y}", { done: 1, a1: 2, "1": 3 }, "{ done } {1} {} {a1} {x-y}"],
    ["At most {max} of {max}.", { max: 500 }, "At most 500 of 500."],
    ["{a}{b}", { a: "{b}", b: "B" }, "{b}B"],
    ["{Name} {name}", { name: "x" }, "{Name} x"],
    ["{toString}", {}, "{toString}"],
    ["{empty}", { empty: "" }, ""],
  ])("%j with %j gives %j", (text, values, expected) => {
    expect(fillPlaceholders(text, values)).toBe(expected);
  });
});

describe("pluralText", () => {
  it.each([
    ["verify.incomplete", 1, "en", "1 email is missing from the copy."],
    ["verify.incomplete", 0, "en", "0 emails are missing from the copy."],
    ["verify.incomplete", 1, "fr", "1 email is missing from the copy."],
    ["verify.incomplete", 1.5, "en", "2 emails are missing from the copy."],
    ["verify.incomplete", -1, "en", "-1 emails are missing from the copy."],
    ["verify.incomplete", 1234, "de", "1.234 E-Mails fehlen in der Kopie."],
    ["verify.incomplete", 1, "de", "1 E-Mail fehlt in der Kopie."],
    ["resume.text", 5, "en", "5 emails in {folder} since {date}."],
    ["plain.count", 2, "en", "Found 2 and {n}."],
    ["only.english", 1, "en", "English only"],
    ["no.such.key", 1, "en", "no.such.key"],
  ])("%j with %j in %j gives %j", (key, count, locale, expected) => {
    expect(pluralText(key, count, locale)).toBe(expected);
  });
});

describe("languages and textInAllLocales", () => {
  it("lists the six languages in button order with their own names", () => {
    expect(languages.map((l) => `${l.code}:${l.name}`)).toEqual([
      "de:Deutsch",
      "en:English",
      "fr:Français",
      "es:Español",
      "tr:Türkçe",
      "zh:中文",
    ]);
  });

  it("calls produce once per language, in order, and returns exactly the six fields", () => {
    const produce = vi.fn((code: string) => `text-${code}`);
    const text = textInAllLocales(produce);
    expect(produce.mock.calls.map(([code]) => code)).toEqual(["de", "en", "fr", "es", "tr", "zh"]);
    expect(Object.keys(text)).toEqual(["de", "en", "fr", "es", "tr", "zh"]);
    expect(text.tr).toBe("text-tr");
  });
});
