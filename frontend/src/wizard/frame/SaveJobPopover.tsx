// The header's Save popover: a name and the "save passwords" choice; every save makes a new saved job.
import { Save } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { appStore, type AppState } from "../../core/appStore";
import { restoreFocus } from "../../core/Modal";
import { translate } from "../../core/i18n";
import { isImeComposing } from "../../core/keys";
import { createSavedJob, jobLabel, type JobToSave } from "../../features/savedJobs/savedJobs";
import { SavedWithoutPasswordsNotice } from "../../features/savedJobs/VaultReset";
import { frameStore } from "./frameStore";
import { useFocusOnShow } from "./keepInView";
import { usePopover } from "./usePopover";

/** How long "Job saved" stays before the popover closes. */
export const SAVED_CLOSE_MS = 1200;

/** The job on screen as a saved job takes it, or none while no job type is chosen. */
export function jobToSave(state: AppState): JobToSave | undefined {
  if (state.jobType === null) return undefined;
  const { jobType, sourceProvider, sourceAccount, destinationProvider, destinationAccount, localDestination, jobOptions } = state;
  return { jobType, sourceProvider, sourceAccount, destinationProvider, destinationAccount, localDestination, jobOptions };
}

/** "Job saved" takes the focus from the button it replaces. */
function SavedLine({ locale }: { locale: string }) {
  const line = useFocusOnShow<HTMLParagraphElement>(true);
  return (
    <p ref={line} tabIndex={-1} role="status" data-testid="save-done" className="text-sm text-green-700">
      {`\u2713 ${translate(locale, "wizard.profileSaved")}`}
    </p>
  );
}

type Outcome = { kind: "saved" } | { kind: "noPasswords"; error: unknown } | { kind: "failed" };

function SaveForm({ locale }: { locale: string }) {
  const [name, setName] = useState(() => frameStore.getState().lastSaveName ?? jobLabel(appStore.getState()));
  const [withPasswords, setWithPasswords] = useState(true);
  const [saving, setSaving] = useState(false);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const busy = useRef(false);
  const close = () => frameStore.getState().setPopover(null);

  useEffect(() => {
    if (outcome?.kind !== "saved") return;
    const timer = setTimeout(close, SAVED_CLOSE_MS);
    return () => clearTimeout(timer);
  }, [outcome]);

  const save = async () => {
    const job = jobToSave(appStore.getState());
    if (busy.current || !job || name.trim() === "") return;
    busy.current = true;
    setSaving(true);
    setOutcome(null);
    try {
      const created = await createSavedJob(job, name.trim(), withPasswords);
      appStore.getState().setJobSaved(true, { id: created.profile.id, name: created.profile.name });
      frameStore.getState().setLastSaveName(name.trim());
      const wanted = withPasswords && created.passwordError !== undefined;
      setOutcome(wanted ? { kind: "noPasswords", error: created.passwordError } : { kind: "saved" });
    } catch {
      setOutcome({ kind: "failed" });
    } finally {
      busy.current = false;
      setSaving(false);
    }
  };

  const onKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter" || isImeComposing(event.nativeEvent)) return;
    event.preventDefault();
    void save();
  };

  if (outcome?.kind === "noPasswords") {
    return (
      <div data-testid="save-password-note" className="flex flex-col gap-3">
        <SavedWithoutPasswordsNotice locale={locale} error={outcome.error} />
        <button type="button" data-testid="save-password-note-ok" className="btn-primary self-end text-sm" autoFocus onClick={close}>
          {translate(locale, "dialog.ok")}
        </button>
      </div>
    );
  }
  if (outcome?.kind === "saved") return <SavedLine locale={locale} />;
  return (
    <div className="flex flex-col gap-3">
      <input
        data-testid="save-name"
        className="input-field"
        placeholder={translate(locale, "wizard.profileName")}
        aria-label={translate(locale, "wizard.profileName")}
        autoFocus
        value={name}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={onKey}
      />
      <label className="flex items-center gap-2 text-sm">
        <input type="checkbox" data-testid="save-credentials" checked={withPasswords} onChange={(event) => setWithPasswords(event.target.checked)} />
        {translate(locale, "wizard.saveCredentials")}
      </label>
      <button type="button" data-testid="save-job" className="btn-primary text-sm" disabled={saving || name.trim() === ""} onClick={() => void save()}>
        {saving ? "…" : translate(locale, "wizard.save")}
      </button>
      {outcome?.kind === "failed" && <p role="alert" data-testid="save-error" className="text-sm text-red-600">{translate(locale, "profile.saveFailed")}</p>}
    </div>
  );
}

/** The Save button with its popover; only while the job can be saved. */
export function SaveJobControl({ locale, visible }: { locale: string; visible: boolean }) {
  const { open, area } = usePopover("savePopover");
  const trigger = useRef<HTMLButtonElement>(null);
  // A popover that closes with the focus inside gives it back to its button.
  useEffect(() => {
    if (!open) restoreFocus(trigger.current);
  }, [open]);
  if (!visible && !open) return null;
  const label = translate(locale, "wizard.saveProfile");
  return (
    <div ref={area} className="relative">
      {visible && (
        <button ref={trigger} type="button" data-testid="open-save" className="header-btn" title={label} aria-expanded={open} onClick={() => frameStore.getState().togglePopover("savePopover")}>
          <Save size={20} aria-hidden="true" />
          <span className="header-btn-label">{label}</span>
        </button>
      )}
      {open && (
        <div data-testid="save-popover" className="card absolute right-0 top-full z-50 mt-2 w-80 shadow-lg">
          <SaveForm locale={locale} />
        </div>
      )}
    </div>
  );
}
