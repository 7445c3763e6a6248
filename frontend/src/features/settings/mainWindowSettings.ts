// The main window's side of the settings record: the stored values go into the store at start, the first
// start finds the country, and every later change of the four user choices is written back.
import { appStore, type AppState, type Theme } from "../../core/appStore";
import type { LocaleCode } from "../../core/i18n";
import { countryFromTimeZone } from "../providers/providerCountries";
import { isFirstLaunch, loadSettings, markFirstLaunchDone, saveSettings, type StoredSettings } from "./settings";

type Store = typeof appStore;

const themes: readonly unknown[] = ["light", "dark", "system"];

const nonEmptyText = (value: unknown): value is string => typeof value === "string" && value !== "";

function storeValuesOf(record: StoredSettings): Partial<AppState> {
  const values: Partial<AppState> = {};
  if (nonEmptyText(record.locale)) values.locale = record.locale as LocaleCode;
  if (record.largeView === true) values.largeView = true;
  if (themes.includes(record.theme)) values.theme = record.theme as Theme;
  if (nonEmptyText(record.country)) values.country = record.country;
  if (nonEmptyText(record.countryOverride)) values.countryOverride = record.countryOverride;
  return values;
}

async function findCountryOnFirstLaunch(store: Store): Promise<void> {
  let country: string | undefined;
  try {
    country = await countryFromTimeZone();
  } catch {
    country = undefined; // no country found: the first start is still marked as over
  }
  if (country !== undefined) {
    store.getState().setCountry(country);
    saveSettings({ country });
  }
  markFirstLaunchDone();
}

function writeChoicesOnChange(store: Store): () => void {
  return store.subscribe((now, before) => {
    if (
      now.locale !== before.locale ||
      now.largeView !== before.largeView ||
      now.theme !== before.theme ||
      now.countryOverride !== before.countryOverride
    ) {
      saveSettings({ locale: now.locale, largeView: now.largeView, theme: now.theme, countryOverride: now.countryOverride });
    }
  });
}

export interface MainWindowSettings {
  /** The stored record did not mark the first start as over: the language choice comes first. */
  firstLaunch: boolean;
  /** Settles when the first start's country search has ended (at once on later starts); a failing storage rejects it. */
  ready: Promise<void>;
  stop: () => void;
}

export function startMainWindowSettings(store: Store = appStore): MainWindowSettings {
  const record = loadSettings();
  store.setState(storeValuesOf(record));
  const stop = writeChoicesOnChange(store);
  const ready = isFirstLaunch() ? findCountryOnFirstLaunch(store) : Promise.resolve();
  return { firstLaunch: record.firstLaunchDone !== true, ready, stop };
}

/** The first start's language choice was confirmed. */
export function confirmFirstLaunchLocale(locale: LocaleCode, store: Store = appStore): void {
  store.getState().setLocale(locale);
  saveSettings({ locale, firstLaunchDone: true });
}
