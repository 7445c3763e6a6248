// @vitest-environment node
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { strToU8, zipSync } from "fflate";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { MailFile } from "../bytes/mailFile";
import { OlmReader, type OlmRef } from "./olmReader";
import type { MessageSummary } from "../mime/mailMessage";
import type { ScanFolder, ScanMessage } from "../mailReader";
import type { XmlNode } from "./olmXml";

const work = mkdtempSync(join(tmpdir(), "olm-reader-"));
const fixtureScript = join(__dirname, "../../test/make_olm.py");
beforeAll(() => execFileSync("/usr/bin/python3", [fixtureScript, work]));
afterAll(() => rmSync(work, { recursive: true, force: true }));

function fileOf(name: string, bytes = new Uint8Array(readFileSync(join(work, name)))): MailFile {
  return {
    name,
    size: bytes.length,
    slice: (start = 0, end = bytes.length) => ({ arrayBuffer: async () => bytes.slice(start, end).buffer }),
  };
}

async function scanned(name: string) {
  const reader = await OlmReader.open(fileOf(name), () => {});
  const folders: ScanFolder[] = [];
  const messages: ScanMessage<OlmRef>[] = [];
  let skipped = 0;
  const progress: number[] = [];
  await reader.scan(
    { folder: (f) => folders.push(f), message: (m) => messages.push(m), skipped: (n) => (skipped += n), progress: (p) => progress.push(p) },
    { cancelled: () => false, wantText: true },
  );
  return { reader, folders, messages, skipped, progress };
}

const summary = (m: ScanMessage): MessageSummary => ({ id: 1, folderId: "f", size: m.size, date: m.date, subject: m.subject, from: m.from, fromAddress: m.fromAddress, to: m.to, maybeAttachments: m.maybeAttachments });

const python = (script: string, input: Uint8Array) => execFileSync("/usr/bin/python3", ["-c", script], { input }).toString();

