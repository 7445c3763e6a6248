// The finished view over the recording bridge with fake timers: the flow's timing, the titles at the end,
// the history entry, the check panel, the actions and the exported files.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, emptyProgress, initialFields, newJobOptions } from "../../core/appStore";
import { formatBytes } from "../../core/format";
import { type LocaleCode, translate } from "../../core/i18n";
import type { FolderCheck, JobReport, LiveProgress, VerificationResult } from "../../core/types";
import { save } from "../../shell/dialog";
import { writeTextFile } from "../../shell/fs";
import { failWith, recordInvoke } from "../../test/recordingInvoke";
import { FinishedView } from "./FinishedView";
import { AFTER_CHECKS_MS, REVEAL_MS } from "./finishedFlow";
import { diagnosticLogLines, doneHeader, historyEntry } from "./finishedResult";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/dialog", () => ({ save: vi.fn() }));
vi.mock("../../shell/fs", () => ({ writeTextFile: vi.fn() }));

const en = (key: string, vars?: Record<string, string | number>) => translate("en", key, vars);
const source = { email: "anna@x.org", imapHost: "imap.x.org", imapPort: 993, encryption: "SSL/TLS", username: "anna@x.org", password: "pw" };
const destination = { ...source, email: "bob@y.org", username: "bob@y.org", imapHost: "imap.y.org" };

function report(fields: Partial<JobReport> = {}): JobReport {
  return {
    jobType: "backup", startTime: "2026-01-02T10:00:00.000Z", endTime: "2026-01-02T10:01:05.000Z",
    sourceEmail: "anna@x.org", sourceProvider: "imap.x.org", destinationEmail: "", destinationProvider: "/mail/backup-anna@x.org-eml",
    estimatedSizeBytes: 2048, foldersProcessed: 2, foldersSelected: [], messagesCopied: 5, warnings: [], errors: [],
    sourceMailboxUnmodified: true, logFilePath: "logs/job.log", appVersion: "0.3.4-beta11", isIncremental: false, packaging: "none", ...fields,
  };
}

function folder(fields: Partial<FolderCheck> = {}): FolderCheck {
  return {
    name: "INBOX", destination: "INBOX", missingItems: [], unchecked: null, expected: 5, present: 5, missing: 0,
    newDuringRun: 0, goneDuringRun: 0, elsewhere: 0, surplus: 0, hashFailed: 0, ...fields,
  };
}

function verification(fields: Partial<VerificationResult> = {}): VerificationResult {
  return {
    kind: "local", format: "eml", status: "complete", expected: 5, present: 5, missing: 0, newDuringRun: 0, goneDuringRun: 0,
    elsewhere: 0, surplus: 0, hashFailed: 0, hashChecked: 0, hashVerified: 0, hashIssues: [], mboxCounted: 0, toolMissing: null,
    toolErrors: [], note: null, noteDetail: null, folders: [folder()], renumbered: [], reportPath: null, reportText: null, ...fields,
  };
}

interface Setup {
  locale?: LocaleCode;
  jobType?: "backup" | "migration" | "archive";
  status?: "completed" | "failed" | "cancelled" | "interrupted";
  dryRun?: boolean;
  report?: JobReport | null;
  progress?: Partial<LiveProgress>;
}

/** The state the running view leaves behind when a run ends. */
function finish(setup: Setup = {}) {
  const jobType = setup.jobType ?? "backup";
  appStore.setState({
    ...initialFields(), locale: setup.locale ?? "en", jobType, currentStep: "finished", sourceAccount: source, destinationAccount: destination,
    localDestination: { folderPath: "/mail", format: "eml", packaging: "none" },
    jobOptions: { ...newJobOptions(), dryRun: setup.dryRun ?? false }, jobStatus: setup.status ?? "completed",
    jobReport: setup.report === undefined ? report({ jobType }) : setup.report,
    jobProgress: { ...emptyProgress(), finished: true, processedMessages: 5, transferredBytes: 2048, outputDir: "/mail/backup-anna@x.org-eml", verification: verification(), ...setup.progress },
  });
}

async function flush() {
  await act(async () => {});
}

