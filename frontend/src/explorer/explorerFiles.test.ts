import { beforeEach, describe, expect, it, vi } from "vitest";

const invokeBytes = vi.hoisted(() => vi.fn());
vi.mock("../shell/invoke", () => ({ invokeBytes }));

import { explorerFileOptions, filesAnswerParts, readAnswerBytes } from "./explorerFiles";

/** An answer of explorer_read_files as the program writes it: the header's length, the header, the bytes. */
function filesAnswer(header: unknown[], bytes: string): Uint8Array {
  const head = new TextEncoder().encode(JSON.stringify(header));
  const body = new TextEncoder().encode(bytes);
  const out = new Uint8Array(4 + head.length + body.length);
  new DataView(out.buffer).setUint32(0, head.length, true);
  out.set(head, 4);
  out.set(body, 4 + head.length);
  return out;
}

describe("the explorer's read options", () => {
  beforeEach(() => invokeBytes.mockReset());

  it("reads ranges and small files with explorer_read into the answers' own buffers, and nothing for an empty range", async () => {
    const answer = Uint8Array.of(1, 2, 3);
    invokeBytes.mockResolvedValue(answer);
    const options = explorerFileOptions("de");
    expect(options.singlesFolderName).toBe("Einzelne E‑Mails");
    expect(options.readTimeoutMs).toBe(150_000);
    const range = await options.readRange!("/m/a.mbox", 10.7, 14);
    expect(range).toBe(answer.buffer);
    expect([...new Uint8Array(range as ArrayBuffer)]).toEqual([1, 2, 3]);
    await options.readWhole!("/m/b.eml", 2_000);
    expect(invokeBytes.mock.calls).toEqual([
      ["explorer_read", { path: "/m/a.mbox", offset: 10, len: 3 }],
      ["explorer_read", { path: "/m/b.eml", offset: 0, len: 2_000 }],
    ]);
    expect(((await options.readRange!("/m/a.mbox", 5, 5)) as ArrayBuffer).byteLength).toBe(0);
    expect(invokeBytes).toHaveBeenCalledTimes(2);
  });

  it("reads many small files with one explorer_read_files, each file its bytes or its failure", async () => {
    invokeBytes.mockResolvedValue(filesAnswer([3, "NOT_FOUND", 0, 2], "abcde"));
    const parts = await explorerFileOptions("en").readFiles!([
      { path: "/m/1.eml", size: 3 },
      { path: "/m/2.eml", size: 9 },
      { path: "/m/3.eml", size: 0 },
      { path: "/m/4.eml", size: 2.5 },
    ]);
    expect(invokeBytes.mock.calls).toEqual([
      ["explorer_read_files", { files: [{ path: "/m/1.eml", len: 3 }, { path: "/m/2.eml", len: 9 }, { path: "/m/3.eml", len: 0 }, { path: "/m/4.eml", len: 2 }] }],
    ]);
    expect(parts.map((p) => (typeof p === "string" ? p : new TextDecoder().decode(p)))).toEqual(["abc", "NOT_FOUND", "", "de"]);
  });

  it.each([
    ["too short for its header's length", Uint8Array.of(1, 0)],
    ["a header past the end", filesAnswer([1], "x").subarray(0, 6)],
    ["a header that is no JSON", Uint8Array.of(2, 0, 0, 0, 0x5b, 0x7b)],
    ["another count of files", filesAnswer([1], "x")],
    ["a length past the end", filesAnswer([2, 5], "xy")],
    ["a length that is no whole number", filesAnswer([0.5, 1], "x")],
    ["bytes beyond the files", filesAnswer([1, 1], "xyz")],
  ])("refuses a batch answer with %s", (_case, answer) => {
    expect(() => filesAnswerParts(answer, 2)).toThrow("READ_FAILED");
  });

  it("takes bytes, typed views and lists of numbers, and fails on anything else", () => {
    const view = new Uint8Array([9, 8, 7, 6]).subarray(1, 3);
    expect([...readAnswerBytes(view)]).toEqual([8, 7]);
    expect(readAnswerBytes(view).buffer).not.toBe(view.buffer);
    const whole = Uint8Array.of(4, 3);
    expect(readAnswerBytes(whole)).toBe(whole);
    expect([...readAnswerBytes(Uint8Array.of(5).buffer)]).toEqual([5]);
    expect([...readAnswerBytes([1, 2])]).toEqual([1, 2]);
    for (const bad of [null, "text", { 0: 1 }, [1, "x"]]) expect(() => readAnswerBytes(bad)).toThrow("READ_FAILED");
  });
});
