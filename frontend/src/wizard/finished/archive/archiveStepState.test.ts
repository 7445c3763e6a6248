// The packing step's transitions: what each event keeps, sets and clears of the step's state.
import { describe, expect, it } from "vitest";
import { archiveStepReducer, initialArchiveStep, type ArchiveStepEvent, type ArchiveStepState } from "./archiveStepState";

const clash = { kind: "encrypted" as const, path: "/m/a.kovault", attempt: 1 };
const leftOut = { count: 2, names: ["x", "y"] };
const failed: ArchiveStepState = { ...initialArchiveStep, started: true, error: "no space", busy: false };
const clashed: ArchiveStepState = { ...initialArchiveStep, started: true, clash };
const made: ArchiveStepState = {
  ...initialArchiveStep, started: true, packed: true, packAnyway: true, archivePath: "/m/a.zip", leftOut,
  vaultCheck: { state: "done", files: 4, matched: 4, ok: true },
};

const cases: [string, ArchiveStepState, ArchiveStepEvent, Partial<ArchiveStepState>][] = [
  ["working clears the error and the clash", { ...failed, clash }, { type: "working" }, { busy: true, error: null, clash: null }],
  ["a ZIP written keeps its path and what it left out", initialArchiveStep, { type: "written", path: "/m/a.zip", leftOut }, { archivePath: "/m/a.zip", leftOut }],
  ["an encrypted archive written keeps what was left out before", made, { type: "written", path: "/m/b.kovault" }, { archivePath: "/m/b.kovault", leftOut }],
  ["the check runs", made, { type: "checking" }, { vaultCheck: { state: "running" } }],
  ["the check answers", initialArchiveStep, { type: "checked", files: 3, matched: 2, ok: false }, { vaultCheck: { state: "done", files: 3, matched: 2, ok: false } }],
  ["the check fails", initialArchiveStep, { type: "checkFailed", message: "gone" }, { vaultCheck: { state: "error", message: "gone" } }],
  ["a clash is kept to be answered", { ...initialArchiveStep, busy: true }, { type: "clashed", clash }, { clash, busy: true, error: null }],
  ["cancelling a clash shows why nothing was made", clashed, { type: "failed", message: "not created" }, { clash: null, error: "not created" }],
  ["the work ends", { ...initialArchiveStep, busy: true }, { type: "idle" }, { busy: false }],
  ["skipping encryption clears the questions", { ...failed, clash }, { type: "skipped", kind: "encrypted" }, { error: null, clash: null, encryptionSkipped: true, zipSkipped: false }],
  ["skipping the ZIP", failed, { type: "skipped", kind: "zip" }, { error: null, zipSkipped: true, encryptionSkipped: false }],
  ["retry clears the error only", { ...failed, packAnyway: true }, { type: "retried" }, { error: null, started: true, packAnyway: true }],
  ["encrypting after all starts over, without asking about errors again", { ...made, encryptionSkipped: true }, { type: "restarted" }, { ...initialArchiveStep, packAnyway: true }],
];

describe("archiveStepReducer", () => {
  it.each(cases)("%s", (_name, before, event, expected) => {
    const after = archiveStepReducer(before, event);
    expect(after).toEqual({ ...before, ...expected });
    expect(before).not.toBe(after);
  });
});
