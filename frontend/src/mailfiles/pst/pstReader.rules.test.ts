import { describe, expect, it } from "vitest";
import type { MessageSummary } from "../mime/mailMessage";
import { FolderLevel, type ListedItem } from "./pstItems";
import { PstReader, type PlatformFolder, type PlatformMessage, type PlatformPst, type PropertyReader } from "./pstReader";
import type { FolderKey, ScanFolder, ScanMessage } from "../mailReader";

type Value = string | number | Uint8Array | { time: number };
interface FakeItem {
  cls?: string;
  props?: Record<number, Value>;
  recipients?: Record<number, Value>[];
  attachments?: { props: Record<number, Value>; embedded?: FakeItem }[];
  rtf?: string;
}
interface FakeFolder {
  nid?: number;
  name: string;
  cls?: string;
  items?: FakeItem[];
  children?: FakeFolder[];
}

const SUBJECT = 0x0037;
const DISPLAY_TO = 0x0e04;
const HTML = 0x1013;
const BODY = 0x1000;

class FakeProps implements PropertyReader {
  constructor(private readonly values: Record<number, Value>) {}
  async string(id: number) {
    const v = this.values[id];
    return typeof v === "string" ? v : "";
  }
  async number(id: number) {
    const v = this.values[id];
    return typeof v === "number" ? v : 0;
  }
  async time(id: number) {
    const v = this.values[id];
    return typeof v === "object" && "time" in v ? v.time : null;
  }
  async binary(id: number) {
    const v = this.values[id];
    return v instanceof Uint8Array ? v : null;
  }
}

function fakeMessage(item: FakeItem): PlatformMessage {
  return {
    props: new FakeProps(item.props ?? {}),
    rtf: async () => item.rtf ?? "",
    recipientCount: async () => item.recipients?.length ?? 0,
    recipients: async (limit) => (item.recipients ?? []).slice(0, limit).map((r) => new FakeProps(r)),
    attachmentCount: async () => item.attachments?.length ?? 0,
    attachmentNid: async (i) => i,
    attachment: async (i) => {
      const a = item.attachments![i];
      return { props: new FakeProps(a.props), embedded: async () => (a.embedded ? fakeMessage(a.embedded) : null) };
    },
  };
}

/** A platform reader over a table of folders and items. */
function fakePst(top: FakeFolder[]): PlatformPst {
  const items = new Map<number, FakeItem>();
  let nextNid = 0x10000;
  const byNid = new Map<number, PlatformFolder>();
  const folder = (f: FakeFolder): PlatformFolder => {
    const listed: ListedItem[] = (f.items ?? []).map((item) => {
      const nid = nextNid++;
      items.set(nid, item);
      return { nid, subject: String(item.props?.[SUBJECT] ?? ""), messageClass: item.cls ?? "IPM.Note" };
    });
    const children = (f.children ?? []).map(folder);
    const made: PlatformFolder = {
      nid: f.nid ?? nextNid++,
      facts: async () => ({ name: f.name, cls: f.cls ?? "", count: listed.length }),
      subfolderLevel: async () => {
        const level = new FolderLevel();
        for (const child of children) {
          const { name, cls, count } = await child.facts();
          level.add(child.nid, name, cls, count);
        }
        return level;
      },
      leaf: () => false,
      itemCount: async () => listed.length,
      listItems: async (progress) => {
        listed.forEach((_, i) => progress(i, listed.length));
        return listed;
      },
      listItemsNow: () => null,
    };
    byNid.set(made.nid, made);
    return made;
  };
  const root = folder({ nid: 0x122, name: "", children: top });
  return { root: async () => root, folder: (nid) => byNid.get(nid)!, message: async (nid) => fakeMessage(items.get(nid)!), close: () => {} };
}

async function scan(top: FakeFolder[]) {
  const reader = new PstReader(fakePst(top));
  const folders: ScanFolder[] = [];
  const messages: ScanMessage<ListedItem>[] = [];
  let skipped = 0;
  await reader.scan(
    { folder: (f) => folders.push(f), message: (m) => messages.push(m), skipped: (n) => (skipped += n), progress: () => {} },
    { cancelled: () => false, wantText: true },
  );
  return { reader, folders, messages, skipped };
}

const header: MessageSummary = { id: 0, folderId: "f1", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };
const mail = (props: Record<number, Value>, extra: Partial<FakeItem> = {}): FakeItem => ({ props, ...extra });

