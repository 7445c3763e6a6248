// The packing step as a user meets it: each making ends in one outcome, a clash or a failure can be
// answered, and starting over forgets all but the answer to pack despite the run's errors.
import { describe, expect, it } from "vitest";
import { archiveStepReducer, initialArchiveStep, type ArchiveStepEvent, type ArchiveStepState } from "./archiveStepState";

const clash = { kind: "encrypted" as const, path: "/m/a.kovault", attempt: 1 };
const run = (events: ArchiveStepEvent[], from: ArchiveStepState = initialArchiveStep) => events.reduce(archiveStepReducer, from);

describe("the packing step", () => {
  it.each<[string, ArchiveStepEvent, ArchiveStepState["phase"]]>([
    ["made", { type: "packed" }, { state: "packed" }],
    ["a name clash to answer", { type: "clashed", clash }, { state: "clash", clash }],
    ["a failure", { type: "failed", message: "no space" }, { state: "failed", message: "no space" }],
  ])("a making that ends %s is no longer under way", (_name, outcome, phase) => {
    const making = run([{ type: "started" }, { type: "working" }]);
    expect(making.phase).toEqual({ state: "working" });
    expect(archiveStepReducer(making, outcome).phase).toEqual(phase);
  });

  it("a clash cancelled says why nothing was made; Retry begins again and a clash after it replaces the error", () => {
    const cancelled = run([{ type: "started" }, { type: "working" }, { type: "clashed", clash }, { type: "failed", message: "not created" }]);
    expect(cancelled.phase).toEqual({ state: "failed", message: "not created" });
    expect(run([{ type: "retried" }], cancelled).phase).toEqual({ state: "started" });
    expect(run([{ type: "retried" }, { type: "working" }, { type: "clashed", clash }], cancelled).phase).toEqual({ state: "clash", clash });
  });

  it("skipping ends a failed making; encrypting after all forgets the archive and its check but not the answer to pack anyway", () => {
    const leftOut = { count: 1, names: ["x"] };
    const checked = run([
      { type: "packAnyway" }, { type: "started" }, { type: "working" }, { type: "written", path: "/m/a.kovault", leftOut },
      { type: "checking" }, { type: "checked", files: 4, matched: 3, ok: false }, { type: "failed", message: "gone" },
      { type: "skipped", kind: "encrypted" },
    ]);
    expect(checked).toMatchObject({ phase: { state: "skipped", kind: "encrypted" }, archivePath: "/m/a.kovault", leftOut });
    expect(run([{ type: "restarted" }], checked)).toEqual({ ...initialArchiveStep, packAnyway: true });
  });
});
