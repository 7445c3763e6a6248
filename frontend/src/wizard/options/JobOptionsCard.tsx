// The job's standard settings on the options screen: duplicates, folder matching and prefix, run mode, limits.
import { useState, type ReactNode } from "react";
import { appStore } from "../../core/appStore";
import { pluralText } from "../../core/format";
import { translate } from "../../core/i18n";
import { providerById, providerDisplayName } from "../../core/providers";
import type { JobOptions } from "../../core/types";
import { cleanPrefix, prefixNamesFolder, wholeNumberOrNull } from "./optionFilters";

function Check({ id, testId, checked, disabled, highlight, onChange, children }: {
  id?: string;
  testId: string;
  checked: boolean;
  disabled?: boolean;
  highlight?: boolean;
  onChange(checked: boolean): void;
  children: ReactNode;
}) {
  return (
    <label data-testid={testId} className={`flex items-start gap-2 text-sm ${highlight ? "notice notice-warning" : ""}`}>
      <input id={id} type="checkbox" checked={checked} disabled={disabled} onChange={(event) => onChange(event.target.checked)} />
      <span className="flex flex-col">{children}</span>
    </label>
  );
}

function MigrationOptions() {
  const locale = appStore((s) => s.locale);
  const options = appStore((s) => s.jobOptions);
  const destination = appStore((s) => s.destinationAccount);
  const destinationProvider = appStore((s) => s.destinationProvider);
  const destinationMessages = appStore((s) => s.preflightResult?.destinationMessages ?? 0);
  const set = (update: Partial<JobOptions>) => appStore.getState().setJobOptions(update);
  const prefixed = prefixNamesFolder(options.destinationFolderPrefix);
  const provider = providerById(destinationProvider);
  const where = provider && destinationProvider !== "generic" && destinationProvider !== "other"
    ? providerDisplayName(provider, locale) : destination.imapHost;
  return (
    <>
      <Check id="option-avoid-duplicates" testId="avoid-duplicates-option" checked={options.avoidDuplicates} onChange={(avoidDuplicates) => set({ avoidDuplicates })}>
        <span>{translate(locale, "options.avoidDuplicates")}</span>
        <span className="text-gray-600">{translate(locale, "options.avoidDuplicatesHelp")}</span>
        {destinationMessages > 0 && (
          <span data-testid="avoid-duplicates-destination">{pluralText("options.destinationHasMail", destinationMessages, locale)}</span>
        )}
      </Check>
      <Check testId="cross-duplicates-option" checked={options.checkDestinationDuplicates} highlight={!options.checkDestinationDuplicates} onChange={(checkDestinationDuplicates) => set({ checkDestinationDuplicates })}>
        <span>{translate(locale, "options.checkDuplicates")}</span>
        <span className="text-gray-600">{translate(locale, "options.checkDuplicatesWarn")}</span>
      </Check>
      <Check testId="automap-option" checked={options.automapCommonFolders && !prefixed} disabled={prefixed} onChange={(automapCommonFolders) => set({ automapCommonFolders })}>
        <span>{translate(locale, "options.automap")}</span>
        {prefixed && <span data-testid="automap-off-note" className="text-gray-600">{translate(locale, "options.automapOffWithSubfolder")}</span>}
      </Check>
      <div className="flex flex-col gap-1 text-sm">
        <p>{translate(locale, "options.destPrefixTarget")} {destination.email}{where ? ` (${where})` : ""}</p>
        <label className="flex flex-col gap-1">
          <span>{translate(locale, "options.destPrefix")}</span>
          <input
            type="text"
            className="input-field"
            data-testid="dest-prefix"
            placeholder={translate(locale, "options.destPrefixPlaceholder")}
            value={options.destinationFolderPrefix}
            onChange={(event) => set({ destinationFolderPrefix: cleanPrefix(event.target.value) })}
          />
        </label>
        <p className="text-gray-600">{translate(locale, "options.destPrefixHelp")}</p>
        <p className="text-gray-600" data-testid="dest-prefix-slash-hint">{translate(locale, "options.destPrefixSlashHint")}</p>
      </div>
    </>
  );
}

function LocalOptions() {
  const locale = appStore((s) => s.locale);
  const encrypted = appStore((s) => s.localDestination.packaging === "encrypted");
  const recoveryCode = appStore((s) => s.jobOptions.recoveryCode);
  return (
    <>
      <p className="text-sm" data-testid="local-skip-note">{translate(locale, "options.localSkipNote")}</p>
      {encrypted && (
        <Check testId="recovery-option" checked={recoveryCode} onChange={(value) => appStore.getState().setJobOptions({ recoveryCode: value })}>
          <span>{translate(locale, "options.recoveryCode")}</span>
          <span className="text-gray-600">{translate(locale, "options.recoveryCodeHelp")}</span>
        </Check>
      )}
    </>
  );
}

function RunMode() {
  const locale = appStore((s) => s.locale);
  const options = appStore((s) => s.jobOptions);
  const full = !options.dryRun && !options.justFolderSizes && !options.justCreateFolders;
  const set = (dryRun: boolean) => appStore.getState().setJobOptions({ dryRun, justFolderSizes: false, justCreateFolders: false });
  const choice = (testId: string, checked: boolean, dryRun: boolean, label: string, description: string) => (
    <label className="flex items-start gap-2 text-sm" data-testid={testId}>
      <input type="radio" name="run-mode" checked={checked} onChange={() => set(dryRun)} />
      <span className="flex flex-col"><span>{translate(locale, label)}</span><span className="text-gray-600">{translate(locale, description)}</span></span>
    </label>
  );
  return (
    <fieldset className="flex flex-col gap-2">
      <legend className="font-medium">{translate(locale, "options.runMode")}</legend>
      {choice("run-full", full, false, "options.fullSync", "options.fullSyncDesc")}
      {choice("run-dry", options.dryRun, true, "options.dryRun", "options.dryRunDesc")}
    </fieldset>
  );
}

function Advanced() {
  const locale = appStore((s) => s.locale);
  const options = appStore((s) => s.jobOptions);
  const [open, setOpen] = useState(false);
  const field = (label: string, testId: string, value: number | null, key: "maxTransferRateKBps" | "maxMessagesPerSecond") => (
    <label className="flex flex-col gap-1 text-sm">
      <span>{translate(locale, label)}</span>
      <input
        type="number"
        min="0"
        step="1"
        className="input-field"
        data-testid={testId}
        placeholder={translate(locale, "options.unlimited")}
        value={value ?? ""}
        onChange={(event) => appStore.getState().setJobOptions({ [key]: wholeNumberOrNull(event.target.value) })}
      />
    </label>
  );
  return (
    <div className="flex flex-col gap-2">
      <button type="button" className="btn-secondary self-start" data-testid="advanced-toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
        {translate(locale, "options.advanced")}
      </button>
      {open && (
        <div className="grid grid-cols-2 gap-3">
          {field("options.maxRate", "max-rate", options.maxTransferRateKBps, "maxTransferRateKBps")}
          {field("options.maxMps", "max-mps", options.maxMessagesPerSecond, "maxMessagesPerSecond")}
        </div>
      )}
    </div>
  );
}

export function JobOptionsCard() {
  const locale = appStore((s) => s.locale);
  const migration = appStore((s) => s.jobType === "migration");
  return (
    <section className="card flex flex-col gap-3" data-testid="job-options">
      <h2 className="font-semibold">{translate(locale, "options.defaults")}</h2>
      {migration ? <MigrationOptions /> : <LocalOptions />}
      <RunMode />
      <Advanced />
    </section>
  );
}