describe("folders", () => {
  it("announces a folder two levels list once, where it is first met, each after its parent and named by its key, and files messages under their folder's key", async () => {
    const shared: FakeFolder = { nid: 0x9001, name: "Shared", items: [mail({ [SUBJECT]: "in shared" })] };
    const { folders, messages } = await scan([
      { name: "B", children: [shared, { name: "B2", children: [{ name: "B3", items: [mail({ [SUBJECT]: "deep" })] }] }] },
      { name: "A", children: [shared] },
    ]);
    const nameOf = (key: FolderKey | null) => folders.find((f) => f.key === key)?.name ?? null;
    expect(folders.map((f) => [f.name, f.depth, nameOf(f.parent)])).toEqual([["A", 0, null], ["Shared", 1, "A"], ["B", 0, null], ["B2", 1, "B"], ["B3", 2, "B2"]]);
    expect(new Set(folders.map((f) => f.key)).size).toBe(5);
    expect(messages.map((m) => [m.subject, nameOf(m.folder)])).toEqual([["in shared", "Shared"], ["deep", "B3"]]);
  });

  it("replaces the personal-folders top and the technical roots, and orders siblings by name with numbers", async () => {
    const { folders } = await scan([
      { nid: 0x8022, name: "Anything", children: [
        { name: "Inbox", children: [{ name: "IPM_SUBTREE" }, { name: "Folder 10" }, { name: "folder 2" }, { name: "Folder 1" }] },
        { name: "Sent" },
      ] },
      { name: "Root - Mailbox", children: [{ name: "IPM_SUBTREE", children: [{ name: "Drafts" }] }] },
    ]);
    expect(folders.map((f) => [f.name, f.depth])).toEqual([
      ["Drafts", 0], ["Inbox", 0], ["Folder 1", 1], ["folder 2", 1], ["Folder 10", 1], ["IPM_SUBTREE", 1], ["Sent", 0],
    ]);
    expect(folders[2].parent).toBe(folders[1].key);
  });

  it("lists mail classes, skips items of item folders and non-mail items of mail folders", async () => {
    const { messages, skipped } = await scan([
      { name: "Calendar", cls: "IPF.Appointment", items: Array.from({ length: 40 }, () => ({ cls: "IPM.Appointment" })) },
      { name: "Inbox", items: [
        ...["IPM.Note", "IPM.Note.SMIME", "REPORT.IPM.Note.NDR", "IPM.Schedule.Meeting.Request", ""].map((cls) => ({ cls })),
        { cls: "IPM.Appointment" }, { cls: "IPM.Contact" }, { cls: "IPM.StickyNote" },
      ] },
    ]);
    expect(messages).toHaveLength(5);
    expect(skipped).toBe(43);
  });
});

describe("items", () => {
  it("shows the represented sender as from and keeps the delegate as sender", async () => {
    const { reader, messages } = await scan([{ name: "Inbox", items: [mail({
      0x0042: "Sales", 0x0c1a: "Anna", 0x0c1e: "EX", 0x0c1f: "/o=X/cn=anna", 0x5d01: "anna@example.com", [SUBJECT]: "Offer",
    })] }]);
    expect(messages[0]).toMatchObject({ from: "Sales", fromAddress: "", subject: "Offer" });
    const eml = new TextDecoder().decode((await reader.raw(messages[0].ref, header)).bytes);
    expect(eml).toContain("From: Sales <");
    expect(eml).toContain("Sender: Anna <anna@example.com>");
  });

  it("takes an X.500 address without SMTP as a name only, and display names when no recipient is readable", async () => {
    const { reader, messages } = await scan([{ name: "Inbox", items: [mail(
      { 0x0c1a: "Ben", 0x0c1e: "EX", 0x0c1f: "/o=X/cn=ben", [DISPLAY_TO]: "Anna; Ben" },
      { recipients: [{ 0x3002: "EX", 0x3003: "/o=X/cn=x" }] },
    )] }]);
    expect(messages[0]).toMatchObject({ from: "Ben", fromAddress: "", to: "Anna +1" });
    const loaded = await reader.load(messages[0].ref, header);
    expect(loaded.fromList).toEqual([{ name: "Ben", address: "" }]);
    expect(loaded.toList).toEqual([{ name: "Anna", address: "" }, { name: "Ben", address: "" }]);
  });

  it.each([
    ["code page 65001", { 0x3fde: 65001, [HTML]: new TextEncoder().encode("\ufeff<p>Grüße</p>") }, "<p>Grüße</p>"],
    ["a meta charset", { [HTML]: Uint8Array.from([...new TextEncoder().encode('<meta charset="iso-8859-2"><p>'), 0xb1, 0xe6]) }, '<meta charset="iso-8859-2"><p>ąć'],
    ["no charset at all", { [HTML]: Uint8Array.from([0x3c, 0x70, 0x3e, 0x80]) }, "<p>€"],
  ])("decodes HTML bytes by %s", async (_, props, html) => {
    const { reader, messages } = await scan([{ name: "Inbox", items: [mail(props)] }]);
    expect((await reader.load(messages[0].ref, header)).html).toBe(html);
  });

  it("turns an RTF-only body into text and leaves RTF alone beside a plain body", async () => {
    const rtf = "{\\rtf1 Only rich\\par text}";
    const { reader, messages } = await scan([{ name: "Inbox", items: [mail({}, { rtf }), mail({ [BODY]: "plain" }, { rtf })] }]);
    expect(await reader.load(messages[0].ref, header)).toMatchObject({ text: "Only rich\ntext", bodyNote: "rtf" });
    const plain = await reader.load(messages[1].ref, header);
    expect(plain.text).toBe("plain");
    expect(plain.bodyNote).toBeUndefined();
  });

  it("keeps eight levels of embedded messages out of nine", async () => {
    let inner: FakeItem = mail({ [SUBJECT]: "Level 9" });
    for (let level = 8; level >= 0; level--) {
      inner = mail({ [SUBJECT]: `Level ${level}` }, { attachments: [{ props: { 0x3705: 5 }, embedded: inner }] });
    }
    const { reader, messages } = await scan([{ name: "Inbox", items: [inner] }]);
    const eml = new TextDecoder().decode((await reader.raw(messages[0].ref, header)).bytes);
    expect(eml.match(/Content-Type: message\/rfc822/g)).toHaveLength(8);
    expect(eml).toContain("Subject: Level 8");
    expect(eml).not.toContain("Subject: Level 9");
  });
});
