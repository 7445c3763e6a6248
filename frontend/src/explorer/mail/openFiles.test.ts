// Opening files one after another: what opened, the first folder, Outlook roots, a notice per failure, and
// an opening abandoned when all files were closed.
import { describe, expect, it } from "vitest";
import { translate } from "../../core/i18n";
import type { AddResult, FileDescriptor } from "../../worker/protocol";
import { ADD_BATCH, ADDS_AHEAD, BATCHES_AHEAD, openFiles, type MailFile, type OpeningSource } from "./openFiles";
import { openedText } from "./paging";

const file = (name: string, size = 10): FileDescriptor => ({ path: `/m/${name}`, name, size });

function source(results: Record<string, AddResult>, error?: string): OpeningSource & { added: string[] } {
  const added: string[] = [];
  return {
    added,
    addFile: async (f: MailFile) => {
      added.push(f.name);
      return results[f.name] ?? { ok: false, reason: "unsupported" };
    },
    status: () => ({ indexProgress: 1, textProgress: 1, headersOnly: false, error }),
  };
}

describe("openFiles", () => {
  it("shows the first opened folder, one notice for an unsupported file and names only what opened", async () => {
    const outcome = await openFiles(source({ "b.mbox": { ok: true, format: "mbox", folderId: "f2" } }), [file("a.doc"), file("b.mbox")], "en", () => true);
    expect(outcome.firstFolderId).toBe("f2");
    expect(outcome.notices).toHaveLength(1);
    expect(outcome.notices[0]!.title).toBe(translate("en", "viewer.noticeUnsupportedTitle"));
    expect(openedText(outcome.names, "en")).toBe("b.mbox opened.");
  });

  it.each([
    ["EML folders of a backup", ["Alt 2010", "INBOX", "INBOX", "Sent"].map((folder, i) => ({ ...file(`${i + 1}.eml`), folder: `Backup/${folder}` })), "Backup/Alt 2010, Backup/INBOX, Backup/Sent opened.", "f2"],
    ["MBOX files", [file("Archive.mbox"), file("Inbox.mbox")], "Archive.mbox, Inbox.mbox opened.", "f2"],
    ["a folder that only begins with INBOX", [{ ...file("1.eml"), folder: "B/Drafts" }, { ...file("2.eml"), folder: "B/INBOX.Sent" }], "B/Drafts, B/INBOX.Sent opened.", "f1"],
  ])("names %s by their folders and shows an inbox first", async (_case, files, opened, first) => {
    const folders = new Map<string, string>();
    const opening: OpeningSource = {
      addFile: async (f: MailFile) => {
        const key = "folder" in f && f.folder ? f.folder : f.name;
        if (!folders.has(key)) folders.set(key, `f${folders.size + 1}`);
        return { ok: true, format: f.name.endsWith(".eml") ? "eml" : "mbox", folderId: folders.get(key)! };
      },
      status: () => ({ indexProgress: 1, textProgress: 1, headersOnly: false }),
    };
    const outcome = await openFiles(opening, files, "en", () => true);
    expect(openedText(outcome.names, "en")).toBe(opened);
    expect(outcome.firstFolderId).toBe(first);
  });

  it("keeps Outlook files by their root folder and the store's error of an unreadable file", async () => {
    const results: Record<string, AddResult> = {
      "a.pst": { ok: true, format: "pst", folderId: "r1" },
      "b.eml": { ok: true, format: "eml", folderId: "s" },
      "c.mbox": { ok: false, reason: "read" },
      "d.eml": { ok: false, reason: "closed" },
    };
    const outcome = await openFiles(source(results, "c.mbox: bad"), ["a.pst", "b.eml", "c.mbox", "d.eml"].map((n) => file(n)), "en", () => true);
    expect([...outcome.outlook.keys()]).toEqual(["r1"]);
    expect(outcome.firstFolderId).toBe("r1");
    expect(outcome.reportedErrors).toEqual(["c.mbox: bad"]);
    expect(outcome.notices.map((n) => n.text)).toEqual(["c.mbox: Could not be read."]);
  });

  it("tells a browser file's contacts by its first bytes and a file too large by the limit", async () => {
    const vcard = new File(["BEGIN:VCARD\r\nFN:A\r\nEND:VCARD"], "export.txt");
    const big = file("huge.mbox", 2_500_000_000);
    const outcome = await openFiles(source({ "huge.mbox": { ok: false, reason: "too-large" } }), [vcard, big], "en", () => true);
    expect(outcome.notices.map((n) => n.text)).toEqual([
      translate("en", "viewer.contactsFileText", { name: "export.txt", format: "VCF" }),
      "huge.mbox is 2.5 GB. Korvanta opens files up to 1 GB here.",
    ]);
  });

  describe("with additions sent ahead", () => {
    const many = (n: number) => Array.from({ length: n }, (_, i) => ({ ...file(`${i}.eml`), folder: `F${i % 3}` }));
    /** Answers each addition after the later ones (last sent, first answered); counts those under way. */
    function laterFirst(failing: Record<string, AddResult | "throw"> = {}) {
      const opening = { added: [] as string[], open: 0, mostOpen: 0 };
      let delay = 1000;
      const addFile = (f: MailFile) => {
        opening.added.push(f.name);
        opening.mostOpen = Math.max(opening.mostOpen, ++opening.open);
        const answer = failing[f.name] ?? { ok: true, format: "eml", folderId: `id-${(f as FileDescriptor).folder}` };
        return new Promise<AddResult>((resolve, reject) =>
          setTimeout(() => {
            opening.open--;
            if (answer === "throw") reject(new Error("refused"));
            else resolve(answer);
          }, (delay -= 10) / 100),
        );
      };
      return { opening, source: { addFile, status: () => ({ indexProgress: 1, textProgress: 1, headersOnly: false }) } satisfies OpeningSource };
    }

    it("keeps at most ADDS_AHEAD under way and takes the answers in the order sent, a failure its own notice", async () => {
      const { opening, source: ahead } = laterFirst({ "1.eml": { ok: false, reason: "read" }, "40.eml": { ok: false, reason: "unsupported" } });
      const outcome = await openFiles(ahead, many(50), "en", () => true);
      expect(opening.mostOpen).toBe(ADDS_AHEAD);
      expect(opening.added).toEqual(many(50).map((f) => f.name));
      expect(outcome.names).toEqual(["F0", "F2", "F1"]);
      expect(outcome.firstFolderId).toBe("id-F0");
      expect(outcome.notices.map((n) => n.text)).toEqual(["1.eml: Could not be read.", expect.stringContaining("40.eml")]);
    });

    /** Takes back-end files in batches, the later batches answered first; counts the batches under way. */
    function batched(failing: Record<string, AddResult> = {}) {
      const { opening, source: single } = laterFirst(failing);
      const batches = { sizes: [] as number[], open: 0, mostOpen: 0 };
      let delay = 1000;
      const addFiles = (files: readonly FileDescriptor[]) => {
        batches.sizes.push(files.length);
        batches.mostOpen = Math.max(batches.mostOpen, ++batches.open);
        opening.added.push(...files.map((f) => f.name));
        const results = files.map((f) => failing[f.name] ?? { ok: true as const, format: "eml" as const, folderId: `id-${f.folder}` });
        return new Promise<AddResult[]>((resolve) => setTimeout(() => (batches.open--, resolve(results)), (delay -= 10) / 100));
      };
      return { opening, batches, source: { ...single, addFiles } satisfies OpeningSource };
    }

    it("sends back-end files in batches in their order, a browser file alone, each failure its own notice", async () => {
      const count = ADD_BATCH * BATCHES_AHEAD + 70;
      const files: MailFile[] = many(count);
      files.splice(100, 0, new File(["x"], "dropped.eml"));
      const { opening, batches, source: ahead } = batched({ "3.eml": { ok: false, reason: "read" }, "300.eml": { ok: false, reason: "unsupported" } });
      const outcome = await openFiles(ahead, files, "en", () => true);
      expect(opening.added).toEqual(files.map((f) => f.name));
      expect(batches.sizes).toEqual([ADD_BATCH, 36, ADD_BATCH, ADD_BATCH, ADD_BATCH, 34]);
      expect(batches.mostOpen).toBe(BATCHES_AHEAD);
      expect(outcome.names).toEqual(["F0", "F1", "F2", "dropped.eml"]);
      expect(outcome.notices.map((n) => n.text)).toEqual(["3.eml: Could not be read.", expect.stringContaining("300.eml")]);
    });

    it("sends no further batch once all files were closed", async () => {
      const { opening, source: ahead } = batched();
      const outcome = await openFiles(ahead, many(ADD_BATCH * BATCHES_AHEAD * 2), "en", () => false);
      expect([outcome.current, opening.added.length]).toEqual([false, ADD_BATCH * BATCHES_AHEAD]);
    });

    it("sends none once all files were closed, or after a call that failed", async () => {
      const closing = laterFirst();
      const outcome = await openFiles(closing.source, many(50), "en", () => false);
      expect([outcome.current, closing.opening.added.length]).toEqual([false, ADDS_AHEAD]);
      const failing = laterFirst({ "0.eml": "throw" });
      await expect(openFiles(failing.source, many(50), "en", () => true)).rejects.toThrow("refused");
      expect(failing.opening.added).toHaveLength(ADDS_AHEAD);
    });
  });
});
