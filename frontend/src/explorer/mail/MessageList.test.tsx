// The message list over a fake worker: its block requests, the rows it draws, a refresh after a store change,
// selecting, marking and moving with the keys.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import type { ListQuery, ListResult, MessageSummary } from "../../worker/protocol";
import { blockRequest, MessageList, type MessageListProps } from "./MessageList";

const query = { folderId: "f1", query: "", sort: "date-desc" as const, locale: "en-US" };

function message(id: number, fields: Partial<MessageSummary> = {}): MessageSummary {
  return { id, folderId: "f1", from: `Sender ${id}`, fromAddress: "", to: "", subject: `Subject ${id}`, date: Date.UTC(2024, 2, 5), size: 2048, maybeAttachments: false, ...fields };
}

function fakeSource(total: number, fields: (id: number) => Partial<MessageSummary> = () => ({})) {
  const requests: ListQuery[] = [];
  const source = {
    listMessages: vi.fn(async (q: ListQuery): Promise<ListResult> => {
      requests.push(q);
      const items = Array.from({ length: q.limit ?? 0 }, (_, i) => message(q.offset! + i, fields(q.offset! + i)));
      return { total, items };
    }),
  };
  return { source, requests };
}

function list(props: Partial<MessageListProps> & Pick<MessageListProps, "source">) {
  const all: MessageListProps = {
    query, page: { offset: 0, rows: 100 }, changes: 0, locale: "en", tag: "en-US", selectedId: null, marks: new Set(),
    onSelect: vi.fn(), onToggleMark: vi.fn(), onTotal: vi.fn(), ...props,
  };
  const view = render(<MessageList {...all} />);
  return { ...all, rerender: (change: Partial<MessageListProps>) => view.rerender(<MessageList {...all} {...change} />) };
}

const drawnRows = () => screen.getAllByRole("listitem");

