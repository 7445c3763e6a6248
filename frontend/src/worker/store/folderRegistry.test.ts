import { describe, expect, it } from "vitest";
import { SearchIndexes } from "../searchIndex";
import { FolderRegistry } from "./folderRegistry";

const made = (registry: FolderRegistry, name: string) => registry.newFolder({ name, format: "pst", count: 0, ready: false });

describe("the folder registry's columns", () => {
  it("reads and writes each folder's info through its handle, absent members left out as shown", () => {
    const registry = new FolderRegistry(new SearchIndexes());
    const root = made(registry, "file.pst");
    root.file = root.number;
    root.info.skipped = 0;
    const inner = registry.newFolder({ name: "Inbox", format: "pst", count: 0, ready: false, file: root.number, depth: 0 });
    inner.info.count = 7;
    registry.finish([root, inner]);
    expect(registry.folders.get(root.number)!.shown).toEqual({ id: "f1", name: "file.pst", format: "pst", count: 0, ready: true, skipped: 0, fileId: "f1" });
    expect(Object.keys(inner.shown)).toEqual(["id", "name", "format", "count", "ready", "fileId", "depth"]);
    expect(registry.folders.get(2)!.info).toMatchObject({ name: "Inbox", count: 0, depth: 0, fileId: "f1" });
    expect([...registry.folders.values()].map((f) => f.info.id)).toEqual(["f1", "f2"]);
  });

  it("finds no folder by a number it never gave or has forgotten, and gives no number twice after a clear", () => {
    const registry = new FolderRegistry(new SearchIndexes());
    const [a, b] = [made(registry, "a"), made(registry, "b")];
    registry.forget(a);
    expect(a.closed).toBe(true);
    for (const number of [1, 0, 3, -1, 1.5]) expect(registry.folders.get(number)).toBeUndefined();
    expect(registry.folders.get(2)!.info.name).toBe("b");
    expect(registry.folders.size).toBe(1);
    registry.clear();
    expect(b.closed).toBe(true);
    expect(registry.folders.get(2)).toBeUndefined();
    const c = made(registry, "c");
    expect(c.info.id).toBe("f3");
    expect(c.closed).toBe(false);
    for (let i = 0; i < 200; i++) made(registry, `n${i}`);
    expect(registry.folders.get(203)!.info.name).toBe("n199");
  });
});
