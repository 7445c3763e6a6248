// The new recovery code, shown once: copy, save and print it, with its print sheet in the page body, and
// the dialog that warns before the result is left while the code is not secured anywhere.
import { Check } from "lucide-react";
import { useEffect, useState } from "react";
import { createPortal } from "react-dom";
import { translate } from "../../../core/i18n";
import { copyRecoveryCode, holdPrintingRecovery, printRecoverySheet, saveRecoverySheet } from "../../../features/archives/recoveryActions";
import {
  archiveFileName,
  formatRecoveryCode,
  recoveryFeedback,
  recoveryFileName,
  type RecoveryFeedbackState,
} from "../../../features/archives/recoveryCode";
import { ChoiceDialog } from "../ChoiceDialog";
import type { ArchiveStepModel } from "./useArchiveStep";
import { focusLost } from "../../frame/keepInView";

const COPIED_MS = 3000;
export const RECOVERY_COPY_ID = "recovery-copy";

function Notes({ locale, file }: { locale: string; file: string }) {
  return (
    <>
      <p>{translate(locale, "recovery.keepApart")}</p>
      <p>{translate(locale, "recovery.fileHint", { file })}</p>
      <p data-testid="recovery-both-files">{translate(locale, "recovery.bothFiles", { file })}</p>
      <p data-testid="recovery-no-password">{translate(locale, "recovery.noPassword")}</p>
    </>
  );
}

function PrintSheet({ code, archive, locale }: { code: string; archive: string; locale: string }) {
  const file = recoveryFileName(archive);
  return createPortal(
    <div id="recovery-print-root" data-testid="recovery-print-sheet">
      <h1>{translate(locale, "recovery.fileHeading")}</h1>
      <p>{translate(locale, "recovery.fileArchive", { name: archiveFileName(archive) })}</p>
      <p data-testid="recovery-print-code" style={{ fontFamily: "monospace", fontSize: "1.6rem" }}>{formatRecoveryCode(code)}</p>
      <p>{translate(locale, "recovery.oneCode")}</p>
      <p>{translate(locale, "recovery.intro")}</p>
      <Notes locale={locale} file={file} />
    </div>,
    document.body,
  );
}

export function RecoveryCodeCard({ step, locale }: { step: ArchiveStepModel; locale: string }) {
  const { code, path } = step.recovery!;
  const [feedback, setFeedback] = useState<RecoveryFeedbackState>(null);
  const [copied, setCopied] = useState(false);
  const formatted = formatRecoveryCode(code);
  const shown = recoveryFeedback(feedback, locale);

  useEffect(() => holdPrintingRecovery(), []);
  // The code appears where the password form was: the focus the form held comes to the code.
  useEffect(() => {
    if (focusLost()) focusRecoveryCard();
  }, []);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_MS);
    return () => clearTimeout(timer);
  }, [copied]);

  const copy = async () => {
    const ok = (await copyRecoveryCode(code)) === "ok";
    setFeedback({ action: "copy", ok });
    setCopied(ok);
    if (ok) step.recordAction("copy");
  };
  const save = async () => {
    const outcome = await saveRecoverySheet({ code, archiveName: archiveFileName(path), locale });
    if (outcome === "cancelled") return setFeedback(null);
    setFeedback({ action: "save", ok: outcome === "saved" });
    if (outcome === "saved") step.recordAction("save");
  };
  const print = async () => {
    try {
      await printRecoverySheet();
      setFeedback({ action: "print", ok: true });
      step.recordAction("print");
    } catch {
      setFeedback({ action: "print", ok: false });
    }
  };

  return (
    <section data-testid="recovery-card" className="card mt-3 flex flex-col gap-2">
      <h3 className="font-semibold">{translate(locale, "recovery.title")}</h3>
      <p className="text-sm">{translate(locale, "recovery.intro")}</p>
      <p data-testid="recovery-code" className="select-all font-mono text-lg" aria-label={`${translate(locale, "recovery.title")}: ${formatted}`}>
        {formatted}
      </p>
      <p data-testid="recovery-one-code" className="text-sm">{translate(locale, "recovery.oneCode")}</p>
      <div className="flex flex-wrap gap-2">
        <button type="button" id={RECOVERY_COPY_ID} data-testid="recovery-copy" className="btn-primary text-sm" onClick={() => void copy()}>
          {copied ? (
            <span className="flex items-center gap-1">
              <Check size={14} aria-hidden="true" />
              {translate(locale, "recovery.copiedShort")}
            </span>
          ) : (
            translate(locale, "recovery.copy")
          )}
        </button>
        <button type="button" data-testid="recovery-save" className="btn-secondary text-sm" onClick={() => void save()}>
          {translate(locale, "recovery.save")}
        </button>
        <button type="button" data-testid="recovery-print" className="btn-secondary text-sm" onClick={() => void print()}>
          {translate(locale, "recovery.print")}
        </button>
      </div>
      <p data-testid="recovery-feedback" role="status" className={shown.error ? "text-sm text-red-600" : "text-sm"}>{shown.text}</p>
      <div data-testid="recovery-notes" className="text-sm">
        <p>{translate(locale, "recovery.once")}</p>
        <Notes locale={locale} file={recoveryFileName(path)} />
      </div>
      <PrintSheet code={code} archive={path} locale={locale} />
    </section>
  );
}

/** Brings the card to the middle of the screen and puts the focus on its copy button. */
export function focusRecoveryCard(): void {
  const button = document.getElementById(RECOVERY_COPY_ID);
  button?.closest("[data-testid='recovery-card']")?.scrollIntoView?.({ block: "center" });
  button?.focus();
}

export function RecoveryLeaveDialog({ locale, onLeave, onBack }: { locale: string; onLeave: () => void; onBack: () => void }) {
  return (
    <ChoiceDialog
      title={translate(locale, "recovery.unsecuredTitle")}
      text={translate(locale, "recovery.unsecuredText")}
      testId="recovery-leave-dialog"
      first={{ testId: "recovery-leave", label: translate(locale, "recovery.leaveAnyway"), onClick: onLeave }}
      second={{ testId: "recovery-leave-back", label: translate(locale, "recovery.backToCode"), onClick: onBack }}
      onClose={onBack}
    />
  );
}
