import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ReadRequest, WorkerMessage } from "../worker/protocol";
import { FileSource, type FileSourceOptions, type WorkerPort } from "./fileSource";

const MiB = 1_048_576;

class FakeWorker implements WorkerPort {
  posted: Record<string, unknown>[] = [];
  terminated = false;
  onmessage: WorkerPort["onmessage"] = null;
  onerror: WorkerPort["onerror"] = null;
  postMessage(message: unknown) {
    this.posted.push(message as Record<string, unknown>);
  }
  terminate() {
    this.terminated = true;
  }
  emit(message: WorkerMessage) {
    this.onmessage?.({ data: message });
  }
  last(op: string) {
    return this.posted.filter((m) => m.op === op).at(-1);
  }
}

function setUp(options: FileSourceOptions = {}) {
  const workers: FakeWorker[] = [];
  const source = new FileSource(
    { readRange: async (_p, s, e) => new Uint8Array(e - s + 5).fill(1), ...options },
    () => {
      const w = new FakeWorker();
      workers.push(w);
      return w;
    },
  );
  return { source, workers, worker: () => workers.at(-1)! };
}

const read = (fields: Partial<ReadRequest>): ReadRequest => ({ kind: "read", gen: 1, reqId: 1, path: "/m/a.mbox", start: 0, end: 10, ...fields });
const flush = () => vi.advanceTimersByTimeAsync(0);

