// The Open & Search window reads the settings record on its own, with strict checks, and again whenever the
// main window writes it (the windows share their page storage, so a write there is a storage event here).
import { appStore, type Theme } from "../../core/appStore";
import { defaultLocale, languages, type LocaleCode } from "../../core/i18n";
import { loadSettings, SETTINGS_KEY } from "./settings";

export interface ExplorerAppearance {
  locale: LocaleCode;
  theme: Theme;
  largeView: boolean;
}

export function readExplorerSettings(): ExplorerAppearance {
  const record = loadSettings();
  const known = languages.find(({ code }) => code === record.locale);
  return {
    locale: known ? known.code : defaultLocale(),
    theme: record.theme === "light" || record.theme === "dark" ? record.theme : "system",
    largeView: record.largeView === true,
  };
}

/** Puts the record into the store now and after every change of the key; returns the function that stops. */
export function followExplorerSettings(store = appStore): () => void {
  store.setState(readExplorerSettings());
  const onStorage = (event: StorageEvent) => {
    if (event.key === SETTINGS_KEY || event.key === null) store.setState(readExplorerSettings());
  };
  window.addEventListener("storage", onStorage);
  return () => window.removeEventListener("storage", onStorage);
}
