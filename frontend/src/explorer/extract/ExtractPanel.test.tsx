import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import { ExtractPanel, type Extractor } from "./ExtractPanel";
import { ExtractError, type ExtractResult } from "../../mailfiles/outlook/itemRecords";
import type { ExtractFile } from "./useExtraction";

const fileNamed = (name: string): ExtractFile => ({ path: `/m/${name}`, name, size: 2048 });

function resultOf(name: string, fields: Partial<ExtractResult>): ExtractResult {
  const base = { contacts: [], events: [], tasks: [], notes: [], warnings: [], ...fields };
  return {
    file: { name, size: 2048, format: "pst" },
    counts: { messages: 3, contacts: base.contacts.length, events: base.events.length, tasks: base.tasks.length, notes: base.notes.length },
    ...base,
  };
}

const event = { id: "e1", summary: "Planning", start: "2024-05-01T10:00:00Z", end: "2024-05-01T11:00:00Z", allDay: false, attendees: [], categories: [], folder: "Calendar", isMeeting: false };
const task = { id: "t1", title: "Report", completed: false, categories: [], folder: "Tasks" };

function extractorWith(extractItems: Extractor["extractItems"]): Extractor {
  return { extractItems, toVCard: () => "BEGIN:VCARD", toContactsCsv: () => "csv", toICalendar: (e, t) => `ics ${e.length} ${t.length}`, toNotesZip: () => new Uint8Array([1]) };
}

function renderPanel(file: ExtractFile | null, extractor: Extractor, saveFile = vi.fn(async (name: string): Promise<string | null> => `/home/anna/Saved/${name}-kept`)) {
  const props = { locale: "en", extractor, saveFile, onShowMails: vi.fn(), onOpenOther: vi.fn(), onClose: vi.fn() };
  const view = render(<ExtractPanel file={file} {...props} />);
  return { ...view, saveFile, rerenderWith: (next: ExtractFile | null) => view.rerender(<ExtractPanel file={next} {...props} />) };
}

const t = (key: string, values?: Record<string, string>) => translate("en", key, values);

