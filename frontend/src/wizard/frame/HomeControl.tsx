// The logo at the left of the header: back to the start, at once or after the HomeConfirm question.
import { appStore, isSavedJobUnchanged, type AppState } from "../../core/appStore";
import { BrandMark } from "../../core/BrandMark";
import { translate } from "../../core/i18n";
import { homeDecision, runHoldsWindow } from "../../core/navigation";
import { frameStore } from "./frameStore";
import { leaveResultPage } from "./resultPageGuard";
import { useEffect, useRef } from "react";
import { focusLost } from "./keepInView";
import { usePopover } from "./usePopover";

/** A job type is chosen and the source has a host: the job can be saved. */
export function canSaveJob(state: Pick<AppState, "jobType" | "sourceAccount">): boolean {
  return state.jobType !== null && state.sourceAccount.imapHost !== "";
}

export function goHome(): void {
  frameStore.getState().closeAll();
  appStore.getState().resetJob();
}

/** What a click on the logo does once the result page let it through. */
export function proceedHome(acknowledged: boolean): void {
  const decision = acknowledged ? "home" : homeDecision(appStore.getState());
  if (decision === "home") {
    goHome();
  } else if (decision === "confirm") {
    frameStore.getState().setPopover("homeConfirm");
  }
}

function HomeConfirm({ locale }: { locale: string }) {
  const state = appStore();
  const canSave = canSaveJob(state);
  const warn = state.recoveryUnsecured;
  const saved = isSavedJobUnchanged(state);
  let text = translate(locale, canSave ? "wizard.goHomeTextSave" : "wizard.goHomeText");
  if (warn && saved) text = translate(locale, "recovery.unsecuredText");
  return (
    <div role="dialog" aria-labelledby="home-confirm-title" className="card absolute left-0 top-full z-50 mt-2 w-80 shadow-lg">
      <h3 id="home-confirm-title" className="mb-2 font-semibold text-gray-900">{translate(locale, "wizard.goHomeTitle")}</h3>
      <p className="text-sm">{text}</p>
      {warn && !saved && <p data-testid="go-home-recovery" className="mt-2 text-sm text-amber-700">{translate(locale, "recovery.unsecuredNote")}</p>}
      <div className="mt-4 flex flex-wrap justify-end gap-2">
        <button type="button" data-testid="go-home-cancel" className="btn-secondary text-sm" autoFocus onClick={() => frameStore.getState().setPopover(null)}>
          {translate(locale, "wizard.cancel")}
        </button>
        {canSave && !(warn && saved) && (
          <button type="button" className="btn-secondary text-sm" onClick={() => frameStore.getState().setPopover("savePopover")}>
            {translate(locale, "wizard.saveFirst")}
          </button>
        )}
        <button type="button" data-testid="go-home-confirm" className="btn-primary text-sm" onClick={goHome}>
          {translate(locale, "wizard.goHomeConfirm")}
        </button>
      </div>
    </div>
  );
}

/**
 * When the question closes without leaving the step (Cancel, Escape), the focus it held goes back to the
 * logo that opened it.
 */
function useFocusBackOnClose(open: boolean): React.RefObject<HTMLButtonElement | null> {
  const button = useRef<HTMLButtonElement | null>(null);
  const openedOn = useRef<string | null>(null);
  useEffect(() => {
    const step = appStore.getState().currentStep;
    if (open) {
      openedOn.current = step;
      return;
    }
    const stayed = openedOn.current === step && frameStore.getState().popover === null;
    openedOn.current = null;
    if (stayed && focusLost()) button.current?.focus();
  }, [open]);
  return button;
}

export function HomeControl({ locale }: { locale: string }) {
  const running = appStore(runHoldsWindow);
  const { open, area } = usePopover("homeConfirm");
  const button = useFocusBackOnClose(open);
  const title = translate(locale, running ? "wizard.homeLockedRunning" : "wizard.goHome");
  return (
    <div ref={area} className="relative">
      <button
        ref={button}
        type="button"
        data-testid="go-home"
        className="flex items-center rounded-lg p-1 disabled:cursor-not-allowed disabled:opacity-60"
        disabled={running}
        title={title}
        aria-label={`Korvanta \u2013 ${translate(locale, "wizard.goHome")}`}
        onClick={() => leaveResultPage(appStore.getState().currentStep === "finished", proceedHome)}
      >
        <BrandMark size={36} />
      </button>
      {open && <HomeConfirm locale={locale} />}
    </div>
  );
}
