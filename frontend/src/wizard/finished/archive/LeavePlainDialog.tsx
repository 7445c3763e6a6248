// Asks before the result is left while the unencrypted folder beside a new encrypted archive still exists.
// It is the only question on the way out: either answer lets the user leave without being asked again.
import { AlertTriangle } from "lucide-react";
import { useState } from "react";
import { appStore, isSavedJobUnchanged } from "../../../core/appStore";
import { translate } from "../../../core/i18n";
import { Modal } from "../../../core/Modal";
import { deleteQuestion } from "./ArchiveStep";
import { lastPathSegment } from "../../frame/outputDir";
import type { ArchiveStepModel } from "./useArchiveStep";

export function LeavePlainDialog({ step, locale }: { step: ArchiveStepModel; locale: string }) {
  const ask = step.leaveAsk!;
  const [question, setQuestion] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const deleting = step.plainFolder === "deleting";
  const saved = appStore((state) => isSavedJobUnchanged(state));
  const close = () => step.setLeaveAsk(null);
  const onClose = () => {
    if (deleting) return;
    if (question) setQuestion(false);
    else close();
  };
  const remove = async () => {
    setError(null);
    const failure = await step.deletePlain();
    if (failure === null) {
      close();
      ask.proceed(true);
    } else {
      setError(failure);
    }
  };
  const t = (key: string) => translate(locale, key);
  return (
    <Modal title={t("leave.plainTitle")} icon={<AlertTriangle size={18} className="text-amber-600" />} size="md" testId="leave-plain-dialog" onClose={onClose}>
      {question ? (
        <div>
          <p data-testid="leave-plain-question" className="text-sm">{deleteQuestion(step, locale)}</p>
          {error && <p data-testid="leave-plain-error" role="alert" className="text-sm text-red-600">{error}</p>}
          <div className="mt-4 flex justify-end gap-2">
            <button type="button" data-testid="leave-plain-cancel" className="btn-secondary text-sm" autoFocus disabled={deleting} onClick={() => setQuestion(false)}>
              {t("finished.cancel")}
            </button>
            <button type="button" data-testid="leave-plain-delete-confirm" className="btn-danger text-sm" disabled={deleting} onClick={() => void remove()}>
              {deleting ? "…" : t("finished.deletePlainConfirmBtn")}
            </button>
          </div>
        </div>
      ) : (
        <div>
          <p data-testid="leave-plain-text" className="text-sm">
            {translate(locale, "leave.plainText", { folder: lastPathSegment(step.outputFolder), archive: lastPathSegment(step.archivePath) })}
          </p>
          {ask.unsecured && <p data-testid="leave-plain-recovery" className="mt-2 text-sm">{t("recovery.unsecuredNote")}</p>}
          {!saved && <p data-testid="leave-plain-discard" className="mt-2 text-sm">{t("wizard.goHomeText")}</p>}
          <div className="mt-4 flex flex-wrap justify-end gap-2">
            <button type="button" data-testid="leave-plain-back" className="btn-secondary text-sm" autoFocus onClick={close}>
              {t("nav.back")}
            </button>
            {step.canDelete && (
              <button type="button" data-testid="leave-plain-delete" className="btn-secondary text-sm" onClick={() => setQuestion(true)}>
                {t("leave.plainDelete")}
              </button>
            )}
            <button
              type="button"
              data-testid="leave-plain-keep"
              className="btn-primary text-sm"
              onClick={() => {
                close();
                ask.proceed(true);
              }}
            >
              {t("leave.plainKeep")}
            </button>
          </div>
        </div>
      )}
    </Modal>
  );
}
