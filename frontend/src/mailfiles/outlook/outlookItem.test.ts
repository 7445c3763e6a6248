// @vitest-environment node
import PostalMime from "postal-mime";
import { describe, expect, it } from "vitest";
import { judgeWithPython } from "../../test/pythonEmail";
import { folderKind, isItemFolderClass, isMailClass } from "./itemClasses";
import type { MessageSummary } from "../mime/mailMessage";
import {
  cleanSubject, emlBytes, safeFileName, summarizeNames, splitDisplayNames,
  toRawMessage, toViewerMessage, type OutlookAttachment, type OutlookItem,
} from "./outlookItem";

function item(extra: Partial<OutlookItem> = {}): OutlookItem {
  return {
    subject: "Quarterly figures", from: { name: "Anna Berg", address: "anna@example.com" }, to: [], cc: [], bcc: [],
    date: Date.UTC(2024, 0, 1, 10), messageId: "", inReplyTo: "", references: "", transportHeaders: "",
    text: "", html: "", rtfText: "", attachments: [], ...extra,
  };
}

const eml = (i: OutlookItem) => new TextDecoder().decode(emlBytes(i).bytes);
const bytes = (n: number[]) => Uint8Array.from(n);
const png = (name: string, contentId?: string): OutlookAttachment => ({ name, mimeType: "image/png", data: bytes([137, 80, 78, 71]), ...(contentId ? { contentId } : {}) });
const summary: MessageSummary = { id: 3, folderId: "f2", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 10, maybeAttachments: false };

const nested = (depth: number): OutlookItem =>
  item({ subject: `Level ${depth}`, text: `body ${depth}`, attachments: depth < 2 ? [{ name: "", mimeType: "message/rfc822", message: nested(depth + 1) }] : [] });

const TRANSPORT_OK = "Received: from a by b; Mon, 1 Jan 2024 10:00:00 +0000\r\nX-Mailer: Tool ü\r\nSubject: old\r\nMessage-ID: <x@y>\r\n";

