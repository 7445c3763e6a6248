// @vitest-environment node
// Mail files built to hit what the readers parse as text: runs of a hundred thousand blanks or "<" in
// the fields that patterns and scans read, which took quadratic time before (minutes to never for these
// sizes), and the MSG and MBOX shapes that refused or swelled a valid file. Each case is read at a
// size where quadratic work would run for minutes, so a return of that work fails by the test's time out.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { htmlToText, normalizeText } from "../mailfiles/outlook/itemText";
import { personOf } from "../mailfiles/olm/olmItemFields";
import { plainTextBlock } from "../explorer/reader/frameDocument";
import { isRemoteUrl } from "../explorer/reader/remoteUrls";
import { parseAddress, parseMailDate } from "../mailfiles/mime/mailHeaders";
import { isFromLine } from "../mailfiles/mbox/mbox";
import { replaceElements, replaceTags } from "../mailfiles/mime/htmlScan";
import { extractSearchText } from "../mailfiles/mime/messageText";
import { mimeSearchText } from "../mailfiles/mime/mimeText";
import { readMsgFile } from "../mailfiles/msg/msgFile";
import { elementCount } from "../mailfiles/olm/olmEntries";
import { decodeXmlEntities } from "../mailfiles/olm/olmXml";
import { splitDisplayNames, summarizeNames } from "../mailfiles/outlook/outlookItem";
import { rtfToText } from "../mailfiles/rtf/rtf";
import { brokenNamedProperty, MSG_FIELDS, mbox, MIME_FIELDS, msg, nestedStorages, renameInStorage, renameStream } from "../test/hostileMail";
import { bytesFile } from "../test/nodeFile";
import { seededRandom } from "../test/seededRandom";
import { StandInOutlook, standInReaders } from "../test/standInReaders";
import { MessageStore } from "./messageStore";
import type { MessageSummary } from "./protocol";

const N = 100_000;
const blanks = (n = N) => " ".repeat(n);
const summary: MessageSummary = { id: 0, folderId: "f1", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };

describe("texts of a hundred thousand blanks or brackets", () => {
  const cases: [string, () => unknown, unknown][] = [
    ["a date with folding white space", () => parseMailDate(`Mon,${blanks()}01 Jan 2024${blanks()}10:00:00 +0100${blanks()}(CET)${blanks()}`), Date.UTC(2024, 0, 1, 9)],
    ["a date that fails after its blanks", () => parseMailDate(`Mon${blanks()}x`), 0],
    ["a date of blanks and an open comment", () => parseMailDate(`${blanks()}(${blanks()}`), 0],
    ["a sender of letters without an at sign", () => parseAddress("a".repeat(N)).address.length, N],
    ["a sender whose address follows a long word", () => parseAddress(`${"a".repeat(N)} anna@example.org`), { name: "", address: "anna@example.org" }],
    ["an at sign at the ends of words only", () => parseAddress(`@${"a".repeat(N)}@ b@`).address.length, N + 5],
    ["an HTML body of brackets", () => extractSearchText({ html: "<".repeat(3 * N) }).length, 20_000],
    // a style element never closed hides the rest of the body, as a browser shows it
    ["an HTML body of unclosed style elements", () => extractSearchText({ html: `visible${"<style>".repeat(N)}hidden` }), "visible"],
    // one tag whose name holds every "<style" after the first, no style element: a browser shows the y
    ["an HTML body of style elements opened without end", () => extractSearchText({ html: `x${"<style".repeat(N)}>y` }), "x y"],
    ["an HTML body of script openings and one close", () => extractSearchText({ html: `${"<script>".repeat(N)}hidden</script>shown` }), "shown"],
    ["an HTML body of svg elements nested deep, then end tags that close none", () => extractSearchText({ html: `<svg>${"<g>".repeat(N)}${"</q>".repeat(N)}</svg>shown` }), "shown"],
    ["an HTML body of end tags beyond the HTML within an svg", () => extractSearchText({ html: `<svg><g><foreignObject>${"<i>".repeat(N)}${"</g>".repeat(N)}shown` }), "shown"],
    ["an HTML body of comments and scripts opened without end", () => extractSearchText({ html: `${"<!--".repeat(N)}-->x${"<script><!--<script>".repeat(N)}` }), "x"],
    ["an item body of brackets", () => htmlToText(`<p>a</p>${"<".repeat(3 * N)}`).length, 3 * N + 2],
    ["an item body of line breaks before a list item", () => htmlToText(`${"<br>".repeat(N)}<li>x`), "- x"],
    ["an item body of unclosed line-break tags", () => htmlToText(`${"<br".repeat(N)}`).length, 3 * N],
    ["an RTF body of blanks", () => rtfToText(`{\\rtf1 a${blanks(2 * N)}b\\par}`).length, 2 * N + 2],
    ["display names of blanks", () => summarizeNames(splitDisplayNames(blanks(65_000))), ""],
    ["display names between runs of blanks", () => splitDisplayNames(`Anna${blanks()};${blanks()}Ben`), ["Anna", "Ben"]],
    ["an attribute of escaped ampersands", () => decodeXmlEntities("&amp;".repeat(10 * N)).length, 10 * N],
    ["references with a long name", () => decodeXmlEntities(`&${"a".repeat(N)};&lt;&constructor;`).slice(-15), ";<&constructor;"],
    ["a content type of escaped quotes", () => mimeSearchText(contentType(`text/plain; a="\\";`.repeat(N / 2))), "body"],
    ["an item file of brackets", () => elementCount(`${"<".repeat(4_096)} elementCount="7"`), 7],
    ["an attendee of blanks before its address", () => personOf(`a${blanks()}b <x@example.org>`), { name: `a${blanks()}b`, address: "x@example.org" }],
    ["a link ended by dots", () => plainTextBlock(`http://a${".".repeat(N)}b`).length > N, true],
    ["an address of blanks", () => isRemoteUrl(`x${blanks()}y`), false],
    ["a text of blanks and breaks", () => normalizeText(`a${"\n".repeat(N)}b${blanks()}c`), "a\n\nb c"],
  ];
  it.each(cases)("reads %s", (_, read, expected) => {
    expect(read()).toEqual(expected);
  }, 30_000);

  it("decodes base64 bodies of padding or invalid letters by the bytes", () => {
    const part = (body: string) => contentType("text/plain", "base64", body);
    expect(mimeSearchText(part("=".repeat(20 * N)))).toBe("");
    expect(mimeSearchText(part("!".repeat(20 * N)))).toBe("");
    expect(mimeSearchText(part(`SGVs${"=\r\n".repeat(N)}bG8`))).toBe("Hello");
  });
});

