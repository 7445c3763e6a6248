// What the packing step draws: its row in the finished view's step list, the password form, the name clash,
// the paths of the archive, and the notices at the end about the archive and its unencrypted folder.
import { AlertTriangle, Eye, EyeOff, Lock } from "lucide-react";
import { pluralText } from "../../../core/format";
import { translate } from "../../../core/i18n";
import { ChoiceNotice } from "../ChoiceDialog";
import { lastPathSegment } from "../../frame/outputDir";
import type { ArchiveStepModel } from "./useArchiveStep";
import { RecoveryCodeCard } from "./RecoveryCodeCard";
import { recoveryFilePath } from "../../../features/archives/recoveryCode";
import { skippedFilesText } from "../../../features/archives/decryptProgress";
import type { ArchiveStrength } from "../../../core/backendCalls";

interface StepProps {
  step: ArchiveStepModel;
  locale: string;
}

/** The title of the step's row while it is the current step. */
export function archiveProgressKey(step: ArchiveStepModel): string {
  if (step.busy) {
    if (step.vaultCheck.state === "running") return "finished.checkingVault";
    return step.kind === "encrypted" ? "finished.encryptingArchive" : "finished.creatingZip";
  }
  if (step.error !== null) return "finished.creationFailed";
  if (step.clash !== null) return "finished.existsTitle";
  if (step.askFirst) return "finished.waitingForConfirmation";
  return step.kind === "encrypted" ? "finished.waitingForPassword" : "finished.creatingZip";
}

/** The header's title before "done" while the step needs the user; undefined while it only works. */
export function archiveAttentionKey(step: ArchiveStepModel): string | undefined {
  if (step.busy) return undefined;
  if (step.error !== null) return "finished.creationFailed";
  if (step.clash !== null) return "finished.existsTitle";
  if (step.askFirst) return "finished.waitingForConfirmation";
  if (step.formShown) return "finished.setPassword";
  return undefined;
}

function skipKey(step: ArchiveStepModel): string {
  return step.kind === "zip" ? "finished.continueWithoutZip" : "finished.continueWithout";
}

function AskFirst({ step, locale }: StepProps) {
  return (
    <ChoiceNotice
      testId="pack-after-errors"
      tone="warning"
      text={translate(locale, `finished.packAfterErrors.${step.kind}`)}
      first={{ testId: "pack-anyway", label: translate(locale, "finished.packAnyway"), onClick: step.answerPackAnyway }}
      second={{ testId: "pack-skip", label: translate(locale, skipKey(step)), onClick: step.skip }}
    />
  );
}

function NameClashNotice({ step, locale }: StepProps) {
  const clash = step.clash!;
  return (
    <div data-testid="archive-exists" className="notice notice-warning mt-2">
      <p>{translate(locale, "finished.existsText", { name: lastPathSegment(clash.path) })}</p>
      <div className="mt-2 flex flex-wrap gap-2">
        <button type="button" data-testid="exists-replace" className="btn-secondary text-sm" onClick={step.replace}>
          {translate(locale, "finished.replaceFile")}
        </button>
        <button type="button" data-testid="exists-keep-both" className="btn-primary text-sm" onClick={step.keepBoth}>
          {translate(locale, "finished.keepBoth")}
        </button>
        <button type="button" data-testid="exists-cancel" className="btn-secondary text-sm" onClick={step.cancelClash}>
          {translate(locale, "finished.cancel")}
        </button>
      </div>
    </div>
  );
}

function ErrorNotice({ step, locale }: StepProps) {
  return (
    <ChoiceNotice
      testId="packaging-error"
      tone="error"
      text={step.error ?? ""}
      first={{ testId: "packaging-retry", label: translate(locale, "finished.retry"), onClick: step.retry }}
      second={{ testId: "packaging-skip", label: translate(locale, skipKey(step)), onClick: step.skip }}
    />
  );
}

