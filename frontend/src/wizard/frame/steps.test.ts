import { describe, expect, it } from "vitest";
import { stepLabelKey } from "./steps";

describe("stepLabelKey", () => {
  it.each([
    ["running", "idle", "step.running.backup"],
    ["running", "running", "step.running.backup"],
    ["running", "cancelled", "running.cancelled"],
    ["finished", "completed", "step.finished"],
    ["finished", "failed", "running.failed"],
    ["finished", "interrupted", "running.interrupted"],
    ["options", "failed", "step.options"],
  ] as const)("%s after a job %s is %s", (step, status, key) => {
    expect(stepLabelKey(step, "backup", status)).toBe(key);
  });
});
