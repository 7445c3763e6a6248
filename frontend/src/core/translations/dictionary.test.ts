import { describe, expect, it } from "vitest";
import { languages, type LocaleCode } from "../i18n";
import { siteHost, siteUrl, supportEmail } from "../site";
import { translations } from "./index";

const en = translations.en;
const englishKeys = Object.keys(en);
const otherLocales = languages.map((l) => l.code).filter((code) => code !== "en");
const allLocales = languages.map((l) => l.code);

// Namespaces in table order with their number of keys.
const namespaceCounts: [string, number][] = [
  ["a11y", 6], ["welcome", 20], ["jobType", 3], ["source", 16], ["dest", 37], ["account", 35],
  ["preflight", 48], ["options", 80], ["running", 51], ["step", 11], ["finished", 145], ["verify", 60],
  ["nav", 4], ["validation", 4], ["placeholder", 5], ["alert", 1], ["help", 13], ["providerHelp", 80],
  ["loginError", 26], ["wizard", 23], ["settings", 50], ["jobs", 64], ["trust", 6], ["helpCategory", 6],
  ["helpArticle", 30], ["quit", 20], ["errors", 21], ["space", 5], ["profile", 2], ["saved", 9],
  ["vault", 10], ["database", 12], ["dialog", 3], ["recovery", 31], ["decrypt", 14], ["resume", 11], ["leave", 4],
  ["explorer", 50], ["viewer", 147], ["extractor", 99], ["format", 5],
];

const placeholderNames = (text: string) => [...text.matchAll(/\{([A-Za-z]+)\}/g)].map((m) => m[1]);
const placeholderSet = (text: string) => [...new Set(placeholderNames(text))].sort();

// The only texts that are empty on purpose.
const emptyTexts: Partial<Record<LocaleCode, string[]>> = {
  en: ["jobs.minutesAgoPrefix", "jobs.hoursAgoPrefix", "jobs.daysAgoPrefix"],
  tr: ["jobs.minutesAgoPrefix", "jobs.hoursAgoPrefix", "jobs.daysAgoPrefix", "running.timeLeftSuffix"],
  // Chinese sets sentences one after the other without a blank.
  zh: ["jobs.minutesAgoPrefix", "jobs.hoursAgoPrefix", "jobs.daysAgoPrefix", "running.timeLeftSuffix", "format.sentenceSeparator"],
  de: ["running.timeLeftSuffix"],
  fr: ["running.timeLeftSuffix"],
  es: ["running.timeLeftSuffix"],
};

const pluralKeys = [
  "verify.complete", "verify.incomplete", "verify.infoNew", "verify.surplus", "verify.folderSurplus",
  "settings.decryptFiles", "settings.decryptSkipped", "preflight.destinationHasMail",
  "options.destinationHasMail", "quit.plainMore", "resume.text", "resume.textNoDate",
  "finished.vaultCheckOk", "finished.vaultCheckFailed", "finished.archiveLeftOut", "verify.damaged", "verify.gone", "verify.elsewhere",
  "verify.mboxCounted", "verify.toolMissing", "verify.check.complete", "verify.check.missing", "verify.check.hash",
  "verify.check.hashFailed", "verify.check.countsFailed", "viewer.imagesBlocked",
  "viewer.markedCount",
  "viewer.pageMarked", "viewer.printStarted", "viewer.printSkipped", "viewer.noMailsText", "verify.summary.errors",
  "viewer.markedElsewhere", "jobs.exportLeftOut", "jobs.importNotSaved", "jobs.listUnreadable", "jobs.historyUnreadable",
  "explorer.zipSkipped",
];
const warningCodes = [
  "recurrence-undecoded", "recurrence-exceptions-dropped", "events-without-time", "contacts-without-name",
  "items-unreadable", "contacts-in-system-folders-skipped", "meeting-answers-skipped",
];

