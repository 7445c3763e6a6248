// The options screen over the recording bridge: the preview count, the resume choice, the focus target, the
// prefix and automap, the header, and what Start writes or refuses.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, initialFields } from "../../core/appStore";
import { formatBytes } from "../../core/format";
import { translate } from "../../core/i18n";
import type { FolderDetail, JobType, PreflightResult } from "../../core/types";
import { preflightResult } from "../../test/preflightFixture";
import { type Handler, recordInvoke } from "../../test/recordingInvoke";
import { setFocusTarget } from "../frame/focusTarget";
import { FLASH_MS, OptionsScreen } from "./OptionsScreen";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);
const source = { email: "anna@x.org", imapHost: "imap.x.org", imapPort: 993, encryption: "SSL/TLS", username: "anna@x.org", password: "pw" };
const destination = { ...source, email: "bob@y.org", username: "bob@y.org", imapHost: "imap.y.org" };
const local = { folderPath: "/mail", format: "eml" as const, packaging: "none" as const };

function folder(name: string, messages: number, fields: Partial<FolderDetail> = {}): FolderDetail {
  return { name, displayName: name, messages, sizeEstimate: messages * 1000, sizeExact: true, existingMessages: null, ...fields };
}

const folders = [folder("Work", 5), folder("INBOX", 10), folder("Spam", 2)];