/** Lets the flow run its course: each step's timer is set only after the previous step has been drawn. */
async function toDone() {
  for (let i = 0; i < 40; i++) {
    await act(async () => {
      await vi.advanceTimersByTimeAsync(REVEAL_MS);
    });
  }
}

function historyCalls(calls: { cmd: string; args: Record<string, unknown> }[]) {
  return calls.filter((c) => c.cmd === "db_save_history").map((c) => JSON.parse(c.args.entryJson as string));
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("FinishedView flow", () => {
  it("reveals the check items 300 ms apart and reaches done 800 ms after the last", async () => {
    recordInvoke();
    finish();
    render(<FinishedView />);
    const shown = () => screen.getAllByTestId("check-item").filter((item) => item.dataset.status !== "pending").length;
    expect(shown()).toBe(0);
    for (const n of [1, 2, 3]) {
      await act(async () => {
        await vi.advanceTimersByTimeAsync(REVEAL_MS);
      });
      expect(shown()).toBe(n);
    }
    const total = screen.getAllByTestId("check-item").length;
    for (let n = 4; n <= total; n++) {
      await act(async () => {
        await vi.advanceTimersByTimeAsync(REVEAL_MS);
      });
    }
    expect(shown()).toBe(total);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(AFTER_CHECKS_MS - 1);
    });
    expect(screen.queryByTestId("finished-final")).toBeNull();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    expect(screen.getByTestId("finished-done")).toHaveTextContent(en("finished.success"));
  });

  it.each([
    ["a migration without errors and a complete check", { jobType: "migration" as const, report: report({ jobType: "migration" }), progress: { verification: verification({ kind: "migration" }) } }, "finished.success", "completed"],
    ["a backup with errors not marked failed", { report: report({ errors: ["x failed"] }) }, "finished.withErrors", "failed"],
    ["a cancelled run", { status: "cancelled" as const }, "finished.jobCancelled", "cancelled"],
    ["a failed run", { status: "failed" as const }, "finished.jobFailed", "failed"],
  ])("%s", async (_name, setup, titleKey, status) => {
    const calls = recordInvoke();
    finish(setup);
    render(<FinishedView />);
    await toDone();
    expect(screen.getByTestId("finished-done")).toHaveTextContent(en(titleKey));
    const entries = historyCalls(calls);
    expect(entries).toHaveLength(1);
    expect(entries[0].status).toBe(status);
    expect(entries[0].id).toMatch(/^hist_\d+_[0-9a-z]{6}$/);
  });

  it.each<[LocaleCode, string, string]>([
    ["en", "2,000", "1,204"],
    ["de", "2.000", "1.204"],
  ])("writes the counts of the transfer and of the check in the %s form", async (locale, messages, folders) => {
    recordInvoke();
    const many = folder({ name: "Work", expected: 1204, present: 1204 });
    finish({ locale, report: report({ messagesCopied: 2000, foldersProcessed: 1204 }), progress: { verification: verification({ present: 2000, folders: [many] }) } });
    render(<FinishedView />);
    await toDone();
    const t = (key: string) => translate(locale, key);
    expect(screen.getByTestId("flow-sync")).toHaveTextContent(`${messages} ${t("finished.messagesIn")} 1 ${t("finished.folders")}`);
    expect(screen.getByTestId("verification-all")).toHaveTextContent(translate(locale, "verify.folderCount", { present: folders, expected: folders }));
  });

  // The summary says what this run copied; the sync row, apart, what the copy holds in the folders that hold mail.
  it.each([
    ["a run with nothing new", { copiedMessages: 0, processedMessages: 350 }, 350, "0 (350 already in destination)", null, "350 messages in 2 folders"],
    ["an update that copied 4 of 134", { copiedMessages: 4, processedMessages: 134 }, 134, "4", "134", "134 messages in 2 folders"],
    ["a first run that copied everything", { copiedMessages: 134, processedMessages: 134 }, 134, "134", null, "134 messages in 2 folders"],
  ])("%s", async (_name, progress, present, copied, holds, sync) => {
    recordInvoke();
    const folders = [folder({ name: "INBOX", expected: present - 1, present: present - 1 }), folder({ name: "Sent", expected: 1, present: 1 }),
      ...["Drafts", "Junk", "Trash"].map((name) => folder({ name, expected: 0, present: 0 }))];
    finish({ report: report({ messagesCopied: progress.processedMessages, foldersProcessed: 5 }), progress: { ...progress, verification: verification({ present, folders }) } });
    render(<FinishedView />);
    await toDone();
    const rows = Object.fromEntries(Array.from(screen.getByTestId("job-summary").querySelectorAll("tr"), (row) => [row.querySelector("th")!.textContent, row.querySelector("td")!.textContent]));
    expect(rows[en("finished.messagesCopied.backup")]).toBe(copied);
    expect(rows[en("finished.copyHolds")]).toBe(holds ?? undefined);
    expect(screen.getByTestId("flow-sync")).toHaveTextContent(sync);
  });

  it("a dry run shows the short result and keeps no history", async () => {
    const calls = recordInvoke();
    finish({ dryRun: true });
    render(<FinishedView />);
    await toDone();
    expect(screen.getByTestId("finished-done")).toHaveTextContent(en("finished.dryRunComplete"));
    expect(screen.getByTestId("dry-run-banner")).toBeInTheDocument();
    expect(historyCalls(calls)).toHaveLength(0);
  });

  it("a migration's test run says where it would copy to and how many emails it would copy", async () => {
    recordInvoke();
    finish({ dryRun: true, jobType: "migration", locale: "de", progress: { processedMessages: 1299, wouldCopyMessages: 1004 } });
    render(<FinishedView />);
    await toDone();
    const rows = Array.from(screen.getByTestId("job-summary").querySelectorAll("tr"), (row) => row.textContent);
    const de = (key: string) => translate("de", key);
    expect(rows).toContain(`${de("finished.wouldCopyTo")}${destination.email}`);
    expect(rows).toContain(`${de("finished.wouldCopyMessages")}1.004`);
    expect(rows.join()).not.toContain(de("finished.destination"));
  });

  it("a backup's test run and a real migration name no emails that would be copied", async () => {
    recordInvoke();
    finish({ dryRun: true, progress: { wouldCopyMessages: 3 } });
    const { unmount } = render(<FinishedView />);
    await toDone();
    expect(screen.getByTestId("job-summary")).not.toHaveTextContent(en("finished.wouldCopyMessages"));
    unmount();
    finish({ jobType: "migration", progress: { wouldCopyMessages: 3 } });
    render(<FinishedView />);
    await toDone();
    expect(screen.getByTestId("job-summary")).not.toHaveTextContent(en("finished.wouldCopyMessages"));
  });

  it.each([
    ["a completed run", {}, true],
    ["a cancelled run", { status: "cancelled" }, true],
    ["a dry run", { dryRun: true }, false],
  ] as const)("shows the large view's note after %s", async (_name, setup, shown) => {
    recordInvoke();
    finish(setup);
    appStore.setState({ largeView: true });
    render(<FinishedView />);
    await flush();
    if (shown) expect(screen.getByTestId("large-view-note")).toHaveTextContent(en("help.finished"));
    else expect(screen.queryByTestId("large-view-note")).toBeNull();
  });

  it.each(["en", "de"] as const)("words a full disk of the report in %s, with the free space and the folder", async (locale) => {
    recordInvoke();
    const full = "DISK_FULL:/media/usb/backup-anna@x.org-eml|1048576";
    const write = 'Could not save messages of "INBOX": WRITE_FAILED:/media/usb|Permission denied';
    finish({ locale, status: "failed", report: report({ errors: [full, "Folder Sent: the server said no"], warnings: [write] }) });
    render(<FinishedView />);
    await flush();
    const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
    const free = formatBytes(1048576, locale);
    const errors = screen.getByTestId("finished-errors");
    expect(errors).toHaveTextContent(`${t("errors.diskFull").replace("{free}", free)} ${t("errors.diskFullFolder", { folder: "/media/usb/backup-anna@x.org-eml" })}`);
    expect(errors).toHaveTextContent("Folder Sent: the server said no");
    expect(errors).not.toHaveTextContent("DISK_FULL");
    expect(screen.getByTestId("finished-warnings")).toHaveTextContent(t("errors.writeFailed", { folder: "/media/usb" }));
  });

  it.each(["fr", "tr"] as const)("a run that lost its server is interrupted in %s, with its folders decoded, and continues", async (locale) => {
    const calls = recordInvoke();
    const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
    finish({
      locale, status: "interrupted", report: report({ messagesCopied: 41, errors: ["CONNECTION_LOST:connection broken: Failed to examine folder 'R&AOk-unions/Comptes rendus': Connection Lost"] }),
      progress: { processedMessages: 41, interruption: { savedMessages: 41, foldersDone: ["INBOX"], foldersNotReached: ["R&AOk-unions/Comptes rendus", "T&APw-rk&AOc-e"] } },
    });
    render(<FinishedView />);
    await flush();
    const text = (testId: string) => screen.getByTestId(testId).textContent;
    expect(text("finished-done")).toBe(t("finished.jobInterrupted"));
    expect(text("folders-done")).toBe(translate(locale, "format.labelled", { label: t("finished.foldersDone"), value: "INBOX" }));
    expect(text("folders-not-reached")).toBe(
      translate(locale, "format.labelled", { label: t("finished.foldersNotReached"), value: "Réunions/Comptes rendus, Türkçe" }),
    );
    expect(text("interruption-saved")).toBe(t("finished.interruptedSaved", { count: "41" }));
    expect(text("finished-errors")).toContain(t("errors.connectionLost"));
    expect(screen.getByTestId("finished-view").textContent).not.toMatch(/R&AOk|Connection Lost|CONNECTION_LOST/);
    // the history names it as this view does
    expect(historyCalls(calls).map((entry) => entry.status)).toEqual(["interrupted"]);
    expect(text("restart")).toBe(t("finished.continue"));
    fireEvent.click(screen.getByTestId("restart"));
    expect(appStore.getState().currentStep).toBe("running");
  });

  it.each(["fr", "tr"] as const)("a migration whose copy tool lost its server failed in %s, in the user's words", async (locale) => {
    const calls = recordInvoke();
    const t = (key: string) => translate(locale, key);
    const lost = "CONNECTION_LOST:the copy tool lost its connection to a server";
    const errors = [lost];
    const progress = { processedMessages: 41, copiedMessages: 41, errors };
    // the status the running view's finishedStatus gives this end (its own table holds that)
    finish({ locale, jobType: "migration", status: "failed", report: report({ jobType: "migration", destinationEmail: "ben@two.example", messagesCopied: 41, errors }), progress });
    render(<FinishedView />);
    await flush();
    expect(screen.getByTestId("finished-done")).toHaveTextContent(t("finished.jobFailed"));
    expect(screen.getByTestId("finished-errors")).toHaveTextContent(t("errors.connectionLost"));
    expect(screen.getByTestId("finished-view").textContent).not.toMatch(/CONNECTION_LOST|copy tool/);
    expect(historyCalls(calls).map((entry) => entry.status)).toEqual(["failed"]);
  });

  it("a cancelled run writes its entry at once", async () => {
    const calls = recordInvoke();
    finish({ status: "cancelled" });
    render(<FinishedView />);
    await flush();
    expect(historyCalls(calls)).toHaveLength(1);
  });

  it("an incremental run that found everything present shows 0 copied and all up to date", async () => {
    recordInvoke();
    finish({ report: report({ messagesCopied: 0, estimatedSizeBytes: 0 }), progress: { transferredBytes: 0, processedMessages: 7, verification: verification({ present: 7 }) } });
    render(<FinishedView />);
    await toDone();
    const values = screen.getAllByTestId("summary-value").map((cell) => cell.textContent);
    expect(values).toContain(`0 (7 ${en("finished.alreadyPresent")})`);
    expect(values).toContain(en("finished.allUpToDate"));
  });
});

