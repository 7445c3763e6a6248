// The archives found in opened folders and the dialog of the one being opened: unpacking a ZIP backup or
// decrypting an encrypted archive with its password or recovery code.
import { Archive, FileArchive, Loader2, Lock } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { formatNumber } from "../../core/format";
import { translate } from "../../core/i18n";
import { isImeComposing } from "../../core/keys";
import { Modal } from "../../core/Modal";
import { PasswordField } from "../../core/PasswordField";
import { DecryptProgress } from "../../features/archives/DecryptStatus";
import { recoveryCodeDetector, RecoveryLookup } from "../../features/archives/RecoveryLookup";
import type { FileDescriptor } from "../../worker/protocol";
import type { ArchiveDialog } from "./explorerState";

export const LISTED_ARCHIVES = 6;

export function ArchivesList({ archives, locale, onOpen }: { archives: readonly FileDescriptor[]; locale: string; onOpen: (entry: FileDescriptor) => void }) {
  if (archives.length === 0) return null;
  const more = archives.length - LISTED_ARCHIVES;
  return (
    <section className="card flex flex-col gap-2" data-testid="explorer-archives" aria-labelledby="explorer-archives-title">
      <h2 id="explorer-archives-title" className="font-semibold">{translate(locale, "explorer.archivesTitle")}</h2>
      <p className="text-sm">{translate(locale, "explorer.archivesText")}</p>
      <ul className="flex flex-col gap-1">
        {archives.slice(0, LISTED_ARCHIVES).map((entry) => (
          <li key={entry.path} className="flex items-center gap-2" data-testid="explorer-archive">
            {entry.name.toLowerCase().endsWith(".zip") ? <FileArchive size={16} aria-hidden="true" /> : <Lock size={16} aria-hidden="true" />}
            <span className="min-w-0 flex-1 truncate" title={entry.path}>{entry.name}</span>
            <button type="button" className="btn-secondary" aria-label={translate(locale, "explorer.archiveOpenNamed", { name: entry.name })} onClick={() => onOpen(entry)}>
              {translate(locale, "explorer.archiveOpen")}
            </button>
          </li>
        ))}
      </ul>
      {more > 0 && <p className="text-sm" data-testid="explorer-archives-more">{translate(locale, "settings.decryptSkippedMore", { n: formatNumber(more, locale) })}</p>}
    </section>
  );
}

export interface ArchiveDialogProps {
  dialog: ArchiveDialog;
  locale: string;
  onCancel: () => void;
  onUnpack: () => void;
  onDecrypt: (password: string) => void;
}

function Buttons({ dialog, locale, onCancel, start, startKey, busyKey, disabled }: {
  dialog: ArchiveDialog;
  locale: string;
  onCancel: () => void;
  start: () => void;
  startKey: string;
  busyKey: string;
  disabled: boolean;
}) {
  return (
    <div className="mt-4 flex justify-end gap-2">
      <button type="button" className="btn-secondary" data-testid="archive-cancel" disabled={dialog.working} onClick={onCancel}>
        {translate(locale, "settings.cancel")}
      </button>
      <button type="button" className="btn-primary inline-flex items-center gap-2" data-testid="archive-start" disabled={disabled || dialog.working} onClick={start}>
        {dialog.working && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
        {translate(locale, dialog.working ? busyKey : startKey)}
      </button>
    </div>
  );
}

function ErrorLine({ error }: { error: string | null }) {
  return error ? <p role="alert" data-testid="archive-error" className="mt-3 text-sm text-red-600">{error}</p> : null;
}

function VaultDialogBody({ dialog, locale, onCancel, onDecrypt }: Omit<ArchiveDialogProps, "onUnpack">) {
  const [password, setPassword] = useState("");
  const [detector] = useState(() => recoveryCodeDetector(setPassword));
  const passwordField = useRef<HTMLInputElement>(null);
  const path = dialog.entry.path;
  useEffect(() => setPassword(""), [path]);
  const decrypt = () => {
    if (password !== "" && !dialog.working) onDecrypt(password);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter" && !isImeComposing(event.nativeEvent)) decrypt();
  };
  return (
    <>
      <p className="mb-3 text-sm">{translate(locale, "explorer.vaultText")}</p>
      <PasswordField value={password} onChange={detector.onChange} locale={locale} autoFocus onKeyDown={onKeyDown} inputRef={passwordField} />
      <RecoveryLookup
        key={path}
        ref={(handle) => {
          detector.slot.current = handle;
        }}
        vaultPath={path}
        locale={locale}
        disabled={dialog.working}
        passwordField={passwordField}
        refused={dialog.error !== null}
        onPassword={setPassword}
        onNotACode={(typed) => {
          setPassword(typed);
          if (!dialog.working) onDecrypt(typed);
        }}
      />
      <ErrorLine error={dialog.error} />
      {dialog.working && <DecryptProgress progress={dialog.progress} locale={locale} />}
      <Buttons dialog={dialog} locale={locale} onCancel={onCancel} start={decrypt} startKey="settings.decrypt" busyKey="settings.decrypting" disabled={password === ""} />
    </>
  );
}

export function ArchiveDialogView({ dialog, locale, onCancel, onUnpack, onDecrypt }: ArchiveDialogProps) {
  const zip = dialog.kind === "zip";
  return (
    <Modal
      title={translate(locale, zip ? "explorer.zipTitle" : "settings.openEncryptedArchive")}
      icon={zip ? <Archive size={20} aria-hidden="true" /> : <Lock size={20} aria-hidden="true" />}
      testId={zip ? "zip-dialog" : "vault-dialog"}
      onClose={() => {
        if (!dialog.working) onCancel();
      }}
    >
      <p className="mb-2 truncate text-sm font-medium" title={dialog.entry.path} data-testid="archive-name">{dialog.entry.name}</p>
      {zip ? (
        <>
          <p className="text-sm">{translate(locale, "explorer.zipText")}</p>
          <ErrorLine error={dialog.error} />
          <Buttons dialog={dialog} locale={locale} onCancel={onCancel} start={onUnpack} startKey="explorer.zipUnpack" busyKey="explorer.zipUnpacking" disabled={false} />
        </>
      ) : (
        <VaultDialogBody dialog={dialog} locale={locale} onCancel={onCancel} onDecrypt={onDecrypt} />
      )}
    </Modal>
  );
}
