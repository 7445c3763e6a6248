// The explorer page over fakes of the back end, the worker store and the window: the main window's request,
// dropped files opened into the mail view, the mode switch and the error boundary.
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { appStore } from "../../core/appStore";
import { translate } from "../../core/i18n";
import type { DragDropEvent } from "../../shell/window";
import type { AddResult, FileDescriptor, FolderInfo } from "../../worker/protocol";
import type { ExtractWriters } from "../extract/exportFiles";
import type { ExplorerBackend } from "./explorerCalls";
import { ExplorerBoundary, ExplorerPage, type ExplorerSource } from "./ExplorerPage";

const setTitle = vi.hoisted(() => vi.fn(async (_title: string) => {}));
vi.mock("../../shell/window", () => ({ getCurrentWindow: () => ({ setTitle, close: vi.fn(async () => {}) }) }));

const en = (key: string) => translate("en", key);

function fakeSource(): ExplorerSource {
  let folders: FolderInfo[] = [];
  const listeners = new Set<() => void>();
  return {
    addFile: async (file): Promise<AddResult> => {
      folders = [...folders, { id: "f1", name: file.name, format: "mbox", count: 0, ready: true }];
      listeners.forEach((listener) => listener());
      return { ok: true, format: "mbox", folderId: "f1" };
    },
    listMessages: async () => ({ total: 0, items: [] }),
    listIds: async () => [],
    currentFolders: () => folders,
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    status: () => ({ indexProgress: 1, textProgress: 1, headersOnly: false }),
    clear: async () => {},
    loadMessage: async () => Promise.reject(new Error("none")),
    loadRaw: async () => Promise.reject(new Error("none")),
    nameSingles: vi.fn(),
    extract: vi.fn(async () => Promise.reject(new Error("stop"))),
  };
}

function page(take: () => Promise<unknown>, listening: Promise<void> = Promise.resolve(), extractor = {} as ExtractWriters) {
  let request: () => void = () => {};
  let drag: (event: DragDropEvent) => void = () => {};
  const listed: FileDescriptor[] = [{ path: "/m/in.mbox", name: "in.mbox", size: 5 }, { path: "/m/a.pst", name: "a.pst", size: 100 }];
  const backend = { listPath: vi.fn(async (path: string) => listed.filter((file) => file.path.startsWith(path))), pickFiles: async () => [], pickFolder: async () => null } as unknown as ExplorerBackend;
  const requests = {
    take: vi.fn(take) as never,
    listen: async (callback: () => void) => {
      request = callback;
      await listening;
      return () => {};
    },
  };
  const source = fakeSource();
  render(
    <ExplorerPage
      source={source}
      extractor={extractor}
      backend={backend}
      requests={requests}
      onDragDrop={async (handler) => {
        drag = handler;
        return () => {};
      }}
    />,
  );
  return { source, backend, requests, request: () => act(async () => request()), drag: (event: DragDropEvent) => act(async () => drag(event)) };
}

beforeEach(() => appStore.setState({ locale: "en" }));

describe("ExplorerPage", () => {
  it("takes the main window's request at the start and again on each hand-over", async () => {
    const answers = [{ kind: "archive", path: "/m/x.zip" }, null];
    const { requests, request } = page(async () => answers.shift() ?? null);
    await act(async () => {});
    expect(screen.getByTestId("zip-dialog")).toBeInTheDocument();
    await request();
    expect(requests.take).toHaveBeenCalledTimes(2);
  });

  it("takes the request of the start only once it hears hand-overs", async () => {
    let heard = () => {};
    const { requests } = page(async () => null, new Promise<void>((resolve) => (heard = resolve)));
    await act(async () => {});
    expect(requests.take).not.toHaveBeenCalled();
    await act(async () => heard());
    expect(requests.take).toHaveBeenCalledTimes(1);
  });

  it("opens dropped files into the mail view", async () => {
    const { backend, drag } = page(async () => null);
    await act(async () => {});
    expect(screen.getByTestId("explorer-empty")).toHaveTextContent(en("explorer.emptyText"));
    await drag({ type: "drop", paths: ["/m/in.mbox"], position: { x: 0, y: 0 } });
    expect(backend.listPath).toHaveBeenCalledWith("/m/in.mbox");
    expect(screen.getByTestId("mail-folder")).toHaveTextContent("in.mbox");
    await drag({ type: "enter", paths: [], position: { x: 0, y: 0 } });
    expect(screen.getByTestId("mail-drop-overlay")).toHaveTextContent(en("viewer.dropRelease"));
    await drag({ type: "leave", paths: [], position: { x: 0, y: 0 } });
    expect(screen.queryByTestId("mail-drop-overlay")).toBeNull();
  });

  it("names the window and the folder of single messages anew on every change of language", async () => {
    const { source } = page(async () => null);
    await act(async () => {});
    setTitle.mockClear();
    for (const locale of ["zh", "en"] as const) act(() => appStore.setState({ locale }));
    expect(setTitle.mock.calls).toEqual([[translate("zh", "welcome.explorerTitle")], [en("welcome.explorerTitle")]]);
    expect(vi.mocked(source.nameSingles).mock.calls).toEqual([[translate("zh", "viewer.singleFiles")], [en("viewer.singleFiles")]]);
  });

  it("covers the contacts and calendar with the drop overlay while files are dragged", async () => {
    const { drag } = page(async () => null);
    await act(async () => {});
    fireEvent.click(screen.getByRole("button", { name: en("explorer.modeExtract") }));
    await drag({ type: "over", paths: [], position: { x: 0, y: 0 } });
    expect(screen.getByTestId("extract-drop-overlay")).toHaveTextContent(en("viewer.dropRelease"));
    await drag({ type: "leave", paths: [], position: { x: 0, y: 0 } });
    expect(screen.queryByTestId("extract-drop-overlay")).toBeNull();
  });

  it("has the extract mode's file read by the worker client", async () => {
    const { source, drag } = page(async () => null);
    await act(async () => {});
    fireEvent.click(screen.getByRole("button", { name: en("explorer.modeExtract") }));
    await drag({ type: "drop", paths: ["/m/a.pst"], position: { x: 0, y: 0 } });
    await waitFor(() => expect(source.extract).toHaveBeenCalled());
    expect(vi.mocked(source.extract).mock.calls[0]![0]).toEqual({ path: "/m/a.pst", name: "a.pst", size: 100 });
  });

  it("switches to contacts and calendar and back", async () => {
    page(async () => null);
    await act(async () => {});
    fireEvent.click(screen.getByRole("button", { name: en("explorer.modeExtract") }));
    expect(screen.getByRole("button", { name: en("explorer.modeExtract") })).toHaveAttribute("aria-pressed", "true");
    expect(screen.getByText(en("explorer.extractEmptyTitle"))).toBeVisible();
    fireEvent.click(screen.getByRole("button", { name: en("explorer.modeMail") }));
    expect(screen.getByTestId("explorer-empty")).toBeVisible();
  });

  it("offers to try again when the page cannot be drawn", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    let fail = true;
    const Broken = () => {
      if (fail) throw new Error("broken");
      return <p>drawn</p>;
    };
    render(<ExplorerBoundary>{() => <Broken />}</ExplorerBoundary>);
    expect(screen.getByTestId("explorer-failed")).toHaveTextContent(en("explorer.loadFailed"));
    fail = false;
    fireEvent.click(screen.getByRole("button", { name: en("explorer.loadRetry") }));
    expect(screen.getByText("drawn")).toBeInTheDocument();
  });
});
