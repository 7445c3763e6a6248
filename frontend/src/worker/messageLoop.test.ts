import { describe, expect, it } from "vitest";
import { FileSource, type WorkerPort } from "../explorer/fileSource";
import { extractItems } from "../mailfiles/extractItems";
import { nodeFile } from "../test/nodeFile";
import { OST, TOP_FOLDER_ITEMS } from "../test/pstSamples";
import { mailboxText, singleText, standInReaders } from "../test/standInReaders";
import { startMessageLoop } from "./messageLoop";
import type { PageMessage, WorkerMessage } from "./protocol";

/** A worker in this thread: the page's FileSource and the worker's loop joined by a fake port. */
function inProcessWorker(): WorkerPort & { reads: number } {
  const port: WorkerPort & { reads: number } = {
    reads: 0,
    onmessage: null,
    onerror: null,
    terminate: () => undefined,
    postMessage: (message) => queueMicrotask(() => handle(message as PageMessage)),
  };
  const handle = startMessageLoop(
    {
      postMessage: (message: WorkerMessage) => {
        if (message.kind === "read") port.reads++;
        queueMicrotask(() => port.onmessage?.({ data: message }));
      },
    },
    standInReaders(),
  );
  return port;
}

describe("the worker's message loop", () => {
  it("adds a back-end file read through the page, lists, searches, loads and closes it", async () => {
    const text = new TextEncoder().encode(
      mailboxText([
        { subject: "Quarterly figures", date: 2, body: "the numbers" },
        { subject: "Party", date: 1, body: "cake" },
      ]),
    );
    const released: string[] = [];
    let releasedNow: () => void = () => undefined;
    const releasedOnce = new Promise<void>((resolve) => (releasedNow = resolve));
    const release = (path: string) => {
      released.push(path);
      releasedNow();
    };
    const worker = inProcessWorker();
    const source = new FileSource(
      { singlesFolderName: "Single messages", readRange: (_p, s, e) => text.slice(s, e), release },
      () => worker,
    );
    const changes: number[] = [];
    source.subscribe(() => changes.push(source.currentFolders().length));
    expect(await source.addFile({ path: "/m/a.mbox", name: "a.mbox", size: text.length })).toEqual({
      ok: true,
      format: "mbox",
      folderId: "f1",
    });
    expect(worker.reads).toBe(1);
    const list = await source.listMessages({ folderId: "f1", query: "party" });
    expect(list.items.map((m) => m.subject)).toEqual(["Party"]);
    expect((await source.loadMessage(list.items[0].id)).text).toBe("cake");
    expect(new TextDecoder().decode((await source.loadRaw(0)).bytes)).toContain("Quarterly");
    await expect(source.loadMessage(9)).rejects.toThrow("message not found");
    expect((await source.closeFolder("f1")).sort()).toEqual([0, 1]);
    await releasedOnce;
    expect(released).toEqual(["/m/a.mbox"]);
    expect(changes.length).toBeGreaterThan(0);
    expect(source.currentFolders()).toEqual([]);
  });

  it.each([TOP_FOLDER_ITEMS, OST])("extracts the items of %s in the worker, with the result of reading the file itself", async (path) => {
    const direct = nodeFile(path);
    const served: number[] = [];
    const readRange = async (_path: string, start: number, end: number) => {
      served.push(end - start);
      return direct.slice(start, end).arrayBuffer();
    };
    const worker = inProcessWorker();
    const source = new FileSource({ readRange }, () => worker);
    try {
      expect(await source.extract({ path, name: direct.name, size: direct.size })).toEqual(await extractItems(direct));
      expect([served.length > 0, worker.reads]).toEqual([true, served.length]);
    } finally {
      source.dispose();
      direct.close();
    }
  }, 120_000);

  describe("additions sent at once", () => {
    const encoder = new TextEncoder();
    const names = ["a", "b", "c", "d", "e"];
    const bytes = new Map(names.map((n) => [`/m/${n}.eml`, encoder.encode(singleText({ subject: n, date: 7 }))]));
    const files = names.map((n) => ({ path: `/m/${n}.eml`, name: `${n}.eml`, size: bytes.get(`/m/${n}.eml`)!.length, folder: "Inbox" }));
    /** Answers the reads of the later files first; a read of `failing` fails. */
    const laterFirst = (failing?: string) => (path: string, start: number, end: number) =>
      new Promise<Uint8Array>((resolve, reject) => {
        const wait = (names.length - names.indexOf(path.slice(3, 4))) * 5;
        setTimeout(() => (path === failing ? reject(new Error("unreadable")) : resolve(bytes.get(path)!.slice(start, end))), wait);
      });

    /** Reads the files in batches, each batch's later files answered first; a file `failing` fails alone. */
    const batches = (failing: string, asked: number[]) => ({
      readWhole: (path: string, size: number) => laterFirst(failing)(path, 0, size),
      readFiles: (wanted: { path: string; size: number }[]) => {
        asked.push(wanted.length);
        return Promise.all(wanted.map(({ path, size }) => laterFirst(failing)(path, 0, size).then((b) => b.slice().buffer, (e: Error) => e.message)));
      },
    });

    it.each([
      ["one read a file", false, false],
      ["batches of reads", true, false],
      ["one request for all additions", true, true],
    ])("are filed in the order sent, a failing one its own answer, with %s", async (_case, batched, together) => {
      const asked: number[] = [];
      const source = new FileSource({ readRange: laterFirst("/m/c.eml"), ...(batched ? batches("/m/c.eml", asked) : {}) }, inProcessWorker);
      try {
        source.expect(files);
        const results = together ? await source.addFiles(files) : await Promise.all(files.map((f) => source.addFile(f)));
        expect(results.map((r) => (r.ok ? r.folderId : r.reason))).toEqual(["f1", "f1", "read", "f1", "f1"]);
        const list = await source.listMessages({ folderId: "f1", sort: "date-asc" });
        expect(list.items.map((m) => m.subject)).toEqual(["a", "b", "d", "e"]);
        // All five announced at once go in one batch; the failed one is read again on its own, and fails again.
        expect(asked).toEqual(batched ? [5] : []);
      } finally {
        source.dispose();
      }
    });

    it("end closed when the store is cleared while they wait their turn", async () => {
      const source = new FileSource({ readRange: laterFirst() }, inProcessWorker);
      try {
        const adding = Promise.all(files.map((f) => source.addFile(f)));
        const together = source.addFiles(files);
        await source.clear();
        expect((await adding).map((r) => r.ok || r.reason)).toEqual(names.map(() => "closed"));
        expect((await together).map((r) => r.ok || r.reason)).toEqual(names.map(() => "closed"));
        expect(await source.listFolders()).toEqual([]);
      } finally {
        source.dispose();
      }
    });
  });
});
