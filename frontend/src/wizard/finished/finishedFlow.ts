// The flow of the finished step as a store the view renders, as MailSession is for the explorer: the check
// items shown one by one, then the packing when the run is to be packed, then "done", each after its pause.
import { useEffect, useState } from "react";
import { useStore } from "zustand";
import { createStore, type StoreApi } from "zustand/vanilla";
import type { VerificationRow } from "../../features/verification/verificationSummary";

export const EMPTY_CHECKS_MS = 500;
export const REVEAL_MS = 300;
export const AFTER_CHECKS_MS = 800;
export const AFTER_PACKING_MS = 800;

export type FlowStep = "sync" | "verify" | "package" | "done";

export interface FlowState {
  flow: FlowStep;
  /** How many check items are shown while the flow is at "verify". */
  revealed: number;
  checks: VerificationRow[];
}

export interface FlowPlan {
  /** The run plays the result flow (it went to its end and was no test run). */
  success: boolean;
  packagingNeeded: boolean;
  checks: VerificationRow[];
}

export class FinishedFlow {
  readonly store: StoreApi<FlowState>;
  private readonly timers = new Set<ReturnType<typeof setTimeout>>();

  constructor(private readonly plan: FlowPlan) {
    this.store = createStore<FlowState>(() => ({ flow: "verify", revealed: 0, checks: plan.checks }));
  }

  private get state(): FlowState {
    return this.store.getState();
  }

  private after(ms: number, then: () => void): void {
    const timer = setTimeout(() => {
      this.timers.delete(timer);
      then();
    }, ms);
    this.timers.add(timer);
  }

  /** Shows the next check item after its pause, or after the last one moves on to the packing or the end. */
  private revealNext(): void {
    const { flow, revealed, checks } = this.state;
    if (flow !== "verify") return;
    const onward = () => this.store.setState({ flow: this.plan.packagingNeeded ? "package" : "done" });
    if (checks.length === 0) this.after(EMPTY_CHECKS_MS, onward);
    else if (revealed < checks.length) this.after(REVEAL_MS, () => {
      this.store.setState({ revealed: revealed + 1 });
      this.revealNext();
    });
    else this.after(AFTER_CHECKS_MS, onward);
  }

  /** Plays the flow from where it stands; a run that plays none stays as it is. */
  start(): void {
    if (this.plan.success) this.revealNext();
  }

  /** Stops every pause that is running. */
  stop(): void {
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
  }

  /** The archive is made: its check items pass, and the flow ends after a pause. */
  packed(): void {
    const checks = this.state.checks.map((row) => (row.id === "archive-created" || row.id === "encrypted" ? { ...row, status: "pass" as const } : row));
    this.store.setState({ checks });
    this.after(AFTER_PACKING_MS, () => {
      if (this.state.flow === "package") this.store.setState({ flow: "done" });
    });
  }

  skipped(): void {
    this.store.setState({ flow: "done" });
  }

  /** The packing begins again (encrypting after all). */
  restart(): void {
    this.store.setState({ flow: "package" });
  }
}

/** The view's flow, made once with the plan of its first drawing and played while the view is shown. */
export function useFinishedFlow(plan: () => FlowPlan): { flow: FinishedFlow; state: FlowState } {
  const [flow] = useState(() => new FinishedFlow(plan()));
  useEffect(() => {
    flow.start();
    return () => flow.stop();
  }, [flow]);
  return { flow, state: useStore(flow.store) };
}
