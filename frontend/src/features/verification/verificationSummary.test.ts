import { describe, expect, it } from "vitest";
import { pluralText } from "../../core/format";
import { translate } from "../../core/i18n";
import type { FolderCheck, JobType, LiveProgress, Packaging, VerificationResult } from "../../core/types";
import {
  type VerificationRow,
  checklistVerdict,
  formatLabel,
  missingCount,
  verificationChecklist,
  verificationHeadline,
  verificationNotes,
} from "./verificationSummary";

function folder(fields: Partial<FolderCheck>): FolderCheck {
  return {
    name: "INBOX", destination: "INBOX", expected: 0, present: 0, missing: 0, newDuringRun: 0, goneDuringRun: 0,
    elsewhere: 0, surplus: 0, hashFailed: 0, missingItems: [], unchecked: null, ...fields,
  };
}

function result(fields: Partial<VerificationResult>): VerificationResult {
  return {
    kind: "local", format: "eml", status: "complete", expected: 10, present: 10, missing: 0, newDuringRun: 0,
    goneDuringRun: 0, elsewhere: 0, surplus: 0, hashChecked: 0, hashVerified: 0, hashFailed: 0, hashIssues: [],
    mboxCounted: 0, toolMissing: null, toolErrors: [], note: null, noteDetail: null, folders: [], renumbered: [],
    reportPath: null, reportText: null, ...fields,
  };
}

const en = (key: string, n?: number) => (n === undefined ? translate("en", key) : pluralText(key, n, "en"));

describe("headline and notes", () => {
  it.each<[string, VerificationResult | null, string]>([
    ["no result", null, "The copy could not be fully checked."],
    ["unchecked", result({ status: "unchecked" }), "The copy could not be fully checked."],
    ["complete", result({ expected: 1234 }), en("verify.complete", 1234)],
    ["one email", result({ expected: 1 }), en("verify.complete.one")],
    ["an MBOX update, partly counted", result({ expected: 4000, mboxCounted: 623 }),
      "All 4,000 emails are in the copy. 3,377 of them were checked one by one by checksum; the 623 from earlier runs are listed in the MBOX file and were counted. Korvanta does not delete anything at your provider. Before you delete anything there, open a few emails in the copy to check them."],
    ["imapsync's count", result({ status: "incomplete", missing: 0, toolMissing: 3 }), "3 emails are missing from the copy."],
    ["own count", result({ status: "incomplete", missing: 5, toolMissing: 2 }), "5 emails are missing from the copy."],
    ["checksums only", result({ status: "incomplete", hashFailed: 2 }), "2 files in the copy do not match their checksum."],
  ])("%s", (_, record, headline) => {
    expect(verificationHeadline(record, "en")).toBe(headline);
  });

  it("counts the larger of the two missing figures", () => {
    expect(missingCount(result({ missing: 4, toolMissing: null }))).toBe(4);
    expect(missingCount(result({ missing: 1, toolMissing: 6 }))).toBe(6);
  });

  it("lists the notes in their order", () => {
    const record = result({
      status: "incomplete",
      surplus: 0,
      folders: [folder({ surplus: 2 }), folder({ surplus: 3 })],
      newDuringRun: 1,
      goneDuringRun: 4,
      elsewhere: 2,
      renumbered: [{ folder: "Archive", savedTo: "Archive (2)" }],
      mboxCounted: 7,
      missing: 0,
      toolMissing: 3,
    });
    expect(verificationNotes(record, "en", { compareOnly: true })).toEqual([
      en("verify.compareOnly"),
      en("verify.surplus", 5),
      "1 new email arrived during the run. It is not in this copy; another run will pick it up.",
      en("verify.gone", 4),
      en("verify.elsewhere", 2),
      "The provider renumbered the emails of “Archive”. Korvanta therefore saves the whole folder again in “Archive (2)”; the earlier backup stays unchanged.",
      en("verify.mboxCounted", 7),
      "imapsync reports at the end that 3 emails of the source are not in the destination.",
    ]);
  });

  it("leaves the MBOX count to the headline of a complete copy", () => {
    const record = result({ expected: 4000, mboxCounted: 623 });
    expect(verificationNotes(record, "en")).toEqual([]);
    expect(verificationHeadline(record, "en")).not.toContain(en("verify.complete", 4000));
  });

  it("takes the record's surplus when it is larger than the folders' sum", () => {
    const record = result({ surplus: 7, folders: [folder({ surplus: 5 })] });
    expect(verificationNotes(record, "en")).toEqual([en("verify.surplus", 7)]);
  });

  it("has only the compare-only note, or none, without a result", () => {
    expect(verificationNotes(null, "en")).toEqual([]);
    expect(verificationNotes(undefined, "en", { compareOnly: true })).toEqual([en("verify.compareOnly")]);
  });

  it("labels the two file formats", () => {
    expect(formatLabel("mbox", "en")).toBe("MBOX – One file per folder");
    expect(formatLabel("eml", "en")).toBe("EML – One file per email");
    expect(formatLabel("", "en")).toBe("");
    expect(formatLabel(null, "en")).toBe("");
  });
});

interface ChecklistCase {
  name: string;
  jobType: JobType;
  verification: VerificationResult | null;
  reportErrors?: string[];
  progressErrors?: string[];
  packaging?: Packaging;
  rows: string;
  verdict: string;
}

const summary = (rows: VerificationRow[]) => rows.map((row) => `${row.id}:${row.status}`).join(" ");

