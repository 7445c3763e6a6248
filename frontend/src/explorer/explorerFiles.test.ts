import { beforeEach, describe, expect, it, vi } from "vitest";

const invokeBytes = vi.hoisted(() => vi.fn());
vi.mock("../shell/invoke", () => ({ invokeBytes }));

import { explorerFileOptions, readAnswerBytes } from "./explorerFiles";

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
