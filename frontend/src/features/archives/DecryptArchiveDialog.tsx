// The settings screen's dialog that decrypts an encrypted archive into a folder the user chooses.
import { Lock, Loader2 } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from "react";
import { errorText, mapBackendError } from "../../core/backendErrors";
import { translate } from "../../core/i18n";
import { isImeComposing } from "../../core/keys";
import { Modal } from "../../core/Modal";
import { PasswordField } from "../../core/PasswordField";
import { open as openDialog } from "../../shell/dialog";
import { decryptArchiveInto } from "./archiveCalls";
import { decryptFailureKindText } from "./decryptFailure";
import type { DecryptProgressInfo, SkippedFiles } from "./decryptProgress";
import { DecryptProgress, SkippedFilesNotice } from "./DecryptStatus";
import { archiveFileName } from "./recoveryCode";
import { recoveryCodeDetector, RecoveryLookup } from "./RecoveryLookup";

export const AUTO_CLOSE_MS = 2000;

/** The message for a failed decryption. */
export function decryptFailureText(failure: unknown, locale: string): string {
  return decryptFailureKindText(failure, locale) ?? mapBackendError(errorText(failure), locale);
}

interface DialogProps {
  vaultPath: string;
  locale: string;
  onClose: () => void;
}

export function DecryptArchiveDialog({ vaultPath, locale, onClose }: DialogProps) {
  const [password, setPassword] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [done, setDone] = useState(false);
  const [progress, setProgress] = useState<DecryptProgressInfo | null>(null);
  const [skipped, setSkipped] = useState<SkippedFiles | null>(null);
  const [detector] = useState(() => recoveryCodeDetector(setPassword));
  const closeTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const running = useRef(false);
  const passwordField = useRef<HTMLInputElement>(null);

  useEffect(() => () => clearTimeout(closeTimer.current), []);

  const decrypt = async (typed = password) => {
    if (running.current || done || typed === "") return;
    running.current = true;
    clearTimeout(closeTimer.current);
    setBusy(true);
    setError(null);
    setSkipped(null);
    setProgress(null);
    try {
      const outputDir = await openDialog({ directory: true, title: translate(locale, "settings.chooseOutputFolder") });
      if (typeof outputDir !== "string") return;
      const { skipped: found } = await decryptArchiveInto(vaultPath, outputDir, typed, setProgress);
      setDone(true);
      if (found.count > 0) setSkipped(found);
      else closeTimer.current = setTimeout(() => running.current || onClose(), AUTO_CLOSE_MS);
    } catch (failure) {
      setError(decryptFailureText(failure, locale));
    } finally {
      running.current = false;
      setBusy(false);
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter" && !isImeComposing(event.nativeEvent)) void decrypt();
  };

  return (
    <Modal
      title={translate(locale, "settings.decryptArchiveTitle")}
      icon={<Lock size={20} className="text-brand-600" aria-hidden="true" />}
      testId="decrypt-dialog"
      onClose={() => {
        if (!busy) onClose();
      }}
    >
      <p className="mb-3 truncate text-sm text-[rgb(var(--app-muted))]" title={vaultPath}>
        {archiveFileName(vaultPath)}
      </p>
      <PasswordField value={password} onChange={detector.onChange} locale={locale} autoFocus onKeyDown={onKeyDown} inputRef={passwordField} />
      {!done && (
        <RecoveryLookup
          key={vaultPath}
          ref={(handle) => {
            detector.slot.current = handle;
          }}
          vaultPath={vaultPath}
          locale={locale}
          disabled={busy}
          passwordField={passwordField}
          refused={error !== null}
          onPassword={(found) => {
            setPassword(found);
            setError(null);
          }}
          onNotACode={(typed) => {
            setPassword(typed);
            void decrypt(typed);
          }}
        />
      )}
      {error && (
        <p role="alert" data-testid="decrypt-error" className="mt-3 text-sm text-red-600">
          {error}
        </p>
      )}
      {busy && !done && <DecryptProgress progress={progress} locale={locale} />}
      {done ? (
        <>
          <p data-testid="decrypt-success" className="mt-3 text-sm font-medium text-green-700">
            {translate(locale, "settings.decryptedSuccess")}
          </p>
          {skipped && (
            <>
              <SkippedFilesNotice skipped={skipped} locale={locale} />
              <div className="mt-4 flex justify-end">
                <button type="button" data-testid="decrypt-ok" className="btn-primary" autoFocus onClick={onClose}>
                  {translate(locale, "dialog.ok")}
                </button>
              </div>
            </>
          )}
        </>
      ) : (
        <div className="mt-4 flex justify-end gap-2">
          <button type="button" className="btn-secondary" disabled={busy} onClick={onClose}>
            {translate(locale, "settings.cancel")}
          </button>
          <button
            type="button"
            data-testid="decrypt-start"
            className="btn-primary inline-flex items-center gap-2"
            disabled={busy || password === ""}
            onClick={() => void decrypt()}
          >
            {busy ? <Loader2 size={16} className="animate-spin" aria-hidden="true" /> : <Lock size={16} aria-hidden="true" />}
            {translate(locale, busy ? "settings.decrypting" : "settings.decrypt")}
          </button>
        </div>
      )}
    </Modal>
  );
}

/** The dialog's opening: each `openDecryptDialog(path)` starts a fresh dialog for that archive. */
export function useDecryptArchiveDialog(locale: string) {
  const [opened, setOpened] = useState<{ path: string; session: number } | null>(null);
  const openDecryptDialog = useCallback((path: string) => {
    setOpened((previous) => ({ path, session: (previous?.session ?? 0) + 1 }));
  }, []);
  const dialog = opened && (
    <DecryptArchiveDialog key={opened.session} vaultPath={opened.path} locale={locale} onClose={() => setOpened(null)} />
  );
  return { openDecryptDialog, dialog };
}
