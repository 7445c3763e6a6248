import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, initialFields } from "../../core/appStore";
import { applyAppearance, followAppearance } from "./appearance";
import { followExplorerSettings, readExplorerSettings } from "./explorerSettings";
import { confirmFirstLaunchLocale, startMainWindowSettings } from "./mainWindowSettings";
import { defaultSettings, isFirstLaunch, loadSettings, saveSettings, SETTINGS_KEY } from "./settings";

vi.mock("../providers/providerCountries", () => ({ countryFromTimeZone: vi.fn(async () => "AT") }));

const stored = () => JSON.parse(localStorage.getItem(SETTINGS_KEY) ?? "null");
const store = (text: string) => localStorage.setItem(SETTINGS_KEY, text);

beforeEach(() => appStore.setState(initialFields()));

describe("the settings record", () => {
  it.each<[string, string | null]>([
    ["missing", null],
    ["empty", ""],
    ["not JSON", "{oops"],
    ["JSON null", "null"],
    ["a list", "[1,2]"],
  ])("reads the defaults when the record is %s", (_name, text) => {
    if (text !== null) store(text);
    expect(loadSettings()).toEqual(defaultSettings);
    expect(isFirstLaunch()).toBe(true);
  });

  it("keeps unvalidated values and keys it does not know", () => {
    store('{"theme":"blue","lastLocalFolder":"/m","extra":1}');
    expect(loadSettings()).toEqual({ ...defaultSettings, theme: "blue", lastLocalFolder: "/m", extra: 1 });
  });

  it("merges a write into every stored key, and replaces a record that is not JSON by a whole one", () => {
    store('{"lastLocalFolder":"/mail","firstLaunchDone":true}');
    saveSettings({ theme: "dark" });
    expect(stored()).toEqual({ ...defaultSettings, lastLocalFolder: "/mail", firstLaunchDone: true, theme: "dark" });
    store("garbage");
    saveSettings({ locale: "fr" });
    expect(stored()).toEqual({ ...defaultSettings, locale: "fr" });
  });
});

describe("start of the main window", () => {
  it("puts only usable values into the store", async () => {
    store('{"locale":"","largeView":"true","theme":"blue","country":"FR","firstLaunchDone":true}');
    const started = startMainWindowSettings();
    await started.ready;
    const s = appStore.getState();
    expect([s.locale, s.largeView, s.theme, s.country, s.countryOverride]).toEqual([initialFields().locale, false, "system", "FR", ""]);
    expect(started.firstLaunch).toBe(false);
    started.stop();
  });

  it("takes stored choices", () => {
    store('{"locale":"tr","largeView":true,"theme":"dark","countryOverride":"CH","firstLaunchDone":true}');
    startMainWindowSettings().stop();
    expect(appStore.getState()).toMatchObject({ locale: "tr", largeView: true, theme: "dark", countryOverride: "CH" });
  });

  it("on the first start finds the country and marks the start as over, without writing the choices", async () => {
    const started = startMainWindowSettings();
    expect(started.firstLaunch).toBe(true);
    await started.ready;
    expect(appStore.getState().country).toBe("AT");
    expect(stored()).toEqual({ ...defaultSettings, country: "AT", firstLaunchDone: true });
    started.stop();
  });

  it("writes the four choices after each change, and the language choice of the first start", async () => {
    store('{"firstLaunchDone":true,"lastLocalFolder":"/m"}');
    const started = startMainWindowSettings();
    appStore.getState().setTheme("dark");
    expect(stored()).toMatchObject({ theme: "dark", largeView: false, countryOverride: "", lastLocalFolder: "/m" });
    appStore.getState().setCountry("DE");
    expect(stored().country).toBe("");
    confirmFirstLaunchLocale("es");
    expect(stored()).toMatchObject({ locale: "es", firstLaunchDone: true });
    started.stop();
    appStore.getState().setLargeView(true);
    expect(stored().largeView).toBe(false);
  });
});

describe("the root element", () => {
  it.each<[string, boolean, boolean]>([
    ["dark", false, true],
    ["light", true, false],
    ["system", true, true],
    ["system", false, false],
    ["blue", true, true],
  ])("theme %s with the system preferring dark %s is dark: %s", (theme, prefersDark, dark) => {
    const root = document.createElement("html");
    applyAppearance(root, { locale: "zh", theme, largeView: true }, prefersDark);
    expect(root.classList.contains("dark")).toBe(dark);
    expect(root.classList.contains("large-view")).toBe(true);
    expect(root.lang).toBe("zh");
  });

  it("follows the store until stopped", () => {
    const root = document.createElement("html");
    const stop = followAppearance(appStore, root);
    appStore.getState().setTheme("dark");
    appStore.getState().setLocale("de");
    expect(root.classList.contains("dark")).toBe(true);
    expect(root.lang).toBe("de");
    stop();
    appStore.getState().setTheme("light");
    expect(root.classList.contains("dark")).toBe(true);
  });
});

describe("the explorer window's reading", () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each<[string, object]>([
    ['{"locale":"xx","theme":"blue","largeView":"true"}', { locale: "en", theme: "system", largeView: false }],
    ['{"locale":"de","theme":"dark","largeView":true}', { locale: "de", theme: "dark", largeView: true }],
    ["not json", { locale: "en", theme: "system", largeView: false }],
  ])("%s", (text, expected) => {
    vi.stubGlobal("navigator", { language: "en-US" });
    store(text);
    expect(readExplorerSettings()).toEqual(expected);
  });

  it("reads the record again when another window writes it", () => {
    const stop = followExplorerSettings();
    store('{"locale":"fr","theme":"dark"}');
    window.dispatchEvent(new StorageEvent("storage", { key: "other" }));
    expect(appStore.getState().locale).not.toBe("fr");
    window.dispatchEvent(new StorageEvent("storage", { key: SETTINGS_KEY }));
    expect(appStore.getState()).toMatchObject({ locale: "fr", theme: "dark" });
    stop();
  });
});
