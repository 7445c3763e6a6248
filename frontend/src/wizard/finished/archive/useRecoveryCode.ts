// The recovery-code stage of the packing step: the code of a new encrypted archive, what the user did to
// keep it, a recovery file that was not written with its second try, and the store's flag of a code not
// yet kept.
import { useEffect, useRef, useState } from "react";
import { appStore } from "../../../core/appStore";
import { isRecoveryUnsecured } from "../../../features/archives/recoveryCode";

export type RecoveryAction = "copy" | "save" | "print";

export function useRecoveryCode() {
  const [recovery, setRecovery] = useState<{ code: string; path: string } | null>(null);
  const [recoveryActions, setRecoveryActions] = useState<RecoveryAction[]>([]);
  const [notWritten, setNotWritten] = useState<{ path: string; reason: string } | null>(null);
  const [retryBusy, setRetryBusy] = useState(false);
  const [retryError, setRetryError] = useState<string | null>(null);

  const recoveryUnsecured = isRecoveryUnsecured({
    shown: recovery !== null,
    copied: recoveryActions.includes("copy"),
    saved: recoveryActions.includes("save"),
    printed: recoveryActions.includes("print"),
  });

  /** What writing the archive at `path` gave: its code, or the reason its recovery file is missing. */
  const written = (path: string, code: string | null, reason: string | undefined) => {
    setRecovery(code ? { code, path } : null);
    setRecoveryActions([]);
    setNotWritten(reason === undefined ? null : { path, reason });
    setRetryError(null);
  };

  /** Writes the recovery file again by `write`; its failure is shown beside the button. */
  const retry = async (write: (path: string) => Promise<void>, failText: (failure: unknown) => string) => {
    if (retryBusy || !notWritten) return;
    setRetryBusy(true);
    try {
      await write(notWritten.path);
    } catch (failure) {
      setRetryError(failText(failure));
    } finally {
      setRetryBusy(false);
    }
  };

  const recordAction = (action: RecoveryAction) =>
    setRecoveryActions((done) => (done.includes(action) ? done : [...done, action]));

  // The store follows the step's changes only: a view that never showed a code leaves the flag alone.
  const lastUnsecured = useRef(false);
  useEffect(() => {
    if (lastUnsecured.current === recoveryUnsecured) return;
    lastUnsecured.current = recoveryUnsecured;
    appStore.getState().setRecoveryUnsecured(recoveryUnsecured);
  }, [recoveryUnsecured]);
  useEffect(
    () => () => {
      if (lastUnsecured.current) appStore.getState().setRecoveryUnsecured(false);
    },
    [],
  );

  return {
    written,
    retry,
    reset: () => written("", null, undefined),
    fields: { recovery, notWritten, retryBusy, retryError, recoveryUnsecured, recordAction },
  };
}