describe("done header rules", () => {
  const base = { checkTone: "ok" as const, hasErrors: false, encryptionSkipped: false, zipSkipped: false, plainFolderRemains: false };
  it.each([
    [{ checkTone: "error" as const, hasErrors: true, encryptionSkipped: true }, "finished.withErrors"],
    [{ checkTone: "error" as const, encryptionSkipped: true }, "finished.verifyIssues"],
    [{ encryptionSkipped: true, zipSkipped: true, checkTone: "warning" as const }, "finished.notEncryptedTitle"],
    [{ zipSkipped: true, plainFolderRemains: true }, "finished.zipSkippedTitle"],
    [{ plainFolderRemains: true, checkTone: "warning" as const }, "finished.plainRemainsTitle"],
    [{ checkTone: "warning" as const }, "finished.withWarnings"],
    [{}, "finished.success"],
  ])("%o gives %s", (facts, key) => {
    expect(doneHeader({ ...base, ...facts }).key).toBe(key);
  });
});

describe("VerificationPanel in the view", () => {
  it("shows status none without a result", async () => {
    recordInvoke();
    finish({ progress: { verification: null } });
    render(<FinishedView />);
    await toDone();
    expect(screen.getByTestId("verification-result")).toHaveAttribute("data-status", "none");
    expect(screen.queryByTestId("refetch-missing")).toBeNull();
  });

  it("lists missing items with the no-subject text and the rest as more, and offers the refetch", async () => {
    recordInvoke();
    const broken = folder({ name: "Work", destination: "Work", present: 2, missing: 3, missingItems: [{ subject: "" }, { subject: "Plan", date: "2026-01-01" }] });
    finish({ progress: { verification: verification({ status: "incomplete", missing: 3, present: 7, expected: 10, folders: [folder(), broken] }) } });
    render(<FinishedView />);
    await toDone();
    const problems = screen.getByTestId("verification-problems");
    expect(problems).toHaveTextContent(en("verify.noSubject"));
    expect(problems).toHaveTextContent("Plan — 2026-01-01");
    expect(problems).toHaveTextContent(en("verify.more", { n: 1 }));
    expect(screen.getByTestId("verification-all")).toHaveTextContent("INBOX");
    fireEvent.click(screen.getByTestId("refetch-missing"));
    expect(appStore.getState().currentStep).toBe("running");
    expect(appStore.getState().jobStatus).toBe("idle");
  });

  it("says not checked for a folder counted as failed and shows the local format", async () => {
    recordInvoke();
    finish({ progress: { verification: verification({ status: "unchecked", folders: [folder({ unchecked: "count_failed" })] }) } });
    render(<FinishedView />);
    await toDone();
    expect(screen.getByTestId("verification-problems")).toHaveTextContent(en("verify.notChecked"));
    expect(screen.getByTestId("verification-format")).toHaveTextContent(/^EML – /);
    expect(screen.getByTestId("refetch-missing")).toBeInTheDocument();
  });

  it.each([
    ["zh", "文件格式：EML"],
    ["fr", "Format de fichier\u00a0: EML"],
    ["en", "File format: EML"],
  ] as const)("joins the local format to its label in the %s form", async (locale, line) => {
    recordInvoke();
    finish({ locale });
    render(<FinishedView />);
    await toDone();
    expect(screen.getByTestId("verification-where").textContent).toContain(line);
  });

  it("counts a folder left unsaved for an entry in its place and says why", async () => {
    recordInvoke();
    const refused = folder({ unchecked: "entry_refused", expected: 3, present: 0, missing: 3 });
    finish({ progress: { verification: verification({ status: "incomplete", folders: [refused] }) } });
    render(<FinishedView />);
    await toDone();
    const problems = screen.getByTestId("verification-problems");
    expect(problems).toHaveTextContent(en("verify.folderCount", { present: "0", expected: "3" }));
    expect(problems).toHaveTextContent(en("verify.reason.entry_refused"));
    expect(problems).not.toHaveTextContent(en("verify.notChecked"));
  });

  it.each<LocaleCode>(["en", "de"])("says in %s beside its button that the report did not open, with the report's path", async (locale) => {
    recordInvoke({ open_verification_report: failWith("Could not open report: Unable to find terminal required for application") });
    finish({ locale, progress: { verification: verification({ reportPath: "/r/report-1.txt" }) } });
    render(<FinishedView />);
    await toDone();
    fireEvent.click(screen.getByTestId("show-report"));
    await flush();
    const shown = screen.getByTestId("show-report-error");
    expect(shown.textContent).toBe(translate(locale, "finished.reportOpenFailed", { path: "/r/report-1.txt" }));
    expect(screen.getByTestId("show-report").parentElement!.nextElementSibling).toBe(shown);
    expect(screen.getByTestId("action-error").textContent).toBe("");
  });

  it("words a failed open of the folder with its path", async () => {
    recordInvoke({ open_folder: failWith("Unable to find terminal required for application") });
    finish({ locale: "de" });
    render(<FinishedView />);
    await toDone();
    fireEvent.click(screen.getByTestId("open-folder"));
    await flush();
    const path = "/mail/backup-anna@x.org-eml";
    expect(screen.getByTestId("action-error").textContent).toBe(translate("de", "finished.folderOpenFailed", { path }));
  });
});

