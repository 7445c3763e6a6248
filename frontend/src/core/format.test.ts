import { afterEach, describe, expect, it, vi } from "vitest";
import { evaluateFormatCase, formatCases } from "../test/formatCases";
import { formatDate, fixedNumberFormat, dayFieldPattern, formatDayField, parseDayField, systemEnglishTag } from "./format";

describe("formatters", () => {
  it.each(formatCases.map((entry) => [entry.call, entry.value, entry.locale, entry.expected, entry] as const))(
    "%s(%j, %j) is %j",
    (_call, _value, _locale, expected, entry) => {
      expect(evaluateFormatCase(entry)).toBe(expected);
    },
  );

  it("writes exactly the requested decimals with the tag's grouping", () => {
    expect(fixedNumberFormat("de", 2).format(1234.5)).toBe("1.234,50");
    expect(fixedNumberFormat("es", 1).format(1234.56)).toBe("1234,6");
  });
});

describe("formatDate in the local time zone", () => {
  const originalZone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = originalZone;
  });

  it.each([
    ["Europe/Berlin", "2026-03-04T23:30:00Z", "March 5, 2026"],
    ["America/New_York", "2026-03-05T02:00:00Z", "March 4, 2026"],
    ["America/New_York", "2026-03-05", "March 4, 2026"],
    ["Asia/Tokyo", "2026-03-05", "March 5, 2026"],
    ["America/New_York", "2026-03-05T23:30:00", "March 5, 2026"],
    ["Europe/Berlin", Date.UTC(2026, 2, 4, 23, 30), "March 5, 2026"],
  ])("in %s, %j is %s", (zone, value, expected) => {
    process.env.TZ = zone;
    expect(formatDate(value, "en")).toBe(expected);
  });
});

describe("day fields in the window's language", () => {
  it.each([
    ["fr", "02/03/2024", "jj/mm/aaaa", "jj mm aaaa"],
    ["en", "03/02/2024", "mm/dd/yyyy", "dd mm yyyy"],
    ["tr", "02.03.2024", "gg.aa.yyyy", "gg aa yyyy"],
    ["de", "02.03.2024", "TT.MM.JJJJ", "TT MM JJJJ"],
    ["zh", "2024/03/02", "年/月/日", "日 月 年"],
  ])("%s writes 2 March 2024 as %s after the pattern %s", (locale, shown, pattern, letters) => {
    expect(formatDayField("2024-03-02", locale)).toBe(shown);
    expect(dayFieldPattern(locale, letters)).toBe(pattern);
    expect(parseDayField(shown, locale)).toBe("2024-03-02");
  });

  it.each([
    ["fr", "2/3/2024", "2024-03-02"],
    ["fr", "2024-03-02", "2024-03-02"],
    ["en", "3/2/2024", "2024-03-02"],
    ["fr", "31/02/2024", null],
    ["fr", "02/03/24", null],
    ["fr", "02/03", null],
    ["fr", "", null],
  ])("%s reads %j as %s", (locale, text, day) => {
    expect(parseDayField(text, locale)).toBe(day);
  });
});

describe("English as the system writes it", () => {
  it.each([
    [["en-GB"], "en-GB"],
    [["de-DE", "en-AU"], "en-AU"],
    [["en_GB"], "en-US"],
    [["en"], "en-US"],
    [["fr-FR"], "en-US"],
    [[], "en-US"],
  ])("%j gives %s", (languages, tag) => {
    expect(systemEnglishTag(languages)).toBe(tag);
  });

  it("a British system types, reads and writes dates the British way in an English window", async () => {
    vi.resetModules();
    vi.stubGlobal("navigator", { ...navigator, languages: ["en-GB"], language: "en-GB" });
    try {
      const british = await import("./format");
      expect(british.dayFieldPattern("en", "dd mm yyyy")).toBe("dd/mm/yyyy");
      expect(british.parseDayField("24/12/2024", "en")).toBe("2024-12-24");
      expect(british.formatDate("2026-12-24", "en")).toBe("24 December 2026");
      expect(british.formatDateTime("2026-12-24T19:12:00", "en")).toBe("24 December 2026 at 19:12");
      // the other languages keep their own rules
      expect(british.dayFieldPattern("de", "TT MM JJJJ")).toBe("TT.MM.JJJJ");
    } finally {
      vi.unstubAllGlobals();
      vi.resetModules();
    }
  });
});
