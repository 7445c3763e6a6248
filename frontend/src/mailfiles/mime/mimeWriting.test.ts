// @vitest-environment node
import PostalMime from "postal-mime";
import { describe, expect, it } from "vitest";
import { judgeWithPython } from "../../test/pythonEmail";
import type { LoadedMessage, MessageAttachment } from "./mailMessage";
import {
  buildMsgEml, collectPieces, encodeHeaderWords, encodeQuotedPrintable, formatMailDate, toArrayBuffer,
} from "./mimeWriting";

const text = (raw: { bytes: Uint8Array }) => new TextDecoder().decode(raw.bytes);
const base64Text = (data: Uint8Array, before = "") =>
  Buffer.from(collectPieces([before, { base64: data }], Infinity)).toString("latin1").slice(before.length);

describe("MIME writing helpers", () => {
  it("writes quoted-printable lines of at most 76 characters and encodes trailing white space", () => {
    expect(encodeQuotedPrintable("a".repeat(200)).split("\r\n")).toEqual(["a".repeat(75) + "=", "a".repeat(75) + "=", "a".repeat(50)]);
    expect(encodeQuotedPrintable("end \nnext\t\r\nx=y ü")).toBe("end=20\r\nnext=09\r\nx=3Dy =C3=BC");
    const tokens = encodeQuotedPrintable("é".repeat(40)).split("\r\n");
    expect(tokens.every((l) => l.length <= 76)).toBe(true);
  });

  it("splits non-ASCII text into encoded words of at most 30 bytes without splitting a character", () => {
    const words = encodeHeaderWords("ä".repeat(40)).split("\r\n ");
    expect(words.length).toBeGreaterThan(2);
    for (const w of words) {
      const bytes = Buffer.from(w.slice(10, -2), "base64");
      expect(bytes.length).toBeLessThanOrEqual(30);
      expect(bytes.toString("utf8")).toMatch(/^ä+$/);
    }
  });

  it("formats dates in UTC", () => {
    expect(formatMailDate(Date.UTC(2024, 0, 1, 10, 0, 0))).toBe("Mon, 01 Jan 2024 10:00:00 +0000");
  });

  it("breaks base64 into lines of 76", () => {
    const data = Uint8Array.from({ length: 70_000 }, (_, i) => (i * 7) & 0xff);
    const joined = base64Text(data);
    expect(joined.split("\r\n").every((l) => l.length <= 76)).toBe(true);
    expect(Buffer.from(joined.replace(/\r\n/g, ""), "base64").equals(Buffer.from(data))).toBe(true);
  });

  // After "x" the lines start at an odd offset of the buffer; the bytes lie from `offset` in theirs.
  it.each([0, 1, 2, 3, 56, 57, 58, 113, 114, 115, 34_199, 34_200, 34_201, 68_402].flatMap((n) => [[n, "", 0], [n, "x", 3], [n, "xyz", 1]]))(
    "writes %i bytes as base64 lines equal to Node's after %j, read from offset %i",
    (length, before, offset) => {
      const all = Uint8Array.from({ length: Number(length) + Number(offset) }, (_, i) => ((i - Number(offset)) * 131 + 17) & 0xff);
      const data = all.subarray(Number(offset));
      const whole = Buffer.from(data).toString("base64");
      expect(base64Text(data, String(before))).toBe(whole.match(/.{1,76}/g)?.join("\r\n") ?? "");
    },
  );

  it("stops within base64 once more than the limit is held, its start as written whole", () => {
    const data = Uint8Array.from({ length: 10_000 }, (_, i) => (i * 31) & 0xff);
    const whole = collectPieces(["head\r\n", { base64: data }, "tail"], Infinity);
    for (const limit of [0, 5, 80, 84, 85, 1_000, 13_000]) {
      const cut = collectPieces(["head\r\n", { base64: data }, "tail"], limit);
      expect(cut.length).toBeGreaterThan(limit);
      expect(Buffer.from(cut).equals(Buffer.from(whole.subarray(0, cut.length)))).toBe(true);
    }
  });

  it("hands over the view's own buffer only when it covers it exactly", () => {
    const whole = new Uint8Array([1, 2, 3]);
    expect(toArrayBuffer(whole)).toBe(whole.buffer);
    expect([...new Uint8Array(toArrayBuffer(whole.subarray(1)))]).toEqual([2, 3]);
  });
});

