import { describe, expect, it } from "vitest";
import { reportFileName } from "./finishedResult";

describe("report file names", () => {
  it("name the job and the local minute, without a random tail", () => {
    const at = new Date(2026, 11, 7, 9, 5, 59);
    expect(reportFileName("backup", "html", at)).toBe("korvanta-backup-2026-12-07-0905.html");
    expect(reportFileName(null, "log", at)).toBe("korvanta-job-2026-12-07-0905.log");
  });
});
