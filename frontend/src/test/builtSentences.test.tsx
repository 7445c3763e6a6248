// The sentences the pages put together from pieces, in all six languages: each takes its list separator,
// brackets and label colon from the dictionary's own forms, so that Chinese reads "A、B", "0（5 …）" and
// "文件格式：EML", never the English punctuation joined in code.
import { act, render } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { appStore, emptyProgress, initialFields, newJobOptions } from "../core/appStore";
import { fileErrorText } from "../core/backendErrors";
import { bracketed, labelledAround, languages, listed, translate, type LocaleCode } from "../core/i18n";
import { openedText } from "../explorer/mail/paging";
import { JobSummaryTable } from "../wizard/finished/FinishedParts";
import { REVEAL_MS } from "../wizard/finished/finishedFlow";
import { FinishedView } from "../wizard/finished/FinishedView";
import { estimateSpaceNeed, spaceHintText } from "../wizard/frame/spaceEstimate";
import { HistoryTab } from "../wizard/jobs/HistoryTab";
import { RunningView } from "../wizard/running/RunningView";
import { recordInvoke } from "./recordingInvoke";

vi.mock("../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../shell/events", () => ({ listen: vi.fn(async () => () => {}), emitTo: vi.fn() }));

/** The pieces a sentence is built from: the folders, the counts and the words, one per row of the table. */
function builtSentences(locale: LocaleCode): Record<string, string> {
  const state = {
    ...appStore.getState(), ...initialFields(), locale, jobType: "backup" as const,
    jobProgress: { ...emptyProgress(), processedMessages: 5, copiedMessages: 0 },
  };
  const summary = render(<JobSummaryTable state={state} folder="/m" dryRun={false} />);
  const copied = [...summary.container.querySelectorAll("tr")].find((row) =>
    row.querySelector("th")!.textContent === translate(locale, "finished.messagesCopied.backup"))!.querySelector("td")!.textContent!;
  summary.unmount();
  const entry = { id: "1", date: "2026-12-24T18:13:00", jobType: "backup" as const, sourceEmail: "a@b.c", status: "completed" as const, messageCount: 0, transferredBytes: 0 };
  const history = render(<HistoryTab locale={locale} entries={[entry]} unreadable={[]} reload={async () => {}} setEntries={() => {}} setError={() => {}} />);
  const historyLine = history.container.querySelector("span.block")!.textContent!;
  history.unmount();
  const running = runningTexts(locale);
  const [before, after] = labelledAround(locale, "X");
  return {
    opened: openedText(["A", "B", "C", "D"], locale),
    openedFew: openedText(["A", "B"], locale),
    copied,
    historyLine,
    labelled: `${before}EML${after}`,
    selection: translate(locale, "options.selectionLine", { count: "10", folders: "F", messages: "356", emails: "E", size: "9.7 MB" }),
    ...running,
    diskFullFolder: fileErrorText("DISK_FULL:/m|1000", locale),
    spaceHint: spaceHintText(estimateSpaceNeed({ bytes: 1000, messages: 1, format: "eml", packaging: "none", free: 1000 }), 1000, locale),
  };
}

/** The running view halfway through a backup's ninth folder of ten. */
function runningTexts(locale: LocaleCode) {
  appStore.setState({
    ...initialFields(), locale, jobType: "backup", jobStatus: "running", currentStep: "running",
    jobProgress: { ...emptyProgress(), currentFolder: "Sent", processedMessages: 5, logLines: ["Folder 9/10: Sent"] },
  });
  const view = render(<RunningView />);
  const text = (id: string) => view.getByTestId(id).textContent!;
  const texts = { runningTitle: text("running-title"), runningFolder: text("running-current-folder"), runningFolders: view.container.querySelector("summary")!.textContent! };
  view.unmount();
  appStore.setState({ jobStatus: "cancelled", jobProgress: { ...emptyProgress(), processedMessages: 41, transferredBytes: 1_200_000 } });
  const stopped = render(<RunningView />);
  const cancelledCopied = stopped.getByTestId("running-cancelled").querySelector("p")!.textContent!;
  stopped.unmount();
  return { ...texts, cancelledCopied };
}

describe("sentences built from pieces", () => {
  it.each(languages.map((language) => [language.code] as const))("%s joins lists, counts and brackets in its own forms", (locale) => {
    const built = builtSentences(locale);
    const separator = translate(locale, "format.listSeparator");
    expect(built.openedFew).toBe(translate(locale, "viewer.fileOpened", { name: `A${separator}B` }));
    expect(built.opened).toBe(translate(locale, "viewer.fileOpened", { name: bracketed(locale, `${listed(locale, ["A", "B", "C"])} …`, "4") }));
    expect(built.copied).toBe(bracketed(locale, "0", `5 ${translate(locale, "finished.alreadyPresent")}`));
    expect(built.runningTitle).toBe(translate(locale, "format.ongoing", { text: translate(locale, "running.title.backup") }));
    expect(built.runningFolders).toBe(bracketed(locale, translate(locale, "running.showFolders"), "9/10"));
    if (locale === "zh") {
      // Chinese takes no ASCII comma, bracket or colon between the pieces (a time's colon is its own)
      const ascii = /[,()]|(?<!\d):(?!\d)|\u3002 /;
      for (const [name, text] of Object.entries(built)) expect([name, text]).toEqual([name, expect.not.stringMatching(ascii)]);
    }
  });

  it.each([
    ["historyLine", "备份 · 2026年12月24日 18:13，0 封邮件"],
    ["opened", "已打开：A、B、C …（4）。"],
    ["copied", "0（5 已在目标中）"],
    ["labelled", "X：EML"],
    ["selection", "10 F（356 E，约 9.7 MB）"],
    ["runningTitle", "正在备份您的邮件……"],
    ["runningFolder", "当前：Sent（第 9 个文件夹，共 10 个）"],
    ["runningFolders", "显示文件夹（9/10）"],
    ["cancelledCopied", "41 封邮件已复制（1.2 MB）"],
    ["diskFullFolder", "驱动器上的剩余空间不足（可用 1 KB）。任务已停止。请释放一些空间后重试。备份会从中断处接着进行。文件夹：/m"],
  ])("Chinese %s reads %s", (name, text) => {
    expect(builtSentences("zh")[name]).toBe(name === "labelled" ? "X：EML" : text);
  });

  it("Chinese names a packed archive's type in its own brackets", async () => {
    vi.useFakeTimers();
    recordInvoke({ create_zip_archive: () => ({ skipped: { count: 0, names: [] } }) });
    const folder = "/m/archive-a@b.c-eml";
    appStore.setState({
      ...initialFields(), locale: "zh", jobType: "archive", currentStep: "finished", jobStatus: "completed",
      localDestination: { folderPath: "/m", format: "eml", packaging: "zip" }, jobOptions: { ...newJobOptions(), includeFolders: ["INBOX"] },
      jobProgress: { ...emptyProgress(), finished: true, processedMessages: 3, outputDir: folder, verification: null },
    });
    const view = render(<FinishedView />);
    for (let i = 0; i < 40; i++) await act(async () => { await vi.advanceTimersByTimeAsync(REVEAL_MS); });
    expect(view.getByTestId("flow-package")).toHaveTextContent("归档已创建（.zip）");
    view.unmount();
    vi.useRealTimers();
  });
});
