// The running view over the recording bridge with fake timers: the start, polling and its stall notice, the
// end of a run with its status, run log and report, stopping, resuming and copying diagnostics.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, emptyProgress, initialFields, newJobOptions } from "../../core/appStore";
import { progressPollInterval } from "../../core/backendCalls";
import { translate } from "../../core/i18n";
import type { JobType, LiveProgress } from "../../core/types";
import { writeText } from "../../shell/clipboard";
import { preflightResult } from "../../test/preflightFixture";
import { failWith, type Handler, type RecordedCall, recordInvoke } from "../../test/recordingInvoke";
import { decodeImapFolderName } from "../frame/imapFolderName";
import { RESUME_DELAY_MS } from "./jobRun";
import { folderLines, mergedTotal, secondsLeft } from "./runFigures";
import { jobReport, runLogHeader } from "../frame/runRecord";
import { RunningView } from "./RunningView";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/clipboard", () => ({ writeText: vi.fn(async () => {}) }));

const en = (key: string) => translate("en", key);
const source = { email: "anna@x.org", imapHost: "imap.x.org", imapPort: 993, encryption: "SSL/TLS", username: "anna@x.org", password: "pw" };
const destination = { ...source, email: "bob@y.org", username: "bob@y.org", imapHost: "imap.y.org", imapPort: 143, encryption: "STARTTLS" };
const local = { folderPath: "/mail", format: "eml" as const, packaging: "none" as const };

function progress(fields: Partial<LiveProgress> = {}): LiveProgress {
  return { ...emptyProgress(), ...fields };
}

function enter(jobType: JobType, extra: Partial<ReturnType<typeof initialFields>> = {}) {
  appStore.setState({
    ...initialFields(), locale: "en", jobType, currentStep: "running", sourceAccount: source, destinationAccount: destination,
    localDestination: local, preflightResult: preflightResult({ totalMessages: 40, outputDir: "/mail/backup-anna@x.org-eml" }), ...extra,
  });
  return render(<RunningView />);
}

