import { ShieldCheck, HardDrive, Eye } from "lucide-react";
import { appStore } from "../core/appStore";
import { BrandMark } from "../core/BrandMark";
import { translate } from "../core/i18n";

const assurances = [
  { key: "trust.sourceSafe", Icon: ShieldCheck },
  { key: "trust.local", Icon: HardDrive },
  { key: "trust.readOnly", Icon: Eye },
] as const;

/** The main window's start surface: the brand, the tagline and what the program promises. */
export function StartSurface() {
  const locale = appStore((s) => s.locale);
  return (
    <main className="app-shell flex min-h-screen flex-col items-center justify-center gap-8 p-6">
      <BrandMark size={72} />
      <section className="card w-full max-w-xl text-center">
        <h1 className="mb-2 text-2xl font-semibold text-gray-900">{translate(locale, "welcome.chooseAction")}</h1>
        <p className="text-sm text-gray-500">{translate(locale, "settings.tagline")}</p>
        <ul className="mt-6 flex flex-wrap justify-center gap-3">
          {assurances.map(({ key, Icon }) => (
            <li key={key} className="notice notice-success">
              <Icon size={16} aria-hidden="true" />
              <span>{translate(locale, key)}</span>
            </li>
          ))}
        </ul>
      </section>
    </main>
  );
}
