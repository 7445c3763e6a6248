// @vitest-environment node
// Mail files built to hit one structure of the readers each (written by src/test/make_hostile.py):
// rows that repeat one node, attachments that embed their own message, one attachment or one record
// named many times, a message far larger than anything shown. Each is added to the store and its
// messages loaded and read raw, as the window does, or read for its contacts and events as the
// extract mode does; each keeps its bound.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { nodeFile } from "../test/nodeFile";
import { readOlmItems } from "../mailfiles/olm/olmItems";
import { readPstItems } from "../mailfiles/pst/pstNonMailItems";
import { MAX_ITEM_BYTES, MAX_ITEM_PARTS, MAX_ITEM_RECIPIENTS } from "../mailfiles/outlook/itemBudget";
import type { LoadedMessage } from "../mailfiles/mime/mailMessage";
import { MessageStore } from "./messageStore";

const work = mkdtempSync(join(tmpdir(), "hostile-structures-"));
afterAll(() => rmSync(work, { recursive: true, force: true }));

function made(kind: string, count?: number): string {
  const path = join(work, `${kind}-${count ?? "default"}.${kind.split("-")[0]}`);
  execFileSync("/usr/bin/python3", [join(__dirname, "../test/make_hostile.py"), kind, path, ...(count ? [String(count)] : [])]);
  return path;
}

/** The file added to a store of its own, with its folders' message ids. */
async function added(path: string) {
  const store = new MessageStore();
  const result = await store.addFile(nodeFile(path));
  const ids = store.listFolders().flatMap((f) => (f.fileId && f.fileId !== f.id ? [] : store.listIds({ folderId: f.id })));
  return { store, result, ids, error: store.status().error };
}

