// The mail view over a fake worker store: opening files with their notices and status line, the count and
// pager, the search that waits for the typing to stop, the stored page size and closing all files.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import type { AddResult, FileDescriptor, FolderInfo, ListQuery, ListResult, LoadedMessage, MessageSummary } from "../../worker/protocol";
import { NoticeList } from "../notices/noticeList";
import { MailSession, STORE_ERROR_DELAY_MS, type MailSource } from "./mailSession";
import { MailView, PRINT_PROGRESS_MS, type MailViewProps } from "./MailView";
import type { MailFile } from "./openFiles";
import { SEARCH_SETTLE_MS } from "./useSettledText";

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);
const file = (name: string): FileDescriptor => ({ path: `/m/${name}`, name, size: 10 });

/**
 * A store that opens every file whose name is a key of `counts`, as one folder of that many messages; a name
 * in `skipped` is an Outlook file with that many items that are not mail, and "bad.mbox" fails to read.
 */
function fakeStore(counts: Record<string, number>, skipped: Record<string, number> = {}) {
  let folders: FolderInfo[] = [];
  let error: string | undefined;
  // while false, the text index is still being built: no query finds anything yet
  let indexed = true;
  let held = Promise.resolve();
  const listeners = new Set<() => void>();
  const lists: ListQuery[] = [];
  const changed = () => listeners.forEach((listener) => listener());
  // each folder's ids begin at its number's thousand: f1 holds 0, 1, …, f2 holds 1000, 1001, …
  const summary = (folderId: string, i: number): MessageSummary => ({
    id: (Number(folderId.slice(1)) - 1) * 1000 + i, folderId, from: "a", fromAddress: "", to: "", subject: i % 2 ? "odd" : "even", date: 0, size: 0, maybeAttachments: false,
  });
  const messagesOf = (q: ListQuery) => {
    const folder = folders.find((f) => f.id === q.folderId)!;
    return Array.from({ length: folder.count }, (_, i) => summary(folder.id, i)).filter((m) => !q.query || (indexed && m.subject === q.query));
  };
  const source: MailSource = {
    addFile: async (f: MailFile): Promise<AddResult> => {
      if (f.name === "bad.mbox") {
        error = "bad.mbox: truncated";
        changed();
        return { ok: false, reason: "read" };
      }
      if (!(f.name in counts)) return { ok: false, reason: "unsupported" };
      const id = `f${folders.length + 1}`;
      const format = f.name.endsWith(".pst") ? "pst" : "mbox";
      folders = [...folders, { id, name: f.name, format, count: counts[f.name]!, ready: true, ...(format === "pst" ? { fileId: id, skipped: skipped[f.name] ?? 0 } : {}) }];
      changed();
      return { ok: true, format, folderId: id };
    },
    listMessages: async (q: ListQuery): Promise<ListResult> => {
      lists.push(q);
      await held;
      const all = messagesOf(q);
      return { total: all.length, items: all.slice(q.offset, (q.offset ?? 0) + (q.limit ?? 0)) };
    },
    listIds: async (q: ListQuery) => messagesOf(q).map((m) => m.id),
    loadMessage: async (id: number): Promise<LoadedMessage> => ({
      header: summary("f1", id), fromList: [], toList: [], ccList: [], text: `text ${id}`, attachments: [],
    }),
    currentFolders: () => folders,
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    status: () => ({ indexProgress: 1, textProgress: indexed ? 1 : 0.45, headersOnly: false, ...(error !== undefined && { error }) }),
    clear: async () => {
      folders = [];
      changed();
    },
  };
  const failLater = (text: string) => {
    error = text;
    changed();
  };
  const indexing = (done: boolean) => {
    indexed = done;
    changed();
  };
  /** Holds the answers of the lists until the function answered is called. */
  const holdLists = () => {
    let release = () => {};
    held = new Promise<void>((resolve) => (release = resolve));
    return release;
  };
  return { source, lists, failLater, indexing, holdLists };
}

