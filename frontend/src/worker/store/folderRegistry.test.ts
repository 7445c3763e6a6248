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

  it("keeps each folder's messages and format apart, a folder of one without a list until it is asked for", () => {
    const registry = new FolderRegistry(new SearchIndexes());
    const formats = ["pst", "mbox", "olm", "pst"] as const;
    const folders = formats.map((format, at) => registry.newFolder({ name: `f${at}`, format, count: 0, ready: false }));
    const [none, one, many, asked] = folders;
    one.append(10);
    for (const id of [20, 21, 22]) many.append(id);
    const list = asked.ids;
    asked.append(30);
    asked.append(31);
    expect(folders.map((f) => [f.idCount, f.ids])).toEqual([[0, []], [1, [10]], [3, [20, 21, 22]], [2, [30, 31]]]);
    expect(list).toBe(asked.ids);
    one.ids.push(11);
    many.ids = [22, 20];
    expect([one.ids, many.ids, none.idCount]).toEqual([[10, 11], [22, 20], 0]);
    expect(folders.map((f) => f.info.format)).toEqual(formats);
    registry.forget(many);
    expect([many.idCount, one.ids, asked.ids]).toEqual([0, [10, 11], [30, 31]]);
  });
});
