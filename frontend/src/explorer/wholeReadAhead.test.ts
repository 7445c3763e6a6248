import { describe, expect, it } from "vitest";
import { FILES_AHEAD, WholeReadAhead } from "./wholeReadAhead";

const MiB = 1_048_576;
const files = (n: number, size = 100) => Array.from({ length: n }, (_, i) => ({ path: `/m/${i}.eml`, size }));
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function setUp(fail: Set<string> = new Set()) {
  const asked: string[] = [];
  const ahead = new WholeReadAhead(async (path) => {
    asked.push(path);
    if (fail.has(path)) {
      fail.delete(path);
      throw new Error("READ_FAILED");
    }
    return `bytes of ${path}`;
  });
  return { ahead, asked };
}

describe("WholeReadAhead", () => {
  it("reads the small files ahead in order, a bounded number at once, each once", async () => {
    const { ahead, asked } = setUp();
    ahead.expect([{ path: "/m/big.mbox", size: 2 * MiB }, { path: "/m/empty.eml", size: 0 }, ...files(20)]);
    await settle();
    expect(asked).toEqual(files(FILES_AHEAD).map((f) => f.path));
    await expect(ahead.take("/m/0.eml")).resolves.toBe("bytes of /m/0.eml");
    expect(ahead.take("/m/0.eml")).toBeUndefined();
    expect(ahead.take("/m/big.mbox")).toBeUndefined();
    await settle();
    expect(asked).toHaveLength(FILES_AHEAD + 1);
    // A file whose turn is taken further on passes over the ones before it.
    await expect(ahead.take("/m/5.eml")).resolves.toBe("bytes of /m/5.eml");
    await settle();
    expect(asked.slice(FILES_AHEAD)).toEqual(["/m/8.eml", ...files(14).slice(9).map((f) => f.path)]);
    expect(new Set(asked).size).toBe(asked.length);
  });

  it("reads a file again whose read ahead failed, and forgets everything on clear", async () => {
    const { ahead, asked } = setUp(new Set(["/m/0.eml"]));
    ahead.expect(files(3));
    await expect(ahead.take("/m/0.eml")).resolves.toBe("bytes of /m/0.eml");
    expect(asked.filter((p) => p === "/m/0.eml")).toHaveLength(2);
    ahead.clear();
    expect(ahead.take("/m/1.eml")).toBeUndefined();
  });
});
