import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { writeText } from "../shell/clipboard";
import { save } from "../shell/dialog";
import { writeTextFile } from "../shell/fs";
import { copyText } from "./copyText";
import { countCharacters, isLongEnoughPassword } from "./passwordRules";
import { requestGeneration } from "./requestGeneration";
import { saveTextFile, type SaveTextFileOptions } from "./saveTextFile";

vi.mock("../shell/clipboard", () => ({ writeText: vi.fn() }));
vi.mock("../shell/dialog", () => ({ save: vi.fn() }));
vi.mock("../shell/fs", () => ({ writeTextFile: vi.fn() }));

beforeEach(() => vi.clearAllMocks());
afterEach(() => vi.unstubAllGlobals());

describe("password length", () => {
  it.each<[string, number, boolean]>([
    ["abcdefg", 7, false],
    ["abcdefg\u{1F511}", 8, true],
    ["abcdefgh", 8, true],
    ["", 0, false],
  ])("%j has %i code points (long enough: %s)", (text, count, enough) => {
    expect(countCharacters(text)).toBe(count);
    expect(isLongEnoughPassword(text)).toBe(enough);
  });
});

describe("requestGeneration", () => {
  it("keeps only the newest token current, and cancel voids all", () => {
    const generation = requestGeneration();
    const first = generation.next();
    const second = generation.next();
    expect([generation.isCurrent(first), generation.isCurrent(second)]).toEqual([false, true]);
    generation.cancel();
    expect(generation.isCurrent(second)).toBe(false);
    expect(generation.isCurrent(generation.next())).toBe(true);
  });
});

describe("copyText", () => {
  it("uses the shell's clipboard first", async () => {
    vi.mocked(writeText).mockResolvedValueOnce();
    expect(await copyText("abc")).toBe(true);
    expect(writeText).toHaveBeenCalledWith("abc");
  });

  it("falls back to the page's clipboard", async () => {
    vi.mocked(writeText).mockRejectedValueOnce("forbidden");
    const pageWrite = vi.fn(async () => {});
    vi.stubGlobal("navigator", { clipboard: { writeText: pageWrite } });
    expect(await copyText("abc")).toBe(true);
    expect(pageWrite).toHaveBeenCalledWith("abc");
  });

  it.each<[string, unknown]>([
    ["without a page clipboard", {}],
    ["when the page clipboard fails too", { clipboard: { writeText: async () => { throw new Error("denied"); } } }],
  ])("gives false %s", async (_name, nav) => {
    vi.mocked(writeText).mockRejectedValueOnce("forbidden");
    vi.stubGlobal("navigator", nav);
    expect(await copyText("abc")).toBe(false);
  });
});

describe("saveTextFile", () => {
  const options: SaveTextFileOptions = {
    content: "line\n", defaultName: "code.txt", title: "Save", filterName: "Text File", allFilesName: "All Files",
  };

  it("writes the byte-order mark first and offers the two filters", async () => {
    vi.mocked(save).mockResolvedValueOnce("/home/u/code.txt");
    expect(await saveTextFile(options)).toBe("saved");
    expect(save).toHaveBeenCalledWith({
      defaultPath: "code.txt", title: "Save",
      filters: [{ name: "Text File", extensions: ["txt"] }, { name: "All Files", extensions: ["*"] }],
    });
    expect(writeTextFile).toHaveBeenCalledWith("/home/u/code.txt", "\uFEFFline\n");
  });

  it("writes the content unchanged with bom false and the given extension", async () => {
    vi.mocked(save).mockResolvedValueOnce("/x.korvanta");
    await saveTextFile({ ...options, bom: false, extension: "korvanta" });
    expect(vi.mocked(save).mock.calls[0][0]!.filters![0].extensions).toEqual(["korvanta"]);
    expect(writeTextFile).toHaveBeenCalledWith("/x.korvanta", "line\n");
  });

  it("is cancelled and writes nothing when the dialog closes without a path", async () => {
    vi.mocked(save).mockResolvedValueOnce(null);
    expect(await saveTextFile(options)).toBe("cancelled");
    expect(writeTextFile).not.toHaveBeenCalled();
  });

  it("passes a failed write on", async () => {
    vi.mocked(save).mockResolvedValueOnce("/x.txt");
    vi.mocked(writeTextFile).mockRejectedValueOnce("Write file: Permission denied");
    await expect(saveTextFile(options)).rejects.toBe("Write file: Permission denied");
  });

  it("fails without a download type when the dialog cannot be used, else downloads with the mark", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout"] });
    vi.mocked(save).mockRejectedValue("The program's shell is not available here.");
    await expect(saveTextFile(options)).rejects.toBe("The program's shell is not available here.");
    let blob: Blob | undefined;
    const created = vi.spyOn(URL, "createObjectURL").mockImplementation((b) => ((blob = b as Blob), "blob:x"));
    const revoked = vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => {});
    const click = vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(() => {});
    expect(await saveTextFile({ ...options, downloadType: "text/plain" })).toBe("downloaded");
    expect(await blob!.text()).toBe("\uFEFFline\n");
    expect(blob!.type).toBe("text/plain");
    expect(click).toHaveBeenCalledTimes(1);
    expect(revoked).not.toHaveBeenCalled(); // the web view reads the address after the click returned
    vi.advanceTimersByTime(10_000);
    expect(revoked).toHaveBeenCalledWith("blob:x");
    vi.useRealTimers();
    created.mockRestore();
  });
});
