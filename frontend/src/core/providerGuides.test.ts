import { describe, expect, it } from "vitest";
import { hasKey, translations } from "./i18n";
import { appPasswordGuides, guideAliases, guideTexts, providerGuide } from "./providerGuides";
import { providerById } from "./providers";

describe("providerGuide", () => {
  it.each([
    ["gmx-ch", "gmx"],
    ["gmx-at", "gmx"],
    ["sky", "yahoo"],
    ["netease126", "netease163"],
    ["gmail", "gmail"],
    ["kpn", undefined],
    ["jazztel", undefined],
    ["", undefined],
    [undefined, undefined],
    ["constructor", undefined],
  ])("%s leads to the guide of %s", (id, guideId) => {
    const found = providerGuide(id);
    expect(found?.id).toBe(guideId);
    if (guideId) expect(found?.help).toBe(appPasswordGuides[guideId]);
  });

  it("has 19 guides with 26 links to the providers' own https pages", () => {
    const guides = Object.entries(appPasswordGuides);
    expect(guides).toHaveLength(19);
    expect(guides.flatMap(([, g]) => g.links)).toHaveLength(26);
    for (const [id, g] of guides) {
      expect(providerById(id), id).toBeDefined();
      expect(g.steps).toBeGreaterThanOrEqual(2);
      expect(g.steps).toBeLessThanOrEqual(4);
      for (const link of g.links) expect(link.url).toMatch(/^https:\/\/[a-z0-9.-]+\//);
    }
    for (const target of Object.values(guideAliases)) expect(appPasswordGuides[target]).toBeDefined();
  });

  it("shows Gmail's four steps and three links in order", () => {
    const texts = guideTexts(providerGuide("gmail")!);
    expect(texts.titleKey).toBe("providerHelp.gmail.title");
    expect(texts.stepKeys).toEqual(["providerHelp.gmail.1", "providerHelp.gmail.2", "providerHelp.gmail.3", "providerHelp.gmail.4"]);
    expect(texts.links.map((l) => l.labelKey)).toEqual([
      "providerHelp.link.twoStep", "providerHelp.link.createAppPassword", "providerHelp.link.providerHelp",
    ]);
  });

  it("forms exactly the providerHelp keys of the dictionary", () => {
    const used = new Set<string>();
    for (const id of Object.keys(appPasswordGuides)) {
      const texts = guideTexts(providerGuide(id)!);
      for (const key of [texts.titleKey, ...texts.stepKeys, ...texts.links.map((l) => l.labelKey)]) used.add(key);
    }
    for (const key of used) expect(hasKey(key), key).toBe(true);
    const dictionary = Object.keys(translations.en).filter((key) => key.startsWith("providerHelp."));
    expect([...used].sort()).toEqual(dictionary.sort());
  });
});
