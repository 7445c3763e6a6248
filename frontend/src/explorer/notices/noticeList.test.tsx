import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { NoticeCenter } from "./NoticeCenter";
import { NoticeList } from "./noticeList";

const info = (title: string) => ({ kind: "info" as const, title, text: `${title} text` });
const titles = (list: NoticeList) => list.snapshot().map((n) => n.title);

describe("NoticeList", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("closes info notices after 8 s, keeps errors, and shows an equal notice once with its time restarted", () => {
    const list = new NoticeList();
    list.add(info("a"));
    list.add({ kind: "error", title: "e", text: "t" });
    vi.advanceTimersByTime(5_000);
    list.add(info("a"));
    vi.advanceTimersByTime(5_000);
    expect(titles(list)).toEqual(["a", "e"]);
    vi.advanceTimersByTime(3_000);
    expect(titles(list)).toEqual(["e"]);
  });

  it("shows at most four, dropping the oldest info notice first, else the oldest", () => {
    const list = new NoticeList();
    for (const t of ["e1", "i1", "e2", "e3"]) list.add(t.startsWith("e") ? { kind: "error", title: t, text: "" } : info(t));
    list.add(info("i2"));
    expect(titles(list)).toEqual(["e1", "e2", "e3", "i2"]);
    list.close(list.snapshot()[3]!.id);
    list.add({ kind: "error", title: "e4", text: "" });
    list.add({ kind: "error", title: "e5", text: "" });
    expect(titles(list)).toEqual(["e2", "e3", "e4", "e5"]);
  });

  it("keeps the page's notes beside a view's notices: four of each, each text once, closed apart", () => {
    const list = new NoticeList();
    const note = (text: string, kind: "info" | "error" = "info") => list.add({ area: "page", kind, text, lasting: true });
    for (const [text, kind] of [["p1", "error"], ["p2", "info"], ["p1", "info"], ["p3", "info"]] as const) note(text, kind);
    for (const t of ["i1", "i2", "i3", "i4"]) list.add(info(t));
    note("p4");
    note("p5");
    const texts = (area: string) => list.snapshot().filter((n) => n.area === area).map((n) => n.text);
    expect(texts("page")).toEqual(["p2", "p3", "p4", "p5"]);
    expect(texts("view")).toEqual(["i1 text", "i2 text", "i3 text", "i4 text"]);
    list.clear();
    vi.advanceTimersByTime(60_000);
    expect(texts("page")).toEqual(["p2", "p3", "p4", "p5"]);
    expect(texts("view")).toEqual([]);
  });

  it("pauses while pointed at or focused and goes on with at least 2 s", () => {
    const list = new NoticeList();
    const id = list.add(info("a"));
    vi.advanceTimersByTime(7_500);
    list.pause(id);
    list.pause(id);
    vi.advanceTimersByTime(60_000);
    list.resume(id);
    vi.advanceTimersByTime(60_000);
    expect(titles(list)).toEqual(["a"]);
    list.resume(id);
    vi.advanceTimersByTime(1_900);
    expect(titles(list)).toEqual(["a"]);
    vi.advanceTimersByTime(200);
    expect(titles(list)).toEqual([]);
  });
});

function Harness({ list }: { list: NoticeList }) {
  const scope = useRef<HTMLDivElement>(null);
  return (
    <div ref={scope}>
      <button type="button">outside</button>
      <NoticeCenter list={list} closeLabel="Close notice" scope={scope} />
    </div>
  );
}

describe("NoticeCenter", () => {
  it("shows each area's notices in its own place", () => {
    const list = new NoticeList();
    list.add({ area: "page", kind: "warning", text: "The folder lies unencrypted.", lasting: true });
    list.add({ kind: "error", title: "Read error", text: "x: Could not be read." });
    render(
      <>
        <NoticeCenter list={list} area="page" label="Notices" closeLabel="Close note" />
        <Harness list={list} />
      </>,
    );
    expect(screen.getByRole("region", { name: "Notices" })).toHaveTextContent(/^The folder lies unencrypted\.$/);
    expect(screen.getByRole("alert")).toHaveTextContent("Read error");
    fireEvent.keyDown(document, { key: "Escape" });
    expect(list.snapshot().map((n) => n.text)).toEqual(["The folder lies unencrypted."]);
    fireEvent.click(screen.getByRole("button", { name: "Close note" }));
    expect(screen.queryByRole("region", { name: "Notices" })).toBeNull();
  });

  it("announces errors as alerts, runs an action once at a time, and closes the oldest on Escape", async () => {
    const list = new NoticeList();
    let finish: () => void = () => {};
    const run = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    render(<Harness list={list} />);
    act(() => {
      list.add({ kind: "error", title: "Read error", text: "x: Could not be read.", action: { label: "Retry", run } });
      list.add(info("Files closed"));
    });
    expect(screen.getByRole("alert")).toHaveTextContent("Read error");
    expect(screen.getByRole("status")).toHaveTextContent("Files closed");
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(run).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("button", { name: "Retry" })).toHaveAttribute("aria-busy", "true");
    await act(async () => finish());
    screen.getByRole("button", { name: "outside" }).focus();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(titles(list)).toEqual(["Files closed"]);
  });
});