function open(jobType: JobType, result: Partial<PreflightResult> = {}, extra: Partial<ReturnType<typeof initialFields>> = {}) {
  appStore.setState({
    ...initialFields(), locale: "en", jobType, currentStep: "options", sourceAccount: source, destinationAccount: destination,
    localDestination: local, preflightResult: preflightResult({ folderDetails: folders, totalMessages: 17, jobType, ...result }), ...extra,
  });
  return render(<OptionsScreen />);
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

async function settle() {
  await act(async () => {});
}

function shownCount(name: string): string {
  const row = screen.getAllByTestId("option-folder-row").find((r) => r.getAttribute("data-folder") === name)!;
  return within(row).getByTestId("folder-count").textContent ?? "";
}

afterEach(() => vi.useRealTimers());

describe("OptionsScreen preview count", () => {
  it.each([
    ["migration", false],
    ["backup", true],
    ["archive", true],
  ] as const)("asks a %s's count with exactAttachments %s and the stored filters", async (jobType, exact) => {
    const calls = recordInvoke({ count_filtered_messages: () => [{ folder: "INBOX", messages: 4, bytes: 3_879_731 }] });
    open(jobType);
    fireEvent.change(screen.getByTestId("attachment-filter"), { target: { value: "with" } });
    fireEvent.change(screen.getByTestId("min-size"), { target: { value: "1.5" } });
    fireEvent.click(screen.getByTestId("count-preview"));
    await settle();
    expect(calls.filter((c) => c.cmd === "count_filtered_messages")).toEqual([{
      cmd: "count_filtered_messages",
      args: { source, dateAfter: null, dateBefore: null, attachmentFilter: "with", minSizeKb: 1536, maxSizeKb: null, exactAttachments: exact },
    }]);
    expect(appStore.getState().jobOptions.minSizeKB).toBe(1536);
    expect(shownCount("INBOX")).toBe(`4${en("options.ofTotal", { n: "10" })}`);
    // the sizes of the four messages found, not four tenths of the folder's
    expect(screen.getByTestId("selection-summary")).toHaveTextContent(`~${formatBytes(3_879_731, "en")}`);
  });

  it("a continued backup counts as new what its run will fetch: by the check, then by the preview of the filters", async () => {
    const calls = recordInvoke({
      count_filtered_messages: () => [{ folder: "Work", messages: 2, bytes: 2000, newMessages: 1 }, { folder: "INBOX", messages: 4, bytes: 4000, newMessages: 0 }],
    });
    const checked = [folder("Work", 5, { existingMessages: 2, newMessages: 2 }), folder("INBOX", 10, { existingMessages: 8, newMessages: 1 }), folder("Spam", 2)];
    open("backup", { isIncremental: true, existingMessages: 10, folderDetails: checked, outputDir: "/mail/backup-anna@x.org-eml" });
    // the check's figures with the job's filters, not what the folders hold beyond the backup (3 + 2)
    expect(screen.getByTestId("new-in-selection")).toHaveTextContent(`3 ${en("options.new")}`);
    fireEvent.change(screen.getByTestId("date-after"), { target: { value: "2024-03-02" } });
    fireEvent.click(screen.getByTestId("count-preview"));
    await settle();
    expect(calls.find((c) => c.cmd === "count_filtered_messages")?.args).toMatchObject({ localDestination: local, jobType: "backup", dateAfter: "2024-03-02" });
    expect(screen.getByTestId("new-in-selection")).toHaveTextContent(`1 ${en("options.new")}`);
  });

  it("with a saved date filter calls the folders' totals unfiltered until the filter is counted", async () => {
    recordInvoke({ count_filtered_messages: () => [{ folder: "Work", messages: 1, bytes: 100, newMessages: 1 }, { folder: "INBOX", messages: 2, bytes: 200, newMessages: 0 }] });
    const checked = [folder("Work", 5, { existingMessages: 2, newMessages: 1 }), folder("INBOX", 10, { existingMessages: 8, newMessages: 0 })];
    const saved = { ...initialFields().jobOptions, dateFilterAfter: "2024-03-02" };
    open("backup", { isIncremental: true, existingMessages: 10, folderDetails: checked, outputDir: "/mail/backup-anna@x.org-eml" }, { jobOptions: saved });
    const line = (key: string, messages: number, bytes: number) =>
      en(key, { count: "2", folders: en("options.foldersSelected"), messages: String(messages), emails: en("options.messages"), size: formatBytes(bytes, "en") });
    const summary = screen.getByTestId("selection-summary");
    expect(summary).toHaveTextContent(`${line("options.selectionLineUnfiltered", 15, 15_000)} — 1 ${en("options.new")}`);
    fireEvent.click(screen.getByTestId("count-preview"));
    await settle();
    expect(summary).toHaveTextContent(`${line("options.selectionLine", 3, 300)} — 1 ${en("options.new")}`);
  });

  it("shows only the newer of two counts answered in reverse order", async () => {
    const answers = [deferred<unknown>(), deferred<unknown>()];
    let asked = 0;
    recordInvoke({ count_filtered_messages: (() => answers[asked++]!.promise) as Handler });
    open("backup");
    fireEvent.change(screen.getByTestId("attachment-filter"), { target: { value: "with" } });
    fireEvent.click(screen.getByTestId("count-preview"));
    fireEvent.change(screen.getByTestId("attachment-filter"), { target: { value: "without" } });
    fireEvent.click(screen.getByTestId("count-preview"));
    await act(async () => answers[1]!.resolve([{ folder: "INBOX", messages: 7 }]));
    await act(async () => answers[0]!.resolve([{ folder: "INBOX", messages: 3 }]));
    expect(shownCount("INBOX")).toMatch(/^7/);
  });

  it("shows the preview error when the count fails", async () => {
    recordInvoke({ count_filtered_messages: () => { throw "IMAP error"; } });
    open("backup");
    fireEvent.change(screen.getByTestId("attachment-filter"), { target: { value: "with" } });
    fireEvent.click(screen.getByTestId("count-preview"));
    await settle();
    expect(screen.getByTestId("preview-error")).toHaveTextContent(en("options.previewError"));
    expect(shownCount("INBOX")).toBe("10");
  });
});

describe("OptionsScreen resume choice", () => {
  const incremental = { isIncremental: true, existingMessages: 8, existingCreated: null, outputDir: "/mail/backup-anna@x.org-eml" };

  it("checks again for a new folder without a destination and takes the new result", async () => {
    const fresh = preflightResult({ folderDetails: folders, outputDir: "/mail/backup-anna@x.org-eml-2" });
    const calls = recordInvoke({ run_preflight: () => fresh });
    open("backup", incremental);
    expect(screen.getByTestId("resume-box")).toHaveAttribute("data-state", "resume");
    fireEvent.click(screen.getByTestId("resume-fresh"));
    await settle();
    expect(calls).toEqual([{
      cmd: "run_preflight",
      args: { source, destination: null, localDestination: { ...local, freshFolder: true }, jobType: "backup", options: appStore.getState().jobOptions },
    }]);
    expect(appStore.getState().preflightResult).toBe(fresh);
    expect(appStore.getState().localDestination.freshFolder).toBe(true);
    expect(screen.getByTestId("resume-box")).toHaveAttribute("data-state", "fresh");
  });

  it("shows a blocker of the re-check in the box and keeps the old result", async () => {
    recordInvoke({ run_preflight: () => preflightResult({ blockers: ["The destination folder is not writable"] }) });
    open("backup", incremental);
    const before = appStore.getState().preflightResult;
    fireEvent.click(screen.getByTestId("resume-fresh"));
    await settle();
    expect(screen.getByTestId("resume-error").textContent).not.toBe("");
    expect(appStore.getState().preflightResult).toBe(before);
    expect(appStore.getState().localDestination.freshFolder).not.toBe(true);
  });
});

describe("OptionsScreen filter fields", () => {
  it("are fields like the program's others, and an empty date reads as empty", () => {
    recordInvoke();
    open("migration", {}, { jobOptions: { ...initialFields().jobOptions, dateFilterAfter: "2024-03-02" } });
    fireEvent.click(screen.getByTestId("advanced-toggle"));
    const fields = ["date-after", "date-before", "min-size", "max-size", "attachment-filter", "max-rate", "max-mps", "dest-prefix"];
    expect(fields.filter((id) => !screen.getByTestId(id).classList.contains("input-field"))).toEqual([]);
    const after = screen.getByTestId("date-after");
    const before = screen.getByTestId("date-before");
    expect([(after as HTMLInputElement).value, (before as HTMLInputElement).value]).toEqual(["03/02/2024", ""]);
    expect(before).toHaveAttribute("placeholder", "mm/dd/yyyy");
    expect(before.parentElement!.textContent).toBe("");
    expect(within(after.parentElement!).getByRole("button", { name: en("a11y.clearDate") })).toBeInTheDocument();
  });
});

describe("OptionsScreen date fields", () => {
  it("read and write a day in the window's language, whatever the system's", () => {
    recordInvoke();
    open("backup", {}, { locale: "fr" });
    const after = screen.getByTestId("date-after") as HTMLInputElement;
    expect(after).toHaveAttribute("placeholder", "jj/mm/aaaa");
    fireEvent.change(after, { target: { value: "02/03/2024" } });
    expect(appStore.getState().jobOptions.dateFilterAfter).toBe("2024-03-02");
    expect(after.value).toBe("02/03/2024");
    fireEvent.change(after, { target: { value: "31/02/2024" } });
    expect(screen.getByTestId("date-after-error")).toHaveTextContent(translate("fr", "options.dateUnreadable", { pattern: "jj/mm/aaaa" }));
    expect(screen.getByTestId("start-job")).toBeDisabled();
    // a real day out of the range is blamed on the range, not on the form
    fireEvent.change(after, { target: { value: "02/03/1960" } });
    expect(screen.getByTestId("date-after-error")).toHaveTextContent(translate("fr", "options.dateInvalid"));
  });
});

describe("OptionsScreen date errors", () => {
  /** Lays the date field's box at `top`..`top + 60` and the button bar at 525 px of a 640 px window. */
  function layOut(top: number) {
    const scroll = vi.spyOn(window, "scrollBy").mockImplementation(() => {});
    vi.spyOn(window, "innerHeight", "get").mockReturnValue(640);
    vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
      if (this.matches(".wizard-actions")) return new DOMRect(0, 525, 760, 115);
      if (this.matches("label") && this.querySelector("[data-testid=date-after]")) return new DOMRect(0, top, 300, 60);
      return new DOMRect(0, 0, 0, 0);
    });
    return scroll;
  }
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ["under the bar, comes up clear of it", 500, [[0, 43]]],
    ["in the open part, stays", 300, []],
  ])("a field whose error appears %s", (_name, top, scrolls) => {
    recordInvoke();
    open("backup");
    const scroll = layOut(top);
    const after = screen.getByTestId("date-after");
    after.focus();
    fireEvent.change(after, { target: { value: "31/02/2024" } });
    expect(after).toHaveFocus();
    expect(after).toHaveAttribute("aria-invalid", "true");
    expect(after).toHaveAccessibleDescription(screen.getByTestId("date-after-error").textContent!);
    expect(scroll.mock.calls).toEqual(scrolls);
  });

  it("a saved date that is no day puts the focus on its field", () => {
    recordInvoke();
    open("backup", {}, { jobOptions: { ...initialFields().jobOptions, dateFilterAfter: "2024-13-45" } });
    expect(screen.getByTestId("date-after")).toHaveFocus();
    expect(screen.getByTestId("date-after-error")).toBeInTheDocument();
  });
});

