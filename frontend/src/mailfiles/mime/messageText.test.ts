import { describe, expect, it } from "vitest";
import type { MailFile } from "../bytes/mailFile";
import { extractSearchText, rawEml } from "./messageText";
import { loadMimeMessage } from "./mimeMessage";
import type { LoadedMessage, MessageSummary } from "./mailMessage";

const bytes = (t: string) => new TextEncoder().encode(t);
const summary: MessageSummary = { id: 3, folderId: "f1", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };
const memoryFile = (data: Uint8Array): MailFile => ({
  name: "a.eml",
  size: data.length,
  slice: (s = 0, e = data.length) => ({ arrayBuffer: async () => data.slice(s, e).buffer }),
});

const related = [
  "From: Anna <anna@example.com>",
  "To: Bob <bob@example.com>, Team: c@example.com, d@example.com;",
  "Cc: e@example.com",
  "Subject: Report",
  "Date: Tue, 02 Jan 2024 10:00:00 +0000",
  "MIME-Version: 1.0",
  'Content-Type: multipart/mixed; boundary="M"',
  "",
  "--M",
  'Content-Type: multipart/alternative; boundary="A"',
  "",
  "--A",
  "Content-Type: text/plain; charset=utf-8",
  "",
  "See the logo.",
  "--A",
  'Content-Type: multipart/related; boundary="R"',
  "",
  "--R",
  "Content-Type: text/html; charset=utf-8",
  "",
  '<p>See <img src="cid:logo@x"></p>',
  "--R",
  "Content-Type: image/png",
  "Content-ID: <logo@x>",
  "Content-Transfer-Encoding: base64",
  "",
  "iVBORw0KGgo=",
  "--R--",
  "--A--",
  "--M",
  'Content-Type: application/pdf; name="report.pdf"',
  "Content-Disposition: attachment; filename=report.pdf",
  "Content-Transfer-Encoding: base64",
  "",
  "JVBERi0xLjQK",
  "--M--",
  "",
].join("\r\n");

describe("loading MIME messages", () => {
  it("gives html, text and attachments with their inline flags", async () => {
    const message = await loadMimeMessage(bytes(related), summary);
    expect(message.html).toContain('<img src="cid:logo@x">');
    expect(message.text?.trim()).toBe("See the logo.");
    expect(message.attachments.map(({ name, mimeType, size, inline, contentId }) => ({ name, mimeType, size, inline, contentId }))).toEqual([
      { name: "logo@x", mimeType: "image/png", size: 8, inline: true, contentId: "logo@x" },
      { name: "report.pdf", mimeType: "application/pdf", size: 9, inline: false, contentId: undefined },
    ]);
    expect(message.toList.map((a) => a.address)).toEqual(["bob@example.com", "c@example.com", "d@example.com"]);
    expect(message.ccList).toEqual([{ name: "", address: "e@example.com" }]);
    expect(message.header).toMatchObject({ id: 3, from: "Anna", fromAddress: "anna@example.com", subject: "Report", date: Date.UTC(2024, 0, 2, 10) });
  });

  it("keeps the stored summary's fields", async () => {
    const message = await loadMimeMessage(bytes(related), { ...summary, from: "Kept", subject: "Stored", date: 5 });
    expect(message.header).toMatchObject({ from: "Kept", subject: "Stored", date: 5, fromAddress: "anna@example.com" });
  });
});

describe("raw and search texts", () => {
  it("cuts the raw text of a large EML on a whole character", async () => {
    const data = bytes(`Subject: x\r\n\r\n${"€".repeat(1_048_576)}`);
    const raw = await rawEml(memoryFile(data), 2_097_152);
    expect(raw.truncated).toBe(true);
    expect(raw.bytes.length).toBeLessThanOrEqual(2_097_152);
    expect(raw.bytes.length).toBeGreaterThanOrEqual(2_097_152 - 3);
    expect(new TextDecoder("utf-8", { fatal: true }).decode(raw.bytes).endsWith("€")).toBe(true);
    expect(await rawEml(memoryFile(bytes("short")), 100)).toEqual({ bytes: bytes("short"), truncated: false, generated: false });
  });

  it("takes the plain body, else the HTML without style and script, and keeps 20,000 characters", () => {
    const loaded = (text?: string, html?: string): LoadedMessage => ({ header: summary, fromList: [], toList: [], ccList: [], attachments: [], text, html });
    const html = "<style>p{color:red}</style><SCRIPT>alert(1)</SCRIPT><p>Tom&nbsp;&amp;&lt;Jerry&gt;&copy;&#169;x</p>\n\n<b>bold</b>";
    expect(extractSearchText(loaded(undefined, html))).toBe("Tom &<Jerry> x bold");
    expect(extractSearchText(loaded("  a \n\t b  ", html))).toBe("a b");
    expect(extractSearchText(loaded("word ".repeat(10_000)))).toHaveLength(20_000);
  });

  it("turns every run of white space, of any kind, into one blank", () => {
    const loaded = (text: string): LoadedMessage => ({ header: summary, fromList: [], toList: [], ccList: [], attachments: [], text });
    const pieces = [" ", "  ", "\t", "\r\n", "\n", "\u00a0", "\u2028", "\u3000", "\ufeff", "a", "bc"];
    let seed = 7;
    for (let n = 0; n < 500; n++) {
      let text = "";
      for (let k = 0; k < 12; k++) {
        seed = (seed * 1_103_515_245 + 12_345) % 2_147_483_648;
        text += pieces[seed % pieces.length];
      }
      expect([text, extractSearchText(loaded(text))]).toEqual([text, text.replace(/\s+/g, " ").trim()]);
    }
  });

  it("cuts a long text at the same place as collapsing all of it would", () => {
    const loaded = (text: string): LoadedMessage => ({ header: summary, fromList: [], toList: [], ccList: [], attachments: [], text });
    const whole = (text: string) => text.replace(/\s+/g, " ").trim().slice(0, 20_000);
    const cases = [
      ["blanks across the first piece's end", "a".repeat(39_999) + " ".repeat(50_000) + "b".repeat(30_000)],
      ["words to the limit, then white space only", " \n".repeat(30_000) + "w ".repeat(10_000) + "\t".repeat(200_000)],
      ["mostly white space", ("x" + " \r\n".repeat(300)).repeat(2_000)],
      ["a pair of surrogates on the limit", "\u00a0".repeat(100_000) + "a".repeat(19_999) + "😀".repeat(20_000)],
    ];
    for (const [name, text] of cases) {
      const expected = whole(text!);
      expect([name, extractSearchText(loaded(text))]).toEqual([name, /[\ud800-\udbff]$/.test(expected) ? expected.slice(0, -1) : expected]);
    }
  });
});
