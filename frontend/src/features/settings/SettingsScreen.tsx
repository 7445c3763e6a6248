// The main window's settings page: language and country, appearance, the saved jobs' export and import,
// the saved passwords, encrypted archives, diagnostics and the program's name and version.
import { Download, FileText, Globe, Lock, Sun, Upload } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";
import { appStore, appVersion, type Theme } from "../../core/appStore";
import { newestRunLog, openLogsFolder } from "../../core/backendCalls";
import { errorText } from "../../core/backendErrors";
import { languages, translate } from "../../core/i18n";
import { SavedFileNote } from "../../core/SavedFileNote";
import { writeText } from "../../shell/clipboard";
import { open } from "../../shell/dialog";
import { useDecryptArchiveDialog } from "../archives/DecryptArchiveDialog";
import { ExportDialog, ImportDialog } from "../savedJobs/SavedJobsTransferDialogs";
import { readExportFile } from "../savedJobs/savedJobsTransfer";
import { VaultResetButton } from "../savedJobs/VaultReset";
import { CountryChoice } from "./CountryChoice";

const themeChoices: readonly [Theme, string][] = [
  ["system", "settings.themeSystem"],
  ["light", "settings.themeLight"],
  ["dark", "settings.themeDark"],
];

const choiceClass = (chosen: boolean) =>
  `rounded-lg border px-3 py-2 text-sm ${chosen ? "border-brand-600 bg-brand-50 font-medium text-brand-700" : "border-gray-200 hover:bg-gray-50"}`;

function Section({ caption, icon, children, first = false }: { caption: string; icon?: ReactNode; children: ReactNode; first?: boolean }) {
  return (
    <section className={first ? "pt-2" : "mt-6 border-t border-gray-200 pt-6"}>
      <h3 className="mb-3 flex items-center gap-2 text-xs font-semibold uppercase tracking-wide text-[rgb(var(--app-muted))]">
        {icon}
        {caption}
      </h3>
      {children}
    </section>
  );
}

function LanguageSection({ locale }: { locale: string }) {
  const setLocale = appStore((s) => s.setLocale);
  return (
    <Section caption={translate(locale, "settings.language")} icon={<Globe size={14} aria-hidden="true" />} first>
      <div className="grid grid-cols-3 gap-2">
        {languages.map(({ code, name }) => (
          <button key={code} type="button" lang={code} aria-pressed={code === locale} className={choiceClass(code === locale)} onClick={() => setLocale(code)}>
            {name}
          </button>
        ))}
      </div>
      <CountryChoice locale={locale} />
    </Section>
  );
}

function AppearanceSection({ locale }: { locale: string }) {
  const largeView = appStore((s) => s.largeView);
  const theme = appStore((s) => s.theme);
  const setLargeView = appStore((s) => s.setLargeView);
  const setTheme = appStore((s) => s.setTheme);
  return (
    <Section caption={translate(locale, "settings.appearance")} icon={<Sun size={14} aria-hidden="true" />}>
      <button
        type="button"
        role="switch"
        aria-checked={largeView}
        data-testid="large-view"
        className={`flex w-full items-center justify-between gap-3 rounded-lg border px-3 py-3 text-left ${largeView ? "border-brand-600 bg-brand-50" : "border-gray-200"}`}
        onClick={() => setLargeView(!largeView)}
      >
        <span>
          <span className="block font-medium">{translate(locale, "settings.largeView")}</span>
          <span className="block text-sm text-gray-500">{translate(locale, "settings.largerFonts")}</span>
        </span>
        <span className={`relative h-6 w-11 shrink-0 rounded-full transition-colors ${largeView ? "bg-brand-600" : "bg-gray-300"}`}>
          <span className={`absolute top-0.5 h-5 w-5 rounded-full bg-white shadow transition-all ${largeView ? "left-[22px]" : "left-0.5"}`} />
        </span>
      </button>
      <p className="form-label mt-4">{translate(locale, "settings.colorScheme")}</p>
      <div className="grid grid-cols-3 gap-2">
        {themeChoices.map(([value, key]) => (
          <button key={value} type="button" data-testid={`theme-${value}`} aria-pressed={theme === value} className={choiceClass(theme === value)} onClick={() => setTheme(value)}>
            {translate(locale, key)}
          </button>
        ))}
      </div>
    </Section>
  );
}

