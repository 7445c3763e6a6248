import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, defaultAccount, initialFields } from "../../core/appStore";
import { translate } from "../../core/i18n";
import type { JobReport } from "../../core/types";
import type { SavedJob } from "../../features/savedJobs/savedJobs";
import { failWith, recordInvoke, type Handler, type RecordedCall } from "../../test/recordingInvoke";
import { frameStore, initialFrameFields } from "../frame/frameStore";
import { registerResultPageAsker } from "../frame/resultPageGuard";
import { historyDebugLog, reportFileName } from "./historyDownloads";
import type { HistoryEntry } from "./historyEntries";
import { JobsPanel } from "./JobsPanel";
import { save } from "../../shell/dialog";
import { writeTextFile } from "../../shell/fs";
import { BACKGROUND_TEST_MS } from "./savedJobLoad";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
// without a save dialog the report goes to the downloads, as in a window that has none
vi.mock("../../shell/dialog", () => ({ save: vi.fn(async () => Promise.reject(new Error("no dialog"))) }));
vi.mock("../../shell/fs", () => ({ writeTextFile: vi.fn() }));

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);
const flush = async () => {
  for (let i = 0; i < 4; i++) await act(async () => {});
};
const state = () => appStore.getState();

function savedJob(id: string, fields: Partial<SavedJob> = {}): SavedJob {
  return {
    id,
    name: `Job ${id}`,
    createdAt: "2026-12-01T10:00:00.000Z",
    updatedAt: "2026-12-01T10:00:00.000Z",
    jobType: "migration",
    sourceProvider: "generic",
    sourceAccount: { email: `${id}@one.example`, imapHost: "imap.one.example", imapPort: 993, encryption: "SSL/TLS", username: `${id}@one.example` },
    destinationProvider: "gmail",
    destinationAccount: { email: "ben@two.example", imapHost: "imap.two.example", imapPort: 993, encryption: "SSL/TLS", username: "ben@two.example" },
    localDestination: { folderPath: "", format: "eml", packaging: "none" },
    jobOptions: { ...state().jobOptions, avoidDuplicates: true },
    optionsVersion: 2,
    credentialsSaved: false,
    ...fields,
  };
}

const profileRow = (job: SavedJob) => ({ id: job.id, name: job.name, data: JSON.stringify(job) });

const report: JobReport = {
  jobType: "backup",
  startTime: "2026-12-02T08:00:00Z",
  endTime: "2026-12-02T08:05:00Z",
  sourceEmail: "ana@one.example",
  sourceProvider: "imap.one.example",
  destinationEmail: "",
  destinationProvider: "/home/ana/backup-ana@one.example-eml",
  estimatedSizeBytes: 2_500_000,
  foldersProcessed: 3,
  foldersSelected: [],
  messagesCopied: 120,
  warnings: ["<b>x</b> & \"y\""],
  errors: [],
  sourceMailboxUnmodified: true,
  logFilePath: "logs/job.log",
  appVersion: "0.3.4-beta11",
  isIncremental: true,
  packaging: "zip",
};

function historyEntry(id: string, fields: Partial<HistoryEntry> = {}): HistoryEntry {
  return {
    id,
    date: "2026-12-02T08:05:00.000Z",
    jobType: "backup",
    sourceEmail: "ana@one.example",
    status: "completed",
    messageCount: 120,
    transferredBytes: 2_500_000,
    reportJson: JSON.stringify(report),
    ...fields,
  };
}

const historyRow = (entry: HistoryEntry) => ({ id: entry.id, date: entry.date, source_email: entry.sourceEmail, data: JSON.stringify(entry) });

interface Download {
  name: string;
  type: string;
  text: string;
}
let downloads: Promise<Download>[];

function captureDownloads() {
  downloads = [];
  let blob: Blob | undefined;
  vi.spyOn(URL, "createObjectURL").mockImplementation((b) => ((blob = b as Blob), "blob:k"));
  vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => {});
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    const taken = blob!;
    const name = this.download;
    downloads.push(taken.arrayBuffer().then((bytes) => ({ name, type: taken.type, text: new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes) })));
  });
}

async function openPanel(handlers: Record<string, Handler>): Promise<RecordedCall[]> {
  const calls = recordInvoke(handlers);
  render(<JobsPanel />);
  await flush();
  return calls;
}

async function openHistoryEntry(id: string) {
  fireEvent.click(screen.getByTestId("jobs-tab-history"));
  await flush();
  fireEvent.click(within(screen.getByTestId(`history-entry-${id}`)).getAllByRole("button")[0]);
}

