// Asked before a saved job replaces the job on screen: save that job first, discard it, or cancel.
import { Loader2 } from "lucide-react";
import { useRef, useState } from "react";
import { appStore } from "../../core/appStore";
import { translate } from "../../core/i18n";
import { Modal } from "../../core/Modal";
import { saveJobOnScreen, type SavedJob } from "../../features/savedJobs/savedJobs";
import { SavedWithoutPasswordsNotice } from "../../features/savedJobs/VaultReset";
import { jobToSave } from "../frame/SaveJobPopover";

interface Props {
  locale: string;
  job: SavedJob;
  onSaved: () => void;
  onLoad: () => void;
  onClose: () => void;
}

export function LoadJobDialog({ locale, job, onSaved, onLoad, onClose }: Props) {
  const [saving, setSaving] = useState(false);
  const [failed, setFailed] = useState(false);
  const [passwordError, setPasswordError] = useState<string | null>(null);
  const busy = useRef(false);
  const recoveryUnsecured = appStore((s) => s.recoveryUnsecured);
  const load = () => {
    onClose();
    onLoad();
  };

  const saveAndLoad = async () => {
    if (busy.current) return;
    const state = appStore.getState();
    const current = jobToSave(state);
    if (!current || state.sourceAccount.email === "") return load();
    busy.current = true;
    setSaving(true);
    setFailed(false);
    try {
      const created = await saveJobOnScreen(current, state);
      onSaved();
      if (created.passwordError !== undefined) setPasswordError(created.passwordError);
      else load();
    } catch {
      setFailed(true);
    } finally {
      busy.current = false;
      setSaving(false);
    }
  };

  if (passwordError !== null) {
    return (
      <Modal title={translate(locale, "jobs.loadJob")} testId="jobs-load-dialog" onClose={onClose}>
        <SavedWithoutPasswordsNotice locale={locale} error={passwordError} />
        <div className="mt-4 flex justify-end gap-2">
          <button type="button" data-testid="jobs-load-cancel" className="btn-secondary" autoFocus onClick={onClose}>{translate(locale, "jobs.cancel")}</button>
          <button type="button" data-testid="jobs-load-anyway" className="btn-primary" onClick={load}>{translate(locale, "jobs.loadAnyway")}</button>
        </div>
      </Modal>
    );
  }
  return (
    <Modal title={translate(locale, "jobs.loadJob")} testId="jobs-load-dialog" onClose={() => !saving && onClose()}>
      <p className="text-sm">{translate(locale, "jobs.overwriteWarning")}</p>
      {recoveryUnsecured && (
        <p data-testid="jobs-load-recovery" className="mt-2 text-sm text-amber-700">{translate(locale, "recovery.unsecuredNote")}</p>
      )}
      {failed && <p role="alert" data-testid="save-load-error" className="mt-2 text-sm text-red-600">{translate(locale, "profile.saveFailed")}</p>}
      <div className="mt-4 flex flex-col gap-2">
        <button type="button" data-testid="jobs-load-save" className="btn-primary flex flex-col items-start text-left" disabled={saving} onClick={() => void saveAndLoad()}>
          <span className="inline-flex items-center gap-2">
            {saving && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
            {translate(locale, "jobs.saveAndLoad")}
          </span>
          <span className="text-xs font-normal opacity-80">{translate(locale, "jobs.saveAndLoadDesc")}</span>
        </button>
        <button type="button" data-testid="jobs-load-discard" className="btn-secondary flex flex-col items-start text-left" disabled={saving} onClick={load}>
          <span>{translate(locale, "jobs.discardAndLoad")}</span>
          <span className="text-xs font-normal opacity-80">{job.name}</span>
        </button>
        <button type="button" data-testid="jobs-load-cancel" className="btn-secondary" disabled={saving} onClick={onClose}>{translate(locale, "jobs.cancel")}</button>
      </div>
    </Modal>
  );
}
