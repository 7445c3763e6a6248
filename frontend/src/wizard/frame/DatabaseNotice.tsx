// The notice the main window shows when its database could not be opened at start: what is damaged and
// where, and the choice to go on with a new database (the old file is kept aside) or to quit.
import { AlertTriangle, Loader2 } from "lucide-react";
import { useEffect, useState } from "react";
import { appStore } from "../../core/appStore";
import { confirmQuit } from "../../core/backendCalls";
import { errorText } from "../../core/backendErrors";
import { translate } from "../../core/i18n";
import { Modal } from "../../core/Modal";
import { databaseProblem, startNewDatabase, type DatabaseProblem } from "./databaseProblem";

type Notice =
  | { kind: "none" }
  | { kind: "problem"; problem: DatabaseProblem; busy: boolean; failure: string | null }
  | { kind: "started"; keptAs: string };

function ProblemCard({ locale, notice, onNew }: { locale: string; notice: Extract<Notice, { kind: "problem" }>; onNew: () => void }) {
  const { problem, busy, failure } = notice;
  return (
    <>
      <p data-testid="database-problem-text" className="text-sm font-medium">{translate(locale, `database.${problem.damage}`, { path: problem.path })}</p>
      {problem.detail !== "" && <p className="mt-1 break-words text-xs text-gray-500">{translate(locale, "database.detail", { detail: problem.detail })}</p>}
      <p id="database-problem-explain" className="mt-3 text-sm">{translate(locale, "database.explain")}</p>
      {failure && <p role="alert" data-testid="database-start-failed" className="mt-3 text-sm text-red-600">{translate(locale, "database.startFailed", { detail: failure })}</p>}
      <div className="mt-4 flex flex-wrap justify-end gap-2">
        <button type="button" data-testid="database-quit" className="btn-secondary" disabled={busy} onClick={() => void confirmQuit()}>
          {translate(locale, "database.quit")}
        </button>
        <button type="button" data-testid="database-start-new" className="btn-primary inline-flex items-center gap-2" autoFocus disabled={busy} onClick={onNew}>
          {busy && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
          {translate(locale, busy ? "database.starting" : "database.startNew")}
        </button>
      </div>
    </>
  );
}

export function DatabaseNotice() {
  const locale = appStore((s) => s.locale);
  const [notice, setNotice] = useState<Notice>({ kind: "none" });

  useEffect(() => {
    let current = true;
    databaseProblem().then(
      (problem) => current && problem && setNotice({ kind: "problem", problem, busy: false, failure: null }),
      (error) => console.warn("The database's state could not be asked:", errorText(error)),
    );
    return () => {
      current = false;
    };
  }, []);

  if (notice.kind === "none") return null;
  const startNew = async (problem: DatabaseProblem) => {
    setNotice({ kind: "problem", problem, busy: true, failure: null });
    try {
      const keptAs = await startNewDatabase();
      setNotice(keptAs === null ? { kind: "none" } : { kind: "started", keptAs });
    } catch (error) {
      const now = await databaseProblem().catch(() => problem);
      setNotice({ kind: "problem", problem: now ?? problem, busy: false, failure: errorText(error) });
    }
  };
  return (
    <Modal
      title={translate(locale, "database.title")}
      icon={<AlertTriangle size={20} className="text-amber-600" aria-hidden="true" />}
      describedBy={notice.kind === "problem" ? "database-problem-explain" : undefined}
      size="md"
      top
      testId="database-notice"
      onClose={() => notice.kind === "started" && setNotice({ kind: "none" })}
    >
      {notice.kind === "problem" ? (
        <ProblemCard locale={locale} notice={notice} onNew={() => void startNew(notice.problem)} />
      ) : (
        <>
          <p data-testid="database-kept-as" className="text-sm">{translate(locale, "database.keptAs", { path: notice.keptAs })}</p>
          <div className="mt-4 flex justify-end">
            <button type="button" data-testid="database-notice-ok" className="btn-primary" autoFocus onClick={() => setNotice({ kind: "none" })}>
              {translate(locale, "dialog.ok")}
            </button>
          </div>
        </>
      )}
    </Modal>
  );
}