beforeEach(() => {
  vi.useFakeTimers(); // no timer of a test (a panel's slide-out, a step change) runs into the next
  appStore.setState({ ...initialFields(), locale: "en" });
  frameStore.setState({ ...initialFrameFields(), panel: "jobs" });
  registerResultPageAsker(null);
  vi.spyOn(console, "warn").mockImplementation(() => {});
  captureDownloads();
});
afterEach(() => {
  vi.clearAllTimers();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("edge cases", () => {
  it.each<[string, Record<string, Handler>, () => Promise<void>]>([
    [
      "an unreadable saved password loads an empty password with the source notice and the vault problem",
      {
        db_load_profiles: () => [profileRow(savedJob("p1", { credentialsSaved: true }))],
        load_credential: failWith("VAULT_UNAVAILABLE: damaged"),
      },
      async () => {
        fireEvent.click(screen.getByTestId("job-load"));
        await flush();
        act(() => void vi.advanceTimersByTime(50));
        expect(state().sourceAccount).toMatchObject({ email: "p1@one.example", password: "" });
        expect(state().credentialNotice).toEqual({ source: true, destination: true, vault: "damaged" });
        expect(state().currentStep).toBe("source");
      },
    ],
    [
      "a saved job from before options version 2 loads without avoiding duplicates",
      { db_load_profiles: () => [profileRow(savedJob("p1", { optionsVersion: 1 }))] },
      async () => {
        fireEvent.click(screen.getByTestId("job-load"));
        await flush();
        expect(state().jobOptions.avoidDuplicates).toBe(false);
        expect(state().savedProfile).toEqual({ id: "p1", name: "Job p1" });
      },
    ],
    [
      "loading is refused while a job runs; the list can still be read",
      { db_load_profiles: () => [profileRow(savedJob("p1"))] },
      async () => {
        act(() => state().setJobStatus("running"));
        expect(screen.getByTestId("jobs-busy")).toBeInTheDocument();
        expect(screen.getByTestId("job-load")).toBeDisabled();
        fireEvent.click(screen.getByTestId("job-load"));
        await flush();
        expect(state().jobType).toBeNull();
        expect(screen.getByText("Job p1")).toBeInTheDocument();
      },
    ],
    [
      "one unreadable saved job: the readable ones are listed and the unreadable one named (mended)",
      { db_load_profiles: () => [profileRow(savedJob("p1")), { id: "p2", name: "Broken", data: "{not json" }, profileRow(savedJob("p3"))] },
      async () => {
        expect(screen.getAllByTestId(/^saved-job-/).map((li) => li.dataset.testid)).toEqual(["saved-job-p1", "saved-job-p3"]);
        expect(screen.getByTestId("jobs-unreadable")).toHaveTextContent("1 saved job could not be read: Broken");
      },
    ],
    [
      "a saved job whose name is not text is listed under its row's name beside the others (mended)",
      {
        db_load_profiles: () => [
          { id: "p2", name: "Row name", data: JSON.stringify({ ...savedJob("p2"), name: { text: "x" } }) },
          profileRow(savedJob("p1")),
        ],
      },
      async () => {
        expect(screen.getAllByTestId(/^saved-job-/).map((li) => li.dataset.testid)).toEqual(["saved-job-p2", "saved-job-p1"]);
        expect(within(screen.getByTestId("saved-job-p2")).getByText("Row name")).toBeInTheDocument();
        fireEvent.click(within(screen.getByTestId("saved-job-p2")).getByTestId("job-delete"));
        expect(screen.getByTestId("job-delete-confirm")).toHaveTextContent(en("jobs.confirmDelete", { name: "Row name" }));
      },
    ],
    [
      "a failing saved-job list shows its mapped text, not an empty list (mended)",
      { db_load_profiles: failWith("database is locked") },
      async () => {
        expect(screen.getByTestId("jobs-error")).toHaveTextContent("database is locked");
      },
    ],
    [
      "a failing delete shows its text and keeps the row (mended)",
      { db_load_profiles: () => [profileRow(savedJob("p1"))], db_delete_profile: failWith("Failed to delete profile: disk I/O error") },
      async () => {
        fireEvent.click(screen.getByTestId("job-delete"));
        expect(screen.getByTestId("job-delete-confirm")).toHaveTextContent(en("jobs.confirmDelete", { name: "Job p1" }));
        fireEvent.click(screen.getByTestId("delete-yes"));
        await flush();
        expect(screen.getByTestId("jobs-error")).not.toBeEmptyDOMElement();
        expect(screen.getByTestId("saved-job-p1")).toBeInTheDocument();
      },
    ],
    [
      "an unreadable history row is named under the readable ones, a failing history shows its text (mended)",
      { db_load_history: () => [historyRow(historyEntry("h1")), { id: "h2", date: "2026-11-30T09:00:00Z", source_email: "old@x.example", data: "[]" }] },
      async () => {
        fireEvent.click(screen.getByTestId("jobs-tab-history"));
        await flush();
        expect(screen.getByTestId("history-entry-h1")).toBeInTheDocument();
        expect(screen.getByTestId("history-unreadable")).toHaveTextContent("1 history entry could not be read: 2026-11-30T09:00:00Z old@x.example");
        recordInvoke({ db_load_history: failWith("no such table: history") });
        fireEvent.click(screen.getByTestId("jobs-tab-saved"));
        fireEvent.click(screen.getByTestId("jobs-tab-history"));
        await flush();
        expect(screen.getByTestId("jobs-error")).toHaveTextContent("no such table: history");
      },
    ],
    [
      "a migration's row names both its accounts, a backup's its source alone",
      {
        db_load_history: () => [
          historyRow(historyEntry("m1", { jobType: "migration", destinationEmail: "ben@two.example" })),
          historyRow(historyEntry("b1", { destinationEmail: "" })),
        ],
      },
      async () => {
        fireEvent.click(screen.getByTestId("jobs-tab-history"));
        await flush();
        expect(screen.getByTestId("history-entry-m1")).toHaveTextContent("ana@one.example \u2192 ben@two.example");
        expect(screen.getByTestId("history-entry-b1")).not.toHaveTextContent("\u2192");
      },
    ],
    [
      "a warning holding an HTML tag is plain text in the fallback report page",
      { db_load_history: () => [historyRow(historyEntry("h1"))], export_report: failWith("unknown command export_report") },
      async () => {
        await openHistoryEntry("h1");
        fireEvent.click(screen.getByTestId("history-report"));
        await flush();
        const page = await downloads[0];
        expect(page).toMatchObject({ name: "korvanta-report-2026-12-02.html", type: "text/html" });
        expect(page.text).toContain("<li>&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot;</li>");
        expect(page.text).not.toContain("<b>x</b>");
        expect(page.text).toContain(`<title>${en("jobs.fallbackReportTitle")}</title>`);
        expect(page.text).toContain("korvanta 0.3.4-beta11");
      },
    ],
    [
      "an entry without a report offers only delete, and delete reloads and collapses",
      { db_load_history: () => [historyRow(historyEntry("h1", { reportJson: "" }))] },
      async () => {
        await openHistoryEntry("h1");
        expect(screen.queryByTestId("history-report")).toBeNull();
        expect(screen.queryByTestId("history-debug-log")).toBeNull();
        fireEvent.click(screen.getByTestId("history-delete"));
        fireEvent.click(screen.getByTestId("delete-yes"));
        await flush();
        expect(screen.queryByTestId("entry-delete-confirm")).toBeNull();
      },
    ],
    [
      "a stored report that is not JSON shows the error lines",
      { db_load_history: () => [historyRow(historyEntry("h1", { reportJson: "{oops" }))] },
      async () => {
        await openHistoryEntry("h1");
        fireEvent.click(screen.getByTestId("history-debug-log"));
        expect(screen.getByTestId("jobs-error")).toHaveTextContent(en("jobs.debugLogError"));
        fireEvent.click(screen.getByTestId("history-report"));
        await flush();
        expect(screen.getByTestId("jobs-error")).toHaveTextContent(en("jobs.reportLoadError"));
      },
    ],
  ])("%s", async (_, handlers, check) => {
    await openPanel(handlers);
    await check();
  });
});

describe("loading a saved job", () => {
  function enteredJob() {
    state().setJobType("backup");
    state().setSourceAccount({ ...defaultAccount(), email: "cur@x.example", imapHost: "imap.x.example", password: "pw" });
    state().setStep("options");
  }

  it("Save & load saves the job on screen under its label first, then loads", async () => {
    enteredJob();
    const calls = await openPanel({ db_load_profiles: () => [profileRow(savedJob("p1"))] });
    fireEvent.click(screen.getByTestId("job-load"));
    const dialog = screen.getByTestId("jobs-load-dialog");
    expect(within(dialog).getByTestId("jobs-load-discard")).toHaveTextContent("Job p1");
    fireEvent.click(screen.getByTestId("jobs-load-save"));
    await flush();
    const saved = calls.find((c) => c.cmd === "db_save_profile")!;
    expect(saved.args.name).toBe("cur@x.example \u2192 local");
    expect(calls.findIndex((c) => c.cmd === "db_save_profile")).toBeLessThan(calls.findIndex((c) => c.cmd === "db_load_profiles" && calls.indexOf(c) > 0));
    expect(screen.queryByTestId("jobs-load-dialog")).toBeNull();
    expect(state().savedProfile).toEqual({ id: "p1", name: "Job p1" });
  });

  it("loads at once right after the job on screen was saved; Save & load saves a changed saved job over its entry", async () => {
    enteredJob();
    state().setJobSaved(true, { id: "mine", name: "Mine" });
    let calls = await openPanel({ db_load_profiles: () => [profileRow(savedJob("p1"))] });
    fireEvent.click(screen.getByTestId("job-load"));
    await flush();
    expect(screen.queryByTestId("jobs-load-dialog")).toBeNull();
    expect(state().savedProfile).toEqual({ id: "p1", name: "Job p1" });
    expect(calls.map((c) => c.cmd)).not.toContain("db_save_profile");

    enteredJob();
    state().setJobSaved(true, { id: "mine", name: "Mine" });
    state().setJobOptions({ ...state().jobOptions, dateFilterAfter: "2024-01-01" });
    calls = recordInvoke({ db_load_profiles: () => [profileRow(savedJob("p1"))] });
    fireEvent.click(screen.getByTestId("job-load"));
    fireEvent.click(screen.getByTestId("jobs-load-save"));
    await flush();
    const saved = calls.find((c) => c.cmd === "db_save_profile")!;
    expect([saved.args.id, saved.args.name]).toEqual(["mine", "Mine"]);
  });

  it("a failing save loads nothing; a vault that refuses the passwords asks before loading", async () => {
    enteredJob();
    await openPanel({ db_load_profiles: () => [profileRow(savedJob("p1"))], db_save_profile: failWith("disk full") });
    fireEvent.click(screen.getByTestId("job-load"));
    fireEvent.click(screen.getByTestId("jobs-load-save"));
    await flush();
    expect(screen.getByTestId("save-load-error")).toHaveTextContent(en("profile.saveFailed"));
    expect(state().jobType).toBe("backup");

    recordInvoke({ db_load_profiles: () => [profileRow(savedJob("p1"))], store_credential: failWith("VAULT_UNAVAILABLE: keystore-missing") });
    fireEvent.click(screen.getByTestId("jobs-load-save"));
    await flush();
    expect(screen.getByTestId("saved-without-passwords")).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("jobs-load-anyway"));
    await flush();
    expect(state().jobType).toBe("migration");
  });

  it("the result page's guard is asked first, and once it is answered the job loads without a second question", async () => {
    enteredJob();
    act(() => appStore.setState({ currentStep: "finished", recoveryUnsecured: true }));
    let proceed: ((acknowledged: boolean) => void) | undefined;
    registerResultPageAsker((next) => ((proceed = next), true));
    await openPanel({ db_load_profiles: () => [profileRow(savedJob("p1"))] });
    fireEvent.click(screen.getByTestId("job-load"));
    expect(screen.queryByTestId("jobs-load-dialog")).toBeNull();
    await act(async () => proceed!(true));
    await flush();
    expect(screen.queryByTestId("jobs-load-dialog")).toBeNull();
    expect(frameStore.getState().closing).toBe(true);
  });

  it("closes the panel, rebuilds the source step and tests the source in the background, giving up after 10 s", async () => {
    state().setStep("source");
    await openPanel({
      db_load_profiles: () => [profileRow(savedJob("p1", { credentialsSaved: true }))],
      load_credential: () => "secret",
      test_source_connection: () => new Promise(() => {}),
    });
    fireEvent.click(screen.getByTestId("job-load"));
    await flush();
    expect(frameStore.getState().closing).toBe(true);
    expect(state().currentStep).toBe("welcome");
    act(() => void vi.advanceTimersByTime(30));
    expect(state().currentStep).toBe("source");
    expect(state().sourceAccount.password).toBe("secret");
    expect(state().sourceConnectionOk).toBeNull();
    await act(async () => void vi.advanceTimersByTime(BACKGROUND_TEST_MS));
    expect(state().sourceConnectionOk).toBe(false);
  });
});

describe("history downloads", () => {
  it.each([["en", "korvanta-report-2026-12-02.html"], ["fr", "korvanta-rapport-2026-12-02.html"], ["tr", "korvanta-rapor-2026-12-02.html"]])(
    "names the report in %s as %s",
    (locale, name) => {
      expect(reportFileName(historyEntry("h1"), locale)).toBe(name);
    },
  );

  const golden = [
    "========================================",
    "  korvanta -- Debug Log (from history)",
    "========================================",
    "",
    "Date:         2026-12-02T08:05:00.000Z",
    "Job Type:     backup",
    "Source:        imap.one.example (ana@one.example)",
    "Destination:   /home/ana/backup-ana@one.example-eml ()",
    "Start:         2026-12-02T08:00:00Z",
    "End:           2026-12-02T08:05:00Z",
    "Messages:      120",
    "Folders:       3",
    "Est. Size:     2.5 MB",
    "Warnings:      1",
    "Errors:        0",
    "Incremental:   Yes",
    "Packaging:     zip",
    "Source Safe:   Yes (source mailbox was not modified)",
    "",
    "--- Warnings (1) ---",
    '<b>x</b> & "y"',
    "",
    "--- End of Debug Log ---",
  ].join("\n");

  it("the debug log of a fixed entry equals the golden text with its byte order mark", async () => {
    await openPanel({ db_load_history: () => [historyRow(historyEntry("h1"))] });
    await openHistoryEntry("h1");
    fireEvent.click(screen.getByTestId("history-debug-log"));
    const log = await downloads[0];
    expect(log).toEqual({ name: "korvanta-debug-2026-12-02.log", type: "text/plain", text: `\uFEFF${golden}` });
  });

  it("lists errors and an unknown size", () => {
    const text = historyDebugLog(historyEntry("h1"), { ...report, warnings: [], errors: ["E1", "E2"], estimatedSizeBytes: 0 }, "en");
    expect(text).toContain("Est. Size:     unknown\n");
    expect(text).toContain("\n\n--- Errors (2) ---\nE1\nE2\n\n--- End of Debug Log ---");
    expect(text).not.toContain("--- Warnings");
  });

  it("says where the report was saved and opens its folder", async () => {
    const path = "/home/ana/Reports/korvanta-report-2026-12-02.html";
    vi.mocked(save).mockResolvedValueOnce(path);
    const calls = await openPanel({ db_load_history: () => [historyRow(historyEntry("h1"))], export_report: () => "<html>r</html>" });
    await openHistoryEntry("h1");
    fireEvent.click(screen.getByTestId("history-report"));
    await flush();
    expect(vi.mocked(save).mock.calls.at(-1)![0]).toMatchObject({ defaultPath: "korvanta-report-2026-12-02.html", title: en("finished.saveReport") });
    expect(vi.mocked(writeTextFile)).toHaveBeenLastCalledWith(path, "<html>r</html>");
    expect(screen.getByTestId("history-report-saved")).toHaveTextContent(
      en("dialog.savedFile", { name: "korvanta-report-2026-12-02.html", folder: "/home/ana/Reports" }));
    fireEvent.click(screen.getByTestId("history-report-folder"));
    await flush();
    expect(calls.find((c) => c.cmd === "open_folder")?.args).toEqual({ path: "/home/ana/Reports" });
  });

  it("uses the back end's page when it renders one, and clearing empties the list even when the command fails", async () => {
    const calls = await openPanel({
      db_load_history: () => [historyRow(historyEntry("h1"))],
      export_report: () => "<html>rendered</html>",
      db_clear_history: failWith("locked"),
    });
    await openHistoryEntry("h1");
    fireEvent.click(screen.getByTestId("history-report"));
    await flush();
    expect((await downloads[0]).text).toBe("<html>rendered</html>");
    expect(screen.getByTestId("history-report-saved")).toHaveTextContent(en("dialog.downloadedFile", { name: "korvanta-report-2026-12-02.html" }));
    expect(calls.find((c) => c.cmd === "export_report")?.args).toEqual({ report, format: "html", locale: "en" });
    fireEvent.click(screen.getByTestId("clear-history"));
    fireEvent.click(screen.getByTestId("clear-history-yes"));
    await flush();
    expect(screen.queryByTestId("history-entry-h1")).toBeNull();
    expect(screen.getByText(en("jobs.noHistory"))).toBeInTheDocument();
  });
});
