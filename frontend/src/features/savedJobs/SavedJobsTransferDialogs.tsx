// The settings screen's two dialogs that export saved jobs into a password-protected file and import them.
import { AlertTriangle } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { translate } from "../../core/i18n";
import { Modal } from "../../core/Modal";
import { onEnter } from "../../core/keys";
import { PasswordField } from "../../core/PasswordField";
import { isLongEnoughPassword } from "../../core/passwordRules";
import { exportFailure, exportSavedJobs, importFailure, importSavedJobs, type TransferFailure } from "./savedJobsTransfer";
import { savedJobsNoticeText } from "./savedJobTexts";
import { VaultProblemNotice } from "./VaultReset";

export const CLOSE_AFTER_SUCCESS_MS = 1500;

/** Closes the dialog a moment after a success; the timer goes with the dialog. */
function useCloseLater(onClose: () => void) {
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  return () => {
    timer.current = setTimeout(onClose, CLOSE_AFTER_SUCCESS_MS);
  };
}

function FailureLines({ locale, failure, testId }: { locale: string; failure: TransferFailure; testId: string }) {
  return (
    <>
      {failure.message && <p role="alert" className="mt-3 text-sm text-red-600">{failure.message}</p>}
      {failure.vault && (
        <div data-testid={testId} className="mt-3">
          <VaultProblemNotice locale={locale} problem={failure.vault} />
        </div>
      )}
    </>
  );
}

function PartialNotice({ text, testId }: { text: string; testId: string }) {
  return (
    <div role="status" data-testid={testId} className="notice notice-warning mt-3 break-words">
      <AlertTriangle size={16} aria-hidden="true" />
      <span>{text}</span>
    </div>
  );
}

interface FooterProps {
  locale: string;
  done: ReactNode;
  action: string;
  actionDisabled: boolean;
  onAction: () => void;
  onClose: () => void;
}

function DialogFooter({ locale, done, action, actionDisabled, onAction, onClose }: FooterProps) {
  if (done) return <>{done}</>;
  return (
    <div className="mt-4 flex justify-end gap-2">
      <button type="button" className="btn-secondary" onClick={onClose}>{translate(locale, "settings.cancel")}</button>
      <button type="button" className="btn-primary" disabled={actionDisabled} onClick={onAction}>{action}</button>
    </div>
  );
}

/** The success line takes the focus from the button it replaces, so that it is read out and Tab stays in the dialog. */
function SuccessLine({ text }: { text: string }) {
  const line = useRef<HTMLParagraphElement>(null);
  useEffect(() => line.current?.focus(), []);
  return (
    <p ref={line} tabIndex={-1} role="status" data-testid="transfer-success" className="mt-3 text-sm font-medium text-green-700">
      {text}
    </p>
  );
}

function Finished({ locale, success, partial, onClose }: { locale: string; success?: string; partial?: string; onClose: () => void }) {
  return (
    <>
      {success && <SuccessLine text={success} />}
      {partial && (
        <>
          <PartialNotice text={partial} testId="transfer-partial" />
          <div className="mt-4 flex justify-end">
            <button type="button" className="btn-primary" autoFocus onClick={onClose}>{translate(locale, "dialog.ok")}</button>
          </div>
        </>
      )}
    </>
  );
}

/** `onSaved` hears where the file went, for a note that stays once the dialog has closed. */
export function ExportDialog({ locale, onSaved, onClose }: { locale: string; onSaved: (path: string) => void; onClose: () => void }) {
  const [password, setPassword] = useState("");
  const [failure, setFailure] = useState<TransferFailure>({});
  const [leftOut, setLeftOut] = useState<string[] | null>(null);
  const closeLater = useCloseLater(onClose);
  const [repeat, setRepeat] = useState("");
  const longEnough = isLongEnoughPassword(password);
  // Typed twice: a typo would leave a file that nothing imports.
  const same = repeat === password;

  const run = async () => {
    if (!longEnough || !same) return;
    setFailure({});
    try {
      const result = await exportSavedJobs(password, locale);
      if (result.outcome === "cancelled") return;
      if (result.path) onSaved(result.path);
      setLeftOut(result.leftOut);
      if (result.leftOut.length === 0) closeLater();
    } catch (error) {
      setFailure(exportFailure(error, locale));
    }
  };

  const partial = leftOut && leftOut.length > 0 ? savedJobsNoticeText("exportLeftOut", leftOut, locale) : undefined;
  return (
    <Modal title={translate(locale, "settings.encryptExport")} describedBy="export-desc" testId="export-dialog" onClose={onClose}>
      <p id="export-desc" className="mb-3 text-sm">{translate(locale, "settings.encryptExportDesc")}</p>
      <PasswordField value={password} onChange={setPassword} locale={locale} autoFocus onKeyDown={onEnter(() => void run())} />
      {password !== "" && !longEnough && <p className="mt-1 text-xs text-gray-500">{translate(locale, "finished.minChars")}</p>}
      <label className="mt-3 block text-sm" htmlFor="export-repeat">{translate(locale, "finished.confirmPassword")}</label>
      <PasswordField id="export-repeat" value={repeat} onChange={setRepeat} locale={locale} placeholderKey="finished.confirmPassword"
        onKeyDown={onEnter(() => void run())} />
      {repeat !== "" && !same && <p className="mt-1 text-xs text-red-600" data-testid="export-mismatch">{translate(locale, "finished.passwordsMismatch")}</p>}
      <FailureLines locale={locale} failure={failure} testId="export-vault-problem" />
      <DialogFooter
        locale={locale}
        done={leftOut && <Finished locale={locale} success={translate(locale, "settings.exportedSuccess")} partial={partial} onClose={onClose} />}
        action={translate(locale, "settings.exportBtn")}
        actionDisabled={!longEnough || !same}
        onAction={() => void run()}
        onClose={onClose}
      />
    </Modal>
  );
}

export function ImportDialog({ locale, bundle, onClose }: { locale: string; bundle: string; onClose: () => void }) {
  const [password, setPassword] = useState("");
  const [failure, setFailure] = useState<TransferFailure>({});
  const [notSaved, setNotSaved] = useState<string[] | null>(null);
  const closeLater = useCloseLater(onClose);

  const run = async () => {
    if (password === "") return;
    setFailure({});
    try {
      const result = await importSavedJobs(bundle, password);
      setNotSaved(result.notSaved);
      if (result.notSaved.length === 0) closeLater();
    } catch (error) {
      setFailure(importFailure(error, locale));
    }
  };

  const done = notSaved && (
    notSaved.length === 0
      ? <Finished locale={locale} success={translate(locale, "settings.importedSuccess")} onClose={onClose} />
      : <Finished locale={locale} partial={savedJobsNoticeText("importNotSaved", notSaved, locale)} onClose={onClose} />
  );
  return (
    <Modal title={translate(locale, "settings.decryptImport")} describedBy="import-desc" testId="import-dialog" onClose={onClose}>
      <p id="import-desc" className="mb-3 text-sm">{translate(locale, "settings.decryptImportDesc")}</p>
      <PasswordField
        value={password}
        onChange={(text) => {
          setPassword(text);
          setFailure((f) => ({ vault: f.vault }));
        }}
        locale={locale}
        autoFocus
        onKeyDown={onEnter(() => void run())}
      />
      <FailureLines locale={locale} failure={failure} testId="import-vault-problem" />
      <DialogFooter
        locale={locale}
        done={done}
        action={translate(locale, "settings.importBtn")}
        actionDisabled={password === ""}
        onAction={() => void run()}
        onClose={onClose}
      />
    </Modal>
  );
}
