// What the appearance and language values mean for a page: the root element's language and its two classes.
// The main window and the Open & Search window both keep their root in step with their store this way.
import { appStore, type AppState } from "../../core/appStore";

export interface Appearance {
  locale: string;
  theme: string;
  largeView: boolean;
}

const DARK_QUERY = "(prefers-color-scheme: dark)";

function systemPrefersDark(): boolean {
  return typeof matchMedia === "function" && matchMedia(DARK_QUERY).matches;
}

/** "dark" always, never for "light", and for "system" (or any other value) while the system prefers dark. */
export function isDarkTheme(theme: string, prefersDark: boolean): boolean {
  if (theme === "dark") return true;
  if (theme === "light") return false;
  return prefersDark;
}

export function applyAppearance(root: HTMLElement, appearance: Appearance, prefersDark = systemPrefersDark()): void {
  root.lang = appearance.locale;
  root.classList.toggle("dark", isDarkTheme(appearance.theme, prefersDark));
  root.classList.toggle("large-view", appearance.largeView === true);
}

const appearanceOf = (s: AppState): Appearance => ({ locale: s.locale, theme: s.theme, largeView: s.largeView });

/**
 * Applies the store's appearance to the document root now and after every change of the store or of the
 * system's colour preference. Returns the function that stops following.
 */
export function followAppearance(store = appStore, root: HTMLElement = document.documentElement): () => void {
  const apply = () => applyAppearance(root, appearanceOf(store.getState()));
  apply();
  const stopStore = store.subscribe((now, before) => {
    if (now.locale !== before.locale || now.theme !== before.theme || now.largeView !== before.largeView) apply();
  });
  const query = typeof matchMedia === "function" ? matchMedia(DARK_QUERY) : undefined;
  query?.addEventListener("change", apply);
  return () => {
    stopStore();
    query?.removeEventListener("change", apply);
  };
}
