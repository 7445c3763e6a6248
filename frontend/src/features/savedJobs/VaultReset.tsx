// Resetting the saved passwords (the credential vault), and the notices that explain a vault problem or
// that a job was saved without its passwords.
import { AlertTriangle, KeyRound, Loader2 } from "lucide-react";
import { useState } from "react";
import { appStore } from "../../core/appStore";
import { errorText, vaultProblem, vaultProblemKey } from "../../core/backendErrors";
import { translate } from "../../core/i18n";
import { Modal } from "../../core/Modal";
import type { VaultProblem } from "../../core/types";
import { resetVault } from "./savedJobCalls";

export interface VaultResetDialogProps {
  locale: string;
  busy?: boolean;
  error?: string | null;
  onConfirm: () => void;
  onClose: () => void;
}

export function VaultResetDialog({ locale, busy = false, error, onConfirm, onClose }: VaultResetDialogProps) {
  return (
    <Modal
      title={translate(locale, "vault.resetTitle")}
      describedBy="vault-reset-text"
      testId="vault-reset-dialog"
      onClose={() => {
        if (!busy) onClose();
      }}
    >
      <p id="vault-reset-text" className="text-sm">{translate(locale, "vault.resetConfirmText")}</p>
      {error && <p role="alert" data-testid="vault-reset-error" className="mt-3 text-sm text-red-600">{error}</p>}
      <div className="mt-4 flex justify-end gap-2">
        <button type="button" data-testid="vault-reset-cancel" className="btn-secondary" autoFocus disabled={busy} onClick={onClose}>
          {translate(locale, "settings.cancel")}
        </button>
        <button
          type="button"
          data-testid="vault-reset-confirm"
          className="btn-danger inline-flex items-center gap-2"
          disabled={busy}
          onClick={() => {
            if (!busy) onConfirm();
          }}
        >
          {busy && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
          {translate(locale, busy ? "vault.resetting" : "vault.resetConfirmBtn")}
        </button>
      </div>
    </Modal>
  );
}

/** After a reset, a vault problem of the credential notice is solved; its two sides stay. */
function clearNoticeVaultProblem(): void {
  const { credentialNotice, setCredentialNotice } = appStore.getState();
  if (credentialNotice.vault === undefined) return;
  setCredentialNotice({ source: credentialNotice.source, destination: credentialNotice.destination });
}

export interface VaultResetButtonProps {
  locale: string;
  onDone?: () => void;
  showStatus?: boolean;
  className?: string;
}

export function VaultResetButton({ locale, onDone, showStatus = true, className = "btn-secondary text-sm" }: VaultResetButtonProps) {
  const [open, setOpen] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [done, setDone] = useState(false);

  const confirm = async () => {
    setBusy(true);
    setError(null);
    try {
      await resetVault();
      clearNoticeVaultProblem();
      setOpen(false);
      setDone(true);
      onDone?.();
    } catch (failure) {
      console.warn("The saved passwords were not reset:", errorText(failure));
      setError(translate(locale, "vault.resetFailed"));
    } finally {
      setBusy(false);
    }
  };

  return (
    <>
      <button
        type="button"
        data-testid="vault-reset"
        className={`${className} inline-flex items-center gap-2`}
        onClick={() => {
          setError(null);
          setDone(false);
          setOpen(true);
        }}
      >
        <KeyRound size={16} aria-hidden="true" />
        {translate(locale, "vault.reset")}
      </button>
      {showStatus && done && (
        <p role="status" data-testid="vault-reset-done" className="mt-2 text-sm text-green-700">{translate(locale, "vault.resetDone")}</p>
      )}
      {open && <VaultResetDialog locale={locale} busy={busy} error={error} onConfirm={() => void confirm()} onClose={() => setOpen(false)} />}
    </>
  );
}

export function VaultProblemNotice({ locale, problem }: { locale: string; problem: VaultProblem }) {
  const [reset, setReset] = useState(false);
  if (reset) {
    return <p role="status" data-testid="vault-reset-done" className="text-sm text-green-700">{translate(locale, "vault.resetDone")}</p>;
  }
  return (
    <div data-testid="vault-problem" className="notice notice-error flex-col">
      <p>{translate(locale, vaultProblemKey(problem))}</p>
      <VaultResetButton locale={locale} showStatus={false} onDone={() => setReset(true)} />
    </div>
  );
}

export function SavedWithoutPasswordsNotice({ locale, error }: { locale: string; error: unknown }) {
  const problem = vaultProblem(error);
  return (
    <div role="status" data-testid="saved-without-passwords" className="notice notice-warning">
      <AlertTriangle size={16} aria-hidden="true" />
      <div className="flex flex-col gap-2">
        <p className="font-medium">{translate(locale, "vault.savedWithoutPasswords")}</p>
        {problem ? <VaultProblemNotice locale={locale} problem={problem} /> : <p>{translate(locale, "vault.storeFailed")}</p>}
      </div>
    </div>
  );
}