describe("ExtractPanel", () => {
  it("aborts the first file's reading when a second is chosen, and never shows the first result", async () => {
    const pending: { resolve(r: ExtractResult): void; signal: AbortSignal }[] = [];
    const extractor = extractorWith((_file, options) => new Promise((resolve) => pending.push({ resolve, signal: options.signal! })));
    const first = fileNamed("first.pst");
    const second = fileNamed("second.pst");
    const { rerenderWith } = renderPanel(first, extractor);
    expect(screen.getByRole("heading", { name: t("extractor.loadingTitle", { name: "first.pst" }) })).toBeInTheDocument();
    rerenderWith(second);
    expect(pending[0]!.signal.aborted).toBe(true);
    await act(async () => pending[0]!.resolve(resultOf("first.pst", { events: [event] })));
    await act(async () => pending[1]!.resolve(resultOf("second.pst", {})));
    expect(screen.getByRole("heading", { name: "second.pst" })).toBeInTheDocument();
    expect(screen.queryByText("first.pst")).not.toBeInTheDocument();
  });

  it("opens on the first kind with entries, disables empty exports, and names the events file with tasks", async () => {
    const extractor = extractorWith(async () => resultOf("Archive 2024.pst", { events: [event], tasks: [task] }));
    const { saveFile } = renderPanel(fileNamed("Archive 2024.pst"), extractor);
    await screen.findByRole("heading", { name: "Archive 2024.pst" });
    expect(screen.getByRole("tab", { selected: true })).toHaveTextContent(t("extractor.tileEvents"));
    const contacts = document.querySelector<HTMLElement>('[data-export="contacts"]')!;
    for (const button of within(contacts).getAllByRole("button")) expect(button).toBeDisabled();
    fireEvent.click(screen.getByRole("checkbox"));
    const events = document.querySelector<HTMLElement>('[data-export="events"]')!;
    await act(async () => fireEvent.click(within(events).getByRole("button")));
    expect(saveFile).toHaveBeenCalledWith("archive-2024-events-tasks.ics", new TextEncoder().encode("ics 1 1"), "text/calendar;charset=utf-8");
    // the notice names the file as saved, with its folder, not the name proposed
    const said = t("extractor.saved", { name: "archive-2024-events-tasks.ics-kept", folder: "/home/anna/Saved", count: "2" });
    expect(screen.getByText(said)).toBeInTheDocument();
    saveFile.mockResolvedValueOnce(null);
    await act(async () => fireEvent.click(within(document.querySelector<HTMLElement>('[data-export="tasks"]')!).getByRole("button")));
    expect(screen.getByText(said)).toBeInTheDocument();
  });

  it.each([
    ["outlook-ansi", "viewer.outlookAnsiTitle", "viewer.outlookAnsi"],
    ["outlook-encrypted", "viewer.outlookEncryptedTitle", "viewer.outlookEncrypted"],
    ["read", "viewer.noticeReadErrorTitle", "viewer.readError"],
  ] as const)("tells a %s failure in its notice", async (reason, title, text) => {
    renderPanel(fileNamed("old.pst"), extractorWith(async () => {
      throw new ExtractError(reason);
    }));
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent(t(title));
    expect(alert).toHaveTextContent(t(text, { name: "old.pst" }));
  });

  it("counts in the preview's caption as the page writes its numbers", async () => {
    const contacts = Array.from({ length: 100_000 }, (_, i) => ({ id: `c${i}`, displayName: `N${i}`, emails: [], phones: [], addresses: [], urls: [], categories: [], folder: "C" }));
    renderPanel(fileNamed("many.pst"), extractorWith(async () => resultOf("many.pst", { contacts })));
    await screen.findByRole("heading", { name: "many.pst" });
    const caption = document.querySelector("caption")!;
    expect(caption).toHaveTextContent(t("extractor.previewCaption", { kind: t("extractor.tileContacts"), shown: "25", total: "100,000" }));
    expect(screen.getByText(t("extractor.previewMore", { count: "99,975" }))).toBeInTheDocument();
  });

  it("stops a reading on Cancel without a notice", async () => {
    renderPanel(fileNamed("big.pst"), extractorWith((_f, o) => new Promise((_r, reject) => o.signal!.addEventListener("abort", () => reject(new ExtractError("aborted"))))));
    fireEvent.click(screen.getByRole("button", { name: t("extractor.cancelLabel") }));
    expect(await screen.findByText(t("extractor.cancelledText"))).toBeInTheDocument();
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });
});

describe("ExtractView", () => {
  it("keeps one back-end file per path and lists several Outlook files by name and folder", async () => {
    const { ExtractView } = await import("./ExtractView");
    const seen: unknown[] = [];
    const extractor = extractorWith(async (file) => {
      seen.push(file);
      return resultOf(file.name, {});
    });
    const files = [{ path: "/m/a.pst", name: "a.pst", size: 10, folder: "Old" }, { path: "/m/b.olm", name: "b.olm", size: 20 }];
    const props = { locale: "en", files, choosing: false, extractor, saveFile: async () => "/saved/file", onSelectFile: vi.fn(), onShowMails: vi.fn(), onOpenOther: vi.fn(), onClose: vi.fn() };
    const view = render(<ExtractView {...props} current={files[0]!} />);
    await screen.findByRole("heading", { name: "a.pst" });
    expect(screen.getByRole("option", { name: "a.pst (Old)" })).toBeInTheDocument();
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "/m/b.olm" } });
    expect(props.onSelectFile).toHaveBeenCalledWith("/m/b.olm");
    view.rerender(<ExtractView {...props} current={{ ...files[0]! }} />);
    expect(seen).toHaveLength(1);
    view.rerender(<ExtractView {...props} current={null} />);
    expect(screen.getByRole("button", { name: t("explorer.extractOpen") })).toBeEnabled();
  });
});