describe("exports", () => {
  const namePattern = /^korvanta-(migration|backup|archive)-\d{4}-\d{2}-\d{2}-\d{4}\.(html|json)$/;

  it.each(["html", "json"] as const)("saves the %s report under its name without a byte order mark", async (format) => {
    const calls = recordInvoke({ export_report: () => `<${format}>` });
    vi.mocked(save).mockResolvedValue("/out/file");
    finish();
    render(<FinishedView />);
    await toDone();
    fireEvent.click(screen.getByTestId("export-report"));
    fireEvent.click(screen.getByTestId(`export-${format}`));
    await flush();
    expect(calls.find((c) => c.cmd === "export_report")?.args).toMatchObject({ format, locale: "en" });
    const options = vi.mocked(save).mock.calls.at(-1)![0]!;
    expect(options.defaultPath).toMatch(namePattern);
    expect(options.filters?.[0]?.name).toBe(en(format === "html" ? "finished.htmlReport" : "finished.jsonData"));
    expect(vi.mocked(writeTextFile)).toHaveBeenLastCalledWith("/out/file", `<${format}>`);
    expect(screen.getByTestId("finished-file-saved")).toHaveTextContent(en("dialog.savedFile", { name: "file", folder: "/out" }));
    fireEvent.click(screen.getByTestId("finished-file-folder"));
    await flush();
    expect(calls.at(-1)).toMatchObject({ cmd: "open_folder", args: { path: "/out" } });
  });

  it("says where the check's report was saved", async () => {
    recordInvoke();
    vi.mocked(save).mockResolvedValue("/out/report.txt");
    finish({ progress: { verification: verification({ reportText: "the report", reportPath: "/mail/report.txt" }) } });
    render(<FinishedView />);
    await toDone();
    fireEvent.click(screen.getByTestId("save-report"));
    await flush();
    expect(screen.getByTestId("finished-file-saved")).toHaveTextContent(en("dialog.savedFile", { name: "report.txt", folder: "/out" }));
  });

  it("the diagnostic log of a fixed job equals the golden text", () => {
    const lines = diagnosticLogLines({
      report: report({ warnings: ["w1"], errors: ["e1"] }),
      progress: { logLines: ["ui 1"] },
      dryRun: false,
      locale: "en",
      fullLog: ["full 1", "full 2"],
      now: new Date("2026-01-02T11:00:00.000Z"),
      platform: "Unknown",
    });
    expect(lines.join("\n")).toBe(
      [
        "========================================", "  korvanta — Debug Log", "========================================", "",
        "Date:        2026-01-02T11:00:00.000Z", "Platform:    Unknown", `App Version: ${__KORVANTA_VERSION__}`, "Locale:      en", "",
        "--- Job Info ---", "Job Type:    backup", "Dry Run:     No", "Source:       imap.x.org", "Destination:  /mail/backup-anna@x.org-eml",
        "Start:        2026-01-02T10:00:00.000Z", "End:          2026-01-02T10:01:05.000Z", "Messages:     5", "Est. Size:    0.0 MB",
        "Folders:      2", "Warnings:     1", "Errors:       1", "Source Safe:  Yes (source mailbox was not modified)", "",
        "--- Full Log (2 lines) ---", "full 1", "full 2", "", "--- UI Log (1 lines) ---", "ui 1", "",
        "--- Warnings (1) ---", "w1", "", "--- Errors (1) ---", "e1", "", "--- End of Debug Log ---",
      ].join("\n"),
    );
  });

  it("the saved diagnostic log starts with the byte order mark", async () => {
    recordInvoke({ get_debug_log: () => ["d"] });
    vi.mocked(save).mockResolvedValue("/out/log");
    finish();
    render(<FinishedView />);
    await toDone();
    fireEvent.click(screen.getByTestId("export-report"));
    fireEvent.click(screen.getByTestId("export-log"));
    await flush();
    expect(vi.mocked(writeTextFile).mock.calls.at(-1)![1]).toMatch(/^\uFEFF=+\n  korvanta — Debug Log/);
  });
});

