import { describe, expect, it } from "vitest";
import { decodeHeaderWords, displayRecipients, parseAddress, parseHeaderSummary, parseMailDate } from "./mime/mailHeaders";
import { isFromLine } from "./mbox/mbox";
import { isOlmNames } from "./olm/olmEntries";
import { checkPstHeader } from "./pst/pstHeader";
import { recognise } from "./recognise";

const bytes = (text: string) => new TextEncoder().encode(text);

function pstHead(version: number, encryption = 0, magic = "SM", length = 1024) {
  const head = new Uint8Array(length);
  head.set(bytes(`!BDN....${magic}`));
  head[10] = version & 0xff;
  head[11] = version >> 8;
  if (length > 513) head[513] = encryption;
  return head;
}

describe("format recognition", () => {
  it.each([
    ["mail.txt", bytes("From: Alice <a@b.c>\nSubject: hi\n"), "eml"],
    ["x", bytes("From a@b Mon Jan  1 10:00:00 2024\nFrom: a@b\n"), "mbox"],
    ["x", bytes("From here on\nwe talk"), null],
    ["x.eml", bytes("From here on\nwe talk"), "eml"],
    ["x", bytes("hello\nX-Spam: 1\nReceived: from there\n"), "eml"],
    ["x", Uint8Array.of(0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1, 0), "msg"],
    ["x.pst", pstHead(23), "pst"],
    ["x", pstHead(23, 0, "SO"), "ost"],
    ["X.OST", pstHead(23), "ost"],
    ["a.olm", Uint8Array.of(0x50, 0x4b, 3, 4, 0), "olm"],
    ["a.zip", Uint8Array.of(0x50, 0x4b, 3, 4, 0), "zip"],
    ["a.pst", Uint8Array.of(0x50, 0x4b, 3, 4, 0), "zip"],
    ["a.eml", Uint8Array.of(0x50, 0x4b, 3, 4, 0), "zip"],
    ["a.zip", Uint8Array.of(0x50, 0x4b, 3), null],
    // plainly no mail text, whatever the name: a binary signature, or NUL bytes in a head whose first lines are no header fields
    ["photo.eml", Uint8Array.of(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13), null],
    ["scan.eml", bytes("%PDF-1.7\nFrom: a@b\n"), null],
    ["x.eml", bytes("GIF89a"), null],
    ["x.eml", bytes("\u0000\u0001From: a@b\n"), null],
    ["x.eml", bytes("From: a@b\nnot a field\n\n\u0000"), null],
    ["x.eml", bytes(" folded first: x\n\n\u0000"), null],
    ["x.eml", bytes("From : a@b\n\n\u0000"), null],
    // NUL bytes in a body in binary transfer, in a header value, or in a line the head cuts short
    ["x.eml", bytes("From: a@b\r\nContent-Transfer-Encoding: binary\r\n \tfolded\r\n\r\nx\u0000\u0000y"), "eml"],
    ["x", bytes("X-Note: a\u0000b\nSubject: hi\n\nbody"), "eml"],
    ["x.eml", bytes("From: Alice <a@b.c>\nSubject: hi\n\u0000\u0000"), "eml"],
    ["x.mbox", bytes("From a@b Mon Jan  1 10:00:00 2024\nFrom: a@b\n\u0000"), "mbox"],
    ["x.mbox", bytes("\ufeffFrom a@b Mon Jan  1 10:00:00 2024\nFrom: a@b\n"), "mbox"],
  ])("%s %#", (name, head, format) => {
    expect(recognise(name, head)).toBe(format);
  });

  it("tells From lines by their time or year", () => {
    const line = (text: string) => isFromLine(bytes(text), 0, text.length);
    expect(line("From a@b Mon Jan  1 10:00:00 2024")).toBe(true);
    expect(line("From MAILER-DAEMON Mon, 01 Jan 2024 10:00:00 +0000")).toBe(true);
    expect(line("From someone in 1999")).toBe(true);
    expect(line("From here on")).toBe(false);
    expect(line("from a@b Mon Jan  1 10:00:00 2024")).toBe(false);
    expect(line("From a@b in 19999")).toBe(false);
  });

  it("knows OLM exports by their entry names", () => {
    expect(isOlmNames(["Accounts/a@b.c/com.microsoft.__Messages/Inbox/m.xml"])).toBe(true);
    expect(isOlmNames(["Local/Address Book/Contacts.xml"])).toBe(true);
    expect(isOlmNames(["ACCOUNTS/x/Calendar.XML"])).toBe(true);
    expect(isOlmNames(["Accounts/Calendar.xml", "docs/Notes.xml"])).toBe(false);
  });

  it("checks PST headers", () => {
    expect(checkPstHeader(pstHead(23, 0, "SM", 513))).toBe("read");
    expect(checkPstHeader(pstHead(14))).toBe("outlook-ansi");
    expect(checkPstHeader(pstHead(15))).toBe("outlook-ansi");
    expect(checkPstHeader(pstHead(23, 1))).toBeNull();
    expect(checkPstHeader(pstHead(36))).toBeNull();
    expect(checkPstHeader(pstHead(23, 2))).toBe("outlook-encrypted");
    expect(checkPstHeader(pstHead(20))).toBe("read");
  });
});

