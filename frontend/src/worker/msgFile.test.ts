// @vitest-environment node
import { Reader } from "@kenjiuno/msgreader/lib/Reader";
import { Attachment, Email } from "@tutao/oxmsg";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { MessageStore } from "./messageStore";
import { buildMsgEml } from "../mailfiles/mime/mimeWriting";
import { readMsgFile } from "../mailfiles/msg/msgFile";
import type { MessageSummary } from "./protocol";

const SAMPLE = join(__dirname, "../../node_modules/msg-parser/test/Top level email.msg");
const ORACLE = join(__dirname, "../test/emlOracle.py");
const dir = mkdtempSync(join(tmpdir(), "msg-"));
afterAll(() => rmSync(dir, { recursive: true, force: true }));

const summary: MessageSummary = { id: 0, folderId: "f1", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };
const memoryFile = (data: Uint8Array, name: string) => ({
  name,
  size: data.length,
  slice: (s = 0, e = data.length) => ({ arrayBuffer: async () => data.slice(s, e).buffer }),
});

interface Oracle {
  defects: string[];
  tree: unknown;
  text: string | null;
  plainCte: string | null;
  attachments: Record<string, { type: string; sha256: string }>;
}

function python(emlFiles: string[]): Oracle[] {
  return execFileSync("/usr/bin/python3", [ORACLE, ...emlFiles]).toString().trim().split("\n").map((l) => JSON.parse(l));
}

function write(name: string, data: Uint8Array): string {
  const path = join(dir, name);
  writeFileSync(path, data);
  return path;
}

/** An MSG fixture, kept only when Debian's msgconvert reads it too; answers its bytes and msgconvert's EML. */
function fixture(name: string, email: Email): { bytes: Uint8Array; converted: string } {
  const bytes = email.msg();
  const path = write(`${name}.msg`, bytes);
  const converted = join(dir, `${name}.converted.eml`);
  execFileSync("msgconvert", ["--outfile", converted, path], { stdio: ["ignore", "ignore", "ignore"] });
  return { bytes, converted };
}

async function ours(name: string, bytes: Uint8Array, max?: number) {
  const message = await readMsgFile(bytes, summary);
  const raw = buildMsgEml(message, max);
  return { message, raw, path: write(`${name}.ours.eml`, raw.bytes) };
}

describe("MSG files", () => {
  it("lists the msg-parser sample in the singles folder", async () => {
    const store = new MessageStore();
    const bytes = new Uint8Array(readFileSync(SAMPLE));
    expect(await store.addFile(memoryFile(bytes, "Top level email.msg"))).toEqual({ ok: true, format: "msg", folderId: "f1" });
    expect(store.listFolders()).toMatchObject([{ name: "Single messages", format: "msg", count: 1 }]);
    expect(store.list({ folderId: "f1" }).items[0]).toMatchObject({ subject: "Top level email", maybeAttachments: true, size: bytes.length });
    expect((await store.loadRaw(0)).generated).toBe(true);
  });

  it("writes the sample's embedded message as message/rfc822, its JPEG unchanged and msgconvert's plain text", async () => {
    const converted = join(dir, "sample.converted.eml");
    execFileSync("msgconvert", ["--outfile", converted, SAMPLE], { stdio: ["ignore", "ignore", "ignore"] });
    const { message, path } = await ours("sample", new Uint8Array(readFileSync(SAMPLE)));
    expect(message.toList).toHaveLength(2);
    expect(message.ccList).toHaveLength(2);
    const [mine, theirs] = python([path, converted]);
    expect(mine.defects).toEqual([]);
    expect(mine.tree).toEqual({
      "multipart/mixed": ["text/plain", { "message/rfc822": [{ "multipart/mixed": ["text/plain", "application/octet-stream", "application/octet-stream"] }] }, "application/octet-stream"],
    });
    expect(mine.attachments["pigeon.jpg"].sha256).toBe(theirs.attachments["pigeon.jpg"].sha256);
    expect(mine.text).toBe(theirs.text);
  });

  it("writes an HTML body with an image by content id as mixed(alternative(plain, related(html, image)), attachment)", async () => {
    const png = Uint8Array.of(0x89, 0x50, 0x4e, 0x47, 1, 2, 3);
    const email = new Email()
      .sender("anna@example.com", "Anna Berg")
      .to("bob@example.com", "Bob")
      .subject("Logo")
      .bodyText("See the logo")
      .bodyHtml('<p>See <img src="cid:logo123"></p>')
      .attach(new Attachment(png, "logo.png", "logo123"))
      .attach(new Attachment(Uint8Array.of(37, 80, 68, 70), "report.pdf"));
    const { bytes } = fixture("html", email);
    const { message, path } = await ours("html", bytes);
    expect(message.attachments.map((a) => [a.name, a.inline])).toEqual([["logo.png", true], ["report.pdf", false]]);
    const [mine] = python([path]);
    expect(mine.defects).toEqual([]);
    expect(mine.tree).toEqual({
      "multipart/mixed": [{ "multipart/alternative": ["text/plain", { "multipart/related": ["text/html", "image/png"] }] }, "application/pdf"],
    });
  });

  it("shows an RTF-only body as text, and writes one empty text part for no body", async () => {
    const rtfOnly = new Email().sender("a@example.com").to("b@example.com").subject("Rich");
    Object.assign(rtfOnly, { _bodyRtf: "{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl\\f0 Arial;}\\f0 Hello {\\b rich} world\\par}", bodyRtfCompressed: true });
    const rich = await readMsgFile(fixture("rtf", rtfOnly).bytes, summary);
    expect([rich.text?.trim(), rich.bodyNote, rich.html]).toEqual(["Hello rich world", "rtf", undefined]);

    const empty = fixture("empty", new Email().sender("a@example.com").to("b@example.com").subject("Nothing"));
    const { message, path } = await ours("empty", empty.bytes);
    expect([message.text, message.html, message.bodyNote]).toEqual([undefined, undefined, undefined]);
    const [mine] = python([path]);
    expect([mine.defects, mine.tree, mine.text, mine.plainCte]).toEqual([[], "text/plain", "", "quoted-printable"]);
  });

  it("cuts the generated text at the maximum", async () => {
    const { raw } = await ours("cut", new Uint8Array(readFileSync(SAMPLE)), 1000);
    expect(raw.bytes.length).toBeLessThanOrEqual(1000);
    expect(raw.truncated).toBe(true);
  });
});

