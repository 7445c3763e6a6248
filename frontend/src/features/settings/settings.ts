// The user's appearance and language choices, kept as one JSON record in the page storage that all windows
// of the program share. Reading never fails; every write merges into what is stored.

export const SETTINGS_KEY = "korvanta_settings";

/** The record as stored: known keys with their defaults, plus whatever else an earlier write kept. */
export interface StoredSettings {
  locale: unknown;
  largeView: unknown;
  theme: unknown;
  country: unknown;
  countryOverride?: unknown;
  firstLaunchDone: unknown;
  lastLocalFolder?: unknown;
  [key: string]: unknown;
}

/** What a caller may write. */
export interface SettingsChange {
  locale?: string;
  largeView?: boolean;
  theme?: string;
  country?: string;
  countryOverride?: string;
  firstLaunchDone?: boolean;
  lastLocalFolder?: string;
}

export const defaultSettings: Readonly<StoredSettings> = Object.freeze({
  locale: "",
  largeView: false,
  theme: "system",
  country: "",
  firstLaunchDone: false,
});

function storedRecord(): Record<string, unknown> | undefined {
  let text: string | null;
  try {
    text = localStorage.getItem(SETTINGS_KEY);
  } catch {
    return undefined; // storage not available: the defaults
  }
  if (!text) return undefined;
  try {
    const parsed: unknown = JSON.parse(text);
    return parsed !== null && typeof parsed === "object" && !Array.isArray(parsed)
      ? (parsed as Record<string, unknown>)
      : undefined;
  } catch {
    return undefined; // not JSON: the defaults; the next write replaces it with a whole record
  }
}

/** The stored keys written over the defaults; values are not checked here but by whoever uses them. */
export function loadSettings(): StoredSettings {
  return { ...defaultSettings, ...storedRecord() };
}

/** Merges `change` into the stored record. A failing storage reaches the caller. */
export function saveSettings(change: SettingsChange): void {
  localStorage.setItem(SETTINGS_KEY, JSON.stringify({ ...loadSettings(), ...change }));
}

export function isFirstLaunch(): boolean {
  return loadSettings().firstLaunchDone !== true;
}

export function markFirstLaunchDone(): void {
  saveSettings({ firstLaunchDone: true });
}