describe("OptionsScreen large view", () => {
  it("shows its note only while the large view is on", () => {
    recordInvoke();
    open("backup", {}, { largeView: true });
    expect(screen.getByTestId("large-view-note")).toHaveTextContent(en("help.options"));
    act(() => appStore.getState().setLargeView(false));
    expect(screen.queryByTestId("large-view-note")).toBeNull();
  });
});

describe("OptionsScreen settings", () => {
  beforeEach(() => recordInvoke());

  it("focuses the duplicate option when the check sent the user here, and flashes it for 2200 ms", () => {
    vi.useFakeTimers();
    setFocusTarget("avoidDuplicates");
    open("migration");
    act(() => vi.advanceTimersToNextFrame());
    const box = document.getElementById("option-avoid-duplicates")!;
    expect(document.activeElement).toBe(box);
    const label = screen.getByTestId("avoid-duplicates-option");
    expect(label).toHaveClass("option-flash");
    act(() => vi.advanceTimersByTime(FLASH_MS - 1));
    expect(label).toHaveClass("option-flash");
    act(() => vi.advanceTimersByTime(1));
    expect(label).not.toHaveClass("option-flash");
  });

  it("turns automatic folder matching off while a prefix names a folder, keeping the stored option", () => {
    open("migration");
    const automap = within(screen.getByTestId("automap-option")).getByRole("checkbox");
    expect(automap).toBeChecked();
    fireEvent.change(screen.getByTestId("dest-prefix"), { target: { value: "Old/2020" } });
    expect(appStore.getState().jobOptions.destinationFolderPrefix).toBe("Old-2020");
    expect(automap).not.toBeChecked();
    expect(automap).toBeDisabled();
    expect(screen.getByTestId("automap-off-note")).toHaveTextContent(en("options.automapOffWithSubfolder"));
    expect(appStore.getState().jobOptions.automapCommonFolders).toBe(true);
  });

  it.each([
    ["en", "Choose which folders of anna@x.org are backed up, and how."],
    ["de", "Wähle, welche Ordner von anna@x.org gesichert werden und wie."],
  ])("names the source address in the %s subtitle", (locale, text) => {
    open("backup", {}, { locale: locale as "en" | "de" });
    expect(screen.getByTestId("options-subtitle")).toHaveTextContent(text);
  });
});