// The patterns the scans replace, as the oracle on short texts of the characters they turn on.
describe("scans that read as the patterns they replace", () => {
  const next = seededRandom(62);
  const texts = (alphabet: string[]) =>
    Array.from({ length: 3_000 }, () => Array.from({ length: Math.floor(next() * 24) }, () => alphabet[Math.floor(next() * alphabet.length)]).join(""));
  const html = texts(["<", ">", "/", " ", "\n", "a", "br", "li", "style", "STYLE", "script", "title", "head", "p", "_", "1"]);
  const pairs: [string, string[], (t: string) => unknown, (t: string) => unknown][] = [
    ["every tag", html, (t) => replaceTags(t, " "), (t) => t.replace(/<[^>]*>/g, " ")],
    ["named start tags", html, (t) => replaceTags(t, "|", ["br", "li"]), (t) => t.replace(/<(?:br|li)\b[^>]*>/gi, "|")],
    ["elements with ended start tags", html, (t) => replaceElements(t, ["style", "script"], "|", { startTagEnds: true, openToEnd: false }),
      (t) => t.replace(/<(style|script)\b[^>]*>[\s\S]*?<\/\1\s*>/gi, "|")],
    ["elements open to the end", html, (t) => replaceElements(t, ["head", "style", "script", "title"], "|", { startTagEnds: false, openToEnd: true }),
      (t) => t.replace(/<(head|style|script|title)\b[\s\S]*?(?:<\/\1\s*>|$)/gi, "|")],
    ["display names", texts([";", " ", "\t", "a", "b"]), splitDisplayNames, (t) => t.split(/\s*;\s*/).filter((s) => s !== "")],
    ["bare addresses", texts(["@", "a", " ", "<", ">", ",", '"', "\u00a0"]), (t) => parseAddress(t),
      (t) => (/<([^<>]*)>/.test(t) ? parseAddress(t) : { name: "", address: /[^\s<>,;"]+@[^\s<>,;"]+/.exec(t)?.[0] ?? t.trim() })],
    ["references", texts(["&", "#", "x", "4", "1", ";", "amp", "lt", "a"]), decodeXmlEntities,
      (t) => t.replace(/&(#?[0-9A-Za-z]+);/g, (whole, body: string) => (body.startsWith("#") ? decodeXmlEntities(whole) : ({ lt: "<", gt: ">", amp: "&", quot: '"', apos: "'" } as Record<string, string>)[body] ?? whole))],
    ["declared item counts", texts(["<", ">", " ", "\n", "elementCount", "=", '"', "1", "2", "a"]), elementCount,
      (t) => Number(/<[^>]*?\selementCount\s*=\s*"(\d+)"/.exec(t)?.[1] ?? 0)],
    ["From lines", texts(["From ", " ", "\t", "a", "1", "2", ":", "_", "\u00a0", "\u00e9"]).map((t) => `From ${t}`),
      (t) => isFromLine(latin1Bytes(t), 0, t.length), (t) => /^From \S+.*(?:\d\d:\d\d|\b\d{4}\b)/s.test(t)],
  ];
  it.each(pairs)("finds %s", (_, inputs, scan, pattern) => {
    for (const t of inputs) expect([t, scan(t)]).toEqual([t, pattern(t)]);
  });
});

const latin1Bytes = (text: string) => Uint8Array.from(text, (c) => c.charCodeAt(0));

function contentType(type: string, encoding = "7bit", body = "body"): Uint8Array {
  return new TextEncoder().encode(`Content-Type: ${type}\r\nContent-Transfer-Encoding: ${encoding}\r\n\r\n${body}`);
}

const SAMPLE = join(__dirname, "../../node_modules/msg-parser/test/Top level email.msg");

describe("MSG files of unusual shapes", () => {
  const fields: [string, Uint8Array, Partial<{ from: string; subject: string; to: string }>][] = [
    ["a sender name stored as binary", renameStream(msg(MSG_FIELDS), "__substg1.0_0C1A001F", "__substg1.0_0C1A0102"), { from: "Anna Berg", subject: "Plans" }],
    ["a subject stored as binary", renameStream(msg(MSG_FIELDS), "__substg1.0_0037001F", "__substg1.0_00370102"), { from: "Anna Berg", subject: "Plans" }],
    ["a recipient name stored as binary", renameStream(msg(MSG_FIELDS), "__substg1.0_3001001F", "__substg1.0_30010102"), { to: "Ben" }],
    ["a stream name with a lone surrogate", renameStream(msg(MSG_FIELDS), "__substg1.0_0037001F", "__substg1.0_0037001\ud800"), { from: "Anna Berg" }],
    ["a named-property entry that claims 4 GiB", brokenNamedProperty(), { from: "Anna Berg" }],
  ];
  it.each(fields)("reads %s, in the store too", async (_, bytes, expected) => {
    const message = await readMsgFile(bytes, summary);
    expect(message.header).toMatchObject(expected);
    const store = new MessageStore();
    expect(await store.addFile(bytesFile(bytes, "mail.msg"))).toMatchObject({ ok: true });
    const [id] = store.listIds({ folderId: store.listFolders()[0]!.id });
    expect((await store.loadMessage(id!)).header).toMatchObject(expected);
  });

  it("refuses storages nested thousands deep with its own text", async () => {
    await expect(readMsgFile(nestedStorages(2_000), summary)).rejects.toThrow("The MSG file is damaged: storages nested more than 256 deep");
  });

  it("names an embedded message without a display name by its file name", async () => {
    const sample = new Uint8Array(readFileSync(SAMPLE));
    const unnamed = renameInStorage(sample, "__substg1.0_3701000D", "__substg1.0_3001001F", "__substg1.0_3707001F");
    const names = (await readMsgFile(unnamed, summary)).attachments.map((a) => a.name);
    expect(names).toEqual(["Embedded email.eml", "pigeon.jpg"]);
  });
});

describe("MBOX and Outlook shapes", () => {
  it("ends each header at the next From line", async () => {
    const messages = Array.from({ length: 2_000 }, (_, i) => ({ ...MIME_FIELDS, subject: `n${i}`, plain: "", html: "" }));
    // Every message's header runs into the next From line: no blank line, no body.
    const text = new TextDecoder().decode(mbox(messages)).replace(/\r\n\r\n--b[\s\S]*?--b--\r\n/g, "\r\n");
    const store = new MessageStore();
    await store.addFile(bytesFile(new TextEncoder().encode(text), "box.mbox"));
    const listed = store.list({ folderId: store.listFolders()[0]!.id, sort: "date-asc", offset: 0, limit: 3 });
    expect([listed.total, listed.items.map((m) => m.subject)]).toEqual([2_000, ["n0", "n1", "n2"]]);
  });

  it("lists a From line on every line as that many messages", async () => {
    const line = "From a@example.org Mon Jan  1 10:00:00 2024\n";
    const store = new MessageStore();
    await store.addFile(bytesFile(new TextEncoder().encode(line.repeat(N / 5)), "lines.mbox"));
    expect(store.listFolders()[0]!.count).toBe(N / 5);
  }, 30_000);

  it("keeps an Outlook folder chain ten thousand deep, and a chain that loops", async () => {
    const depth = 10_000;
    const folders = Array.from({ length: depth }, (_, i) => ({ key: `k${i}`, name: `F${i}`, parent: i ? `k${i - 1}` : null, depth: i }));
    folders.push({ key: "a", name: "A", parent: "b", depth: 0 }, { key: "b", name: "B", parent: "a", depth: 1 });
    const message = (folder: string) => ({ folder, from: "", fromAddress: "", to: "", subject: folder, date: 0, size: 1, maybeAttachments: false });
    const reader = new StandInOutlook({ folders, messages: [message(`k${depth - 1}`), message("a")] });
    const store = new MessageStore(standInReaders(() => reader));
    expect(await store.addFile(bytesFile(new Uint8Array(8), "deep.pst"))).toMatchObject({ ok: true });
    const listed = store.listFolders();
    expect(listed.length).toBe(1 + depth + 2);
    expect(listed.at(-3)).toMatchObject({ name: `F${depth - 1}`, count: 1, depth: depth - 1 });
  });
});
