import { Settings, X } from "lucide-react";
import { useState } from "react";
import { appStore } from "../core/appStore";
import { translate } from "../core/i18n";
import { SettingsScreen } from "../features/settings/SettingsScreen";
import { StartSurface } from "./StartSurface";

/** The main window until the wizard's frame exists: the start surface and the settings panel over it. */
export function MainWindow() {
  const locale = appStore((s) => s.locale);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const label = translate(locale, "wizard.settings");
  return (
    <>
      <button
        type="button"
        data-testid="open-settings"
        className="header-btn fixed right-4 top-4 z-40 text-gray-600 hover:bg-gray-100"
        aria-expanded={settingsOpen}
        title={label}
        onClick={() => setSettingsOpen(!settingsOpen)}
      >
        {settingsOpen ? <X size={20} aria-hidden="true" /> : <Settings size={20} aria-hidden="true" />}
        <span className="header-btn-label">{label}</span>
      </button>
      <StartSurface />
      {settingsOpen && (
        <div className="fixed inset-0 z-30 flex justify-end">
          <div className="absolute inset-0 bg-black/40" onClick={() => setSettingsOpen(false)} />
          <aside className="relative h-full w-full max-w-[36rem] animate-slide-in-right overflow-y-auto bg-white shadow-xl">
            <SettingsScreen />
          </aside>
        </div>
      )}
    </>
  );
}
