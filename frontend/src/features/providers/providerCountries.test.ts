import { afterEach, describe, expect, it, vi } from "vitest";
import { mailProviders } from "../../core/providers";
import {
  allCountries,
  countryForLocale,
  countryFromTimeZone,
  effectiveCountry,
  popularProviderIds,
  providersForCountry,
  regionName,
  timeZoneCountries,
} from "./providerCountries";

const ids = (country: string) => providersForCountry(country).map((p) => p.id);
const globalIds = ["gmail", "outlook", "microsoft365", "yahoo", "icloud", "protonmail", "zoho"];

describe("providersForCountry", () => {
  it("puts the country's rows first, then the global rows, then the manual entries", () => {
    expect(ids("de")).toEqual([
      "gmx", "webde", "ionos", "tonline", "freenet", "posteo", "mailboxorg", "strato",
      ...globalIds, "generic", "other",
    ]);
    expect(ids("de")).toHaveLength(17);
    expect(ids("DE")).toEqual(ids("de"));
  });

  it("lists a row that names the country and GLOBAL once, in the country group", () => {
    expect(ids("CH")).toEqual([
      "protonmail", "webde", "posteo", "mailboxorg", "gmx-ch", "bluewin", "infomaniak", "sunrise", "hostpoint",
      "gmail", "outlook", "microsoft365", "yahoo", "icloud", "zoho", "generic", "other",
    ]);
  });

  it("gives only the global rows and the manual entries for a country without own providers", () => {
    expect(ids("JP")).toEqual([...globalIds, "generic", "other"]);
  });
});

describe("countries", () => {
  it.each([
    ["de", "NL", "DE"],
    ["en", "gb", "GB"],
    ["en", "DE", "US"],
    ["it", "GB", "GB"],
    ["it", "BR", "US"],
    ["zh", "", "CN"],
  ])("countryForLocale(%s, %s) is %s", (locale, country, expected) => {
    expect(countryForLocale(locale, country)).toBe(expected);
  });

  it.each([
    ["it", "IT"],
    ["XX", "XX"],
    ["ita", "FR"],
    ["", "FR"],
    [null, "FR"],
    ["i1", "FR"],
  ])("effectiveCountry with override %s is %s", (override, expected) => {
    expect(effectiveCountry("fr", "FR", override)).toBe(expected);
  });

  it("offers the twenty countries of the catalogue and the languages", () => {
    expect(allCountries()).toEqual([
      "CH", "DE", "AT", "US", "GB", "FR", "IT", "ES", "NL", "MX", "AR", "CO", "TR", "CN",
      "CA", "AU", "BE", "CL", "HK", "SG",
    ]);
  });

  it("orders popular providers by language, English for others", () => {
    expect(popularProviderIds("zh")[0]).toBe("qq");
    expect(popularProviderIds("pt")).toEqual(popularProviderIds("en"));
    const known = new Set(mailProviders.map((p) => p.id));
    for (const locale of ["de", "en", "fr", "es", "tr", "zh"]) {
      for (const id of popularProviderIds(locale)) expect(known.has(id)).toBe(true);
    }
  });

  it("names regions in the interface language and falls back to the code", () => {
    expect(regionName("ch", "de")).toBe("Schweiz");
    expect(regionName("DE", "en")).toBe("Germany");
    expect(regionName("1", "en")).toBe("1");
    expect(regionName("DE", "not a tag!")).toBe("DE");
  });
});

describe("countryFromTimeZone", () => {
  afterEach(() => vi.unstubAllEnvs());

  it("knows 54 zones", () => {
    expect(Object.keys(timeZoneCountries)).toHaveLength(54);
  });

  it.each([
    ["Europe/Zurich", "CH"],
    ["Asia/Kolkata", "IN"],
    ["America/Argentina/Buenos_Aires", "AR"],
    ["Africa/Nairobi", "US"],
  ])("TZ=%s gives %s", async (zone, country) => {
    vi.stubEnv("TZ", zone);
    await expect(countryFromTimeZone()).resolves.toBe(country);
  });

  it("gives US when the runtime cannot tell the zone", async () => {
    vi.spyOn(Intl, "DateTimeFormat").mockImplementation(() => {
      throw new Error("no time zone support");
    });
    await expect(countryFromTimeZone()).resolves.toBe("US");
  });
});

describe("the country of a British system", () => {
  it("is the United Kingdom in an English window where the time zone names no English country", async () => {
    vi.resetModules();
    vi.stubGlobal("navigator", { ...navigator, languages: ["en-GB"], language: "en-GB" });
    try {
      const british = await import("./providerCountries");
      expect(british.countryForLocale("en", "")).toBe("GB");
      expect(british.countryForLocale("en", "DE")).toBe("GB");
      expect(british.countryForLocale("en", "CA")).toBe("CA"); // the time zone's own English country stands
      expect(british.countryForLocale("de", "")).toBe("DE");
    } finally {
      vi.unstubAllGlobals();
      vi.resetModules();
    }
  });
});
