import { describe, expect, it } from "vitest";
import { extractSearchText } from "./messageText";
import { loadMimeMessage } from "./mimeMessage";
import { MimeTextStream, mimeSearchText } from "./mimeText";
import type { MessageSummary } from "./mailMessage";

const summary: MessageSummary = { id: 1, folderId: "f", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };
const head = "From: a@example.org\nSubject: s\nMIME-Version: 1.0\n";
const b64 = (text: string) => Buffer.from(text, "utf-8").toString("base64").replace(/.{20}/g, "$&\n");

// Messages as mail programs write them; the search text from their bytes must be the one the
// MIME parser's loaded message gives.
const MESSAGES: [string, string | Uint8Array<ArrayBuffer>][] = [
  ["no content type", "From: a@example.org\n\nJust text.\nSecond line.\n"],
  ["plain in ISO-8859-1, quoted-printable", `${head}Content-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: quoted-printable\n\nGr=FC=DFe aus K=F6ln, eine sehr lange Zeile die wei=\nter geht\n`],
  ["HTML only, base64", `${head}Content-Type: text/html; charset="utf-8"\nContent-Transfer-Encoding: base64\n\n${b64("<html><style>p{}</style><body><p>Привет &amp; мир</p></body></html>")}\n`],
  ["alternative with CRLF", `${head}Content-Type: multipart/alternative; boundary="=_a b"\n\n--=_a b\nContent-Type: text/plain; charset=utf-8\n\nPlain words here\n--=_a b\nContent-Type: text/html\n\n<p>Html words</p>\n--=_a b--\n`.replace(/\n/g, "\r\n")],
  ["mixed: text, a text attachment, a PDF", `${head}Content-Type: multipart/mixed; boundary=b\n\npreamble\n--b\nContent-Type: text/plain\n\nThe body.\n--b\nContent-Type: text/plain; name=notes.txt\nContent-Disposition: attachment; filename=notes.txt\n\nAttached words\n--b\nContent-Type: application/pdf\nContent-Transfer-Encoding: base64\n\nJVBERi0=\n--b--\nepilogue\n`],
  ["nested alternative in related in mixed, windows-1251", `${head}Content-Type: multipart/mixed; boundary="o"\n\n--o\nContent-Type: multipart/related; boundary="r"\n\n--r\nContent-Type: multipart/alternative; boundary="a"\n\n--a\nContent-Type: text/plain; charset=windows-1251\nContent-Transfer-Encoding: 8bit\n\n`],
  ["a boundary never closed", `${head}Content-Type: multipart/mixed; boundary=x\n\n--x\nContent-Type: text/plain\n\nUnclosed part text\n`],
  ["base64 padded on every line", `${head}Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n\nUGFkZGVk\nIGxpbmU=\nIGJ5IGxpbmU=\n`],
  ["a part of type text without a subtype", `${head}Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text; charset=utf-8\n\nNo subtype words\n--b--\n`],
];

function forwardedTimes(times: number): string {
  let message = "From: first@example.org\nSubject: original\nContent-Type: multipart/alternative; boundary=alt\n\n--alt\nContent-Type: text/plain\n\nthe walrus says\n--alt\nContent-Type: text/html\n\n<p>the walrus says</p>\n--alt--\n";
  for (let i = 0; i < times; i++)
    message = `From: f${i}@example.org\nSubject: Fwd ${i}\nContent-Type: multipart/mixed; boundary=f${i}\n\n--f${i}\nContent-Type: text/plain\n\nsee below ${i}\n--f${i}\nContent-Type: message/rfc822\n\n${message}--f${i}--\n`;
  return message;
}
MESSAGES[5][1] = new Uint8Array([
  ...Buffer.from(MESSAGES[5][1] as string),
  0xcf, 0xf0, 0xe8, 0xe2, 0xe5, 0xf2, 0x0a,
  ...Buffer.from("--a\nContent-Type: text/html\n\n<b>html</b>\n--a--\n--r--\n--o--\n"),
]);