function DataSection({ locale, jobRunning, onOpenArchive }: { locale: string; jobRunning: boolean; onOpenArchive: (path: string) => void }) {
  const [exportOpen, setExportOpen] = useState(false);
  const [exported, setExported] = useState<string | null>(null);
  const [bundle, setBundle] = useState<string | null>(null);
  const [readError, setReadError] = useState<string | null>(null);

  const startImport = async () => {
    setReadError(null);
    const read = await readExportFile(locale);
    if (read === null) return;
    if ("error" in read) setReadError(read.error);
    else setBundle(read.bundle);
  };

  const pickArchive = async () => {
    try {
      const title = translate(locale, "settings.openEncryptedArchive");
      const path = await open({ title, filters: [{ name: "Korvanta Vault", extensions: ["kovault"] }] });
      if (typeof path === "string") onOpenArchive(path);
    } catch (error) {
      console.warn("The file dialog could not be used:", errorText(error));
    }
  };

  return (
    <Section caption={translate(locale, "settings.data")}>
      <div className="flex gap-2">
        <button type="button" data-testid="export-jobs" className="btn-secondary inline-flex flex-1 items-center justify-center gap-2" onClick={() => setExportOpen(true)}>
          <Download size={16} aria-hidden="true" />
          {translate(locale, "settings.exportBtn")}
        </button>
        <button type="button" data-testid="import-jobs" className="btn-secondary inline-flex flex-1 items-center justify-center gap-2" disabled={jobRunning} onClick={() => void startImport()}>
          <Upload size={16} aria-hidden="true" />
          {translate(locale, "settings.importBtn")}
        </button>
      </div>
      <p className="mt-2 text-xs text-[rgb(var(--app-muted))]">{translate(locale, "settings.exportEncryptedDesc")}</p>
      {readError && <p role="alert" data-testid="import-read-error" className="mt-2 text-sm text-red-600">{readError}</p>}
      <div data-testid="vault-reset-section" className="mt-4">
        <VaultResetButton locale={locale} />
        <p className="mt-2 text-xs text-[rgb(var(--app-muted))]">{translate(locale, "vault.resetDesc")}</p>
      </div>
      <div className="mt-4">
        <button type="button" data-testid="open-encrypted-archive" className="btn-secondary inline-flex items-center gap-2 text-sm" disabled={jobRunning} onClick={() => void pickArchive()}>
          <Lock size={16} aria-hidden="true" />
          {translate(locale, "settings.openEncryptedArchive")}
        </button>
        <p className="mt-2 text-xs text-[rgb(var(--app-muted))]">{translate(locale, "settings.decryptKovault")}</p>
        {jobRunning && <p role="status" data-testid="settings-busy" className="mt-2 text-sm text-amber-700">{translate(locale, "settings.busyRunning")}</p>}
      </div>
      {exported && <SavedFileNote saved={{ path: exported }} locale={locale} testId="export-saved" folderTestId="export-saved-folder" />}
      {exportOpen && <ExportDialog locale={locale} onSaved={setExported} onClose={() => setExportOpen(false)} />}
      {bundle !== null && <ImportDialog locale={locale} bundle={bundle} onClose={() => setBundle(null)} />}
    </Section>
  );
}

/** The newest run log's text, or null when there is none or it cannot be read. */
async function newestRunLogText(): Promise<string | null> {
  try {
    const text = await newestRunLog();
    return typeof text === "string" ? text : null;
  } catch (error) {
    console.warn("The newest run log could not be read:", errorText(error));
    return null;
  }
}

function DiagnosticsSection({ locale }: { locale: string }) {
  const [message, setMessage] = useState<string | null>(null);

  const openLogs = async () => {
    try {
      await openLogsFolder();
    } catch (error) {
      console.warn("The logs folder could not be opened:", errorText(error));
      setMessage("settings.noLog");
    }
  };

  const copyLog = async () => {
    const text = await newestRunLogText();
    if (text === null) return setMessage("settings.noLog");
    try {
      await writeText(text);
      setMessage("settings.logCopied");
    } catch (error) {
      console.warn("The clipboard refused the log:", errorText(error));
      setMessage("settings.noLog");
    }
  };

  return (
    <Section caption={translate(locale, "settings.diagnostics")} icon={<FileText size={14} aria-hidden="true" />}>
      <p className="mb-3 text-sm">{translate(locale, "settings.diagnosticsHint")}</p>
      <div className="flex flex-wrap gap-2">
        <button type="button" data-testid="open-logs" className="btn-secondary text-sm" onClick={() => void openLogs()}>
          {translate(locale, "welcome.openLogs")}
        </button>
        <button type="button" data-testid="copy-log" className="btn-secondary text-sm" onClick={() => void copyLog()}>
          {translate(locale, "settings.copyLog")}
        </button>
      </div>
      {message && <p role="status" data-testid="diagnostics-message" className="mt-2 text-sm">{translate(locale, message)}</p>}
    </Section>
  );
}

function AboutSection({ locale }: { locale: string }) {
  const website = translate(locale, "settings.websiteUrl");
  return (
    <Section caption={translate(locale, "settings.about")}>
      <div className="flex items-center gap-4">
        <img src="/logo-briefmarke.svg" alt="Korvanta" width={54} height={39} className="logo-stamp" />
        <div>
          <p className="font-medium">Korvanta</p>
          <p className="text-sm text-[rgb(var(--app-muted))]">
            {`v${appVersion()} ·`}{" "}
            <a href={website} target="_blank" rel="noopener noreferrer" className="text-[rgb(var(--app-link))] hover:underline">
              {new URL(website).host}
            </a>
          </p>
          <p className="text-sm text-[rgb(var(--app-muted))]">{translate(locale, "settings.tagline")}</p>
        </div>
      </div>
    </Section>
  );
}

export function SettingsScreen() {
  const locale = appStore((s) => s.locale);
  const jobRunning = appStore((s) => s.jobStatus === "running" || s.jobStatus === "stopping");
  const pendingVaultPath = appStore((s) => s.pendingVaultPath);
  const { openDecryptDialog, dialog } = useDecryptArchiveDialog(locale);

  useEffect(() => {
    if (pendingVaultPath === null) return;
    openDecryptDialog(pendingVaultPath);
    appStore.getState().setPendingVaultPath(null);
  }, [pendingVaultPath, openDecryptDialog]);

  return (
    <div data-testid="settings-screen" className="mx-auto w-full max-w-[32rem] overflow-y-auto p-6">
      <h2 className="mb-4 text-2xl font-semibold text-gray-900">{translate(locale, "settings.title")}</h2>
      <LanguageSection locale={locale} />
      <AppearanceSection locale={locale} />
      <DataSection locale={locale} jobRunning={jobRunning} onOpenArchive={openDecryptDialog} />
      <DiagnosticsSection locale={locale} />
      <AboutSection locale={locale} />
      {dialog}
    </div>
  );
}