const strengths: readonly { value: ArchiveStrength; labelKey: string; descKey: string }[] = [
  { value: "standard", labelKey: "finished.kdfStandardLabel", descKey: "finished.kdfStandardDesc" },
  { value: "strong", labelKey: "finished.kdfStrongLabel", descKey: "finished.kdfStrongDesc" },
  { value: "maximum", labelKey: "finished.kdfMaxLabel", descKey: "finished.kdfMaxDesc" },
];

function passwordMessage(step: ArchiveStepModel, locale: string): { text: string; ok: boolean } | null {
  if (step.password !== "" && !step.passwordLongEnough) return { text: translate(locale, "finished.minChars"), ok: false };
  if (step.confirmation !== "" && step.confirmation !== step.password) {
    return { text: translate(locale, "finished.passwordsMismatch"), ok: false };
  }
  if ([...step.password].length >= 12 && step.password === step.confirmation) {
    return { text: translate(locale, "finished.strongPassword"), ok: true };
  }
  return null;
}

function PasswordForm({ step, locale }: StepProps) {
  const type = step.showPassword ? "text" : "password";
  const message = passwordMessage(step, locale);
  return (
    <form data-testid="vault-password" className="card mt-2 flex flex-col gap-3" onSubmit={(event) => event.preventDefault()}>
      <h3 className="flex items-center gap-2 font-semibold">
        <Lock size={16} aria-hidden="true" />
        {translate(locale, "finished.setPassword")}
      </h3>
      <p className="text-sm">{translate(locale, "finished.passwordDesc")}</p>
      {step.large && <p data-testid="large-archive-hint" className="text-sm">{translate(locale, "finished.largeArchiveHint")}</p>}
      <div className="flex gap-2">
        <input
          data-testid="vault-password-input"
          type={type}
          className="input-field flex-1"
          placeholder={translate(locale, "finished.password")}
          aria-label={translate(locale, "finished.password")}
          autoFocus
          value={step.password}
          onChange={(event) => step.setPassword(event.target.value)}
        />
        <button
          type="button"
          className="btn-secondary"
          aria-pressed={step.showPassword}
          aria-label={translate(locale, step.showPassword ? "a11y.hidePassword" : "a11y.showPassword")}
          onClick={() => step.setShowPassword(!step.showPassword)}
        >
          {step.showPassword ? <EyeOff size={16} /> : <Eye size={16} />}
        </button>
      </div>
      <input
        data-testid="vault-password-confirm"
        type={type}
        className="input-field"
        placeholder={translate(locale, "finished.confirmPassword")}
        aria-label={translate(locale, "finished.confirmPassword")}
        value={step.confirmation}
        onChange={(event) => step.setConfirmation(event.target.value)}
      />
      {message && (
        <p data-testid="vault-password-message" className={message.ok ? "text-sm text-green-700" : "text-sm text-red-600"}>
          {message.text}
        </p>
      )}
      <fieldset data-testid="vault-strength">
        <legend className="text-sm font-medium">{translate(locale, "finished.encryptionStrength")}</legend>
        {strengths.map((option) => (
          <label key={option.value} className="flex items-center gap-2 text-sm">
            <input
              type="radio"
              name="vault-strength"
              value={option.value}
              checked={step.strength === option.value}
              onChange={() => step.setStrength(option.value)}
            />
            <span className="font-medium">{translate(locale, option.labelKey)}</span>
            <span className="text-muted">{translate(locale, option.descKey)}</span>
          </label>
        ))}
      </fieldset>
      <div className="flex justify-end gap-2">
        <button type="button" data-testid="continue-without" className="btn-secondary text-sm" onClick={step.skip}>
          {translate(locale, "finished.continueWithout")}
        </button>
        <button type="submit" data-testid="vault-encrypt" className="btn-primary text-sm" disabled={!step.canEncrypt} onClick={step.encrypt}>
          {translate(locale, "finished.encrypt")}
        </button>
      </div>
    </form>
  );
}

