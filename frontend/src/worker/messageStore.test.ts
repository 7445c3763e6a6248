import { describe, expect, it, vi } from "vitest";
import { mailboxText, singleText, StandInOutlook, standInReaders, virtualFile } from "../test/standInReaders";
import type { MailFile } from "../mailfiles/bytes/mailFile";
import type { MailReader } from "../mailfiles/mailReader";
import { MessageStore } from "./messageStore";
import type { MessageSummary } from "./protocol";

const MiB = 1_048_576;
const may = Date.UTC(2024, 4, 3);

async function settled(store: MessageStore) {
  for (let i = 0; i < 200; i++) {
    const s = store.status();
    if (s.textProgress === 1 && s.indexProgress === 1) return;
    await new Promise((r) => setTimeout(r, 5));
  }
  throw new Error("the store did not settle");
}

/** How long the texts wait after the last addition (worker/NOTES.md). */
const QUIET_AFTER_ADDING_MS = 20;

const subjects = (items: MessageSummary[]) => items.map((m) => m.subject);

describe("MessageStore", () => {
  it("numbers folders for the life of the store, also across clear()", async () => {
    const store = new MessageStore(standInReaders());
    const first = await store.addFile(virtualFile("a.mbox", mailboxText([{ subject: "one" }])));
    expect(first).toEqual({ ok: true, format: "mbox", folderId: "f1" });
    store.clear();
    const second = await store.addFile(virtualFile("b.mbox", mailboxText([{ subject: "two" }])));
    expect(second).toMatchObject({ folderId: "f2" });
    expect(store.listFolders().map((f) => f.id)).toEqual(["f2"]);
  });

  it("lists the live folders by range, skipping those taken out before it", async () => {
    const store = new MessageStore(standInReaders());
    const add = (name: string) => store.addFile(virtualFile(name, mailboxText([{ subject: name }])));
    const added = [];
    for (const name of ["a.mbox", "b.mbox", "c.mbox", "d.mbox", "e.mbox"]) added.push(await add(name));
    for (const at of [0, 2]) store.removeFolder(added[at].ok ? added[at].folderId : "");
    const names = (offset?: number, limit?: number) => store.listFolders(offset, limit).map((f) => f.name);
    expect(names()).toEqual(["b.mbox", "d.mbox", "e.mbox"]);
    const ranges: [number, number, string[]][] = [
      [0, 1, ["b.mbox"]],
      [1, 1, ["d.mbox"]],
      [1, 5, ["d.mbox", "e.mbox"]],
      [2, 2, ["e.mbox"]],
      [3, 2, []],
      [0, 0, []],
    ];
    expect(ranges.map(([offset, limit]) => names(offset, limit))).toEqual(ranges.map(([, , want]) => want));
  });

  it("adds a file of exactly the maximum and refuses one byte more, closing it", async () => {
    const store = new MessageStore(standInReaders());
    const exact = virtualFile("a.mbox", mailboxText([{}]), 1000);
    expect(await store.addFile(exact, { maxBytes: 1000 })).toMatchObject({ ok: true });
    const over = virtualFile("b.mbox", mailboxText([{}]), 1001);
    expect(await store.addFile(over, { maxBytes: 1000 })).toEqual({ ok: false, reason: "too-large" });
    expect(over.closed).toBe(1);
    expect(await store.addFile(virtualFile("c.txt", "hello"))).toEqual({ ok: false, reason: "unsupported" });
    expect(await store.addFile(virtualFile("d.olm", "hello"))).toEqual({ ok: false, reason: "read" });
  });

  it("searches header fields and texts, each index on its own", async () => {
    const store = new MessageStore(standInReaders());
    const box = [
      { subject: "Re: invoice", from: "Anna", date: may, body: "please pay soon" },
      { subject: "Budget", date: Date.UTC(2024, 5, 1), body: "numbers inside" },
      { subject: "Lunch", date: Date.UTC(2023, 4, 9), body: "pizza" },
    ];
    const { folderId } = (await store.addFile(virtualFile("a.mbox", mailboxText(box)))) as { folderId: string };
    await settled(store);
    const find = (query: string) => subjects(store.list({ folderId, query }).items);
    expect(find("re")).toEqual(["Re: invoice"]);
    expect(find("2024-05")).toEqual(["Re: invoice"]);
    expect(find("03.05.2024")).toEqual(["Re: invoice"]);
    expect(find("piz")).toEqual(["Lunch"]);
    expect(find("INVOICE anna")).toEqual(["Re: invoice"]);
    expect(find("invoice pay")).toEqual([]);
    expect(find("... --")).toEqual([]);
    expect(find("  ")).toHaveLength(3);
    // Only the id the folder was given names it: no other spelling of its number, and no folder never made.
    for (const other of ["f99", "f0", "f01", "f1.0", "f1e0", "F1", " f1", "f", "1", ""])
      expect(store.list({ folderId: other }), other).toEqual({ total: 0, items: [] });
    expect(store.removeFolder("f01")).toEqual([]);
    expect(store.list({ folderId }).total).toBe(3);
  });

  it("sorts subjects without reply prefixes, digit runs by number, empty keys last", async () => {
    const store = new MessageStore(standInReaders());
    const box = ["Bananas", "", "Re: Apples", "Mail 10", "AW[2]: Apples", "Mail 2"].map((subject, i) => ({
      subject,
      date: may + i,
    }));
    const { folderId } = (await store.addFile(virtualFile("a.mbox", mailboxText(box)))) as { folderId: string };
    expect(subjects(store.list({ folderId, sort: "subject-asc", locale: "en" }).items)).toEqual([
      "AW[2]: Apples",
      "Re: Apples",
      "Bananas",
      "Mail 2",
      "Mail 10",
      "",
    ]);
    expect(subjects(store.list({ folderId, offset: 1, limit: 2 }).items)).toEqual(["AW[2]: Apples", "Mail 10"]);
    expect(store.listIds({ folderId, sort: "date-asc" })).toEqual([0, 1, 2, 3, 4, 5]);
  });

  it("lists equal sizes newest first", async () => {
    const store = new MessageStore(standInReaders());
    for (const [name, date] of [["a.eml", may], ["b.eml", may + 5], ["c.eml", may - 5]] as const)
      await store.addFile(virtualFile(name, singleText({ subject: name, date }), 500));
    expect(subjects(store.list({ folderId: "f1", sort: "size-asc" }).items)).toEqual(["b.eml", "a.eml", "c.eml"]);
  });

  it("groups EML files by their normalised folder and the rest in the singles folder", async () => {
    const store = new MessageStore(standInReaders());
    store.setSinglesFolderName("Einzelne");
    const a = await store.addFile(virtualFile("a.eml", singleText({})), { folder: "Inbox\\2024" });
    const b = await store.addFile(virtualFile("b.eml", singleText({})), { folder: " /Inbox//2024/" });
    const c = await store.addFile(virtualFile("c.msg", singleText({ subject: "from msg" })));
    const d = await store.addFile(virtualFile("d.eml", singleText({})));
    expect([a, b].map((r) => r.ok && r.folderId)).toEqual(["f1", "f1"]);
    expect([c, d].map((r) => r.ok && r.folderId)).toEqual(["f2", "f2"]);
    store.setSinglesFolderName("Single messages");
    expect(store.listFolders().map((f) => [f.name, f.format, f.count])).toEqual([
      ["Inbox/2024", "eml", 2],
      ["Single messages", "msg", 2],
    ]);
    expect(subjects(store.list({ folderId: "f2" }).items)).toContain("from msg");
  });

  it("closes all folders of an Outlook file when one of them is closed", async () => {
    const reader = new StandInOutlook({
      folders: [
        { key: "1", name: "Inbox", parent: null, depth: 0 },
        { key: "2", name: "Old", parent: "1", depth: 1 },
      ],
      messages: [
        { folder: "2", subject: "old one", from: "", fromAddress: "", to: "", date: 2, size: 10, maybeAttachments: false, text: "deep" },
        { folder: "1", subject: "new one", from: "", fromAddress: "", to: "", date: 5, size: 20, maybeAttachments: false },
      ],
    });
    const store = new MessageStore(standInReaders(() => reader));
    const file = virtualFile("x.pst", "");
    expect(await store.addFile(file)).toEqual({ ok: true, format: "pst", folderId: "f1" });
    expect(store.listFolders()).toEqual([
      { id: "f1", name: "x.pst", format: "pst", count: 2, ready: true, skipped: 2, fileId: "f1" },
      { id: "f2", name: "Inbox", format: "pst", count: 1, ready: true, fileId: "f1", depth: 0 },
      { id: "f3", name: "Old", format: "pst", count: 1, ready: true, fileId: "f1", depth: 1 },
    ]);
    expect(subjects(store.list({ folderId: "f1", query: "deep" }).items)).toEqual(["old one"]);
    expect((await store.loadMessage(0)).text).toBe("item 1");
    expect(store.removeFolder("f3").sort()).toEqual([0, 1]);
    expect(store.listFolders()).toEqual([]);
    expect([reader.disposed, file.closed]).toEqual([true, 1]);
    await expect(store.loadMessage(0)).rejects.toThrow("message not found");
    await expect(store.loadRaw(1)).rejects.toThrow("message not found");
  });

  it("keeps the messages of an Outlook file that breaks off, and drops one that breaks at once", async () => {
    const item = { folder: "1", subject: "kept", from: "", fromAddress: "", to: "", date: 1, size: 1, maybeAttachments: false };
    const broken = (failAfter: number) => () => new StandInOutlook({ folders: [], messages: [item, item], failAfter });
    const store = new MessageStore(standInReaders(broken(1)));
    expect(await store.addFile(virtualFile("x.pst", ""))).toMatchObject({ ok: true });
    expect(store.status().error).toBe("broken item");
    expect(store.listFolders().map((f) => f.count)).toEqual([1, 1]);
    const other = new MessageStore(standInReaders(broken(0)));
    expect(await other.addFile(virtualFile("y.pst", ""))).toEqual({ ok: false, reason: "read" });
    expect(other.listFolders()).toEqual([]);
  });

  it("gives up text indexing above 300 MiB and keeps the texts indexed before", async () => {
    const store = new MessageStore(standInReaders());
    // The file's padding is the stretch of its last message, too large a message to be read for its text.
    const big = mailboxText([{ subject: "first", body: "walrus" }, { subject: "padding", body: "" }]);
    await store.addFile(virtualFile("big.mbox", big, 290 * MiB));
    await settled(store);
    await store.addFile(virtualFile("more.mbox", mailboxText([{ subject: "second", body: "narwhal" }]), 20 * MiB));
    await settled(store);
    expect(store.status()).toMatchObject({ headersOnly: true, textProgress: 1 });
    expect(subjects(store.list({ folderId: "f1", query: "walrus" }).items)).toEqual(["first"]);
    expect(store.list({ folderId: "f2", query: "narwhal" }).total).toBe(0);
    expect(subjects(store.list({ folderId: "f2", query: "second" }).items)).toEqual(["second"]);
    // Scanning 310 MiB takes seconds on a loaded machine.
  }, 30_000);

  it("gives back the bytes of a closed folder's file and of a failed addition to the text limit", async () => {
    const store = new MessageStore(standInReaders());
    await store.addFile(virtualFile("big.mbox", mailboxText([{ subject: "gone" }]), 290 * MiB));
    store.removeFolder("f1");
    expect(await store.addFile(virtualFile("big.bin", "\u0000\u0000", 290 * MiB))).toMatchObject({ ok: false });
    await store.addFile(virtualFile("more.mbox", mailboxText([{ subject: "second", body: "narwhal" }]), 20 * MiB));
    await settled(store);
    expect(store.status()).toMatchObject({ headersOnly: false, textProgress: 1 });
    expect(store.list({ folderId: "f2", query: "narwhal" }).total).toBe(1);
  }, 30_000);

  it("keeps textProgress within 1 when queued messages are removed", async () => {
    const store = new MessageStore(standInReaders());
    const seen: number[] = [];
    store.onChange(() => seen.push(store.status().textProgress));
    const many = Array.from({ length: 50 }, (_, i) => ({ subject: `m${i}`, body: `text ${i}` }));
    await store.addFile(virtualFile("a.mbox", mailboxText(many)));
    await store.addFile(virtualFile("b.mbox", mailboxText(many)));
    store.removeFolder("f1");
    await settled(store);
    expect(Math.max(...seen)).toBeLessThanOrEqual(1);
    expect(store.list({ folderId: "f2", query: "text 7" }).total).toBe(1);
  });

  it("reads each message through its own file's reader after other files were closed and added", async () => {
    const store = new MessageStore(standInReaders());
    const file = (name: string) => virtualFile(`${name}.mbox`, mailboxText([{ subject: `${name} 1`, body: `body of ${name}` }, { subject: `${name} 2` }]));
    for (const name of ["a", "b"]) await store.addFile(file(name));
    store.removeFolder("f1");
    await store.addFile(file("c"));
    await settled(store);
    const listed = ["f2", "f3"].flatMap((folderId) => store.list({ folderId, sort: "subject-asc" }).items);
    // the closed file's ids are given to the next
    expect(listed.map((m) => [m.id, m.folderId, m.subject])).toEqual([[2, "f2", "b 1"], [3, "f2", "b 2"], [0, "f3", "c 1"], [1, "f3", "c 2"]]);
    expect([(await store.loadMessage(2)).text, (await store.loadMessage(0)).text].map((t) => t?.trim())).toEqual(["body of b", "body of c"]);
    expect(subjects(store.list({ folderId: "f3", query: "body" }).items)).toEqual(["c 1"]);
    await expect(store.loadMessage(4)).rejects.toThrow("message not found");
  });

  it("keeps the same ids while one file is opened and closed again and again, and no text of a closed one", async () => {
    const store = new MessageStore(standInReaders());
    const many = (word: string) => Array.from({ length: 300 }, (_, i) => ({ subject: `m${i}`, body: `${word} ${i}` }));
    await store.addFile(virtualFile("kept.mbox", mailboxText([{ subject: "kept", body: "kept" }])));
    const ids = new Set<number>();
    for (const round of [1, 2, 3, 4, 5]) {
      const { folderId } = (await store.addFile(virtualFile("a.mbox", mailboxText(many(round % 2 ? "alpha" : "beta"))))) as { folderId: string };
      for (const id of store.listIds({ folderId })) ids.add(id);
      for (let i = 0; i < 100 && store.status().textProgress === 0; i++) await new Promise((r) => setTimeout(r, 1));
      if (round < 5) store.removeFolder(folderId);
      else {
        await settled(store);
        expect([store.list({ folderId, query: "alpha" }).total, store.list({ folderId, query: "beta" }).total]).toEqual([300, 0]);
      }
    }
    expect([ids.size, Math.min(...ids), Math.max(...ids)]).toEqual([300, 1, 300]);
  });

  it("shows an MBOX file's first messages before the rest of their block is scanned", async () => {
    let scanned: () => void = () => undefined;
    const formats = standInReaders();
    const { mbox } = formats.readers;
    const open = async (file: MailFile, progress: (fraction: number) => void, head: Uint8Array): Promise<MailReader> => {
      const reader = await mbox.open(file, progress, head);
      return {
        ...reader,
        async scan(sink, options) {
          await new Promise((r) => setTimeout(r, 250)); // the first block on its way
          await reader.scan({ ...sink, progress: () => undefined }, options);
          await new Promise<void>((resolve) => (scanned = resolve)); // the rest of the block
          sink.progress(1);
        },
      };
    };
    const store = new MessageStore({ ...formats, readers: { ...formats.readers, mbox: { ...mbox, open } } });
    const counts: number[] = [];
    store.onChange(() => counts.push(store.listFolders()[0]?.count ?? 0));
    const adding = store.addFile(virtualFile("a.mbox", mailboxText([{ subject: "first" }, { subject: "second" }])));
    await vi.waitFor(() => expect(counts.at(-1)).toBeGreaterThan(0));
    expect(subjects(store.list({ folderId: "f1" }).items)).toContain("first");
    scanned();
    await adding;
  });

  it("indexes texts only once no file has been added for a moment", async () => {
    const store = new MessageStore(standInReaders());
    await store.addFile(virtualFile("a.mbox", mailboxText([{ subject: "first", body: "walrus" }])));
    let open: () => void = () => undefined;
    const gate = new Promise<void>((resolve) => (open = resolve));
    const slow = virtualFile("b.eml", singleText({ subject: "second", body: "narwhal" }));
    const waits = vi.spyOn(globalThis, "setTimeout");
    const postponed = () => waits.mock.calls.filter(([, ms]) => ms === QUIET_AFTER_ADDING_MS).length;
    const adding = store.addFile({ ...slow, slice: (s, e) => ({ arrayBuffer: async () => (await gate, slow.slice(s, e).arrayBuffer()) }) });
    // Twice the text runner has found the addition under way and waited for the quiet time again.
    await vi.waitFor(() => expect(postponed()).toBeGreaterThanOrEqual(2));
    expect(store.status().textProgress).toBe(0);
    waits.mockRestore();
    open();
    await adding;
    await settled(store);
    expect(subjects(store.list({ folderId: "f1", query: "walrus" }).items)).toEqual(["first"]);
    expect(subjects(store.list({ folderId: "f2", query: "narwhal" }).items)).toEqual(["second"]);
  });

  it("has the files of the next EML texts read while a text is indexed", async () => {
    const store = new MessageStore(standInReaders());
    const log: string[] = [];
    const file = (name: string) => {
      const inner = virtualFile(name, singleText({ subject: name, body: `text of ${name}` }));
      return {
        ...inner,
        slice: (s?: number, e?: number) => (log.push(`read ${name}`), inner.slice(s, e)),
        fetchAhead: () => void log.push(`ahead ${name}`),
      };
    };
    for (const name of ["a.eml", "b.eml", "c.eml"]) await store.addFile(file(name));
    log.length = 0;
    await settled(store);
    expect(log.indexOf("ahead c.eml")).toBeGreaterThanOrEqual(0);
    expect(log.indexOf("ahead c.eml")).toBeLessThan(log.indexOf("read a.eml"));
    expect(store.list({ folderId: "f1", query: "text of c" }).total).toBe(1);
  });

  it("answers an addition that clear() interrupts with closed and keeps nothing of it", async () => {
    const store = new MessageStore(standInReaders());
    const box = Array.from({ length: 20 }, (_, i) => ({ subject: `m${i}` }));
    const file = virtualFile("a.mbox", mailboxText(box));
    const adding = store.addFile(file);
    await Promise.resolve();
    await Promise.resolve();
    store.clear();
    expect(await adding).toEqual({ ok: false, reason: "closed" });
    expect([store.listFolders(), store.list({ folderId: "f1" }).total, file.closed]).toEqual([[], 0, 2]);
  });
});