/** Lets the timers run for `ms` and the answers they started arrive. */
async function pass(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

const runLogs = (calls: RecordedCall[]) => calls.filter((c) => c.cmd === "save_run_log").map((c) => c.args);
const statusLine = (header: unknown) => (header as string[]).find((line) => line.startsWith("Status:"));

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("running figures", () => {
  it.each([
    ["a dry run still going stays at the plan", 80, 100, true, false, 100],
    ["a dry run above the plan shows the report", 120, 100, true, false, 120],
    ["a finished dry run shows the report", 80, 100, true, true, 80],
    ["a copy shows the report", 80, 100, false, false, 80],
    ["a copy without a report shows the plan", 0, 100, false, false, 100],
  ])("%s", (_, reported, planned, dryRun, finished, total) => {
    expect(mergedTotal(reported, planned, dryRun, finished)).toBe(total);
  });

  it.each([
    ["in the first 15 s", 10, 100, 14, null],
    ["at 100 %", 100, 100, 60, null],
    ["before the first message", 0, 100, 60, null],
    ["from 15 s on by the pace so far", 10, 100, 15, 135],
  ])("time left %s", (_, processed, total, elapsed, left) => {
    expect(secondsLeft(processed, total, elapsed)).toBe(left);
  });

  it.each([
    ["INBOX/M&APw-nchen", "INBOX/München"],
    ["R&-D", "R&D"],
    ["Caf&AOk- &- Bar", "Café & Bar"],
    ["Bad&@@-", "Bad&@@-"],
  ])("decodes the folder name %s as %s", (name, shown) => {
    expect(decodeImapFolderName(name)).toBe(shown);
  });

  it("reads folder lines with a destination and drops the trailing part", () => {
    expect(folderLines(["noise", "Folder 3/12: Sent -> Gesendet — 40 msgs", "Folder 4/12: Work"])).toEqual([
      { index: 3, count: 12, source: "Sent", destination: "Gesendet" },
      { index: 4, count: 12, source: "Work", destination: null },
    ]);
  });
});

describe("RunningView start", () => {
  it.each([
    ["backup", null, local],
    ["migration", destination, null],
  ] as const)("starts a %s with the right side null and the whole job options", async (jobType, dest, localDest) => {
    const calls = recordInvoke({ get_live_progress: () => progress() });
    const options = { ...newJobOptions(), includeFolders: ["INBOX"], dryRun: false };
    enter(jobType, { jobOptions: options, locale: "de" });
    await pass(0);
    expect(calls[0]).toEqual({
      cmd: "start_job",
      args: { source, destination: dest, localDestination: localDest, jobType, options, locale: "de" },
    });
    expect(appStore.getState().jobStatus).toBe("running");
  });

  it("shows a failed start with the mapped text and writes a failed run log with nothing copied", async () => {
    const calls = recordInvoke({ start_job: failWith("A job is already running.") });
    enter("backup", { jobProgress: progress({ processedMessages: 9, transferredBytes: 999 }) });
    await pass(0);
    expect(appStore.getState().jobStatus).toBe("failed");
    expect(screen.getByTestId("running-failed").textContent).toContain("A job is already running.");
    const [log] = runLogs(calls);
    expect(log!.mode).toBe("backup");
    expect(statusLine(log!.header)).toBe("Status:      failed");
    expect(log!.header).toContain("Messages:    0   Bytes: 0");
    expect(calls.some((c) => c.cmd === "get_live_progress")).toBe(false);
  });

  it("sets the fresh-folder request back after a backup started in a new folder", async () => {
    recordInvoke({ get_live_progress: () => progress() });
    enter("backup", { localDestination: { ...local, freshFolder: true } });
    await pass(0);
    expect(appStore.getState().localDestination.freshFolder).toBe(false);
  });

  it("moves on to the finished step when entered with an ended job", () => {
    const calls = recordInvoke();
    enter("backup", { jobStatus: "completed" });
    expect(appStore.getState().currentStep).toBe("finished");
    expect(calls).toEqual([]);
  });
});

describe("RunningView polling", () => {
  it("shows percent, counts, the current folder and the folders done", async () => {
    recordInvoke({
      get_live_progress: () => progress({
        processedMessages: 10, totalMessages: 40, elapsedSeconds: 20, currentFolder: "Gesendet",
        logLines: ["Folder 2/12: INBOX", "Folder 3/12: Sent -> Gesendet — copying"],
      }),
    });
    enter("migration");
    await pass(progressPollInterval);
    expect(screen.getByTestId("running-percent")).toHaveTextContent("25 % — 10 of 40 emails");
    expect(screen.getByTestId("running-current-folder")).toHaveTextContent("Now: Gesendet (folder 3 of 12)");
    const rows = screen.getAllByTestId("running-folder-row").map((row) => row.textContent);
    expect(rows).toEqual(["INBOX2/12", "Sent → Gesendet3/12"]);
  });

  it("names the check of the copy once every message is saved, in place of the folder", async () => {
    recordInvoke({
      get_live_progress: () => progress({
        processedMessages: 40, totalMessages: 40, elapsedSeconds: 20, currentFolder: "CHECKING",
        logLines: ["Folder 12/12: Archiv"],
      }),
    });
    enter("backup");
    await pass(progressPollInterval);
    expect(screen.getByTestId("running-percent")).toHaveTextContent("100 % — 40 of 40 emails");
    expect(screen.getByTestId("running-checking")).toHaveTextContent(en("running.checkingCopy"));
    expect(screen.queryByTestId("running-current-folder")).toBeNull();
  });

  it("counts the saved files read while the run has no email counted yet, and not after", async () => {
    let shown = progress({ processedMessages: 0, totalMessages: 0, savedFilesRead: 1234, currentFolder: "CONNECTING" });
    recordInvoke({ get_live_progress: () => shown });
    enter("backup");
    await pass(progressPollInterval);
    expect(screen.getByTestId("running-files-read")).toHaveTextContent("Saved files read so far: 1,234");
    shown = progress({ processedMessages: 5, totalMessages: 40, savedFilesRead: 1300 });
    await pass(progressPollInterval);
    expect(screen.queryByTestId("running-files-read")).toBeNull();
  });

  it("shows the stall notice at the 60th failed poll in a row, and one answer hides it", async () => {
    let failing = true;
    recordInvoke({ get_live_progress: (() => { if (failing) throw "timeout"; return progress(); }) as Handler });
    enter("backup");
    await pass(0);
    await pass(59 * progressPollInterval);
    expect(screen.queryByTestId("poll-stalled")).toBeNull();
    await pass(progressPollInterval);
    expect(screen.getByTestId("poll-stalled")).toHaveTextContent(en("running.stalled"));
    failing = false;
    await pass(progressPollInterval);
    expect(screen.queryByTestId("poll-stalled")).toBeNull();
  });

  it.each([
    ["a full disk after copying", ["DISK_FULL:/mail|100"], 5, "failed", "failed"],
    ["a failed write after copying", ["WRITE_FAILED:/mail/INBOX|denied"], 5, "failed", "failed"],
    ["other errors after copying", ["INBOX: message 3 skipped"], 5, "completed", "completed"],
    ["errors with nothing copied", ["login failed"], 0, "failed", "failed"],
    ["no errors", [], 5, "completed", "completed"],
  ])("ends a run with %s (%j, %i copied) as %s and logs it as %s", async (_, errors, processed, status, logged) => {
    const calls = recordInvoke({
      get_live_progress: () => progress({ finished: true, errors, processedMessages: processed, transferredBytes: 700 }),
    });
    enter("backup");
    await pass(progressPollInterval);
    expect(appStore.getState().jobStatus).toBe(status);
    expect(appStore.getState().currentStep).toBe("finished");
    const logs = runLogs(calls);
    expect(logs).toHaveLength(1);
    expect(statusLine(logs[0]!.header)).toBe(`Status:      ${logged}`);
    expect(logs[0]!.header).toContain(`Messages:    ${processed}   Bytes: 700`);
  });

  it("hands over one report even when answers keep arriving after the end", async () => {
    const calls = recordInvoke({ get_live_progress: () => progress({ finished: true, processedMessages: 3 }) });
    enter("backup");
    await pass(progressPollInterval);
    await pass(5 * progressPollInterval);
    expect(runLogs(calls)).toHaveLength(1);
    expect(appStore.getState().jobReport).toMatchObject({
      jobType: "backup", appVersion: "0.3.4-beta11", logFilePath: "logs/job.log", sourceMailboxUnmodified: true,
      messagesCopied: 3, destinationProvider: "/mail/backup-anna@x.org-eml", destinationEmail: "",
    });
  });
});

describe("RunningView large view", () => {
  it("shows its note while the large view is on", async () => {
    recordInvoke({ get_live_progress: () => progress() });
    enter("backup", { largeView: true });
    await pass(0);
    expect(screen.getByTestId("large-view-note")).toHaveTextContent(en("help.running"));
  });
});

describe("RunningView stopping", () => {
  it("shows the stop failure and goes on running when stop_job fails", async () => {
    recordInvoke({ get_live_progress: () => progress({ processedMessages: 1, totalMessages: 40 }), stop_job: failWith("busy") });
    enter("backup");
    await pass(progressPollInterval);
    fireEvent.click(screen.getByTestId("running-stop"));
    await pass(0);
    expect(appStore.getState().jobStatus).toBe("running");
    expect(screen.getByTestId("running-error")).toHaveTextContent(en("running.stopFailed"));
  });

  it("shows stopping until the worker has ended, then cancels and logs the run as cancelled", async () => {
    let ended = false;
    const calls = recordInvoke({
      get_live_progress: () => progress({ processedMessages: 4, totalMessages: 40, transferredBytes: 400, finished: ended }),
      stop_job: () => "Job stopped",
    });
    enter("backup");
    await pass(progressPollInterval);
    fireEvent.click(screen.getByTestId("running-stop"));
    await pass(0);
    expect(appStore.getState().jobStatus).toBe("stopping");
    await pass(4 * progressPollInterval);
    expect(appStore.getState().jobStatus).toBe("stopping");
    expect(screen.getByTestId("running-title")).toHaveTextContent(en("running.stopping"));
    expect(runLogs(calls)).toEqual([]);
    ended = true;
    await pass(progressPollInterval);
    expect(appStore.getState().jobStatus).toBe("cancelled");
    expect(appStore.getState().currentStep).toBe("running");
    expect(appStore.getState().jobProgress.logLines.at(-1)).toBe(en("running.cancelledByUser"));
    const logs = runLogs(calls);
    expect(logs).toHaveLength(1);
    expect(statusLine(logs[0]!.header)).toBe("Status:      cancelled");
    expect(screen.getByTestId("running-title")).toHaveTextContent(`Backup — ${en("running.cancelled")}`);
  });

  it("offers Stop only once the start has answered, and the stop names the job that answered", async () => {
    let answerStart: (answer: unknown) => void = () => {};
    const calls = recordInvoke({
      start_job: () => new Promise((resolve) => (answerStart = resolve)),
      get_live_progress: () => progress({ processedMessages: 1, totalMessages: 40 }),
      stop_job: () => "Job stopped",
    });
    enter("backup");
    await pass(0);
    expect(screen.getByTestId("running-stop")).toBeDisabled();
    fireEvent.click(screen.getByTestId("running-stop"));
    await pass(progressPollInterval);
    expect(calls.filter((c) => c.cmd !== "start_job")).toEqual([]);
    expect(appStore.getState().jobStatus).toBe("running");
    await act(async () => answerStart({ runNumber: 7 }));
    expect(screen.getByTestId("running-stop")).toBeEnabled();
    fireEvent.click(screen.getByTestId("running-stop"));
    await pass(0);
    expect(calls.filter((c) => c.cmd === "stop_job")).toEqual([{ cmd: "stop_job", args: { runNumber: 7 } }]);
    expect(appStore.getState().jobStatus).toBe("stopping");
  });

  it("resumes a stopped job once even when Resume is clicked twice", async () => {
    const calls = recordInvoke({ get_live_progress: () => progress() });
    enter("backup", { jobStatus: "running" });
    act(() => appStore.getState().setJobStatus("cancelled"));
    const resume = screen.getByTestId("running-resume");
    act(() => {
      fireEvent.click(resume);
      fireEvent.click(resume);
    });
    await pass(RESUME_DELAY_MS);
    expect(calls.filter((c) => c.cmd === "start_job")).toHaveLength(1);
    expect(appStore.getState().jobStatus).toBe("running");
  });

  it("copies the log lines when the debug log cannot be read", async () => {
    recordInvoke({ get_debug_log: failWith("no job"), get_live_progress: () => progress() });
    enter("backup", { jobStatus: "cancelled", jobProgress: progress({ logLines: ["one", "two"] }) });
    act(() => appStore.getState().setStep("running"));
    fireEvent.click(screen.getByTestId("copy-diagnostics"));
    await pass(0);
    expect(vi.mocked(writeText)).toHaveBeenCalledWith("one\ntwo");
    expect(screen.getByTestId("diagnostics-note")).toHaveTextContent(en("running.diagnosticsCopied"));
  });
});

describe("run records", () => {
  const state = {
    ...initialFields(),
    jobType: "migration" as const,
    sourceAccount: { ...source, email: "anna@x.org" },
    destinationAccount: { ...destination, email: "bert@y.org" },
    jobOptions: { ...newJobOptions(), dryRun: true, includeFolders: ["INBOX", "Sent"] },
    jobProgress: progress({ errors: ["Sent: quota"], warnings: ["slow server"], processedMessages: 7, transferredBytes: 7000 }),
  };

  it("writes the run log's summary lines, addresses masked", () => {
    vi.stubGlobal("navigator", { userAgent: "Mozilla/5.0 (X11; Linux x86_64)", platform: "Linux x86_64" });
    const header = runLogHeader(state, { status: "completed", startTime: "2026-01-02T10:00:00.000Z", endTime: "2026-01-02T10:05:00.000Z", bytes: 7000, messages: 7 });
    vi.unstubAllGlobals();
    expect(header).toEqual([
      "Korvanta diagnostic log",
      "App version: 0.3.4-beta11",
      "Platform:    Linux x86_64",
      "Mode:        migration (dry run)",
      "Status:      completed",
      "Source:      a***@x.org @ imap.x.org:993 (SSL/TLS)",
      "Target:      b***@y.org @ imap.y.org:143",
      "Started:     2026-01-02T10:00:00.000Z",
      "Ended:       2026-01-02T10:05:00.000Z",
      "Messages:    7   Bytes: 7000",
      "Errors:      1   Warnings: 1",
      "  ERROR Sent: quota",
      "  WARN  slow server",
    ]);
  });

  it("builds the report of a migration", () => {
    expect(jobReport(state, "s", "e")).toEqual({
      jobType: "migration", startTime: "s", endTime: "e", sourceEmail: "anna@x.org", sourceProvider: "imap.x.org",
      destinationEmail: "bert@y.org", destinationProvider: "imap.y.org", estimatedSizeBytes: 7000, foldersProcessed: 2,
      foldersSelected: ["INBOX", "Sent"], messagesCopied: 7, warnings: ["slow server"], errors: ["Sent: quota"],
      sourceMailboxUnmodified: true, logFilePath: "logs/job.log", appVersion: "0.3.4-beta11", isIncremental: false, packaging: "none",
    });
  });

  it.each<[string, Partial<LiveProgress>, number]>([
    ["lost its server", { interruption: { savedMessages: 3, foldersDone: ["INBOX"], foldersNotReached: ["Sent"] } }, 1],
    ["failed part way (a full disk)", { foldersDone: 0 }, 0],
    ["ended as it should", { foldersDone: null }, 2],
  ])("counts only the finished folders of a run that %s", (_name, ending, folders) => {
    expect(jobReport({ ...state, jobProgress: { ...state.jobProgress, ...ending } }, "s", "e")?.foldersProcessed).toBe(folders);
  });
});