describe("OlmReader", () => {
  it("makes each account and Local a root with their folders below, and counts the other items", async () => {
    const { folders, messages, skipped, progress } = await scanned("accounts.olm");
    expect(folders.map((f) => [f.name, f.depth, f.parent])).toEqual([
      ["anna@example.org", 0, null],
      ["Inbox", 1, "anna@example.org"],
      ["Projects", 2, "anna@example.org/Inbox"],
      ["Sent Items", 1, "anna@example.org"],
      ["Local", 0, null],
      ["Inbox", 1, "Local"],
      ["Projects", 2, "Local/Inbox"],
      ["Sent Items", 1, "Local"],
    ]);
    expect(messages.map((m) => m.subject)).not.toContain("Loose message");
    expect(messages).toHaveLength(8);
    expect(skipped).toBe(135);
    expect(progress.at(-1)).toBe(1);
  });

  it.each(["local.olm", "zip64.olm"])("shows a lone store's folders at the top (%s)", async (name) => {
    const { folders, messages } = await scanned(name);
    expect(folders.map((f) => [f.name, f.depth, f.parent])).toEqual([
      ["Inbox", 0, null],
      ["Projects", 1, "Local/Inbox"],
      ["Sent Items", 0, null],
    ]);
    const invoice = messages.find((m) => m.subject === "Invoice March")!;
    expect(invoice).toMatchObject({ folder: "Local/Inbox", from: "Anna Berg", fromAddress: "anna@example.org", to: "Ben", maybeAttachments: true, date: Date.UTC(2024, 2, 1, 10) });
    expect(invoice.text).toBe("Please find the invoice attached.");
    expect(messages.find((m) => m.subject === "Re: Invoice March")!.date).toBe(Date.UTC(2024, 2, 2, 6, 30));
  });

  it("loads a message with its attachments found through decomposed names, and the invitation", async () => {
    const { reader, messages } = await scanned("local.olm");
    const invoice = messages.find((m) => m.subject === "Invoice March")!;
    const loaded = await reader.load(invoice.ref, summary(invoice));
    expect(loaded.attachments.map((a) => [a.name, a.mimeType, a.inline])).toEqual([
      ["café.pdf", "application/pdf", false],
      ["logo.png", "image/png", false],
    ]);
    expect(new TextDecoder().decode(loaded.attachments[0]!.data)).toBe("%PDF-1.4 invoice\n");
    const planning = messages.find((m) => m.subject === "Planning meeting")!;
    const raw = await reader.raw(planning.ref, summary(planning));
    const text = new TextDecoder().decode(raw.bytes);
    expect(raw.generated).toBe(true);
    expect(text).toContain("Content-Type: text/calendar");
    expect(text).toContain('filename="Planning meeting.ics"');
  });

  it("writes EML that Python's email package reads without defects, the preview-only mark included", async () => {
    const { reader, messages } = await scanned("local.olm");
    const defects = `import sys, email, email.policy
m = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
parts = list(m.walk())
print(sum(len(p.defects) for p in parts), m["X-Korvanta-Body"] or "-", m["Subject"])`;
    const results = [];
    for (const m of messages) results.push(python(defects, (await reader.raw(m.ref, summary(m))).bytes).trim());
    expect(results.every((r) => r.startsWith("0 "))).toBe(true);
    expect(results).toContain("0 preview-only");
    const preview = messages.find((m) => m.subject === "")!;
    const loaded = await reader.load(preview.ref, summary(preview));
    expect(loaded).toMatchObject({ bodyNote: "preview", text: "Hello world\n\nBye" });
  });

  it("lists a message XML over 256 MiB with empty fields and its size, and does not load it", async () => {
    const bytes = new Uint8Array(readFileSync(join(work, "local.olm")));
    const data = new DataView(bytes.buffer);
    const name = new TextEncoder().encode("Local/com.microsoft.__Messages/Inbox/message_00001.xml");
    for (let p = 0; p + 46 < bytes.length; p++) {
      const named = data.getUint32(p, true) === 0x02014b50 && name.every((b, i) => bytes[p + 46 + i] === b);
      if (named) data.setUint32(p + 24, 300 * 1024 * 1024, true);
    }
    const reader = await OlmReader.open(fileOf("big.olm", bytes), () => {});
    const messages: ScanMessage<OlmRef>[] = [];
    await reader.scan({ folder: () => {}, message: (m) => messages.push(m), skipped: () => {}, progress: () => {} }, { cancelled: () => false, wantText: false });
    const big = messages.find((m) => m.size === 300 * 1024 * 1024)!;
    expect(big).toMatchObject({ subject: "", from: "", to: "", date: 0, maybeAttachments: false });
    await expect(reader.load(big.ref, summary(big))).rejects.toThrow("message too large");
  });

  it("keeps of a message's XML only the fields it reads, whatever else it holds", async () => {
    const xml =
      "<emails><email><OPFMessageCopySubject>Kept</OPFMessageCopySubject><OPFMessageCopySubject>Second</OPFMessageCopySubject>" +
      "<a/>".repeat(100_000) + "<b>".repeat(100_000) + "deep" + "</b>".repeat(100_000) +
      "<OPFMessageCopyToAddresses>" + "<emailAddress/>".repeat(1_000) +
      '<emailAddress OPFContactEmailAddressAddress="ben@example.org"/></OPFMessageCopyToAddresses></email></emails>';
    const olm = zipSync({ "Accounts/anna@example.org/com.microsoft.__Messages/Inbox/message_1.xml": strToU8(xml) });
    const reader = await OlmReader.open(fileOf("many.olm", olm), () => {});
    const messages: ScanMessage<OlmRef>[] = [];
    await reader.scan({ folder: () => {}, message: (m) => messages.push(m), skipped: () => {}, progress: () => {} }, { cancelled: () => false, wantText: true });
    expect(messages.map((m) => [m.subject, m.to])).toEqual([["Kept", "ben@example.org"]]);
    const count = (node: XmlNode): number => 1 + node.children.reduce((n, c) => n + count(c), 0);
    const message = await reader.read((messages[0]!.ref as { entry: Parameters<OlmReader["read"]>[0] }).entry);
    expect(count(message)).toBe(4);
  });

  it("refuses files that are no OLM archive with their own texts", async () => {
    const notZip = new TextEncoder().encode("From a@b Mon Jan  1 10:00:00 2024\n");
    await expect(OlmReader.open(fileOf("x.olm", notZip), () => {})).rejects.toThrow("This is not an OLM file (it is no ZIP)");
    execFileSync("zip", ["-q", "-j", join(work, "plain.zip"), fixtureScript]);
    await expect(OlmReader.open(fileOf("plain.zip"), () => {})).rejects.toThrow(
      "This ZIP is no archive of Outlook for Mac (it has no folder of messages)",
    );
  });
});
