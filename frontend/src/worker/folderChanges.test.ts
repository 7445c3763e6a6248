// @vitest-environment node
// The folders a push carries to the page: only those that changed, and the page's copy kept by them
// equal to the store's own list, over the real message loop and PST files of many folders.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { FileSource, type WorkerPort } from "../explorer/fileSource";
import { nodeFile } from "../test/nodeFile";
import { startMessageLoop } from "./messageLoop";
import { MessageStore } from "./messageStore";
import type { FolderChanges, PageMessage, WorkerMessage } from "./protocol";

const work = mkdtempSync(join(tmpdir(), "folder-changes-"));
afterAll(() => rmSync(work, { recursive: true, force: true }));

function made(kind: string, count: number): string {
  const path = join(work, `${kind}-${count}.pst`);
  execFileSync("/usr/bin/python3", [join(__dirname, "../test/make_hostile.py"), kind, path, String(count)]);
  return path;
}

/** The page's FileSource over the worker's loop in this thread, reading the files of `paths`. */
function pageAndWorker(paths: string[]) {
  const bytes = new Map(paths.map((p) => [p, new Uint8Array(readFileSync(p))]));
  const port: WorkerPort = {
    onmessage: null,
    onerror: null,
    terminate: () => undefined,
    postMessage: (message) => queueMicrotask(() => handle(message as PageMessage)),
  };
  const handle = startMessageLoop({ postMessage: (message: WorkerMessage) => queueMicrotask(() => port.onmessage?.({ data: message })) });
  const source = new FileSource({ readRange: (path, start, end) => bytes.get(path)!.slice(start, end) }, () => port);
  const add = (path: string) => source.addFile({ path, name: basename(path), size: bytes.get(path)!.length });
  return { source, add };
}

describe("the folders pushed to the page", () => {
  it("keep the page's list equal to the store's through additions, a close and a clear", async () => {
    const [many, one, few] = [made("pst-folders", 300), made("pst-one-folder", 50), made("pst-folders", 3)];
    const mbox = join(work, "plain.mbox");
    writeFileSync(mbox, "From a@example.com Mon Jan  1 00:00:00 2024\nSubject: plain\n\nbody\n");
    const { source, add } = pageAndWorker([many, one, few, mbox]);
    try {
      const same = async () => expect(source.currentFolders()).toEqual(await source.listFolders());
      expect((await add(many)).ok).toBe(true);
      await same();
      expect(source.currentFolders().slice(1).map((f) => [f.count, f.depth, f.ready])).toEqual(Array(300).fill([1, 0, true]));
      const second = await add(one);
      await same();
      expect(source.currentFolders()).toHaveLength(303);
      // closing a folder closes the other folders of its file: the second file's two are left
      await source.closeFolder(source.currentFolders()[5].id);
      await same();
      expect(source.currentFolders().map((f) => f.fileId)).toEqual(second.ok ? [second.folderId, second.folderId] : []);
      await source.clear();
      expect((await add(few)).ok).toBe(true);
      await same();
      expect(source.currentFolders().map((f) => f.name)).toEqual(["pst-folders-3.pst", "Folder 1", "Folder 2", "Folder 3"]);
      // a folder of no Outlook file is told ready on its own
      expect((await add(mbox)).ok).toBe(true);
      await same();
      expect(source.currentFolders().at(-1)).toMatchObject({ name: "plain.mbox", count: 1, ready: true });
    } finally {
      source.dispose();
    }
  });

  it("carry the folders that changed since the push before, not the whole list", async () => {
    const store = new MessageStore();
    const changes: FolderChanges[] = [];
    store.onChange(() => changes.push(store.folderChanges()));
    const sizes = () => changes.map((c) => c.folders.length);
    await store.addFile(nodeFile(made("pst-folders", 300)));
    // while the scan lists, a message changes its folder and the root; its end makes every folder
    // of the file ready, told by the file
    expect(Math.max(...sizes())).toBeLessThanOrEqual(3);
    expect(changes.at(-1)?.readyFiles).toEqual(["f1"]);
    expect(store.folderChanges()).toEqual({ reset: false, folders: [], removed: [], readyFiles: [] });
    store.clear();
    expect(changes.at(-1)).toEqual({ reset: true, folders: [], removed: [], readyFiles: [] });
  });
});