const file = (name: string, mimeType: string, bytes: number[], extra: Partial<MessageAttachment> = {}): MessageAttachment => ({
  name, mimeType, size: bytes.length, inline: false, data: Uint8Array.from(bytes), ...extra,
});

function msg(extra: Partial<LoadedMessage>): LoadedMessage {
  return {
    header: { id: 0, folderId: "f1", from: "", fromAddress: "", to: "", subject: "Report", date: Date.UTC(2024, 0, 1, 10), size: 0, maybeAttachments: false },
    fromList: [{ name: "Berg, Anna", address: "anna@example.com" }],
    toList: [{ name: "Jürgen", address: "j@example.com" }, { name: "", address: "c@example.com" }],
    ccList: [],
    attachments: [],
    ...extra,
  };
}

describe("buildMsgEml", () => {
  const image = file("logo.png", "image/png", [137, 80, 78, 71, 0, 255], { contentId: "logo@x", inline: true });
  const pdf = file("Bericht über.pdf", "application/pdf", [37, 80, 68, 70, 10, 200]);
  const cases: [string, LoadedMessage, string][] = [
    ["HTML with an inline image, plain text and an attachment",
      msg({ text: "Hello", html: '<p>Hi <img src="cid:logo@x"></p>', attachments: [image, pdf] }),
      "multipart/mixed(multipart/alternative(text/plain, multipart/related(text/html, image/png)), application/pdf)"],
    ["no body", msg({}), "text/plain"],
    ["HTML only", msg({ html: "<b>x</b>" }), "text/html"],
  ];

  it.each(cases)("writes %s as a message Python and postal-mime read without defects", async (_, message, shape) => {
    const raw = buildMsgEml(message, 1_000_000);
    expect(raw).toMatchObject({ truncated: false, generated: true });
    const [verdict] = judgeWithPython([raw.bytes]);
    expect(verdict.defects).toEqual([]);
    expect(verdict.structure).toBe(shape);
    const parsed = await PostalMime.parse(raw.bytes);
    expect(parsed.from?.address).toBe("anna@example.com");
    expect(parsed.from?.name).toBe("Berg, Anna");
    expect(parsed.to?.map((a) => a.name)).toEqual(["Jürgen", ""]);
    expect(parsed.subject).toBe("Report");
  });

  it("keeps an attachment byte for byte under its RFC 2231 name, and writes an empty plain part without a body", async () => {
    const parsed = await PostalMime.parse(buildMsgEml(cases[0][1], 1_000_000).bytes);
    const attached = parsed.attachments.find((a) => a.mimeType === "application/pdf")!;
    expect(attached.filename).toBe("Bericht über.pdf");
    expect([...new Uint8Array(attached.content as ArrayBuffer)]).toEqual([37, 80, 68, 70, 10, 200]);
    const bare = text(buildMsgEml(msg({}), 1_000_000));
    expect(bare).toContain("Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n");
    expect(bare).toContain('From: "Berg, Anna" <anna@example.com>');
    expect(bare).toContain("To: =?UTF-8?B?SsO8cmdlbg==?= <j@example.com>, c@example.com");
  });

  it("gives people without an e-mail address (an X.500 name, none) the placeholder address, which Python reads", () => {
    const x500 = "/O=EXCHANGELABS/OU=EXCHANGE ADMINISTRATIVE GROUP (FYDIBOHF23SPDLT)/CN=RECIPIENTS/CN=JQ";
    const raw = buildMsgEml(msg({ text: "x", fromList: [{ name: "Joseph Q Bloggs", address: x500 }], toList: [{ name: "Ben", address: "" }] }));
    const text = new TextDecoder().decode(raw.bytes);
    expect(text).toContain("From: Joseph Q Bloggs <unknown@unknown.invalid>\r\nTo: Ben <unknown@unknown.invalid>\r\n");
    expect(judgeWithPython([raw.bytes])[0].defects).toEqual([]);
  });

  it("cuts at most at the maximum on a whole character and marks it truncated", () => {
    const long = msg({ text: "ü".repeat(3000) });
    const raw = buildMsgEml(long, 1000);
    expect(raw.truncated).toBe(true);
    expect(raw.bytes.byteLength).toBeLessThanOrEqual(1000);
    expect(buildMsgEml(msg({ text: "short" }), 100_000).truncated).toBe(false);
  });
});