describe("MessageStore over real EML and MBOX files", () => {
  const encoder = new TextEncoder();
  const memoryFile = (name: string, text: string) => {
    const data = encoder.encode(text);
    return { name, size: data.length, slice: (s = 0, e = data.length) => ({ arrayBuffer: async () => data.slice(s, e).buffer }) };
  };
  const message = (subject: string, date: string, body: string) =>
    `From: Anna <anna@example.com>\nTo: Bob <bob@example.com>\nSubject: ${subject}\nDate: ${date}\n\n${body}\n`;
  const mbox = (messages: string[]) => messages.map((m) => `From anna@example.com Mon Jan  1 10:00:00 2024\n${m}\n`).join("");

  it("files EML files of an opened folder that begin with a From line in that folder's entry, each one message", async () => {
    const store = new MessageStore();
    const fromLine = "From anna@example.com Mon Jan  1 10:00:00 2024\n";
    const files = [
      ["91.eml", message("plain one", "Fri, 03 May 2024 10:00:00 +0000", "apples")],
      ["92.eml", fromLine + message("walrus news", "Sat, 04 May 2024 10:00:00 +0000", "tusks")],
      ["93.eml", fromLine + message("more news", "Sun, 05 May 2024 10:00:00 +0000", "narwhal")],
    ];
    for (const [name, text] of files) expect(await store.addFile(memoryFile(name!, text!), { folder: "backup/INBOX" })).toMatchObject({ ok: true, format: "eml", folderId: "f1" });
    await settled(store);
    expect(store.listFolders().map((f) => [f.name, f.count])).toEqual([["backup/INBOX", 3]]);
    expect(subjects(store.list({ folderId: "f1", query: "narwhal" }).items)).toEqual(["more news"]);
    const walrus = store.list({ folderId: "f1", query: "walrus" }).items;
    expect(new TextDecoder().decode((await store.loadRaw(walrus[0]!.id)).bytes)).toMatch(/^From: Anna/);
    // alone, such a file stays a mailbox of its own
    expect(await store.addFile(memoryFile("94.eml", fromLine + message("alone", "Mon, 06 May 2024 10:00:00 +0000", "x")))).toMatchObject({ format: "mbox" });
  });

  it("dates an undated MBOX message as its EML copy, not by the time of its From line", async () => {
    const store = new MessageStore();
    const undated = "From: Anna <anna@example.com>\nSubject: no date\n\nbody\n";
    await store.addFile(memoryFile("box.mbox", `From MAILER-DAEMON@localhost Thu Dec 17 21:28:00 2026\n${undated}\n${mbox([message("dated", "Fri, 03 May 2024 10:00:00 +0000", "x")])}`));
    await store.addFile(memoryFile("copy.eml", undated));
    const dates = (folderId: string) => store.list({ folderId }).items.map((m) => [m.subject, m.date]);
    expect(dates("f1")).toEqual([["dated", Date.UTC(2024, 4, 3, 10)], ["no date", 0]]);
    expect(dates("f2")).toEqual([["no date", 0]]);
  });

  it("searches and sorts the messages of an MBOX file", async () => {
    const store = new MessageStore();
    const box = mbox([
      message("Re: invoice", "Fri, 03 May 2024 10:00:00 +0000", "please pay"),
      message("Bananas", "Sat, 01 Jun 2024 10:00:00 +0000", "yellow fruit"),
      message("AW[2]: Apples", "Tue, 09 May 2023 10:00:00 +0000", "crimson fruit"),
    ]);
    const file = memoryFile("box.mbox", box);
    expect(await store.addFile(file)).toEqual({ ok: true, format: "mbox", folderId: "f1" });
    await settled(store);
    const find = (query: string) => subjects(store.list({ folderId: "f1", query }).items);
    expect(find("re")).toEqual(["Re: invoice"]);
    expect(find("2024-05")).toEqual(["Re: invoice"]);
    expect(find("fruit")).toEqual(["Bananas", "AW[2]: Apples"]);
    expect(find("invoice pay")).toEqual([]);
    expect(subjects(store.list({ folderId: "f1", sort: "subject-asc" }).items)).toEqual(["AW[2]: Apples", "Bananas", "Re: invoice"]);
    expect((await store.loadMessage(1)).text?.trim()).toBe("yellow fruit");
    const raw = new TextDecoder().decode((await store.loadRaw(0)).bytes);
    expect(raw.startsWith("From: Anna")).toBe(true);
    // Each message reaches from its From line to the next one.
    const sizes = store.list({ folderId: "f1", sort: "date-asc" }).items.map((m) => [m.id, m.size]);
    const lengths = box.split(/(?=^From )/m).map((m) => m.length);
    expect(sizes).toEqual([[2, lengths[2]], [0, lengths[0]], [1, lengths[1]]]);
  });

  it("groups EML files by folder and reads an empty one", async () => {
    const store = new MessageStore();
    await store.addFile(memoryFile("a.eml", message("One", "Mon, 01 Jan 2024 10:00:00 +0000", "x")), { folder: "Inbox\\2024" });
    await store.addFile(memoryFile("b.eml", message("Two", "Tue, 02 Jan 2024 10:00:00 +0000", "y")), { folder: "/Inbox/2024/" });
    expect(await store.addFile(memoryFile("empty.eml", ""))).toEqual({ ok: true, format: "eml", folderId: "f2" });
    expect(store.listFolders().map((f) => [f.name, f.count])).toEqual([["Inbox/2024", 2], ["Single messages", 1]]);
    expect(store.list({ folderId: "f2" }).items[0]).toMatchObject({ subject: "", date: 0, size: 0 });
    expect(subjects(store.list({ folderId: "f1" }).items)).toEqual(["Two", "One"]);
  });
});