// Texts that are the same word in that language as in English (names, formats, loan words).
const sameAsEnglish: Record<string, string[]> = {
  all: [
    "extractor.fileWords.google", "extractor.fileWords.outlook", "extractor.fileWords.fallback",
    "extractor.moreAddresses", "extractor.btnVcf", "extractor.btnIcs", "providerHelp.posteo.title",
    "providerHelp.mailboxorg.title", "placeholder.email", "placeholder.username", "placeholder.imapHost",
    "source.emailPlaceholder", "dest.destEmailPlaceholder", "format.labelled", "format.listSeparator", "format.bracketed", "format.ongoing", "jobs.entryLine", "options.selectionLine",
  ],
  de: [
    "finished.kdfStandardLabel", "account.port", "account.encryptionStarttlsDesc", "finished.profileName", "settings.themeSystem", "dialog.ok", "recovery.fileCode",
    "extractor.colName", "extractor.colStatus",
  ],
  fr: [
    "finished.kdfStandardLabel", "dest.protection", "account.port", "account.encryptionStarttlsDesc", "wizard.ctrlKey", "preflight.total", "running.options", "step.destination", "step.options",
    "finished.options", "jobs.source", "jobs.destination", "dialog.ok", "viewer.cc", "viewer.date",
    "viewer.presetMsg", "viewer.presetOutlook", "viewer.viewMessage", "viewer.sortGroupDate",
    "viewer.pagesLabel", "viewer.pageNamed", "viewer.readerModeSource", "viewer.sourceFileBase",
    "extractor.tileContacts", "extractor.tileNotes", "extractor.contactsTitle", "extractor.notesTitle",
    "extractor.fileWords.contacts", "extractor.fileWords.notes", "extractor.colDate",
  ],
  es: ["wizard.ctrlKey", "source.manual", "dest.manual", "preflight.total", "jobs.incremental", "jobs.no", "extractor.seriesNo"],
  // The Ctrl key is written so on Turkish and Chinese keyboards too.
  tr: ["wizard.ctrlKey"],
  zh: ["wizard.ctrlKey"],
};

describe("dictionary structure", () => {
  it("holds the keys of every namespace in table order in English", () => {
    expect(englishKeys).toHaveLength(1267);
    const expected = namespaceCounts.flatMap(([ns, n]) => Array<string>(n).fill(ns));
    expect(englishKeys.map((key) => key.split(".")[0])).toEqual(expected);
  });

  it.each(otherLocales)("%s holds exactly the English keys in the same order", (locale) => {
    expect(Object.keys(translations[locale])).toEqual(englishKeys);
  });

  it("forms keys from lower camel case segments, with hyphens and underscores only where codes need them", () => {
    const bad = englishKeys.filter((key) => {
      const [ns, ...rest] = key.split(".");
      if (!/^[a-z][A-Za-z0-9]*$/.test(ns)) return true;
      return rest.some((segment, i) => {
        if (ns === "extractor" && rest[0] === "warnings" && i === 1) return !/^[a-z]+(-[a-z]+)*$/.test(segment);
        if (ns === "verify" && rest[0] === "reason" && i === 1) return !/^[a-z]+(_[a-z]+)*$/.test(segment);
        return !/^[A-Za-z0-9]+$/.test(segment);
      });
    });
    expect(bad).toEqual([]);
  });

  it("has a .one form exactly for the counted keys, and pairs of forms for every extractor warning", () => {
    const ones = englishKeys.filter((key) => key.endsWith(".one") && !key.startsWith("extractor.warnings."));
    expect(ones.map((key) => key.slice(0, -4)).sort()).toEqual([...pluralKeys].sort());
    const warnings = englishKeys.filter((key) => key.startsWith("extractor.warnings."));
    expect(warnings).toEqual(warningCodes.flatMap((code) => [`extractor.warnings.${code}.one`, `extractor.warnings.${code}.other`]));
  });

  it.each(allLocales)("%s keeps {n} in settings.decryptFiles.one only among the .one forms", (locale) => {
    const table = translations[locale];
    const withN = pluralKeys.filter((key) => placeholderNames(table[`${key}.one`]).includes("n"));
    expect(withN).toEqual(["settings.decryptFiles"]);
  });
});

