// The centre of the header: the current step's label and number, and on the four editing steps the menu
// that goes back to an earlier step.
import { Check } from "lucide-react";
import { appStore, type WizardStep } from "../../core/appStore";
import { translate } from "../../core/i18n";
import { frameStore } from "./frameStore";
import { hasStepMenu, isEarlierStep, menuSteps, NUMBERED_STEPS, stepLabelKey, stepNumber } from "./steps";
import { usePopover } from "./usePopover";

function StepMenu({ locale, current }: { locale: string; current: WizardStep }) {
  const jobType = appStore((s) => s.jobType);
  const choose = (step: WizardStep) => {
    frameStore.getState().setPopover(null);
    appStore.getState().setStep(step);
  };
  return (
    <ul role="menu" data-testid="step-menu" className="card absolute left-1/2 top-full z-50 mt-2 w-64 -translate-x-1/2 p-2 shadow-lg">
      {menuSteps.map((step) => {
        const earlier = isEarlierStep(step, current);
        const number = stepNumber(step);
        return (
          <li key={step} role="none">
            <button
              type="button"
              role="menuitem"
              data-testid={`step-menu-${step}`}
              aria-current={step === current ? "step" : undefined}
              disabled={!earlier}
              className="flex w-full items-center gap-2 rounded px-2 py-1.5 text-left text-sm enabled:hover:bg-gray-100 disabled:opacity-60"
              onClick={() => choose(step)}
            >
              <span className="inline-flex w-5 justify-center" aria-hidden="true">
                {earlier ? <Check size={14} /> : number}
              </span>
              <span className={step === current ? "font-semibold" : undefined}>{translate(locale, stepLabelKey(step, jobType))}</span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}

export function StepIndicator({ locale }: { locale: string }) {
  const current = appStore((s) => s.currentStep);
  const jobType = appStore((s) => s.jobType);
  const jobStatus = appStore((s) => s.jobStatus);
  // while the result page still packs the run, the job's own step goes on
  const pending = frameStore((s) => s.resultPending);
  const step: WizardStep = current === "finished" && pending ? "running" : current;
  const { open, area } = usePopover("steps");
  const number = stepNumber(step);
  if (number === undefined) return null;
  const content = (
    <>
      <span>{translate(locale, stepLabelKey(step, jobType, jobStatus))}</span>
      <span className="font-['Cormorant_Garamond',serif] text-lg">{`${number}/${NUMBERED_STEPS}`}</span>
    </>
  );
  if (!hasStepMenu(step)) {
    return <div data-testid="step-indicator" className="flex items-center gap-2 text-sm">{content}</div>;
  }
  return (
    <div ref={area} className="relative">
      <button
        type="button"
        data-testid="step-indicator"
        className="flex items-center gap-2 rounded-lg px-3 py-1 text-sm hover:bg-gray-100"
        title={translate(locale, "wizard.stepsHint")}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => frameStore.getState().togglePopover("steps")}
      >
        {content}
      </button>
      {open && <StepMenu locale={locale} current={step} />}
    </div>
  );
}