describe("history entry", () => {
  it("takes duration, packaging and report from the state", () => {
    finish();
    const entry = historyEntry(appStore.getState(), "hist_1_abcdef", true, new Date("2026-01-02T12:00:00Z"));
    expect(entry).toMatchObject({ id: "hist_1_abcdef", durationSeconds: 65, packaging: "none", status: "completed", messageCount: 5 });
    expect(JSON.parse(entry.reportJson).packaging).toBe("none");
  });

  // The row says what the run did: the emails it copied beside the bytes it moved, not the copy's total.
  it.each([
    ["an incremental backup", { report: report({ messagesCopied: 140, estimatedSizeBytes: 3000 }), progress: { processedMessages: 140, copiedMessages: 3, transferredBytes: 3000 } }, 3, ""],
    ["a migration", { jobType: "migration" as const, report: report({ jobType: "migration", destinationEmail: "ben@two.example", messagesCopied: 9 }), progress: { processedMessages: 9, copiedMessages: 4 } }, 4, "ben@two.example"],
    ["an answer without the copied count", { report: report({ messagesCopied: 7 }), progress: { processedMessages: 7, copiedMessages: undefined } }, 7, ""],
  ])("of %s counts this run's copies", (_name, setup, count, destination) => {
    finish(setup);
    const entry = historyEntry(appStore.getState(), "hist_2_abcdef", false);
    expect([entry.messageCount, entry.transferredBytes, entry.destinationEmail]).toEqual([count, setup.report.estimatedSizeBytes, destination]);
  });
});