describe("FileSource", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("starts its worker with init and the singles name, and matches answers by reqId", async () => {
    const { source, worker } = setUp({ singlesFolderName: "Single messages", staleReadMs: 50 });
    expect(worker().posted).toEqual([
      { op: "init", gen: 1, staleMs: 50, reqId: 1 },
      { op: "singlesName", name: "Single messages", reqId: 2 },
    ]);
    const folders = source.listFolders();
    const ids = source.listIds({ folderId: "f1" });
    worker().emit({ kind: "err", reqId: 4, message: "boom" });
    const listed = [{ id: "f1", name: "x", format: "eml" as const, count: 0, ready: true }];
    worker().emit({ kind: "res", reqId: 3, result: listed });
    worker().emit({ kind: "res", reqId: 77, result: null });
    await expect(folders).resolves.toEqual(listed);
    await expect(ids).rejects.toThrow("boom");
  });

  it("names the singles folder anew, also for the worker that replaces this one", async () => {
    const { source, workers, worker } = setUp({ singlesFolderName: "Single messages" });
    source.nameSingles("单独的邮件");
    expect(worker().last("singlesName")).toMatchObject({ name: "单独的邮件" });
    const clearing = source.clear();
    await vi.advanceTimersByTimeAsync(1_500);
    await clearing;
    expect(workers).toHaveLength(2);
    expect(worker().last("singlesName")).toMatchObject({ name: "单独的邮件" });
  });

  it("checks descriptors before sending them", async () => {
    const { source, worker } = setUp();
    await expect(source.addFile({ path: "/a", name: 5 as unknown as string, size: 1 })).rejects.toThrow(
      "invalid FileDescriptor: name must be a string",
    );
    await expect(source.addFile({ path: "/a", name: "a", size: -1 })).rejects.toThrow(
      "invalid FileDescriptor: size must be a finite number of bytes, 0 or more",
    );
    await expect(source.addFile({ path: "/a", name: "a", size: 1, folder: 3 as unknown as string })).rejects.toThrow(
      "invalid FileDescriptor: folder must be a string when it is given",
    );
    void source.addFile({ path: "/a", name: "a.eml", size: 3, folder: "x" }, { maxBytes: 9 });
    expect(worker().last("addDescriptor")).toEqual({ op: "addDescriptor", desc: { path: "/a", name: "a.eml", size: 3, folder: "x" }, maxBytes: 9, reqId: 2 });
    void source.addFiles([{ path: "/b", name: "b.eml", size: 4 }, { path: "/c", name: "c.eml", size: 5, folder: "y" }]);
    expect(worker().last("addDescriptors")).toMatchObject({ descs: [{ path: "/b", name: "b.eml", size: 4 }, { path: "/c", name: "c.eml", size: 5, folder: "y" }] });
    await expect(source.addFiles([{ path: "/d", name: "d.eml", size: 1 }, { path: "/e", name: "e", size: Number.NaN }])).rejects.toThrow("size must be");
    expect(worker().posted.filter((m) => m.op === "addDescriptors")).toHaveLength(1);
    const bare = new FileSource({}, () => new FakeWorker());
    await expect(bare.addFile({ path: "/a", name: "a", size: 1 })).rejects.toThrow(
      "not supported: a FileDescriptor needs FileSourceOptions.readRange",
    );
  });

  it("serves reads of announced files and refuses the others", async () => {
    const whole = vi.fn(async () => new Uint8Array(MiB - 1));
    const { source, worker } = setUp({ readWhole: whole });
    void source.addFile({ path: "/m/a.mbox", name: "a.mbox", size: 10 * MiB });
    void source.addFile({ path: "/m/s.eml", name: "s.eml", size: MiB - 1 });
    void source.addFile({ path: "/m/b.eml", name: "b.eml", size: 2 * MiB });
    const cases: [Partial<ReadRequest>, string][] = [
      [{ path: "/elsewhere" }, "read refused: unknown path"],
      [{ start: 10 * MiB - 5, end: 10 * MiB + 1 }, "read refused: range outside the file"],
      [{ start: 5, end: 5 }, "read refused: range outside the file"],
      [{ start: 0.5, end: 8 }, "read refused: range outside the file"],
      [{ path: "/m/b.eml", start: 0, end: 2 * MiB, whole: true }, "read refused: not a whole small file"],
      [{ path: "/m/s.eml", start: 1, end: MiB - 1, whole: true }, "read refused: not a whole small file"],
      [{ start: 0, end: 4 * MiB + 1 }, "read refused: range too long"],
    ];
    for (const [i, [fields, message]] of cases.entries()) {
      worker().emit(read({ ...fields, reqId: 10 + i }));
      await flush();
      expect(worker().posted.at(-1)).toEqual({ op: "readError", gen: 1, reqId: 10 + i, message });
    }
    worker().emit(read({ reqId: 20, start: 100, end: 4 * MiB + 100 }));
    await flush();
    const result = worker().posted.at(-1) as { op: string; data: ArrayBuffer };
    expect([result.op, result.data.byteLength]).toEqual(["readResult", 4 * MiB]);
    worker().emit(read({ reqId: 21, path: "/m/s.eml", start: 0, end: MiB - 1, whole: true }));
    await flush();
    expect(whole).toHaveBeenCalledWith("/m/s.eml", MiB - 1);
    expect(worker().posted.at(-1)).toMatchObject({ op: "readResult", reqId: 21 });
  });

  it("tells the worker the files about to be added and serves its whole reads of them", async () => {
    const whole = vi.fn(async (path: string) => new TextEncoder().encode(path));
    const { source, worker } = setUp({ readWhole: whole });
    const descs = ["/m/1.eml", "/m/2.eml"].map((path) => ({ path, name: path.slice(3), size: 8 }));
    source.expect([...descs, { path: "/m/bad", name: "bad", size: -1 }]);
    expect(worker().last("expect")).toMatchObject({ files: descs });
    worker().emit(read({ reqId: 7, path: "/m/2.eml", start: 0, end: 8, whole: true }));
    await flush();
    const answer = worker().last("readResult") as { reqId: number; data: ArrayBuffer };
    expect([answer.reqId, new TextDecoder().decode(answer.data)]).toEqual([7, "/m/2.eml"]);
    void source.clear();
    worker().emit(read({ reqId: 8, path: "/m/1.eml", start: 0, end: 8, whole: true }));
    await flush();
    expect(worker().last("readError")).toMatchObject({ reqId: 8, message: "read refused: unknown path" });
  });

  it("serves a batch of whole files with one read of the host, a refused or failed file its own part", async () => {
    const asked: { path: string; size: number }[][] = [];
    const readFiles = vi.fn(async (files: { path: string; size: number }[]) => {
      asked.push(files);
      return files.map(({ path }) => (path === "/m/3.eml" ? "NOT_FOUND" : new TextEncoder().encode(`${path}-and-more`).buffer));
    });
    const { source, worker } = setUp({ readWhole: async () => new ArrayBuffer(0), readFiles });
    expect(worker().last("init")).toMatchObject({ batches: true });
    const descs = ["/m/1.eml", "/m/2.eml", "/m/3.eml"].map((path) => ({ path, name: path.slice(3), size: 8 }));
    source.expect(descs);
    const files = [...descs, { path: "/m/unknown.eml", name: "u", size: 8 }, { ...descs[0]!, size: 2 * MiB }].map(({ path, size }) => ({ path, size }));
    worker().emit({ kind: "readFiles", gen: 1, reqId: 9, files: [files[1]!, files[3]!, files[0]!, files[2]!, files[4]!] });
    await flush();
    expect(asked).toEqual([[files[1], files[0], files[2]]]);
    const answer = worker().last("readFilesResult") as { reqId: number; parts: (ArrayBuffer | string)[] };
    expect(answer.reqId).toBe(9);
    expect(answer.parts.map((p) => (typeof p === "string" ? p : new TextDecoder().decode(p)))).toEqual([
      "/m/2.eml",
      "read refused: unknown path",
      "/m/1.eml",
      "NOT_FOUND",
      "read refused: range outside the file",
    ]);
    readFiles.mockRejectedValueOnce(new Error("READ_FAILED"));
    worker().emit({ kind: "readFiles", gen: 1, reqId: 10, files: [files[0]!] });
    await flush();
    expect(worker().last("readError")).toMatchObject({ reqId: 10, message: "READ_FAILED" });
  });

  it("has the worker extract an Outlook file, with its progress, its stop and a second try after a replacement", async () => {
    const { source, workers, worker } = setUp();
    const seen: unknown[] = [];
    const controller = new AbortController();
    const reading = source.extract({ path: "/m/a.pst", name: "a.pst", size: 40 }, { signal: controller.signal, onProgress: (p) => seen.push(p) });
    const asked = worker().last("extract")!;
    expect(asked).toMatchObject({ desc: { path: "/m/a.pst", name: "a.pst", size: 40 } });
    worker().emit({ kind: "extractProgress", reqId: asked.reqId as number, progress: { phase: "scan", done: 3 } });
    expect(seen).toEqual([{ phase: "scan", done: 3 }]);
    worker().emit(read({ reqId: 3, path: "/m/a.pst", start: 0, end: 40 }));
    await flush();
    expect(worker().last("readResult")).toMatchObject({ reqId: 3 });
    const clearing = source.clear();
    await vi.advanceTimersByTimeAsync(1_500);
    await clearing;
    expect(workers).toHaveLength(2);
    const again = worker().last("extract")!;
    controller.abort();
    expect(worker().last("stopExtract")).toMatchObject({ target: again.reqId });
    worker().emit({ kind: "res", reqId: again.reqId as number, result: { ok: false, reason: "aborted", detail: "aborted" } });
    await expect(reading).rejects.toMatchObject({ name: "ExtractError", reason: "aborted" });
    const result = { file: { name: "b.olm", size: 1, format: "olm" as const }, counts: { messages: 0, contacts: 0, events: 0, tasks: 0, notes: 0 }, contacts: [], events: [], tasks: [], notes: [], warnings: [] };
    const next = source.extract({ path: "/m/b.olm", name: "b.olm", size: 1 });
    worker().emit({ kind: "res", reqId: worker().last("extract")!.reqId as number, result: { ok: true, result } });
    await expect(next).resolves.toEqual(result);
  });

  it("answers timeout after the read time-out and ignores the late result", async () => {
    let late: (v: Uint8Array) => void = () => undefined;
    const { source, worker } = setUp({ readRange: () => new Promise((r) => (late = r)), readTimeoutMs: 150_000 });
    void source.addFile({ path: "/m/a.mbox", name: "a.mbox", size: 100 });
    worker().emit(read({ reqId: 5 }));
    await vi.advanceTimersByTimeAsync(149_999);
    expect(worker().last("readError")).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    expect(worker().last("readError")).toEqual({ op: "readError", gen: 1, reqId: 5, message: "timeout" });
    late(new Uint8Array(10));
    await flush();
    expect(worker().last("readResult")).toBeUndefined();
  });

  it("answers failures and answers of the wrong type as read errors", async () => {
    const answers: unknown[] = [Promise.reject(new Error("READ_FAILED")), { length: 3 }];
    const { source, worker } = setUp({ readRange: () => answers.shift() as Uint8Array });
    void source.addFile({ path: "/m/a.mbox", name: "a.mbox", size: 100 });
    worker().emit(read({ reqId: 1 }));
    worker().emit(read({ reqId: 2 }));
    await flush();
    expect(worker().posted.filter((m) => m.op === "readError").map((m) => m.message)).toEqual([
      "READ_FAILED",
      "read answered Object, not an ArrayBuffer",
    ]);
  });

  it("replaces a worker that does not answer clear within 1.5 s; waiting additions resolve closed", async () => {
    const released: string[] = [];
    const { source, workers, worker } = setUp({ release: (p) => released.push(p) });
    const listener = vi.fn();
    source.subscribe(listener);
    const adding = source.addFile({ path: "/m/a.mbox", name: "a.mbox", size: 100 });
    const together = source.addFiles([{ path: "/m/b.eml", name: "b.eml", size: 10 }, { path: "/m/c.eml", name: "c.eml", size: 10 }]);
    worker().emit({ kind: "change", folders: { reset: false, folders: [{ id: "f1", name: "a", format: "mbox", count: 1, ready: false }], removed: [], readyFiles: [] }, status: { indexProgress: 0.5, textProgress: 1, headersOnly: false } });
    expect(source.currentFolders()).toHaveLength(1);
    const clearing = source.clear();
    await vi.advanceTimersByTimeAsync(1_499);
    expect(workers).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    await clearing;
    expect(await adding).toEqual({ ok: false, reason: "closed" });
    expect(await together).toEqual([{ ok: false, reason: "closed" }, { ok: false, reason: "closed" }]);
    expect([workers.length, workers[0].terminated, released]).toEqual([2, true, ["/m/a.mbox", "/m/b.eml", "/m/c.eml"]]);
    expect([source.currentFolders(), source.status()]).toEqual([[], { indexProgress: 1, textProgress: 1, headersOnly: false }]);
    expect(worker().posted[0]).toEqual({ op: "init", gen: 2, reqId: expect.any(Number) });
    workers[0].emit({ kind: "res", reqId: 1, result: null });
    expect(listener).toHaveBeenCalledTimes(2);
    worker().emit(read({ gen: 2, reqId: 1 }));
    await flush();
    expect(worker().last("readError")).toMatchObject({ message: "read refused: unknown path" });
  });

  it("keeps the worker when clear is answered in time, and reports worker errors", async () => {
    const { source, workers, worker } = setUp();
    const clearing = source.clear();
    worker().emit({ kind: "res", reqId: worker().last("clear")!.reqId as number, result: null });
    await clearing;
    await vi.advanceTimersByTimeAsync(5_000);
    expect(workers).toHaveLength(1);
    worker().onerror?.({});
    expect(source.status().error).toBe("worker error");
  });
});
