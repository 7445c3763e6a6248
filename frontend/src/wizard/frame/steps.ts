// The wizard's steps in their order, the label of each and its place among the six numbered ones.
import type { JobStatus, WizardStep } from "../../core/appStore";
import type { JobType } from "../../core/types";

/** The steps the step menu lists, in order; all but "jobType" are numbered 1 to 6. */
export const menuSteps: readonly WizardStep[] = ["jobType", "source", "destination", "preflight", "options", "running", "finished"];

export const NUMBERED_STEPS = 6;

/** The step's number from 1 to 6, or none for "welcome" and "jobType". */
export function stepNumber(step: WizardStep): number | undefined {
  const index = menuSteps.indexOf(step);
  return index > 0 ? index : undefined;
}

/** The job's own steps name a run that ended early by how it ended: stopped, failed or interrupted. */
const endedKeys: Partial<Record<JobStatus, string>> = {
  cancelled: "running.cancelled",
  failed: "running.failed",
  interrupted: "running.interrupted",
};

export function stepLabelKey(step: WizardStep, jobType: JobType | null, jobStatus: JobStatus = "idle"): string {
  const ended = step === "running" || step === "finished" ? endedKeys[jobStatus] : undefined;
  if (ended) return ended;
  return step === "running" && jobType !== null ? `step.running.${jobType}` : `step.${step}`;
}

/** The steps the step menu offers: not while the job runs or has finished. */
export function hasStepMenu(step: WizardStep): boolean {
  return step === "source" || step === "destination" || step === "preflight" || step === "options";
}

/** A menu entry can be chosen only when it lies before the current step. */
export function isEarlierStep(entry: WizardStep, current: WizardStep): boolean {
  const at = menuSteps.indexOf(current);
  const index = menuSteps.indexOf(entry);
  return index >= 0 && at >= 0 && index < at;
}