describe("save job", () => {
  it("gives the focus back to the link, which then reads Saved", async () => {
    recordInvoke();
    finish();
    render(<FinishedView />);
    await toDone();
    const link = screen.getByTestId("save-job-link");
    link.focus();
    fireEvent.click(link);
    fireEvent.click(screen.getByTestId("save-job-confirm"));
    await flush();
    expect(screen.queryByTestId("save-job-dialog")).toBeNull();
    expect(link).toHaveFocus();
    expect(link).toHaveTextContent(en("finished.saved"));
    expect(link).toHaveAttribute("aria-disabled", "true");
    fireEvent.click(link);
    expect(screen.queryByTestId("save-job-dialog")).toBeNull();
  });
});

describe("new job", () => {
  it.each(["failed", "cancelled", "interrupted"] as const)("is offered after a %s run, and asks to save the job first", async (status) => {
    recordInvoke();
    finish({ status });
    render(<FinishedView />);
    await toDone();
    fireEvent.click(screen.getByTestId("new-job"));
    fireEvent.click(screen.getByTestId("new-job-discard"));
    expect(appStore.getState().currentStep).toBe("welcome");
  });

  it("asks to save an unsaved job and saves it before the welcome screen returns", async () => {
    const calls = recordInvoke();
    finish();
    render(<FinishedView />);
    await toDone();
    fireEvent.click(screen.getByTestId("new-job"));
    expect(screen.getByTestId("new-job-confirm")).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("new-job-save"));
    fireEvent.click(screen.getByTestId("save-job-confirm"));
    await flush();
    expect(calls.some((c) => c.cmd === "db_save_profile")).toBe(true);
    expect(appStore.getState().currentStep).toBe("welcome");
  });
});