function ArchivePaths({ step, locale }: StepProps) {
  if (step.kind === "zip") return <p data-testid="archive-path" className="text-sm break-all">{step.archivePath}</p>;
  return (
    <div data-testid="archive-paths" className="text-sm break-all">
      <p data-testid="archive-path">{translate(locale, "finished.pathArchive", { path: step.archivePath })}</p>
      {step.plainFolder !== "deleted" && (
        <p data-testid="plain-folder-path">{translate(locale, "finished.pathPlainFolder", { path: step.outputFolder })}</p>
      )}
      {step.recovery && (
        <p data-testid="recovery-file-path">{translate(locale, "finished.pathRecoveryFile", { path: recoveryFilePath(step.archivePath) })}</p>
      )}
    </div>
  );
}

function RecoveryNotWritten({ step, locale }: StepProps) {
  const reason = step.notWritten!.reason;
  return (
    <div data-testid="recovery-not-written" className="notice notice-warning mt-2">
      <p className="font-medium">{translate(locale, "recovery.notWritten")}</p>
      <p>{translate(locale, "recovery.notWrittenText")}</p>
      {reason !== "" && <p data-testid="recovery-not-written-reason">{step.mapText(reason)}</p>}
      <button type="button" data-testid="recovery-retry" className="btn-primary mt-2 text-sm" disabled={step.retryBusy} onClick={() => void step.retryRecovery()}>
        {translate(locale, step.retryBusy ? "recovery.retrying" : "recovery.retry")}
      </button>
      {step.retryError && <p data-testid="recovery-retry-error" role="alert" className="text-sm text-red-600">{step.retryError}</p>}
    </div>
  );
}

/** The files the archive left out, by name: an archive without them is never shown as simply packed. */
function LeftOutNotice({ step, locale }: StepProps) {
  if (step.leftOut.count === 0) return null;
  return (
    <div role="status" data-testid="archive-left-out" className="notice notice-warning mt-2 break-all">
      <AlertTriangle size={16} aria-hidden="true" />
      <span>{skippedFilesText(step.leftOut, locale, "finished.archiveLeftOut")}</span>
    </div>
  );
}

/** The content of the "package" row: the work under way, the questions, and once done the paths. */
export function ArchiveRowContent({ step, locale, current }: StepProps & { current: boolean }) {
  if (step.packed) {
    return (
      <div data-secret-held={step.secretHeld}>
        <ArchivePaths step={step} locale={locale} />
        <LeftOutNotice step={step} locale={locale} />
        {step.recovery && <RecoveryCodeCard step={step} locale={locale} />}
        {!step.recovery && step.notWritten && <RecoveryNotWritten step={step} locale={locale} />}
      </div>
    );
  }
  if (!current) return null;
  const waiting = step.kind === "encrypted" && !step.busy && !step.formShown && step.clash === null && !step.askFirst && step.error === null;
  return (
    <div data-secret-held={step.secretHeld}>
      {step.error !== null && <ErrorNotice step={step} locale={locale} />}
      {step.error === null && step.busy && step.kind === "encrypted" && (
        <p className="text-sm">{translate(locale, step.vaultCheck.state === "running" ? "finished.checkingVaultHint" : "finished.encryptingHint")}</p>
      )}
      {waiting && (
        <p className="flex items-center gap-2 text-sm">
          <Lock size={14} aria-hidden="true" />
          {translate(locale, "finished.waitingForPassword")}
        </p>
      )}
      {step.askFirst && <AskFirst step={step} locale={locale} />}
      {step.clash !== null && <NameClashNotice step={step} locale={locale} />}
      {step.formShown && <PasswordForm step={step} locale={locale} />}
    </div>
  );
}

