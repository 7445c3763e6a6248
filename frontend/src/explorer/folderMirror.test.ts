// @vitest-environment node
// The page's copy of the folder list against the store's own, kept by the changes the store gives a
// push: real PST files of many folders added, a folder closed and the store cleared.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { nodeFile } from "../test/nodeFile";
import { MessageStore } from "../worker/messageStore";
import { FolderMirror } from "./folderMirror";

const work = mkdtempSync(join(tmpdir(), "folder-mirror-"));
afterAll(() => rmSync(work, { recursive: true, force: true }));

function made(kind: string, count: number): string {
  const path = join(work, `${kind}-${count}.pst`);
  execFileSync("/usr/bin/python3", [join(__dirname, "../test/make_hostile.py"), kind, path, String(count)]);
  return path;
}

/** A store whose every `every`-th push (and the last before each check) is applied to a mirror, as a throttle lets pushes through. */
function mirrored(every: number) {
  const store = new MessageStore();
  const mirror = new FolderMirror();
  const sizes: number[] = [];
  let pushes = 0;
  const take = () => {
    const change = store.folderChanges();
    sizes.push(change.folders.length);
    mirror.apply(change);
  };
  store.onChange(() => void (++pushes % every === 0 && take()));
  const check = () => {
    take();
    expect(mirror.folders).toEqual(store.listFolders());
  };
  return { store, mirror, sizes, check };
}

describe("the page's copy of the folders", () => {
  it.each([1, 7, 1_000])("equals the store's list through additions, a close and a clear, every %i-th push applied", async (every) => {
    const { store, mirror, sizes, check } = mirrored(every);
    expect((await store.addFile(nodeFile(made("pst-folders", 300)))).ok).toBe(true);
    check();
    expect(mirror.folders).toHaveLength(301);
    expect(mirror.folders.slice(1).map((f) => [f.count, f.depth, f.ready])).toEqual(Array(300).fill([1, 0, true]));
    const second = await store.addFile(nodeFile(made("pst-one-folder", 50)));
    check();
    expect(mirror.folders.map((f) => f.count).slice(-2)).toEqual([50, 50]);
    // nothing changed: the push carries nothing
    check();
    expect(sizes.at(-1)).toBe(0);
    store.setSinglesFolderName("Singles");
    store.removeFolder(mirror.folders[5].id);
    check();
    // the folder closed takes the other folders of its file along: the second file's two are left
    expect(mirror.folders.map((f) => f.fileId)).toEqual(second.ok ? [second.folderId, second.folderId] : []);
    store.clear();
    expect((await store.addFile(nodeFile(made("pst-folders", 3)))).ok).toBe(true);
    check();
    expect(mirror.folders.map((f) => f.name)).toEqual(["pst-folders-3.pst", "Folder 1", "Folder 2", "Folder 3"]);
  });

  it("pushes a folder's change alone, not the whole list", async () => {
    const { store, sizes, check } = mirrored(1);
    await store.addFile(nodeFile(made("pst-folders", 300)));
    check();
    // a message filed counts in its folder and the root: no push carries more than the folders it changed
    expect(Math.max(...sizes.slice(0, -2))).toBeLessThanOrEqual(3);
    expect(sizes.reduce((a, b) => a + b, 0)).toBeLessThan(4 * 301);
  });
});
