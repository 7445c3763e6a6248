// @vitest-environment jsdom
// Printing from the mail view: the marked messages in list order and at most 50, three loads at a time, the
// cache, unreadable messages left out and counted, and the document handed to the print window.
import { describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import type { FolderInfo, LoadedMessage } from "../../worker/protocol";
import type { NoticeInput } from "../notices/noticeList";
import { PrintCache } from "./printDocument";
import { markedInListOrder, printLimitNotice, runPrintJob, type PrintJobInput, type PrintSource } from "./printJob";

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);

function loaded(id: number): LoadedMessage {
  return {
    header: { id, folderId: "f", from: "", fromAddress: "", to: "", subject: `Subject ${id}`, date: 0, size: 1, maybeAttachments: false },
    fromList: [], toList: [], ccList: [], text: `body ${id}`, attachments: [],
  };
}

function job(unreadable: number[] = []) {
  let running = 0;
  let most = 0;
  const source: PrintSource = {
    listIds: vi.fn(async ({ folderId }) => (folderId === "a" ? [3, 1, 2] : [9, 8])),
    loadMessage: vi.fn(async (id: number) => {
      most = Math.max(most, ++running);
      await new Promise((resolve) => setTimeout(resolve, 1));
      running--;
      if (unreadable.includes(id)) throw new Error("READ_FAILED");
      return loaded(id);
    }),
  };
  const notices: NoticeInput[] = [];
  const progress: string[] = [];
  const printed: { html: string; title: string }[] = [];
  const input: PrintJobInput = {
    source, cache: new PrintCache(), locale: "en", tag: "en-US", isolate: false,
    printHtml: async (html, title) => void printed.push({ html, title }),
    notice: (n) => void notices.push(n),
    progress: (text) => void progress.push(text("en")),
    stillCurrent: () => true,
  };
  return { input, source, notices, progress, printed, most: () => most };
}

describe("printing", () => {
  it("takes the marked messages in list order, file by file, the first 50 at most", async () => {
    const { source } = job();
    const folders: FolderInfo[] = [
      { id: "a", name: "a.mbox", format: "mbox", count: 3, ready: true },
      { id: "p", name: "x.pst", format: "pst", count: 2, ready: true, fileId: "p" },
      { id: "p1", name: "Inbox", format: "pst", count: 2, ready: true, fileId: "p", depth: 0 },
    ];
    expect(await markedInListOrder(source, folders, new Set([2, 8, 3]), "date-desc", "en-US")).toEqual([3, 2, 8]);
    expect(vi.mocked(source.listIds).mock.calls.map(([q]) => q.folderId)).toEqual(["a", "p"]);
    const many = { listIds: async () => Array.from({ length: 80 }, (_, i) => i), loadMessage: source.loadMessage };
    const ids = await markedInListOrder(many, folders.slice(0, 1), new Set(Array.from({ length: 60 }, (_, i) => 79 - i)), "date-desc", "en-US");
    expect(ids).toHaveLength(50);
    expect(ids[0]).toBe(20);
    expect(printLimitNotice(60, "en")).toEqual({ kind: "info", title: en("viewer.noticePrintLimitTitle", { max: "50" }), text: en("viewer.markedLimit", { max: "50" }) });
    expect(printLimitNotice(50, "en")).toBeNull();
  });

  it("prints marked messages in one document in their order, three loads at a time, and again from the cache", async () => {
    const { input, source, printed, progress, most } = job();
    await runPrintJob([1, 2, 3, 4, 5], "marked", input);
    expect(most()).toBe(3);
    expect(printed).toHaveLength(1);
    expect(printed[0]!.title).toBe(en("viewer.printTitle", { count: "5" }));
    expect(printed[0]!.html.match(/class="mv-msg"/g)).toHaveLength(5);
    expect(printed[0]!.html.indexOf("Subject 1")).toBeLessThan(printed[0]!.html.indexOf("Subject 5"));
    expect(progress[0]).toBe(en("viewer.printPreparing", { done: "0", total: "5" }));
    expect(progress.at(-1)).toBe(en("viewer.printStarted", { count: "5" }));
    await runPrintJob([2], "single", input);
    expect(source.loadMessage).toHaveBeenCalledTimes(5);
    expect(printed[1]!.title).toBe("Subject 2");
  });

  it("leaves out and counts what cannot be read, and prints nothing when none can", async () => {
    const { input, notices, printed } = job([2, 3]);
    await runPrintJob([1, 2], "marked", input);
    expect(notices).toEqual([{ kind: "error", title: en("viewer.noticeReadErrorTitle"), text: en("viewer.printSkipped.one") }]);
    expect(printed[0]!.title).toBe("Subject 1");
    await runPrintJob([3], "single", input);
    expect(printed).toHaveLength(1);
  });

  it("stops once all files were closed", async () => {
    const { input, printed } = job();
    let open = true;
    input.stillCurrent = () => open;
    const running = runPrintJob([1, 2, 3, 4], "marked", input);
    open = false;
    await running;
    expect(printed).toEqual([]);
  });
});