function view(counts: Record<string, number>, skipped: Record<string, number> = {}, extra: Partial<MailViewProps> = {}) {
  const store = fakeStore(counts, skipped);
  const onOutlookClosed = vi.fn();
  const onOpenInExtractor = vi.fn();
  const printHtml = vi.fn(async (_html: string, _title: string) => {});
  let locale = extra.locale ?? "en";
  const session = new MailSession({ source: store.source, notices: new NoticeList(), locale: () => locale, onOutlookClosed, onOpenInExtractor });
  const detach = session.attach();
  const drawn = (change: Partial<MailViewProps>) => (
    <MailView
      session={session}
      locale="en"
      emptyState={<div data-testid="empty"><p>empty</p><button type="button">Open folder</button></div>}
      chooseFiles={async () => []}
      printHtml={printHtml}
      {...extra}
      {...change}
    />
  );
  const { rerender, unmount } = render(drawn({}));
  return {
    ...store, onOutlookClosed, onOpenInExtractor, printHtml,
    open: (files: MailFile[]) => act(() => session.open(files)),
    redraw: (change: Partial<MailViewProps>) => {
      locale = change.locale ?? locale;
      rerender(drawn(change));
    },
    unmount: () => {
      unmount();
      detach();
    },
  };
}

beforeEach(() => localStorage.clear());