describe("header summaries", () => {
  it("reads senders, recipients, subjects and dates", () => {
    const header = bytes(
      [
        "From: =?utf-8?B?SsO8cmdlbg==?= <j@example.com>",
        'To: "Berg, Anna" <a@b.c>,',
        " c@d.e",
        "Subject: =?utf-8?Q?Gr=C3=BC?= =?utf-8?Q?=C3=9Fe?= and",
        "  more",
        "Subject: second",
        "Date: Mon, 1 Jan 2024 10:00:00 +0100 (CET)",
        "Content-Type: Multipart/Mixed; boundary=x",
        "",
        "Subject: body",
      ].join("\r\n"),
    );
    expect(parseHeaderSummary(header)).toEqual({
      from: "Jürgen",
      fromAddress: "j@example.com",
      to: "Berg, Anna +1",
      subject: "Grüße and more",
      date: Date.UTC(2024, 0, 1, 9),
      maybeAttachments: true,
    });
  });

  it("falls back to the cc header and windows-1252, and has no date without a Date header", () => {
    const header = Uint8Array.of(...bytes("Cc: Bj"), 0xf6, ...bytes("rn <b@x>\nSubject: caf"), 0xe9, ...bytes("\n"));
    expect(parseHeaderSummary(header)).toMatchObject({ to: "Björn", subject: "café", date: 0, from: "" });
  });

  it.each([
    ["=?x-unknown?Q?caf=C3=A9?=", "café"],
    ["=?utf-8?B?!!notbase64?=", "=?utf-8?B?!!notbase64?="],
    ["=?iso-8859-1*de?Q?Gr=FC=DFe?=", "Grüße"],
    ["=?utf-8?q?a?= b =?utf-8?q?c?=", "a b c"],
    ["plain text", "plain text"],
  ])("decodes %s", (text, decoded) => {
    expect(decodeHeaderWords(text)).toBe(decoded);
  });

  it("parses addresses and short recipient texts", () => {
    expect(parseAddress('"A \\"Q\\" B" <q@x.y>')).toEqual({ name: 'A "Q" B', address: "q@x.y" });
    expect(parseAddress("see q@x.y now")).toEqual({ name: "", address: "q@x.y" });
    expect(parseAddress(" nobody ")).toEqual({ name: "", address: "nobody" });
    expect(displayRecipients("Anna Berg <a@b>, b@c, <d@e>, ")).toBe("Anna Berg +2");
    expect(displayRecipients("")).toBe("");
  });

  it.each([
    ["Mon, 01 Jan 2024 10:00:00 +0000", Date.UTC(2024, 0, 1, 10)],
    ["1 Jan 24 10:00 -0130", Date.UTC(2024, 0, 1, 11, 30)],
    ["Tue, 2 Jan 2024 10:00:00 GMT (UTC)", Date.UTC(2024, 0, 2, 10)],
    ["31 Feb 2024 10:00:00 +0000", 0],
    ["1 Jan 2024 10:00:00 -9959", Date.UTC(2024, 0, 1, 10)],
    ["1 Jan 2024 10:00:00 +0075", Date.UTC(2024, 0, 1, 10)],
    ["1 Jan 2024 10:00:00 +2359", Date.UTC(2023, 11, 31, 10, 1)],
    ["yesterday", 0],
  ])("parses the date %s", (text, ms) => {
    expect(parseMailDate(text)).toBe(ms);
  });
});