/** The subjects of the messages `readpst -e` writes, by the folder it writes them in. */
function readpstSubjects(path: string): Record<string, string[]> {
  const out = mkdtempSync(join(work, "readpst-"));
  execFileSync("readpst", ["-e", "-q", "-j", "0", "-o", out, path]);
  const byFolder: Record<string, string[]> = {};
  for (const entry of readdirSync(out, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const subject = /^Subject: (.*)$/m.exec(readFileSync(join(entry.parentPath, entry.name), "utf8"))?.[1] ?? "";
    (byFolder[entry.parentPath.split("/").at(-1)!] ??= []).push(subject);
  }
  return byFolder;
}

describe("PST files that repeat one structure", () => {
  it("lists the messages the node tree holds below a folder whose contents table is empty, once, as readpst writes them", async () => {
    const path = made("pst-empty-table");
    const { store, ids } = await added(path);
    const ours = Object.fromEntries(
      store.listFolders().filter((f) => f.fileId !== f.id).map((f) => [f.name, store.list({ folderId: f.id, offset: 0, limit: 100 }).items.map((m) => m.subject).sort()]),
    );
    expect(ours.Emptytable).toHaveLength(5);
    expect(ids).toHaveLength(6);
    const theirs = readpstSubjects(path);
    expect(ours).toEqual(Object.fromEntries(Object.entries(theirs).map(([folder, subjects]) => [folder, subjects.sort()])));
  }, 60_000);

  it("lists a message of 2 GiB and more by its size read unsigned", async () => {
    const { store } = await added(made("pst-size"));
    const inbox = store.listFolders().find((f) => f.name === "Inbox")!;
    expect(store.list({ folderId: inbox.id }).items.map((m) => m.size)).toEqual([0xffffff00]);
  });

  it("lists a node once, however many rows of however many folders name it", async () => {
    const { store, ids } = await added(made("pst-rows"));
    expect(ids).toHaveLength(1);
    expect(store.list({ folderId: store.listFolders()[0]!.id, offset: 0, limit: 10 }).items[0]!.subject).toBe("one message");
  }, 60_000);

  const loadCases: [string, string, (m: LoadedMessage) => void][] = [
    ["an attachment that embeds its own message in six rows", "pst-embed", (m) => expect(m.attachments).toHaveLength(6)],
    ["1,000 attachments holding one 8 MB attachment's data", "pst-attach", (m) => {
      expect(m.attachments.reduce((n, a) => n + a.size, 0)).toBeLessThanOrEqual(MAX_ITEM_BYTES);
      expect(m.attachments.length).toBeGreaterThan(0);
    }],
    ["a recipient table of 1,000,000 rows", "pst-recipients", (m) => expect(m.toList).toHaveLength(MAX_ITEM_RECIPIENTS)],
  ];

  it.each(loadCases)("loads a message with %s within one item's budget, its raw text marked as cut", async (_, kind, check) => {
    const { store, ids } = await added(made(kind));
    expect(ids).toHaveLength(1);
    check(await store.loadMessage(ids[0]!));
    const raw = await store.loadRaw(ids[0]!, 2_097_152);
    expect(raw.truncated).toBe(true);
    expect(raw.bytes.length).toBeLessThanOrEqual(2_097_152);
  }, 60_000);

  it("lists 3,000 folders of one message each in the order of their names, each with its count and the message its making put in it", async () => {
    const { store, ids, error } = await added(made("pst-folders", 3_000));
    expect([error, ids.length]).toEqual([undefined, 3_000]);
    const [root, ...folders] = store.listFolders();
    expect([root!.count, folders.length]).toEqual([3_000, 3_000]);
    // folder i holds the message of node (0x8000 + i - 1) << 5 | 4, its subject of that number
    const written = Array.from({ length: 3_000 }, (_, i) => [`Folder ${i + 1}`, 0, 1, root!.id, [`one of many ${0x8000 + i}`]]);
    expect(folders.map((f) => [f.name, f.depth, f.count, f.fileId, store.list({ folderId: f.id, offset: 0, limit: 10 }).items.map((m) => m.subject)])).toEqual(written);
  }, 60_000);

  it("lists a folder chain 10,000 deep, its message at the bottom", async () => {
    const { store, error } = await added(made("pst-deep"));
    expect(error).toBeUndefined();
    const folders = store.listFolders();
    expect(folders).toHaveLength(1 + 10_000);
    expect(folders.at(-1)).toMatchObject({ name: "F9999", depth: 9_999, count: 1 });
    expect(store.list({ folderId: folders.at(-1)!.id, offset: 0, limit: 1 }).items[0]!.subject).toBe("at the bottom");
  }, 60_000);

  it("builds at most the item's budget of attached messages below a message that embeds itself", async () => {
    const { store, ids } = await added(made("pst-embed"));
    const raw = new TextDecoder().decode((await store.loadRaw(ids[0]!)).bytes);
    const attached = raw.split("Content-Type: message/rfc822").length - 1;
    expect(attached).toBeGreaterThan(8);
    expect(attached).toBeLessThanOrEqual(MAX_ITEM_PARTS);
  }, 60_000);
});

describe("OLM and ZIP files that name one entry or one record many times", () => {
  it("unpacks an attachment listed 50 times at most once, and not at all beyond the item's budget", async () => {
    const { store, ids } = await added(made("olm-attach"));
    const message = await store.loadMessage(ids[0]!);
    expect(message.attachments).toEqual([]);
    expect((await store.loadRaw(ids[0]!, 2_097_152)).truncated).toBe(true);
    expect(store.list({ folderId: store.listFolders()[0]!.id, offset: 0, limit: 1 }).items[0]!.size).toBeLessThan(2 * 300 * 2 ** 20);
  }, 60_000);

  it.each([
    ["calendar files", "olm-calendar"],
    ["message files", "olm-messages"],
  ])("refuses %s whose central records share one local record", async (_, kind) => {
    const { result, error } = await added(made(kind));
    expect(result).toEqual({ ok: false, reason: "read" });
    expect(error).toBe("ZIP: entries overlap");
  }, 60_000);
});

describe("contacts and events whose recipients, attachments or photo repeat", () => {
  it("keeps an item's budget of attendees, and leaves out a contact's photo past its budget of attachments", async () => {
    const items = await readPstItems(nodeFile(made("pst-items")));
    expect(items.events.map((e) => e.attendees.length)).toEqual([MAX_ITEM_RECIPIENTS]);
    expect(items.contacts.map((c) => [c.displayName, c.photo])).toEqual([["Anna Berg", undefined]]);
  }, 60_000);

  it("keeps an item's budget of attendees of an OLM event, and unpacks a photo shown by 2,000 contacts once", async () => {
    const items = await readOlmItems(nodeFile(made("olm-items")));
    expect(items.events.map((e) => e.attendees.length)).toEqual([MAX_ITEM_RECIPIENTS]);
    expect(items.contacts).toHaveLength(2_000);
    expect(new Set(items.contacts.map((c) => c.photo?.bytes)).size).toBe(1);
    expect(items.contacts[0]!.photo).toMatchObject({ mime: "image/png" });
  }, 60_000);
});

describe("texts that decode to far less than they are", () => {
  it("reads a sender's name of 6,700,000 escaped ampersands", async () => {
    const { store, ids } = await added(made("olm-amp"));
    expect((await store.loadMessage(ids[0]!)).fromList[0]!.name).toBe("&".repeat(6_700_000));
  }, 60_000);

  it.each([
    ["64 MiB of padding", "eml-padding", 64],
    ["32 MiB without a base64 letter", "eml-invalid", 32],
  ])("loads and indexes a base64 text part of %s as no text", async (_, kind, mib) => {
    const { store, ids } = await added(made(kind, mib));
    while (store.status().textProgress < 1) await new Promise((resolve) => setTimeout(resolve, 20));
    expect((await store.loadMessage(ids[0]!)).text ?? "").toBe("");
  }, 60_000);
});

describe("one message larger than a message is read", () => {
  it.each([
    ["an OLM message of 200 MiB of body text", "olm-body", undefined],
    ["an MBOX message of a header and 300 MiB of zeros", "mbox-zeros", 300],
    ["an EML file of a header and 300 MiB of zeros", "eml-zeros", 300],
  ])("lists %s and refuses to load it with a text of ours", async (_, kind, count) => {
    const { store, ids } = await added(made(kind, count));
    expect(ids).toHaveLength(1);
    await expect(store.loadMessage(ids[0]!)).rejects.toThrow("message too large");
  }, 60_000);
});
