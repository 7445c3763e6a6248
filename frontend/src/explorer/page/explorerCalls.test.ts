// The explorer's back-end calls: the keys each sends, the answers it keeps or refuses, the decryption with its
// progress and the wait for the print window.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { listen } from "../../shell/events";
import { invoke, invokeWithBody } from "../../shell/invoke";
import { decryptArchive, explorerBackend, headerFileName, printAndWait, PRINT_WAIT_MS, takeRequest } from "./explorerCalls";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn(), invokeBytes: vi.fn(), invokeWithBody: vi.fn() }));
vi.mock("../../shell/events", () => ({ listen: vi.fn() }));

type Handler = (event: { payload: unknown }) => void;
const handlers = new Map<string, Handler>();
const stopped: string[] = [];

beforeEach(() => {
  handlers.clear();
  stopped.length = 0;
  vi.mocked(listen).mockImplementation(async (event, handler) => {
    handlers.set(event, handler as Handler);
    return () => void stopped.push(event);
  });
});

function answer(value: unknown) {
  vi.mocked(invoke).mockResolvedValue(value);
}

describe("explorerBackend", () => {
  it("keeps listed entries with a path and a name, and only usable sizes and folders", async () => {
    answer([
      { path: "/m/a.eml", name: "a.eml", size: 12, folder: "x" },
      { path: "/m/b.mbox", name: "b.mbox", size: -1, folder: "" },
      { path: "/m/c.msg", name: "c.msg", size: Infinity },
      { path: "", name: "d.eml" },
      { path: "/m/e.eml" },
      "f.eml",
    ]);
    await expect(explorerBackend.listPath("/m")).resolves.toEqual([
      { path: "/m/a.eml", name: "a.eml", size: 12, folder: "x" },
      { path: "/m/b.mbox", name: "b.mbox", size: 0 },
      { path: "/m/c.msg", name: "c.msg", size: 0 },
    ]);
    expect(vi.mocked(invoke)).toHaveBeenCalledWith("explorer_list", { path: "/m" });
  });

  it.each([
    ["pickFiles", () => explorerBackend.pickFiles("Mail files"), ["/a", "", 3, "/b"], ["/a", "/b"], "explorer_pick_files", { label: "Mail files" }],
    ["pickFiles without a list", () => explorerBackend.pickFiles("x"), null, [], "explorer_pick_files", { label: "x" }],
    ["pickFolder", () => explorerBackend.pickFolder(), "/m", "/m", "explorer_pick_folder", undefined],
    ["pickFolder cancelled", () => explorerBackend.pickFolder(), "", null, "explorer_pick_folder", undefined],
    ["showPrintDocument", () => explorerBackend.showPrintDocument("<p>", "T"), null, undefined, "print_document", { html: "<p>", title: "T" }],
    ["unpackZip", () => explorerBackend.unpackZip("/m/a.zip"), { folder: "/m/a", skipped: { count: 12, names: ["x.eml"] } },
      { folder: "/m/a", skipped: { count: 12, names: ["x.eml"] } }, "explorer_unpack_zip", { path: "/m/a.zip" }],
  ] as const)("%s", async (_name, call, reply, result, command, args) => {
    answer(reply);
    await expect(call()).resolves.toEqual(result);
    expect(vi.mocked(invoke).mock.calls.at(-1)).toEqual(args === undefined ? [command] : [command, args]);
  });

  it.each([null, "/m/a", { folder: "" }, { folder: 3 }])("refuses an unpack answer without a folder: %j", async (reply) => {
    answer(reply);
    await expect(explorerBackend.unpackZip("/m/a.zip")).rejects.toThrow("READ_FAILED");
  });

  it("saves the bytes with the file name in the header, a text as UTF-8", async () => {
    vi.mocked(invokeWithBody).mockResolvedValue("/home/u/Re a b.eml");
    await expect(explorerBackend.saveBytes("Ré a\ud800.eml", "ä")).resolves.toBe("/home/u/Re a b.eml");
    const [command, body, headers] = vi.mocked(invokeWithBody).mock.calls[0]!;
    expect(command).toBe("explorer_save_file");
    expect(Array.from(body as Uint8Array)).toEqual([0xc3, 0xa4]);
    expect(headers).toEqual({ name: "R%C3%A9%20a%EF%BF%BD.eml" });
    vi.mocked(invokeWithBody).mockResolvedValue("");
    await expect(explorerBackend.saveBytes("x", new Uint8Array([1]))).resolves.toBeNull();
    expect(headerFileName("\ud83d\ude00")).toBe("%F0%9F%98%80");
  });

  it("takes the main window's request, and none when the call fails or the answer is no request", async () => {
    answer({ kind: "archive", path: "/m/x.kovault" });
    await expect(takeRequest()).resolves.toEqual({ kind: "archive", path: "/m/x.kovault" });
    answer({ kind: "other", path: "/m" });
    await expect(takeRequest()).resolves.toBeNull();
    vi.mocked(invoke).mockRejectedValue("NOT_ALLOWED");
    await expect(takeRequest()).resolves.toBeNull();
  });
});

describe("decryptArchive", () => {
  it("decrypts next to the archive, hands on valid progress and stops listening", async () => {
    const seen: unknown[] = [];
    vi.mocked(invoke).mockImplementation(async () => {
      handlers.get("decrypt-progress")!({ payload: { bytesDone: 5, bytesTotal: 10, files: 1 } });
      handlers.get("decrypt-progress")!({ payload: { bytesDone: "5" } });
      return JSON.stringify({ outputDir: "/m/x", skipped: { count: 1, names: ["a.eml"] } });
    });
    await expect(decryptArchive("/m/x.kovault", "pw", (p) => seen.push(p))).resolves.toEqual({
      outputDir: "/m/x",
      skipped: { count: 1, names: ["a.eml"] },
    });
    expect(vi.mocked(invoke)).toHaveBeenCalledWith("decrypt_encrypted_archive", { vaultPath: "/m/x.kovault", outputDir: "/m", password: "pw" });
    expect(seen).toEqual([{ bytesDone: 5, bytesTotal: 10, files: 1 }]);
    expect(stopped).toEqual(["decrypt-progress"]);
  });

  it.each([["not json"], [JSON.stringify({ outputDir: "" })], [{ outputDir: "/m/x" }]])("fails with READ_FAILED on %j", async (reply) => {
    answer(reply);
    await expect(decryptArchive("/x.kovault", "pw", () => {})).rejects.toThrow("READ_FAILED");
    expect(stopped).toEqual(["decrypt-progress"]);
  });
});

describe("printAndWait", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("ends when the print window is ready, or after 15 s", async () => {
    const show = vi.fn(async () => {});
    let done = false;
    void printAndWait("<p>", "T", { showPrintDocument: show }).then(() => (done = true));
    await vi.advanceTimersByTimeAsync(10);
    handlers.get("print-ready")!({ payload: null });
    await vi.advanceTimersByTimeAsync(0);
    expect(done).toBe(true);
    expect(show).toHaveBeenCalledWith("<p>", "T");

    done = false;
    void printAndWait("<p>", "T", { showPrintDocument: show }).then(() => (done = true));
    await vi.advanceTimersByTimeAsync(PRINT_WAIT_MS - 1);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(done).toBe(true);
    expect(stopped).toEqual(["print-ready", "print-ready"]);
  });

  it("fails when the print window cannot take the document", async () => {
    await expect(printAndWait("<p>", "T", { showPrintDocument: async () => Promise.reject("PRINT_FAILED") })).rejects.toBe("PRINT_FAILED");
    expect(stopped).toEqual(["print-ready"]);
  });
});
