// @vitest-environment node
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { decompressRTF } from "@kenjiuno/decompressrtf";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { judgeWithPython } from "../../test/pythonEmail";
import {
  ENRON,
  OST,
  OST_PDF,
  oracleMessages,
  scanSample,
  TOP_FOLDER_ITEMS,
  TOP_FOLDER_SUBJECTS,
  type OracleMessage,
  type Scanned,
} from "../../test/pstSamples";
import type { MessageSummary } from "../mime/mailMessage";
import type { PstArchive } from "./pstItems";
import { isMailClass } from "../outlook/itemClasses";
import type { ScanMessage } from "../mailReader";
import { rtfToText } from "../rtf/rtf";

// The samples are read whole, and Python and readpst run beside them: slower than a unit test.
vi.setConfig({ testTimeout: 120_000, hookTimeout: 120_000 });

const summaryOf = (m: ScanMessage, id = 0): MessageSummary => ({ id, folderId: String(m.folder), from: m.from, fromAddress: m.fromAddress, to: m.to, subject: m.subject, date: m.date, size: m.size, maybeAttachments: m.maybeAttachments });
const lf = (s: string) => s.replace(/\r\n?/g, "\n").trimEnd();

/** Subject and date of every message `readpst -e` writes, with the folder it put it in. */
function readpstMessages(path: string): { folder: string; subject: string; date: number }[] {
  // readpst now and then dies of a heap fault on the OST samples: a run that crashed is made again.
  // It runs without parallel jobs, so a crash shows in its status instead of a folder left short.
  for (let attempt = 1; ; attempt++) {
    const dir = mkdtempSync(join(tmpdir(), "readpst-"));
    try {
      const run = spawnSync("readpst", ["-e", "-q", "-j", "0", "-o", dir, path], { encoding: "utf8" });
      if (run.status === 0) return writtenMessages(dir);
      if (attempt === 3) throw new Error(run.stderr);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
}

function writtenMessages(dir: string): { folder: string; subject: string; date: number }[] {
  const script = String.raw`
import email, json, os, sys

from email import policy
from email.utils import parsedate_to_datetime
out = []
for root, _, files in os.walk(sys.argv[1]):
  for f in files:
      m = email.message_from_binary_file(open(os.path.join(root, f), "rb"), policy=policy.default)
      d = m["date"]
      out.append({"folder": os.path.relpath(root, sys.argv[1]), "subject": str(m["subject"] or ""),
                  "date": int(parsedate_to_datetime(str(d)).timestamp() * 1000) if d else 0})
print(json.dumps(out))`;
  const py = spawnSync("/usr/bin/python3", ["-c", script, dir], { encoding: "utf8", maxBuffer: 1 << 26 });
  return JSON.parse(py.stdout);
}

describe("enron.pst", () => {
  let scanned: Scanned;
  let oracle: OracleMessage[];
  beforeAll(async () => {
    scanned = await scanSample(ENRON);
    oracle = oracleMessages(ENRON);
  });

  it("flattens the personal folders and walks folders in name order", () => {
    expect(scanned.folders.map((f) => [f.name, f.depth])).toEqual([
      ["Deleted Items", 0], ["lokay-m", 0], ["MLOKAY (Non-Privileged)", 1], ["Personal", 2], ["Sent Items", 2],
      ["Systems", 2], ["TW-Commercial Group", 2], ["Search Root", 0], ["SPAM Search Folder 2", 0],
    ]);
    expect(scanned.folders.some((f) => f.key === String(0x8022))).toBe(false);
  });

  it("lists the messages pst-extractor lists with the same subjects, senders and submit times", () => {
    const nameOf = new Map(scanned.folders.map((f) => [f.key, f.name]));
    const ours = scanned.messages.map((m) => [nameOf.get(m.folder), m.subject, m.from, m.date]);
    const theirs = oracle.map((m) => [m.folder, m.subject, m.sentRepresentingName || m.senderName, m.submitTime]);
    const order = (a: unknown[], b: unknown[]) => JSON.stringify(a).localeCompare(JSON.stringify(b));
    expect(ours.sort(order)).toEqual(theirs.sort(order));
    const counts = Object.fromEntries(scanned.folders.map((f) => [f.name, scanned.messages.filter((m) => m.folder === f.key).length]));
    expect(counts).toMatchObject({ Personal: 47, "TW-Commercial Group": 14, Systems: 7, "Sent Items": 2, "MLOKAY (Non-Privileged)": 1 });
  });

  it("matches every message readpst writes by subject and date", () => {
    const written = readpstMessages(ENRON);
    expect(written.length).toBeGreaterThanOrEqual(70);
    for (const w of written) {
      expect(scanned.messages.some((m) => m.subject === w.subject && Math.abs(m.date - w.date) < 1000), `${w.folder}: ${w.subject}`).toBe(true);
    }
  });

  it("writes raw EML that Python reads without defects, with pst-extractor's plain body", async () => {
    const raws = await Promise.all(scanned.messages.map((m) => scanned.reader.raw(m.ref, summaryOf(m))));
    const verdicts = judgeWithPython(raws.map((r) => r.bytes));
    verdicts.forEach((v, i) => {
      const m = scanned.messages[i];
      expect(v.defects, m.subject).toEqual([]);
      const theirs = oracle.find((o) => o.subject === m.subject && o.submitTime === m.date)!;
      expect(lf(v.plain), m.subject).toBe(lf(theirs.body));
    });
  });
});

describe("a PST whose personal-folders top holds mail itself", () => {
  it("lists those items in a folder of their own at depth 0, named as the store", async () => {
    const { folders, messages } = await scanSample(TOP_FOLDER_ITEMS);
    expect(folders[0]).toMatchObject({ name: "hong-thai.nguyen", depth: 0, parent: null });
    expect(messages.every((m) => m.folder === folders[0].key)).toBe(true);
    expect(messages.map((m) => m.subject).sort()).toEqual(TOP_FOLDER_SUBJECTS);
  });
});

describe("the OST samples", () => {
  let scanned: Scanned;
  let withPdf: Scanned;
  beforeAll(async () => {
    [scanned, withPdf] = await Promise.all([scanSample(OST), scanSample(OST_PDF)]);
  });

  it("replaces the technical roots by their subfolders and keeps Archive as a folder", () => {
    const top = scanned.folders.filter((f) => f.depth === 0).map((f) => f.name);
    expect(top).toEqual(expect.arrayContaining(["Inbox", "Sent Items", "Deleted Items", "Archive"]));
    for (const name of ["Root - Mailbox", "Root - Public", "IPM_SUBTREE", "NON_IPM_SUBTREE"]) expect(top).not.toContain(name);
    expect(scanned.folders.find((f) => f.name === "Archive")?.key).toBe(0x8022);
  });

  it("lists Inbox as pst-extractor does and counts calendar items as skipped, as many as readpst writes", () => {
    const inbox = scanned.folders.find((f) => f.name === "Inbox")!;
    const listed = scanned.messages.filter((m) => m.folder === inbox.key).map((m) => m.subject).sort();
    const oracle = oracleMessages(OST).filter((m) => m.folder === "Inbox");
    expect(listed).toEqual(oracle.map((m) => m.subject).sort());
    expect(oracle.map((m) => m.messageClass).sort()).toEqual([
      ...Array(7).fill("IPM.Note"), "IPM.Schedule.Meeting.Request", "IPM.Schedule.Meeting.Request", "IPM.Schedule.Meeting.Resp.Pos",
    ]);
    for (const name of ["Calendar", "United States holidays"]) {
      const folder = scanned.folders.find((f) => f.name === name)!;
      expect(scanned.messages.some((m) => m.folder === folder.key)).toBe(false);
    }
    const written = readpstMessages(OST).filter((w) => /(^|\/)(Calendar|United States holidays)$/.test(w.folder));
    expect(written.length).toBe(169);
    expect(scanned.skipped).toBe(169);
  });

  it("gives attachments byte for byte and compressed RTF bodies as pst-extractor does", async () => {
    let rtfBodies = 0;
    let rtfOnly = 0;
    for (const [path, scan] of [[OST, scanned], [OST_PDF, withPdf]] as const) {
      const oracle = oracleMessages(path);
      let attachments = 0;
      for (const m of scan.messages) {
        const theirs = oracle.find((o) => o.subject === m.subject && o.submitTime === m.date);
        if (!theirs) continue;
        const item = await scan.reader.load(m.ref, summaryOf(m));
        const files = theirs.attachments.filter((a) => a.bytes);
        for (const a of files) {
          const same = item.attachments.some((x) => x.name === a.name && Buffer.from(x.data).equals(a.bytes!));
          expect(same, `${m.subject}: ${a.name}`).toBe(true);
          attachments++;
        }
      }
      expect(attachments).toBeGreaterThan(0);
      for (const theirs of oracle.filter((o) => o.bodyRTF)) {
        const message = await (scan.reader.pst as PstArchive).message(theirs.nid);
        const compressed = await message.props.binary(0x1009);
        expect(compressed, theirs.subject).not.toBeNull();
        const rtf = await message.rtf();
        expect(rtf).toBe(String.fromCharCode(...decompressRTF([...compressed!])));
        // pst-extractor's text differs from the standard's only in line breaks: the initial dictionary's CRLF
        // comes out as LF CR, and a final line break is cut.
        const breaks = (t: string) => t.replace(/[\r\n]+/g, "\n").trimEnd();
        expect(breaks(rtf), theirs.subject).toBe(breaks(theirs.bodyRTF));
        if (!theirs.body.trim() && isMailClass(theirs.messageClass)) {
          const shown = await scan.reader.load({ nid: theirs.nid, subject: theirs.subject, messageClass: theirs.messageClass }, summaryOf(scan.messages[0]));
          expect(shown).toMatchObject({ bodyNote: "rtf", text: rtfToText(rtf) });
          rtfOnly++;
        }
        rtfBodies++;
      }
    }
    expect(rtfBodies).toBeGreaterThan(1);
    expect(rtfOnly).toBeGreaterThan(0);
    const pdf = withPdf.messages.find((m) => m.subject === "single PDF")!;
    const loaded = await withPdf.reader.load(pdf.ref, summaryOf(pdf));
    expect(loaded.attachments.map((a) => [a.name, a.mimeType])).toEqual([["Clinometer Usage.pdf", "application/pdf"]]);
  });
});