describe("search text from a message's bytes", () => {
  it.each(MESSAGES)("%s: the same as from the loaded message", async (_, message) => {
    const bytes = typeof message === "string" ? new TextEncoder().encode(message) : message;
    const expected = extractSearchText(await loadMimeMessage(bytes, summary));
    expect(expected).not.toBe("");
    expect(mimeSearchText(bytes)).toBe(expected);
  });

  it("takes the sender, subject and text of a message forwarded inline, not of one attached", async () => {
    const forwarded = (disposition: string) =>
      new TextEncoder().encode(`${head}Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\nSee below.\n` +
        `--b\nContent-Type: message/rfc822\n${disposition}\nFrom: Inner Person <in@example.org>\nSubject: =?UTF-8?Q?K=C3=B6ln?= plans\n\nInner body\n--b--\n`);
    for (const words of [mimeSearchText(forwarded("")), extractSearchText(await loadMimeMessage(forwarded(""), summary))])
      for (const word of ["See below.", "Inner Person", "Köln plans", "Inner body"]) expect(words).toContain(word);
    expect(mimeSearchText(forwarded("Content-Disposition: attachment"))).toBe("See below.");
  });

  it("takes the text of a message forwarded inline within as many as the reader shows, and no more", async () => {
    for (const times of [4, 9, 10, 11]) {
      const bytes = new TextEncoder().encode(forwardedTimes(times));
      const words = [mimeSearchText(bytes), extractSearchText(await loadMimeMessage(bytes, summary))];
      expect([times, ...words.map((w) => w.includes("the walrus says"))]).toEqual([times, times <= 10, times <= 10]);
    }
  });

  it("reads cut and random bytes without failing, to no more text than bytes", () => {
    let seed = 7;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) % 256;
    const inputs: Uint8Array[] = [Uint8Array.from({ length: 65_536 }, random)];
    for (const [, message] of MESSAGES) {
      const bytes = typeof message === "string" ? new TextEncoder().encode(message) : message;
      for (let cut = 0; cut < bytes.length; cut += 7) inputs.push(bytes.subarray(0, cut));
    }
    for (const bytes of inputs) {
      expect(mimeSearchText(bytes).length).toBeLessThanOrEqual(bytes.length + 8 * 4);
    }
  });

  it("finds no text in a message of a header alone, of attachments only, nor beyond the nesting limit", () => {
    for (const header of ["Subject: m1\n\n", "Content-Type: message/rfc822\n\n", "Subject: no blank line"])
      expect(mimeSearchText(new TextEncoder().encode(header))).toBe("");
    const attachment = `${head}Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: image/png\n\nxx\n--b--\n`;
    expect(mimeSearchText(new TextEncoder().encode(attachment))).toBe("");
    const nested = (levels: number) => {
      let deep = "Content-Type: text/plain\n\ndeep text\n";
      for (let i = 0; i < levels; i++) deep = `Content-Type: multipart/mixed; boundary=n${i}\n\n--n${i}\n${deep}--n${i}--\n`;
      return new TextEncoder().encode(deep);
    };
    const cases: [number, string][] = [[255, "deep text"], [256, "deep text"], [257, ""], [2_560, ""]];
    for (const [levels, text] of cases) expect([levels, mimeSearchText(nested(levels))]).toEqual([levels, text]);
  });
});

describe("search text from a message's bytes in pieces", () => {
  const line = "a line of words, some of them walrus, to read in pieces\n";
  const big = (lines: number) => line.repeat(lines);
  const piecesOf = (bytes: Uint8Array, size: number) => Array.from({ length: Math.ceil(bytes.length / size) }, (_, i) => bytes.subarray(i * size, (i + 1) * size));
  const streamed = (pieces: Uint8Array[]) => {
    const stream = new MimeTextStream();
    for (const piece of pieces) stream.push(piece);
    return stream.end();
  };
  const LARGER: [string, string][] = [
    ["a plain body longer than the text kept", `${head}\n${big(2_000)}`],
    ["a quoted-printable body of soft line breaks", `${head}Content-Transfer-Encoding: quoted-printable\n\n${"Gr=FC=DFe wei=\nter =3D ".repeat(3_000)}\n`],
    ["an attachment of 200 KiB before the text", `${head}Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n\n${"QUJD".repeat(19).concat("\n").repeat(2_700)}--b\nContent-Type: text/plain\n\nthe text after it\n--b--\n`],
    ["a base64 HTML body in an alternative after an empty plain one", `${head}Content-Type: multipart/alternative; boundary=a\n\n--a\nContent-Type: text/plain\n\n\n--a\nContent-Type: text/html\nContent-Transfer-Encoding: base64\n\n${b64(`<p>${big(300)}</p>`)}\n--a--\n`],
    ["a message forwarded inline four times", forwardedTimes(4)],
  ];
  const all = [...MESSAGES, ...LARGER].map(([name, m]) => [name, typeof m === "string" ? new TextEncoder().encode(m) : m] as const);

  it.each(all)("%s: the same text in pieces of any size as whole", (_, bytes) => {
    const whole = mimeSearchText(bytes);
    for (const size of [1, 2, 3, 7, 64, 1_000, 16_385, 65_536]) expect([size, streamed(piecesOf(bytes, size))]).toEqual([size, whole]);
  });

  it("wants no more bytes of a body once its text is complete, and reads on past an attachment", () => {
    const stream = new MimeTextStream();
    const pieces = piecesOf(new TextEncoder().encode(`${head}\n${big(200_000)}`), 65_536);
    let pushed = 0;
    while (!stream.done) stream.push(pieces[pushed++]);
    expect([pushed, stream.end()]).toEqual([1, mimeSearchText(pieces[0])]);
    const attached = new MimeTextStream();
    for (const piece of piecesOf(new TextEncoder().encode(LARGER[2][1]), 4_096)) expect(attached.done).toBe(false), attached.push(piece);
    expect(attached.end()).toBe("the text after it");
  });
});
