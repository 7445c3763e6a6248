import { FolderOpen } from "lucide-react";
import { appStore } from "../core/appStore";
import { BrandMark } from "../core/BrandMark";
import { translate } from "../core/i18n";

/** The Open & Search window's frame: the brand and what the window is for. */
export function ExplorerShell() {
  const locale = appStore((s) => s.locale);
  return (
    <main className="app-shell flex min-h-screen flex-col">
      <header className="flex items-center gap-4 border-b border-gray-200 bg-white px-6 py-3">
        <BrandMark size={40} />
        <span className="text-lg font-medium text-gray-700">{translate(locale, "welcome.explorerTitle")}</span>
      </header>
      <section className="flex flex-1 items-center justify-center p-6">
        <div className="card flex max-w-md flex-col items-center gap-3 text-center">
          <FolderOpen size={40} className="text-brand-600" aria-hidden="true" />
          <p className="text-gray-600">{translate(locale, "welcome.explorerDesc")}</p>
        </div>
      </section>
    </main>
  );
}