describe("buildEml", () => {
  it("puts an image referenced by cid in a related part and the other one in mixed", () => {
    const text = eml(item({ html: '<img src="CID:logo">', attachments: [png("logo.png", "<LOGO>"), png("other.png", "other")] }));
    expect(text).toContain('Content-Type: multipart/mixed; boundary="=_korvanta_0_mixed"');
    expect(text).toContain('Content-Type: multipart/related; boundary="=_korvanta_0_related"');
    expect(text.indexOf("Content-ID: <LOGO>")).toBeLessThan(text.indexOf("--=_korvanta_0_related--"));
    expect(text.indexOf('filename="other.png"')).toBeGreaterThan(text.indexOf("--=_korvanta_0_related--"));
  });

  it("nests attached messages with boundaries of depth 1 and 2", () => {
    const text = eml(nested(0));
    expect(text).toContain('boundary="=_korvanta_1_mixed"');
    expect(text).toContain("Content-Type: message/rfc822\r\nContent-Transfer-Encoding: 7bit\r\nContent-Disposition: attachment; filename=\"Level 1.eml\"");
    expect(text).toContain("Subject: Level 2");
    expect(text).not.toContain("=_korvanta_2_mixed");
  });

  it.each([
    ["an empty subject", item({ subject: "" }), "\r\nSubject: \r\n"],
    ["a person without address", item({ to: [{ name: "Ben", address: "" }] }), "To: Ben <unknown@unknown.invalid>"],
    ["a name with a comma", item({ to: [{ name: "Berg, Anna", address: "a@b.c" }] }), 'To: "Berg, Anna" <a@b.c>'],
    ["a name equal to its address", item({ from: { name: "a@b.c", address: "a@b.c" } }), "From: <a@b.c>"],
    ["an id without brackets", item({ messageId: "abc@host" }), "Message-ID: <abc@host>"],
    ["a preview only", item({ previewText: "Just the start" }), "X-Korvanta-Body: preview-only"],
    ["kept transport headers", item({ transportHeaders: TRANSPORT_OK }), "X-Mailer: Tool ?\r\nDate:"],
  ])("writes %s", (_, i, fragment) => {
    expect(eml(i)).toContain(fragment);
  });

  it.each([
    ["two Date lines", TRANSPORT_OK + "Date: a\r\nDate: b\r\n"],
    ["no Received or Message-ID", "X-Mailer: x\r\n"],
    ["a line that is not a header", TRANSPORT_OK + "not a header\r\n"],
  ])("drops transport headers with %s whole", (_, headers) => {
    expect(eml(item({ transportHeaders: headers }))).not.toContain("X-Mailer");
  });

  it("writes no Message-ID for an id without @ and folds a long subject at 76", () => {
    const text = eml(item({ messageId: "noat", subject: "word ".repeat(20).trim() }));
    expect(text).not.toContain("Message-ID");
    const subject = text.slice(text.indexOf("Subject:")).split("\r\n");
    expect(subject[0].length).toBeLessThanOrEqual(76);
    expect(subject[1]).toMatch(/^ word/);
  });

  it("gives Python and postal-mime messages without defects", async () => {
    const samples = [
      item({ html: '<p><img src="cid:LOGO"></p>', text: "plain", attachments: [png("logo.png", "logo"), png("Grüße.png")], cc: [{ name: "Jürgen Groß", address: "j@x.de" }] }),
      nested(0),
      item({ subject: "Ümlaut ".repeat(10), previewText: "preview" }),
      item({ transportHeaders: TRANSPORT_OK, rtfText: "from rtf", subject: "", from: undefined }),
    ];
    const verdicts = judgeWithPython(samples.map((s) => toRawMessage(s).bytes));
    expect(verdicts.map((v) => v.defects)).toEqual([[], [], [], []]);
    expect(verdicts.map((v) => v.structure)).toEqual([
      "multipart/mixed(multipart/alternative(text/plain, multipart/related(text/html, image/png)), image/png)",
      "multipart/mixed(text/plain, message/rfc822(multipart/mixed(text/plain, message/rfc822(text/plain))))",
      "text/plain",
      "text/plain",
    ]);
    expect(verdicts[2].subject).toBe("Ümlaut ".repeat(10));
    expect(verdicts[3].plain).toBe("from rtf\n");
    const parsed = await PostalMime.parse(toRawMessage(samples[0]).bytes);
    expect(parsed.attachments.map((a) => a.filename)).toEqual(["logo.png", "Grüße.png"]);
  });
});

describe("attachments of message and multipart types", () => {
  const text = (t: string) => new TextEncoder().encode(t);
  const attached = (mimeType: string, data: Uint8Array): OutlookAttachment => ({ name: "part.bin", mimeType, data });
  it.each([
    ["an 8-bit message as it is", attached("message/rfc822", text("Subject: Grüße\r\n\r\nHallo\r\n")), "message/rfc822", "8bit"],
    ["a delivery status as it is", attached("message/delivery-status", text("Reporting-MTA: dns; x\r\n\r\nAction: failed\r\n")), "message/delivery-status", "7bit"],
    ["a signed multipart as bytes", attached("multipart/signed", text("--b\r\n\r\nx\r\n--b--\r\n")), "application/octet-stream", "base64"],
    ["a message with a NUL byte as bytes", attached("message/rfc822", new Uint8Array([0x41, 0, 0x42])), "application/octet-stream", "base64"],
  ])("writes %s, never in base64 under its own type", (_, attachment, type, encoding) => {
    const eml = new TextDecoder().decode(toRawMessage(item({ text: "body", attachments: [attachment] })).bytes);
    expect(eml).toContain(`Content-Type: ${type}; name="part.bin"\r\nContent-Transfer-Encoding: ${encoding}\r\n`);
    expect(judgeWithPython([toRawMessage(item({ text: "body", attachments: [attachment] })).bytes])[0].defects).toEqual([]);
  });
});

