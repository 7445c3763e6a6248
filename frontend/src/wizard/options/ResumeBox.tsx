// The choice of a local job whose folder already holds a backup: continue in it, or check again for a new folder.
import { Loader2 } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { appStore } from "../../core/appStore";
import { runPreflight } from "../../core/backendCalls";
import { errorText, mapBackendError } from "../../core/backendErrors";
import { formatDate, pluralText } from "../../core/format";
import { fillPlaceholders, translate } from "../../core/i18n";
import { requestGeneration } from "../../core/requestGeneration";
import type { PreflightResult } from "../../core/types";
import { lastPathSegment } from "../frame/outputDir";

function resumeText(result: PreflightResult, folder: string, locale: string): string {
  const date = result.existingMessages > 0 ? formatDate(result.existingCreated, locale) : null;
  const text =
    result.existingMessages <= 0
      ? translate(locale, "resume.textBare")
      : pluralText(date ? "resume.text" : "resume.textNoDate", result.existingMessages, locale);
  return fillPlaceholders(text, { folder, date: date ?? undefined });
}

/** The reason a re-check cannot be used, or null when its result replaces the current one. */
function recheckProblem(answer: PreflightResult, locale: string): string | null {
  const state = appStore.getState();
  if (answer.blockers.length > 0 || !answer.sourceReachable) {
    const context = { providerId: state.sourceProvider, imapHost: state.sourceAccount.imapHost };
    return mapBackendError(answer.blockers[0] ?? "", locale, context);
  }
  return answer.destinationReachable ? null : translate(locale, "preflight.localNotWritable");
}

/** `onBusy` tells the screen while a re-check runs, so that it holds the start back. */
export function ResumeBox({ outputDir, onBusy }: { outputDir: string; onBusy: (busy: boolean) => void }) {
  const locale = appStore((s) => s.locale);
  const fresh = appStore((s) => s.localDestination.freshFolder === true);
  const result = appStore((s) => s.preflightResult);
  const packaging = appStore((s) => s.localDestination.packaging);
  const generation = useMemo(() => requestGeneration(), []);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  useEffect(() => () => generation.cancel(), [generation]);
  useEffect(() => onBusy(busy), [busy, onBusy]);

  if (!fresh && !result?.isIncremental) return null;
  const folder = lastPathSegment(outputDir);

  const recheck = async (freshFolder: boolean) => {
    if (busy) return;
    const token = generation.next();
    const state = appStore.getState();
    if (!state.jobType) return;
    setBusy(true);
    setError("");
    try {
      const local = { ...state.localDestination, freshFolder };
      const answer = await runPreflight(state.sourceAccount, null, local, state.jobType, state.jobOptions);
      if (!generation.isCurrent(token)) return;
      const problem = recheckProblem(answer, appStore.getState().locale);
      if (problem !== null) {
        setError(problem);
        return;
      }
      appStore.getState().setLocalDestination({ freshFolder });
      appStore.getState().setPreflightResult(answer);
    } catch (failure) {
      if (generation.isCurrent(token)) setError(mapBackendError(errorText(failure), appStore.getState().locale));
    } finally {
      if (generation.isCurrent(token)) setBusy(false);
    }
  };
  const spinner = busy ? <Loader2 size={14} className="animate-spin" aria-hidden="true" /> : null;

  return (
    <section className="card flex flex-col gap-2" data-testid="resume-box" data-state={fresh ? "fresh" : "resume"}>
      {fresh ? (
        <>
          <p data-testid="resume-text">{translate(locale, "resume.freshText", { folder })}</p>
          <button type="button" className="btn-secondary self-start" data-testid="resume-back" disabled={busy} onClick={() => void recheck(false)}>
            {spinner}{translate(locale, "resume.back")}
          </button>
        </>
      ) : (
        <>
          <p data-testid="resume-text">{result ? resumeText(result, folder, locale) : ""}</p>
          {packaging === "encrypted" && <p data-testid="resume-encrypted" className="text-sm">{translate(locale, "resume.encrypted")}</p>}
          <div role="group" aria-label={translate(locale, "resume.choiceLabel")} className="flex gap-2">
            <button type="button" className="btn-primary" aria-pressed="true" data-testid="resume-continue" disabled={busy}>
              {translate(locale, "resume.continue")}
            </button>
            <button type="button" className="btn-secondary" aria-pressed="false" data-testid="resume-fresh" disabled={busy} onClick={() => void recheck(true)}>
              {spinner}{translate(locale, "resume.fresh")}
            </button>
          </div>
        </>
      )}
      {error !== "" && <p className="notice notice-error" data-testid="resume-error">{error}</p>}
    </section>
  );
}