describe("MailView", () => {
  it("opens the files it can, notes the one it cannot and names what opened", async () => {
    const { open } = view({ "b.mbox": 3 });
    expect(screen.getByTestId("empty")).toBeInTheDocument();
    await open([file("a.doc"), file("b.mbox")]);
    expect(screen.getByTestId("mail-folder")).toHaveValue("f1");
    expect(screen.getByTestId("mail-status")).toHaveTextContent("b.mbox opened.");
    expect(screen.getAllByRole("alert").map((a) => a.textContent)).toEqual([expect.stringContaining(en("viewer.noticeUnsupportedTitle"))]);
    expect(screen.getByTestId("mail-count")).toHaveTextContent("Messages: 3");
    expect(document.documentElement).toHaveAttribute("data-mailviewer", "open");
    for (const key of ["viewer.openOther", "viewer.savePdf", "viewer.closeViewerLabel"]) {
      const button = screen.getByRole("button", { name: en(key) });
      expect([button.title, button.textContent]).toEqual([en(key), ""]);
    }
  });

  it.each(["zh", "tr"])("draws the rows in the interface language %s and sorts by its tag", async (locale) => {
    const { open, lists } = view({ "a.mbox": 2 }, {}, { locale });
    await open([file("a.mbox")]);
    await act(async () => {});
    const words = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
    expect(screen.getByRole("checkbox", { name: words("viewer.markNamed", { subject: "even" }) })).toBeInTheDocument();
    expect(lists.at(-1)?.locale).toBe(locale === "zh" ? "zh-CN" : "tr-TR");
  });

  it("words its status line in the language it is drawn in", async () => {
    const { open, redraw } = view({ "b.mbox": 3 });
    await open([file("b.mbox")]);
    expect(screen.getByTestId("mail-status")).toHaveTextContent("b.mbox opened.");
    redraw({ locale: "zh" });
    expect(screen.getByTestId("mail-status")).toHaveTextContent(translate("zh", "viewer.fileOpened", { name: "b.mbox" }));
  });

  it.each([
    ["no file open", {}],
    ["files open", { "a.mbox": 2 }],
  ])("asks to release dragged files with %s", async (_case, counts) => {
    const { open, redraw } = view(counts);
    if (Object.keys(counts).length > 0) await open([file("a.mbox")]);
    expect(screen.queryByTestId("mail-drop-overlay")).toBeNull();
    redraw({ dragActive: true });
    expect(screen.getByTestId("mail-drop-overlay")).toHaveTextContent(en("viewer.dropRelease"));
  });

  it("says an empty file has no messages at the top of the list column", async () => {
    const { open } = view({ "a.mbox": 0 });
    await open([file("a.mbox")]);
    const column = screen.getByTestId("mail-list-column");
    expect(column.firstElementChild).toBe(screen.getByTestId("mail-empty"));
    expect(screen.getByTestId("mail-empty")).toHaveTextContent(en("viewer.noMessages"));
  });

  it.each([
    [20, false],
    [21, true],
  ])("shows the pager for %i messages: %s", async (count, shown) => {
    const { open } = view({ "a.mbox": count });
    await open([file("a.mbox")]);
    expect(screen.queryByTestId("mail-pager") !== null).toBe(shown);
  });

  it("reads a stored page size of 25 as 20 and keeps a chosen one", async () => {
    localStorage.setItem("mv.pageSize", "25");
    const { open } = view({ "a.mbox": 45 });
    await open([file("a.mbox")]);
    expect(screen.getByTestId("mail-page-size")).toHaveValue("20");
    expect(screen.getByTestId("mail-count")).toHaveTextContent("Messages 1–20 of 45");
    fireEvent.change(screen.getByTestId("mail-page-size"), { target: { value: "50" } });
    expect(localStorage.getItem("mv.pageSize")).toBe("50");
    expect(screen.getByTestId("mail-count")).toHaveTextContent("Messages: 45");
  });

  describe("search", () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    it("asks only once the typing has stopped for 220 ms, and counts the hits", async () => {
      const { open, lists } = view({ "a.mbox": 5 });
      await open([file("a.mbox")]);
      await act(async () => {});
      const before = lists.length;
      fireEvent.change(screen.getByTestId("mail-search"), { target: { value: "od" } });
      await act(async () => vi.advanceTimersByTime(100));
      fireEvent.change(screen.getByTestId("mail-search"), { target: { value: "" } });
      await act(async () => vi.advanceTimersByTime(SEARCH_SETTLE_MS * 2));
      expect(lists.length).toBe(before);
      fireEvent.change(screen.getByTestId("mail-search"), { target: { value: "odd" } });
      await act(async () => vi.advanceTimersByTime(SEARCH_SETTLE_MS));
      await act(async () => {});
      expect(lists.at(-1)).toMatchObject({ folderId: "f1", query: "odd", sort: "date-desc", locale: "en-US", offset: 0 });
      expect(screen.getByTestId("mail-count")).toHaveTextContent("Results: 2");
    });

    it("asks again as the index grows: a query that found nothing is still searching until the index is done", async () => {
      const { open, indexing, holdLists } = view({ "a.mbox": 5 });
      await open([file("a.mbox")]);
      act(() => indexing(false));
      fireEvent.change(screen.getByTestId("mail-search"), { target: { value: "odd" } });
      await act(async () => vi.advanceTimersByTime(SEARCH_SETTLE_MS));
      await act(async () => {});
      expect(screen.getByTestId("mail-empty")).toHaveTextContent(en("viewer.stillSearching", { percent: "45" }));
      expect(screen.getByTestId("mail-empty")).not.toHaveTextContent(en("viewer.noHits"));
      // The index done, before the list answers over it: still searching, not "nothing found".
      const release = holdLists();
      await act(async () => indexing(true));
      expect(screen.getByTestId("mail-empty")).toHaveTextContent(en("viewer.stillSearching", { percent: "100" }));
      await act(async () => release());
      await act(async () => {});
      expect(screen.getByTestId("mail-count")).toHaveTextContent("Results: 2");
      expect(screen.queryByTestId("mail-empty")).toBeNull();
      expect(within(screen.getByTestId("message-list")).getAllByRole("listitem")).toHaveLength(2);
    });
  });

  it("prints the selected message, and the marked ones in list order", async () => {
    const { open, printHtml } = view({ "a.mbox": 3 });
    await open([file("a.mbox")]);
    await act(async () => {});
    expect(screen.getByTestId("mail-print")).toBeDisabled();
    fireEvent.click(screen.getByRole("checkbox", { name: "Mark message: odd" }));
    fireEvent.click(screen.getAllByRole("checkbox", { name: "Mark message: even" })[1]!);
    expect(screen.getByTestId("mail-marks")).toHaveTextContent(en("viewer.markedCount", { count: "2" }));
    await act(async () => fireEvent.click(screen.getByTestId("mail-print-marked")));
    expect(printHtml).toHaveBeenCalledTimes(1);
    const [html, title] = printHtml.mock.calls[0]!;
    expect(title).toBe(en("viewer.printTitle", { count: "2" }));
    expect(html.indexOf("text 1")).toBeLessThan(html.indexOf("text 2"));
    expect(screen.getByTestId("mail-status")).toHaveTextContent(en("viewer.printStarted", { count: "2" }));
    fireEvent.click(screen.getAllByText("even")[0]!);
    await act(async () => fireEvent.click(screen.getByTestId("mail-print")));
    expect(printHtml.mock.calls[1]![1]).toBe("even");
  });

  it("says how many marks lie in other folders once another folder is shown, in the view's language", async () => {
    const { open, redraw } = view({ "a.mbox": 3, "b.mbox": 2 });
    await open([file("a.mbox"), file("b.mbox")]);
    await act(async () => {});
    await act(async () => fireEvent.click(screen.getByTestId("mail-mark-all")));
    expect(screen.getByTestId("mail-marked")).toHaveTextContent(en("viewer.markedCount", { count: "3" }));
    await act(async () => fireEvent.change(screen.getByTestId("mail-folder"), { target: { value: "f2" } }));
    await act(async () => {});
    fireEvent.click(screen.getAllByRole("checkbox", { name: "Mark message: even" })[0]!);
    await act(async () => {});
    expect(screen.getByTestId("mail-marked")).toHaveTextContent(en("viewer.markedElsewhere", { count: "4", elsewhere: "3" }));
    redraw({ locale: "de" });
    expect(screen.getByTestId("mail-marked")).toHaveTextContent("4 markiert, davon 3 in anderen Ordnern");
    await act(async () => fireEvent.change(screen.getByTestId("mail-folder"), { target: { value: "f1" } }));
    await act(async () => {});
    expect(screen.getByTestId("mail-marked")).toHaveTextContent("4 markiert, davon 1 in einem anderen Ordner");
  });

  it("shows the marked job's progress on its button until the print window has the document", async () => {
    const { open, printHtml } = view({ "a.mbox": 3 });
    await open([file("a.mbox")]);
    await act(async () => {});
    let handOver = () => {};
    printHtml.mockImplementation(() => new Promise<void>((done) => (handOver = done)));
    fireEvent.click(screen.getByRole("checkbox", { name: "Mark message: odd" }));
    fireEvent.click(screen.getAllByRole("checkbox", { name: "Mark message: even" })[1]!);
    await act(async () => fireEvent.click(screen.getByTestId("mail-print-marked")));
    await vi.waitFor(() => expect(screen.getByTestId("mail-print-marked")).toHaveTextContent(en("viewer.printPreparing", { done: "2", total: "2" })), { timeout: PRINT_PROGRESS_MS + 2_000 });
    await act(async () => handOver());
    expect(screen.getByTestId("mail-print-marked")).toHaveTextContent(en("viewer.savePdfMarked", { count: "2" }));
  });

  it("closes all files, tells which Outlook files went and shows the empty state with a note until files come again", async () => {
    const { open, onOutlookClosed } = view({ "a.pst": 2, "b.mbox": 1 });
    await open([file("a.pst"), file("b.mbox")]);
    expect(screen.getByTestId("mail-folder")).toHaveFocus();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: en("viewer.closeViewerLabel") })));
    expect(onOutlookClosed).toHaveBeenCalledWith([file("a.pst")]);
    expect(screen.getByRole("button", { name: "Open folder" })).toHaveFocus();
    expect(screen.getByRole("status")).toHaveTextContent(en("viewer.noticeClosedText"));
    expect(document.documentElement).not.toHaveAttribute("data-mailviewer");
    await open([file("b.mbox")]);
    expect(screen.getByTestId("mail-count")).toHaveTextContent("Messages: 1");
    expect(screen.queryByText(en("viewer.noticeClosedTitle"))).toBeNull();
  });

  it("offers the contacts & calendar of an Outlook file beside its note of skipped items", async () => {
    const { open, onOpenInExtractor } = view({ "a.pst": 3 }, { "a.pst": 4 });
    await open([file("a.pst")]);
    const skipped = screen.getByTestId("mail-outlook-skipped");
    expect(skipped).toHaveTextContent(en("viewer.outlookSkipped", { count: "4" }));
    fireEvent.click(within(skipped).getByRole("button", { name: en("viewer.openInExtractor") }));
    expect(onOpenInExtractor).toHaveBeenCalledWith(file("a.pst"));
  });

  describe("marking all messages of the page", () => {
    const allBox = () => screen.getByTestId("mail-mark-all") as HTMLInputElement;

    it("marks and unmarks the one page, and shows when only some are marked", async () => {
      const { open } = view({ "a.mbox": 3 });
      await open([file("a.mbox")]);
      await act(async () => {});
      expect(allBox()).toHaveAccessibleName(en("viewer.markAllEvery"));
      await act(async () => fireEvent.click(allBox()));
      expect(allBox()).toBeChecked();
      expect(screen.getByTestId("mail-status")).toHaveTextContent(en("viewer.markedCount", { count: "3" }));
      fireEvent.click(screen.getByRole("checkbox", { name: "Mark message: odd" }));
      expect(allBox()).not.toBeChecked();
      expect(allBox().indeterminate).toBe(true);
      await act(async () => fireEvent.click(allBox()));
      expect(allBox()).toBeChecked();
      await act(async () => fireEvent.click(allBox()));
      expect(allBox()).not.toBeChecked();
      expect(allBox().indeterminate).toBe(false);
      expect(screen.getByTestId("mail-marks")).not.toHaveTextContent(en("viewer.clearMarks"));
    });

    it("marks only the page shown when there are several, and the marks stay on the next page", async () => {
      const { open } = view({ "a.mbox": 45 });
      await open([file("a.mbox")]);
      await act(async () => {});
      expect(allBox()).toHaveAccessibleName(en("viewer.markAllName"));
      await act(async () => fireEvent.click(allBox()));
      expect(screen.getByTestId("mail-status")).toHaveTextContent(en("viewer.pageMarked", { count: "20" }));
      expect(screen.getByTestId("mail-page-marks")).toHaveTextContent(en("viewer.pageMarked", { count: "20" }));
      await act(async () => fireEvent.click(screen.getByRole("button", { name: en("viewer.pageNamed", { page: "3" }) })));
      expect(allBox()).not.toBeChecked();
      expect(allBox().indeterminate).toBe(false);
      expect(screen.queryByTestId("mail-page-marks")).toBeNull();
      await act(async () => fireEvent.click(allBox()));
      expect(screen.getByTestId("mail-marks")).toHaveTextContent(en("viewer.markedCount", { count: "25" }));
      expect(screen.getByTestId("mail-page-marks")).toHaveTextContent(en("viewer.pageMarked", { count: "5" }));
      expect(screen.queryByTestId("mail-marks-limit")).toBeNull();
    });

    it("says that a PDF takes the first 50 when more are marked", async () => {
      localStorage.setItem("mv.pageSize", "all");
      const { open } = view({ "a.mbox": 51 });
      await open([file("a.mbox")]);
      await act(async () => {});
      await act(async () => fireEvent.click(allBox()));
      expect(screen.getByTestId("mail-marks-limit")).toHaveTextContent(en("viewer.markedLimit", { max: "50" }));
      expect(screen.getByTestId("mail-print-marked")).toHaveTextContent(en("viewer.savePdfMarked", { count: "50" }));
      expect(screen.queryByTestId("mail-page-marks")).toBeNull();
    });
  });

  describe("in a narrow window", () => {
    const wide = window.innerWidth;
    beforeEach(() => {
      window.innerWidth = 600;
    });
    afterEach(() => {
      window.innerWidth = wide;
    });

    it("shows the list or the message, switching to the message when one is chosen and back on a new search", async () => {
      const { open } = view({ "a.mbox": 3 });
      await open([file("a.mbox")]);
      await act(async () => {});
      const switcher = screen.getByRole("group", { name: en("viewer.viewSwitch") });
      const [list, message] = [en("viewer.viewList"), en("viewer.viewMessage")].map((name) => within(switcher).getByRole("button", { name }));
      expect(list).toHaveAttribute("aria-pressed", "true");
      expect(screen.getByTestId("mail-reader")).not.toBeVisible();
      expect(screen.queryByRole("separator")).toBeNull();
      await act(async () => {
        fireEvent.click(screen.getAllByText("odd")[0]!);
        await new Promise((done) => requestAnimationFrame(done));
      });
      expect(message).toHaveAttribute("aria-pressed", "true");
      expect(screen.getByTestId("mail-reader")).toBeVisible();
      expect(screen.getByTestId("mail-reader")).toHaveFocus();
      expect(screen.getByTestId("mail-list-column")).not.toBeVisible();
      fireEvent.click(list);
      expect(screen.getByTestId("mail-list-column")).toBeVisible();
      fireEvent.click(message);
      vi.useFakeTimers();
      fireEvent.change(screen.getByTestId("mail-search"), { target: { value: "odd" } });
      await act(async () => vi.advanceTimersByTime(SEARCH_SETTLE_MS));
      vi.useRealTimers();
      expect(list).toHaveAttribute("aria-pressed", "true");
    });
  });

  it("shows both columns with the splitter in a wide window", async () => {
    const { open } = view({ "a.mbox": 3 });
    await open([file("a.mbox")]);
    expect(screen.queryByRole("group", { name: en("viewer.viewSwitch") })).toBeNull();
    expect(screen.getByRole("separator", { name: en("viewer.splitterLabel") })).toBeInTheDocument();
    expect(screen.getByTestId("mail-reader")).toBeVisible();
  });

  describe("notices of the store", () => {
    beforeEach(() => vi.useFakeTimers());
    afterEach(() => vi.useRealTimers());

    it("keeps the note of an Outlook file without mail until its file goes to contacts & calendar", async () => {
      const { open, onOpenInExtractor } = view({ "c.pst": 0 }, { "c.pst": 5 });
      await open([file("c.pst")]);
      const note = () => screen.queryByText(en("viewer.noMailsText", { name: "c.pst", count: "5" }));
      expect(note()).toBeInTheDocument();
      await act(async () => vi.advanceTimersByTime(30_000));
      expect(note()).toBeInTheDocument();
      const notice = note()!.closest<HTMLElement>("[role=status]")!;
      await act(async () => fireEvent.click(within(notice).getByRole("button", { name: en("viewer.openInExtractor") })));
      expect(onOpenInExtractor).toHaveBeenCalledWith(file("c.pst"));
      expect(note()).toBeNull();
    });

    it("goes with all files closed and comes again for the file opened anew", async () => {
      const { open } = view({ "c.pst": 0 }, { "c.pst": 5 });
      await open([file("c.pst")]);
      await act(async () => fireEvent.click(screen.getByRole("button", { name: en("viewer.closeViewerLabel") })));
      expect(screen.queryByText(en("viewer.noMailsTitle"))).toBeNull();
      await open([file("c.pst")]);
      expect(screen.getByText(en("viewer.noMailsTitle"))).toBeInTheDocument();
    });

    it("shows a later read error of the store after 150 ms, but not one a failed opening told already", async () => {
      const { open, failLater } = view({ "a.mbox": 3 });
      await open([file("bad.mbox"), file("a.mbox")]);
      await act(async () => vi.advanceTimersByTime(STORE_ERROR_DELAY_MS));
      expect(screen.getAllByRole("alert").map((alert) => alert.textContent)).toEqual([expect.stringContaining(en("viewer.readError", { name: "bad.mbox" }))]);
      act(() => failLater("a.mbox: gone"));
      await act(async () => vi.advanceTimersByTime(STORE_ERROR_DELAY_MS - 1));
      expect(screen.getAllByRole("alert")).toHaveLength(1);
      await act(async () => vi.advanceTimersByTime(1));
      expect(screen.getAllByRole("alert")[1]).toHaveTextContent(`${en("viewer.noticeReadErrorTitle")}Could not be read.`);
    });
  });
});