function PlainFolderNotice({ step, locale }: StepProps) {
  const question = step.plainFolder === "confirm" || step.plainFolder === "deleting";
  const deleting = step.plainFolder === "deleting";
  return (
    <section data-testid="plain-notice" aria-label={translate(locale, "finished.plainNoticeTitle")} className="notice notice-warning flex-col">
      <p className="font-medium">{translate(locale, "finished.plainNoticeTitle")}</p>
      <p>{translate(locale, "finished.plainFolderKept")}</p>
      <p className="break-all font-mono text-sm">{step.outputFolder}</p>
      <p>{translate(locale, "finished.plainFolderDeleteOffer")}</p>
      {question ? (
        <div data-testid="delete-plain-question" className="mt-2">
          <p>{deleteQuestion(step, locale)}</p>
          <div className="mt-2 flex gap-2">
            <button type="button" className="btn-secondary text-sm" disabled={deleting} onClick={() => step.setPlainFolder("kept")}>
              {translate(locale, "finished.cancel")}
            </button>
            <button type="button" data-testid="delete-plain-confirm" className="btn-danger text-sm" disabled={deleting} onClick={() => void step.deletePlain()}>
              {translate(locale, "finished.deletePlainConfirmBtn")}
            </button>
          </div>
        </div>
      ) : (
        <button type="button" data-testid="delete-plain" className="btn-secondary mt-2 text-sm" onClick={() => step.setPlainFolder("confirm")}>
          {translate(locale, "finished.deletePlainFolder")}
        </button>
      )}
      {step.deleteError && <p data-testid="delete-plain-error" role="alert" className="text-sm text-red-600">{step.deleteError}</p>}
    </section>
  );
}

export function deleteQuestion(step: ArchiveStepModel, locale: string): string {
  return translate(locale, "finished.deletePlainConfirm", {
    folder: lastPathSegment(step.outputFolder),
    archive: lastPathSegment(step.archivePath),
  });
}

/** The notices above the check panel at "done", in their order. */
export function ArchiveNotices({ step, locale }: StepProps) {
  const missing = step.kind === "encrypted" && step.packed && !step.encryptionSkipped && !step.recovery && !step.notWritten;
  return (
    <>
      {missing && <p data-testid="recovery-missing" className="notice notice-warning">{translate(locale, "recovery.notCreated")}</p>}
      {step.canDelete && <PlainFolderNotice step={step} locale={locale} />}
      {step.encryptionSkipped && (
        <div data-testid="not-encrypted" className="notice notice-warning flex-col">
          <p>{translate(locale, "finished.notEncryptedText")}</p>
          <p className="break-all font-mono text-sm">{step.outputFolder}</p>
          <button type="button" data-testid="encrypt-later" className="btn-primary mt-2 text-sm" onClick={step.encryptAfterAll}>
            {translate(locale, "finished.encryptLater")}
          </button>
        </div>
      )}
      {step.zipSkipped && (
        <div data-testid="zip-skipped" className="notice notice-warning flex-col">
          <p>{translate(locale, "finished.zipSkippedText")}</p>
          <p className="break-all font-mono text-sm">{step.outputFolder}</p>
        </div>
      )}
    </>
  );
}

/** The result of the archive check, shown below the errors and warnings. */
export function VaultCheckNotice({ step, locale }: StepProps) {
  const check = step.vaultCheck;
  if (step.kind !== "encrypted" || !step.packed || (check.state !== "done" && check.state !== "error")) return null;
  if (check.state === "error") {
    return <p data-testid="vault-check" className="notice notice-error">{`${translate(locale, "finished.vaultCheckError")} ${check.message}`}</p>;
  }
  if (!check.ok) {
    return <p data-testid="vault-check" className="notice notice-error">{pluralText("finished.vaultCheckFailed", check.files - check.matched, locale)}</p>;
  }
  return (
    <div data-testid="vault-check" className="notice notice-success">
      <p>{pluralText("finished.vaultCheckOk", check.files, locale)}</p>
      {step.plainFolder === "deleted" && <p>{translate(locale, "finished.plainFolderDeleted")}</p>}
    </div>
  );
}

export function AttentionIcon({ step }: { step: ArchiveStepModel }) {
  if (step.formShown && !step.busy && step.error === null && step.clash === null) return <Lock size={18} aria-hidden="true" />;
  return <AlertTriangle size={18} className="text-amber-600" aria-hidden="true" />;
}
