// @vitest-environment node
import { readFileSync } from "node:fs";
import { describe, expect, it, vi } from "vitest";
import { bytesFile, nodeFile } from "../../test/nodeFile";
import { ENRON, OST, scanSample } from "../../test/pstSamples";
import { OutlookFileError } from "../outlook/outlookFileError";
import { PstArchive } from "./pstItems";
import { IndexProgress, PstReader } from "./pstReader";

// The samples are read whole, and Python and readpst run beside them: slower than a unit test.
vi.setConfig({ testTimeout: 120_000, hookTimeout: 120_000 });

describe("opening", () => {
  it.each([
    [ENRON, 512],
    [OST, 4096],
  ])("reads only the header and B-tree pages of %s", async (path, pageSize) => {
    const file = nodeFile(path);
    const reads: [number, number][] = [];
    const provider = {
      async readFile(buffer: Uint8Array, offset: number, length: number, position: number) {
        reads.push([position, length]);
        const bytes = new Uint8Array(await file.slice(position, position + length).arrayBuffer());
        buffer.set(bytes, offset);
        return bytes.length;
      },
      async bytes(position: number, length: number) {
        reads.push([position, length]);
        return new Uint8Array(await file.slice(position, position + length).arrayBuffer());
      },
      close() {},
    };
    await PstArchive.open(provider, file.size);
    expect(reads[0]).toEqual([0, 1024]);
    expect(reads.slice(1).every(([position, length]) => length === pageSize && position % pageSize === 0)).toBe(true);
    expect(reads.length).toBeGreaterThan(2);
  });

  it.each([ENRON, OST])("reads %s only through the read windows and fills the first 8 %% of the bar", async (path) => {
    const scanned = await scanSample(path);
    const reads = scanned.file.reads;
    expect(reads[0]).toEqual({ start: 0, end: 1024 });
    expect(reads.slice(1).every((r) => r.start % 65_536 === 0)).toBe(true);
    expect(scanned.opening.every((f, i) => f >= (scanned.opening[i - 1] ?? 0) && f <= 0.08)).toBe(true);
    expect(scanned.opening.at(-1)).toBeCloseTo(0.08);
    expect(scanned.progress.at(-1)).toBe(1);
    expect(Math.min(...scanned.progress)).toBeGreaterThanOrEqual(0.08);
  });

  it("reads enron.pst, mostly in use, whole at once in 1 MiB windows, and of the test OST, mostly free, only some", async () => {
    const enron = (await scanSample(ENRON)).file;
    const windows = enron.reads.slice(1);
    expect(windows.map((r) => r.start)).toEqual(Array.from({ length: Math.ceil(enron.size / 1_048_576) }, (_, i) => i * 1_048_576));
    const ost = (await scanSample(OST)).file;
    expect(ost.reads.reduce((n, r) => n + r.end - r.start, 0)).toBeLessThan(ost.size / 2);
  });

  it("weighs the first tree 0.85, watches only page-sized aligned reads, and ignores reads after two trees", () => {
    const seen: number[] = [];
    const progress = new IndexProgress(4096, (f) => seen.push(f));
    const page = (count: number, level: number) => {
      const b = new Uint8Array(4096);
      b[4056] = count;
      b[4061] = level;
      return b;
    };
    progress.seen(page(2, 1), 4096, 8192);
    progress.seen(page(5, 0), 512, 8192);
    progress.seen(page(5, 0), 4096, 100);
    expect(seen).toEqual([0]);
    progress.seen(page(5, 0), 4096, 4096 * 3);
    expect(progress.fraction()).toBeCloseTo(0.425);
    progress.seen(page(5, 0), 4096, 4096 * 4);
    expect(progress.fraction()).toBeCloseTo(0.85);
    progress.seen(page(3, 0), 4096, 4096 * 5);
    expect(progress.fraction()).toBe(1);
    progress.seen(page(2, 1), 4096, 4096 * 6);
    expect(progress.fraction()).toBe(1);
  });
});

describe("interleaved reads", () => {
  it("loads and writes items while the scan of the same file goes on", async () => {
    const reader = await PstReader.open(nodeFile(ENRON), () => {});
    const header = { id: 0, folderId: "f1", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };
    const pending: Promise<string>[] = [];
    const subjects: string[] = [];
    await reader.scan(
      {
        folder: () => {},
        message: (m) => {
          subjects.push(m.subject);
          pending.push(Promise.all([reader.load(m.ref, header), reader.raw(m.ref, header, 4096)]).then(([loaded]) => loaded.header.subject));
        },
        skipped: () => {},
        progress: () => {},
      },
      { cancelled: () => false, wantText: true },
    );
    expect(await Promise.all(pending)).toEqual(subjects);
    expect(subjects).toHaveLength(71);
  });
});

describe("refusals", () => {
  const enron = readFileSync(ENRON);
  const patched = (patch: (b: Buffer) => void) => {
    const copy = Buffer.from(enron);
    patch(copy);
    return bytesFile(copy);
  };

  it.each([
    ["version 14", (b: Buffer) => b.writeUInt16LE(14, 10), "outlook-ansi"],
    ["high encryption", (b: Buffer) => (b[513] = 2), "outlook-encrypted"],
  ])("refuses %s with its reason", async (_, patch, reason) => {
    const failure = await PstReader.open(patched(patch), () => {}).catch((e) => e);
    expect(failure).toBeInstanceOf(OutlookFileError);
    expect(failure.reason).toBe(reason);
  });

  it.each([
    ["version 20", (b: Buffer) => b.writeUInt16LE(20, 10)],
    ["no signature", (b: Buffer) => b.write("XXXX", 0)],
  ])("tells a file of %s is not a PST file", async (_, patch) => {
    await expect(PstReader.open(patched(patch), () => {})).rejects.toThrow("This is not a PST or OST file");
  });
});