describe("dictionary texts", () => {
  it.each(allLocales)("%s has empty texts exactly where they are meant to be empty", (locale) => {
    const table = translations[locale];
    const empty = Object.keys(table).filter((key) => table[key] === "");
    expect(empty.sort()).toEqual([...(emptyTexts[locale] ?? [])].sort());
  });

  it.each(otherLocales)("%s holds the same placeholders as English in every text", (locale) => {
    const table = translations[locale];
    const differing = englishKeys.filter(
      (key) => table[key] !== "" && en[key] !== "" && placeholderSet(table[key]).join() !== placeholderSet(en[key]).join(),
    );
    expect(differing).toEqual([]);
  });

  it.each(allLocales)("%s uses braces only for placeholders", (locale) => {
    const table = translations[locale];
    const stray = Object.keys(table).filter((key) => /[{}]/.test(table[key].replace(/\{[A-Za-z]+\}/g, "")));
    expect(stray).toEqual([]);
  });

  it.each(otherLocales)("%s translates every text (no English left over)", (locale) => {
    const table = translations[locale];
    const allowed = new Set([...sameAsEnglish.all, ...(sameAsEnglish[locale] ?? [])]);
    const untranslated = englishKeys.filter(
      (key) => en[key] !== "" && table[key] === en[key] && /\p{L}/u.test(en[key]) && !allowed.has(key),
    );
    expect(untranslated).toEqual([]);
  });

  it.each(allLocales)("%s has no blank at either end except in the pieces that are joined", (locale) => {
    const table = translations[locale];
    const joined = new Set(["settings.exportFailedPrefix", "format.listSeparator", "format.sentenceSeparator", ...englishKeys.filter((key) => /^jobs\.\w+Ago(Prefix|Suffix)$/.test(key))]);
    const padded = Object.keys(table).filter((key) => !joined.has(key) && table[key] !== table[key].trim());
    expect(padded).toEqual([]);
    expect(table["settings.exportFailedPrefix"].endsWith(" ") || table["settings.exportFailedPrefix"].endsWith("\u00a0")).toBe(true);
  });

  it.each(allLocales)("%s breaks lines and marks bold only in help article bodies", (locale) => {
    const table = translations[locale];
    const marked = Object.keys(table).filter((key) => !/^helpArticle\.\w+\.content$/.test(key) && /[\n\r]|\*\*/.test(table[key]));
    expect(marked).toEqual([]);
  });
});

describe("product name and addresses", () => {
  const productKeys = (locale: LocaleCode, word: string) =>
    Object.keys(translations[locale]).filter((key) => translations[locale][key].includes(word));

  it("names the product in 71 English texts", () => {
    expect(productKeys("en", "Korvanta")).toHaveLength(71);
  });

  it.each(otherLocales)("%s names the product and the file extensions in the same texts as English", (locale) => {
    for (const word of ["Korvanta", ".kovault", ".korvanta"]) {
      expect(productKeys(locale, word), word).toEqual(productKeys("en", word));
    }
  });

  it.each(allLocales)("%s links to its own page of the web site and names the support address", (locale) => {
    const table = translations[locale];
    expect(table["settings.websiteUrl"]).toBe(locale === "de" ? siteUrl : `${siteUrl}/${locale}`);
    expect(table["help.moreOnWebsite"]).toContain(siteHost);
    expect(table["help.moreOnWebsiteEn"]).toContain(siteHost);
    expect(table["settings.diagnosticsHint"]).toContain(supportEmail);
    expect(table["helpArticle.support.content"]).toContain(supportEmail);
  });
});