describe("MessageList", () => {
  it("asks for the page in blocks of 100, fewer at its end", () => {
    expect(blockRequest({ offset: 500, rows: 250 }, 0)).toEqual({ offset: 500, limit: 100 });
    expect(blockRequest({ offset: 500, rows: 250 }, 2)).toEqual({ offset: 700, limit: 50 });
  });

  it("draws only the rows in view and four more, with their texts", async () => {
    const { source, requests } = fakeSource(300, (id) => (id === 101 ? { from: "", subject: "", date: 0, to: "bob@x.org", size: 0, maybeAttachments: true } : {}));
    const { onTotal } = list({ source, page: { offset: 100, rows: 100 } });
    await act(async () => {});
    expect(requests).toEqual([{ ...query, offset: 100, limit: 100 }]);
    expect(onTotal).toHaveBeenCalledWith(300);
    const rows = drawnRows();
    expect(rows.length).toBeLessThan(10);
    expect(rows[0]).toHaveTextContent("Sender 100");
    expect(rows[0]).toHaveTextContent("Subject 100");
    expect(rows[0]).toHaveTextContent("Mar 5, 2024");
    expect(rows[0]).toHaveTextContent("2 KB");
    expect(rows[0]).toHaveAttribute("aria-posinset", "101");
    expect(rows[0]).toHaveAttribute("aria-setsize", "300");
    expect(rows[1]).toHaveTextContent("(unknown)");
    expect(rows[1]).toHaveTextContent("(no subject)");
    expect(rows[1]).toHaveTextContent("–");
    expect(rows[1]).toHaveTextContent("To: bob@x.org");
    expect(rows[1]).toHaveTextContent("With attachment");
  });

  it("draws the rows that fit its height and four either side, following its size and scrolling, also for a page of all", async () => {
    const resized: (() => void)[] = [];
    vi.stubGlobal("ResizeObserver", class {
      constructor(private readonly callback: () => void) {}
      observe() {
        resized.push(this.callback);
      }
      disconnect() {}
    });
    try {
      const { source } = fakeSource(100_000);
      list({ source, page: { offset: 0, rows: 100_000 } });
      await act(async () => {});
      const scroller = screen.getByTestId("message-list");
      Object.defineProperty(scroller, "clientHeight", { configurable: true, value: 560 });
      act(() => resized.forEach((callback) => callback()));
      expect(drawnRows().map((row) => row.dataset.row)).toEqual(Array.from({ length: 14 }, (_, i) => String(i)));
      scroller.scrollTop = 56 * 50_000 + 20;
      fireEvent.scroll(scroller);
      await act(async () => {});
      expect(drawnRows().map((row) => Number(row.dataset.row))).toEqual(Array.from({ length: 11 + 8 }, (_, i) => 49_996 + i));
      expect(drawnRows()[4]).toHaveTextContent("Subject 50000");
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it("writes its rows in the interface language and their dates by the language's tag", async () => {
    const { source } = fakeSource(1, () => ({ from: "", subject: "", to: "x@y.org", maybeAttachments: true }));
    list({ source, page: { offset: 0, rows: 1 }, locale: "tr", tag: "tr-TR" });
    await act(async () => {});
    const tr = (key: string, vars?: Record<string, string>) => translate("tr", key, vars);
    const row = drawnRows()[0]!;
    for (const text of [tr("viewer.unknownSender"), tr("viewer.noSubject"), `${tr("viewer.to")}: x@y.org`, tr("viewer.withAttachment"), "5 Mar 2024"]) expect(row).toHaveTextContent(text);
    expect(screen.getByRole("checkbox", { name: tr("viewer.markNamed", { subject: tr("viewer.noSubject") }) })).toBeInTheDocument();
  });

  it("selects a message with its row and marks it with its check box", async () => {
    const { source } = fakeSource(3);
    const { onSelect, onToggleMark } = list({ source, page: { offset: 0, rows: 3 }, selectedId: 2, marks: new Set([1]) });
    await act(async () => {});
    fireEvent.click(screen.getByText("Subject 0"));
    expect(onSelect).toHaveBeenCalledWith(0);
    expect(screen.getByRole("checkbox", { name: "Mark message: Subject 1" })).toBeChecked();
    fireEvent.click(screen.getByRole("checkbox", { name: "Mark message: Subject 0" }));
    expect(onToggleMark).toHaveBeenCalledWith(0);
    expect(screen.getByText("Subject 2").closest("button")).toHaveAttribute("aria-current", "true");
  });

  it("fetches again after a change of the store and drops what an earlier fetch answers late", async () => {
    let answerFirst: (result: ListResult) => void = () => {};
    const source = {
      listMessages: vi
        .fn<(q: ListQuery) => Promise<ListResult>>()
        .mockImplementationOnce(() => new Promise((resolve) => (answerFirst = resolve)))
        .mockResolvedValue({ total: 2, items: [message(0, { subject: "new" }), message(1)] }),
    };
    const { rerender } = list({ source, page: { offset: 0, rows: 2 } });
    await act(async () => {});
    expect(drawnRows()[0]).toHaveTextContent("…");
    rerender({ changes: 1 });
    await act(async () => {});
    expect(source.listMessages).toHaveBeenCalledTimes(2);
    expect(drawnRows()[0]).toHaveTextContent("new");
    await act(async () => answerFirst({ total: 2, items: [message(0, { subject: "old" }), message(1)] }));
    expect(drawnRows()[0]).toHaveTextContent("new");
  });

  it("moves the focus with the keys and draws the row it reaches", async () => {
    vi.useFakeTimers();
    try {
      const { source, requests } = fakeSource(250);
      list({ source, page: { offset: 0, rows: 250 } });
      await act(async () => {});
      fireEvent.keyDown(screen.getByText("Subject 0").closest("button")!, { key: "ArrowDown" });
      await act(async () => vi.advanceTimersByTime(20));
      expect(document.activeElement).toHaveTextContent("Subject 1");
      fireEvent.keyDown(document.activeElement!, { key: "End" });
      await act(async () => vi.advanceTimersByTime(20));
      expect(requests.map((r) => r.offset)).toEqual([0, 200]);
      expect(document.activeElement).toHaveTextContent("Subject 249");
    } finally {
      vi.useRealTimers();
    }
  });
});