describe("MSG files of other programs, and damaged ones", () => {
  const fixtureBytes = (name: string) => new Uint8Array(readFileSync(join(MAIL_FIXTURES, name)));

  /** The streams of a compound file's root, by name, as SHA-256 of their bytes. */
  function streams(bytes: Uint8Array): Record<string, string> {
    const reader = new Reader(bytes.slice().buffer);
    reader.parse();
    const root = reader.rootFolder()!;
    return Object.fromEntries(root.fileNameSets().map((s) => [s.name, createHash("sha256").update(s.provider()).digest("hex")]));
  }

  it.each([
    ["ansi-cp932.msg", "日本語 Non Unicode タイトル", "日本語 Non Unicode 本文"],
    ["ansi-cp1252.msg", "PST Export - Embedded Email Test", "This email contains an email… Email-ception!!!"],
  ])("decodes the 8-bit strings of %s in its code page", async (name, subject, body) => {
    const message = await readMsgFile(fixtureBytes(name), summary);
    expect([message.header.subject, message.text?.trim()]).toEqual([subject, body]);
  });

  it("gives an OLE object attachment as its storage, in a compound file holding the streams msgconvert gives", async () => {
    const message = await readMsgFile(fixtureBytes("ole-object-attachment.msg"), summary);
    expect(message.attachments.map((a) => [a.name, a.mimeType])).toEqual([["OLE Package", "application/octet-stream"]]);
    const converted = join(dir, "ole.converted.eml");
    execFileSync("msgconvert", ["--outfile", converted, join(MAIL_FIXTURES, "ole-object-attachment.msg")], { stdio: "ignore" });
    const theirs = execFileSync("/usr/bin/python3", ["-c", OCTET_STREAM, converted]);
    expect(theirs.length).toBe(13_312);
    expect(streams(message.attachments[0]!.data)).toEqual(streams(theirs));
  }, 30_000);

  it.each([
    ["miniLoop", "a mini-FAT chain loops or shares its sectors"],
    ["streamSize", "a stream larger than the file"],
  ])("refuses an MSG file with damage %s with its own text, when it is added and when it is loaded", async (kind, text) => {
    const damaged = join(dir, `${kind}.msg`);
    execFileSync("/usr/bin/python3", [join(__dirname, "../test/damage_msg.py"), SAMPLE, damaged, kind]);
    const failure = `The MSG file is damaged: ${text}`;
    const store = new MessageStore();
    expect(await store.addFile(memoryFile(new Uint8Array(readFileSync(damaged)), "damaged.msg"))).toEqual({ ok: false, reason: "read" });
    expect(store.status().error).toBe(failure);

    let content = new Uint8Array(readFileSync(SAMPLE));
    const changing = { name: "changing.msg", size: content.length, slice: (s = 0, e = content.length) => ({ arrayBuffer: async () => content.slice(s, e).buffer }) };
    expect(await store.addFile(changing)).toMatchObject({ ok: true });
    content = new Uint8Array(readFileSync(damaged));
    await expect(store.loadMessage(0)).rejects.toThrow(failure);
  }, 30_000);
});

/** Prints the bytes of the first application/octet-stream part of an EML file. */
const OCTET_STREAM = `
import email, sys
from email import policy
message = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=policy.default)
part = next(p for p in message.walk() if p.get_content_type() == "application/octet-stream")
sys.stdout.buffer.write(part.get_payload(decode=True))
`;
import { MAIL_FIXTURES } from "../test/mailFixtures";