const checklistCases: ChecklistCase[] = [
  {
    name: "no verification result", jobType: "backup", verification: null,
    rows: "job-completed:pass completeness:warn no-errors:pass source-safe:pass", verdict: "warnings",
  },
  {
    name: "a clean backup with checksums", jobType: "backup",
    verification: result({ hashChecked: 10, hashVerified: 10 }),
    rows: "job-completed:pass completeness:pass checksums:pass no-errors:pass source-safe:pass", verdict: "verified",
  },
  {
    name: "a backup that checked no checksums", jobType: "backup", verification: result({}),
    rows: "job-completed:pass completeness:pass no-errors:pass source-safe:pass", verdict: "verified",
  },
  {
    name: "checksum failures without missing messages", jobType: "backup",
    verification: result({ status: "incomplete", hashChecked: 10, hashVerified: 8, hashFailed: 2 }),
    rows: "job-completed:pass completeness:pass checksums:fail no-errors:pass source-safe:pass", verdict: "failed",
  },
  {
    name: "messages missing by imapsync's count", jobType: "migration",
    verification: result({ kind: "migration", status: "incomplete", toolMissing: 3 }),
    rows: "job-completed:pass completeness:fail folder-counts:pass no-errors:pass source-safe:pass", verdict: "failed",
  },
  {
    name: "a migration checked only in part", jobType: "migration",
    verification: result({ kind: "migration", note: "count_failed", folders: [folder({})], hashFailed: 1 }),
    rows: "job-completed:pass completeness:pass folder-counts:warn no-errors:pass source-safe:pass", verdict: "warnings",
  },
  {
    name: "a folder short despite a note", jobType: "migration",
    verification: result({ kind: "migration", status: "incomplete", missing: 4, note: "count_failed", folders: [folder({ missing: 4 })] }),
    rows: "job-completed:pass completeness:fail folder-counts:fail no-errors:pass source-safe:pass", verdict: "failed",
  },
  {
    name: "a folder left unchecked", jobType: "migration",
    verification: result({ kind: "migration", folders: [folder({ unchecked: "list_failed" })] }),
    rows: "job-completed:pass completeness:pass folder-counts:warn no-errors:pass source-safe:pass", verdict: "warnings",
  },
  {
    name: "errors in the report and the progress", jobType: "backup", verification: result({}),
    reportErrors: ["Folder X failed"], progressErrors: ["Folder X failed", "Folder Y failed"],
    rows: "job-completed:warn completeness:pass no-errors:fail source-safe:pass", verdict: "failed",
  },
  {
    name: "an encrypted archive not yet made", jobType: "archive", verification: result({}), packaging: "encrypted",
    rows: "job-completed:pass completeness:pass no-errors:pass source-safe:pass archive-created:pending encrypted:pending",
    verdict: "running",
  },
  {
    name: "an encrypted archive with a warning", jobType: "archive", verification: null, packaging: "encrypted",
    rows: "job-completed:pass completeness:warn no-errors:pass source-safe:pass archive-created:pending encrypted:pending",
    verdict: "warnings",
  },
  {
    name: "a ZIP archive", jobType: "archive", verification: result({}), packaging: "zip",
    rows: "job-completed:pass completeness:pass no-errors:pass source-safe:pass", verdict: "verified",
  },
  {
    name: "a plain backup told to encrypt", jobType: "backup", verification: result({}), packaging: "encrypted",
    rows: "job-completed:pass completeness:pass no-errors:pass source-safe:pass", verdict: "verified",
  },
];

describe("verificationChecklist", () => {
  it.each(checklistCases)("$name", (c) => {
    const progress: Pick<LiveProgress, "verification" | "errors"> = {
      verification: c.verification,
      errors: c.progressErrors ?? [],
    };
    const rows = verificationChecklist(c.jobType, { errors: c.reportErrors ?? [] }, progress, {
      packaging: c.packaging ?? "none",
    });
    expect(summary(rows)).toBe(c.rows);
    expect(checklistVerdict(rows)).toBe(c.verdict);
  });

  it("writes labels and details in all six languages", () => {
    const rows = verificationChecklist(
      "backup",
      { errors: ["A"] },
      { verification: result({ status: "incomplete", expected: 12, missing: 3 }), errors: ["A", "B"] },
      null,
    );
    const byId = new Map(rows.map((row) => [row.id, row]));
    expect(byId.get("completeness")?.label.en).toBe("All 12 emails are in the copy");
    expect(byId.get("completeness")?.detail?.en).toBe("3 emails are missing from the copy");
    expect(byId.get("no-errors")?.detail?.en).toBe("2 error(s) – details below");
    expect(byId.get("no-errors")?.detail?.zh).toBe("2 个错误——详情见下方");
    expect(byId.get("job-completed")?.detail?.de).toBe("Abgeschlossen, aber nicht vollständig");
    for (const row of rows) expect(Object.keys(row.label)).toEqual(["de", "en", "fr", "es", "tr", "zh"]);
  });

  it("reads a missing report and progress as no errors and no result", () => {
    expect(summary(verificationChecklist("migration", null, null, null))).toBe(
      "job-completed:pass completeness:warn no-errors:pass source-safe:pass",
    );
  });

  it("turns into verified once the archive rows pass", () => {
    const rows = verificationChecklist("archive", null, { verification: result({}), errors: [] }, { packaging: "encrypted" });
    const done = rows.map((row) => (row.status === "pending" ? { ...row, status: "pass" as const } : row));
    expect(checklistVerdict(done)).toBe("verified");
  });
});