describe("emlBytes and toRawMessage", () => {
  it("cuts at exactly the limit and says so", () => {
    const long = item({ text: "x".repeat(5000) });
    expect(emlBytes(long, 1000)).toMatchObject({ truncated: true });
    expect(emlBytes(long, 1000).bytes.length).toBe(1000);
    expect(toRawMessage(long)).toMatchObject({ truncated: false, generated: true });
  });
});

describe("toViewerMessage", () => {
  it("shows RTF text or a preview with their notes, and HTML over RTF", () => {
    expect(toViewerMessage(item({ text: "  ", rtfText: "rich" }), summary)).toMatchObject({ text: "rich", bodyNote: "rtf" });
    expect(toViewerMessage(item({ previewText: "pre" }), summary)).toMatchObject({ text: "pre", bodyNote: "preview" });
    const html = toViewerMessage(item({ html: "<b>x</b>", rtfText: "rich" }), summary);
    expect(html.html).toBe("<b>x</b>");
    expect(html).not.toHaveProperty("text");
    expect(html).not.toHaveProperty("bodyNote");
  });

  it("names attachments, marks inline ones and fills the header from the item", () => {
    const loaded = toViewerMessage(
      item({
        html: '<img src="cid:pic">',
        to: [{ name: "x@y.z", address: "x@y.z" }],
        attachments: [png("", "<PIC>"), { name: "", mimeType: "", data: bytes([1]) }, png(""), { name: "", mimeType: "message/rfc822", message: item({ subject: "Report" }) }],
      }),
      summary,
    );
    expect(loaded.attachments.map((a) => [a.name, a.inline, a.mimeType])).toEqual([
      ["attachment-1.png", true, "image/png"],
      ["attachment-2", false, "application/octet-stream"],
      ["attachment-3.png", false, "image/png"],
      ["Report.eml", false, "message/rfc822"],
    ]);
    expect(loaded.attachments[0].contentId).toBe("PIC");
    expect(new TextDecoder().decode(loaded.attachments[3].data)).toContain("Subject: Report");
    expect(loaded.header).toMatchObject({ id: 3, from: "Anna Berg", fromAddress: "anna@example.com", subject: "Quarterly figures", maybeAttachments: true });
    expect(loaded.toList).toEqual([{ name: "", address: "x@y.z" }]);
  });
});

describe("text helpers and classes", () => {
  it.each([
    ["IPM.Note", true], ["ipm.note.smime", true], ["REPORT.IPM.Note.NDR", true], ["", true], ["IPM", true],
    ["IPM.Appointment", false], ["IPM.Contact", false], ["IPM.Schedule.Meeting.Request", true],
  ])("isMailClass(%j) is %s", (cls, mail) => {
    expect(isMailClass(cls)).toBe(mail);
  });

  it.each([
    ["IPF.Contact", "contact"], ["IPF.Contact.MOC.QuickContacts", "system"], ["IPF.Appointment.Birthday", "event"],
    ["ipf.task", "task"], ["IPF.StickyNote", "note"], ["IPF.Journal", "skipped"], ["IPF.Note", "mail"], ["", "mail"],
  ])("a folder of class %j holds %s", (cls, kind) => {
    expect(folderKind(cls)).toBe(kind);
    expect(isItemFolderClass(cls)).toBe(kind !== "mail");
  });

  it("tells item folders, cleans subjects, sums names and makes safe file names", () => {
    expect([isItemFolderClass("IPF.Appointment.Birthday"), isItemFolderClass("IPF.Note"), isItemFolderClass("")]).toEqual([true, false, false]);
    expect([cleanSubject("\u0001\u0004RE: x"), cleanSubject(5), cleanSubject("\u0001")]).toEqual(["RE: x", "", "\u0001"]);
    expect(summarizeNames(splitDisplayNames(" Anna ; Ben;; Carl "))).toBe("Anna +2");
    expect(safeFileName(' a/b:c*?"<>| \u0001', "message", "eml")).toBe("a_b_c_ _.eml");
    expect(safeFileName("  ", "message", "eml")).toBe("message.eml");
  });
});