describe("OptionsScreen start", () => {
  beforeEach(() => recordInvoke());

  it("writes the selection in the check's order and a full copy when every folder is selected", () => {
    open("migration");
    fireEvent.click(screen.getByTestId("select-all"));
    fireEvent.click(screen.getByTestId("start-job"));
    expect(appStore.getState().jobOptions).toMatchObject({ includeFolders: ["Work", "INBOX", "Spam"], fullMailboxCopy: true });
    expect(appStore.getState().currentStep).toBe("running");
  });

  it.each(["cancelled", "failed", "idle"] as const)("makes a %s job ready to start again", (status) => {
    open("backup", {}, { jobStatus: status });
    fireEvent.click(screen.getByTestId("start-job"));
    expect(appStore.getState().jobStatus).toBe("idle");
  });

  it("writes a partial selection without a full copy", () => {
    open("migration");
    fireEvent.click(screen.getByTestId("start-job"));
    expect(appStore.getState().jobOptions).toMatchObject({ includeFolders: ["Work", "INBOX"], fullMailboxCopy: false });
  });

  it("refuses a local job that does not fit and stays", () => {
    // The copy would fit in the 3.1 MB free, but the run keeps 50 MiB free before every save.
    open("backup", { destinationFreeBytes: 3_100_000 });
    fireEvent.click(screen.getByTestId("start-job"));
    const copy = 15_000 + 15 * 2248 + 1_048_576; // 15 messages as EML files and the backup's own files
    const need = copy + 52_428_800;
    expect(screen.getByTestId("space-warning")).toHaveTextContent(
      en("options.notEnoughSpace", { needed: formatBytes(need, "en"), free: formatBytes(3_100_000, "en") }) +
        " " + en("space.keptFree", { need: formatBytes(need, "en"), copy: formatBytes(copy, "en"), kept: "52.4 MB" }),
    );
    expect(appStore.getState().currentStep).toBe("options");
    // the warning is announced and takes the focus from Start, at every press
    const warning = screen.getByRole("alert");
    expect(warning).toBe(screen.getByTestId("space-warning"));
    expect(warning).toHaveFocus();
    screen.getByTestId("start-job").focus();
    fireEvent.click(screen.getByTestId("start-job"));
    expect(screen.getByTestId("space-warning")).toHaveFocus();
  });

  it("blocks the start while the after date lies later than the before date", () => {
    open("backup");
    fireEvent.change(screen.getByTestId("date-after"), { target: { value: "2024-03-02" } });
    fireEvent.change(screen.getByTestId("date-before"), { target: { value: "2024-03-01" } });
    expect(screen.getByTestId("date-order-error")).toBeInTheDocument();
    expect(screen.getByTestId("fix-dates-first")).toBeInTheDocument();
    expect(screen.getByTestId("start-job")).toBeDisabled();
    expect(screen.getByTestId("count-preview")).toBeDisabled();
  });
});
