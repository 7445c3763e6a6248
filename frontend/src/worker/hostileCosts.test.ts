// @vitest-environment node
// Files built against the worker's own structures, each beside a control of the same shape: words
// whose hashes all start one walk of the word table (made here from the hash the table uses, from a
// seed the test knows), a header of lines without a colon, NUL bytes in a body, a query of 5,000
// terms and a PST of 20,000 folders. Each costs at most three times the CPU of its control, measured
// in the same run, and lists and finds what its control's oracle (Python's mailbox and email, or the
// file's making) says.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { nodeFile } from "../test/nodeFile";
import { seededRandom } from "../test/seededRandom";
import { MessageStore } from "./messageStore";
import { mixed } from "../mailfiles/bytes/hashMix";
import { WordTable, wordHash } from "./wordTable";

const work = mkdtempSync(join(tmpdir(), "hostile-costs-"));
afterAll(() => rmSync(work, { recursive: true, force: true }));

/** The seed the word tables of the stores below start from, known to the words made to flood them. */
const KNOWN_SEED = 0x2545f491;
const FROM = "From a@example.org Mon Jan  1 10:00:00 2024\n";

/**
 * Seven-letter words whose mixed hash from `seed` has the bits of `bits` clear: with bits 8 to 15 (the
 * default) all start their walk in slots 0-255 of any table up to 65,536 slots.
 */
function collidingWords(count: number, seed: number, bits = 0xff00): string[] {
  const found: string[] = [];
  const next = seededRandom(82);
  while (found.length < count) {
    const word = Array.from({ length: 7 }, () => String.fromCharCode(97 + Math.floor(next() * 26))).join("");
    if ((mixed(wordHash(word, seed)) & bits) === 0) found.push(word);
  }
  return [...new Set(found)];
}

function randomWords(count: number): string[] {
  const next = seededRandom(83);
  return Array.from({ length: count }, () => Array.from({ length: 7 }, () => String.fromCharCode(97 + Math.floor(next() * 26))).join(""));
}

/** An MBOX of `messages` messages, each with its share of `words` in its body (and its subject), and "walrus" in every other body. */
function wordsMbox(path: string, words: string[], messages: number): string {
  const per = Math.ceil(words.length / messages);
  const text = Array.from({ length: messages }, (_, m) => {
    const mine = words.slice(m * per, (m + 1) * per);
    return `${FROM}From: a@example.org\nSubject: ${mine.slice(0, 200).join(" ")}\n\n${mine.join(" ")}${m % 2 ? " walrus" : ""}\n\n`;
  }).join("");
  writeFileSync(path, text);
  return path;
}

function written(name: string, text: string | Uint8Array): string {
  const path = join(work, name);
  writeFileSync(path, text);
  return path;
}

/** An EML whose header holds `lines` lines of 70 characters, colon-less or fields, and "walrus" in its body. */
const longHeader = (name: string, lines: number, colon: boolean) =>
  written(name, `From: a@example.org\nSubject: long\n${(colon ? `X-A: ${"x".repeat(65)}\n` : `${"x".repeat(70)}\n`).repeat(lines)}\nwalrus body\n`);

/** Three messages, the first with `nul` in its body. */
const threeMessages = (name: string, nul: string) =>
  written(name, [`${FROM}From: a@b\nSubject: one\n\nwalrus ${nul} x\n\n`, `${FROM}From: a@b\nSubject: two\n\nwalrus\n\n`, `${FROM}From: a@b\nSubject: three\n\nthree\n\n`].join(""));

/** A message as another program writes it: a body in binary transfer of 16,077 NUL bytes among text. */
const binaryBody = (name: string, nul: string) =>
  written(name, `From: a@b\r\nSubject: tnef\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: binary\r\n\r\nwalrus ${nul.repeat(16_077)} end\r\n`);

function madePst(kind: string, count: number): string {
  const path = join(work, `${kind}.pst`);
  execFileSync("/usr/bin/python3", [join(__dirname, "../test/make_hostile.py"), kind, path, String(count)]);
  return path;
}

/** `count` words of "aa" and a base-26 number of 5 letters from `from`, in the order they sort. */
const aaWords = (from: number, count: number) =>
  Array.from({ length: count }, (_, i) => `aa${Array.from({ length: 5 }, (_, k) => String.fromCharCode(97 + (Math.floor((from + i) / 26 ** (4 - k)) % 26))).join("")}`);

/** An MBOX of `messages` messages whose bodies hold `words` in turn, each message a run of 42 or 43 of them (the subject a number). */
function runsMbox(name: string, words: string[], messages: number): string {
  const text = Array.from({ length: messages }, (_, m) => {
    const run = words.slice(Math.floor((m * words.length) / messages), Math.floor(((m + 1) * words.length) / messages));
    return `${FROM}From: a@example.org\nSubject: note ${m}\n\n${run.join(" ")}\n\n`;
  }).join("");
  return written(name, text);
}

/** 2,338 messages whose words begin 100,491 ways with "aa", and its control: each message one such word among others. */
const Q64_MESSAGES = 2_338;
const q64 = () => runsMbox("q64.mbox", aaWords(0, 100_491), Q64_MESSAGES);
const q64Control = () => {
  const firsts = new Set(Array.from({ length: Q64_MESSAGES }, (_, m) => Math.floor((m * 100_491) / Q64_MESSAGES)));
  return runsMbox("q64-control.mbox", aaWords(0, 100_491).map((w, i) => (firsts.has(i) ? w : `b${w}`)), Q64_MESSAGES);
};

/** A word of 70 characters, and 40 messages of which only the first holds it: the others hold another word of its first 64 (or, in the control, none). */
const LONG_WORD = `${"q".repeat(64)}walrus`;
const longWords = (name: string, sharing: boolean) =>
  written(name, Array.from({ length: 40 }, (_, m) => `${FROM}From: a@b\nSubject: long ${m}\n\n${m === 0 ? LONG_WORD : `${sharing ? "q".repeat(64) : "z".repeat(64)}other${m}`} end\n\n`).join(""));

/** A message of `mib` MiB of HTML lines heavy with entities and tags (or, in the control, of plain lines), "walrus" at its start. */
const bigBody = (name: string, mib: number, html: boolean) => {
  const line = html ? "<p>walrus &amp; <b>friends</b> &lt;tag&gt; &#169; &nbsp;here</p>\n" : "walrus and friends, a tag here and more of it\n";
  return written(name, `From: a@b\nSubject: big\nContent-Type: text/${html ? "html" : "plain"}\n\n${line.repeat(Math.ceil((mib << 20) / line.length))}`);
};

/** The original message, with "walrus" in its text and HTML, forwarded inline `times` times (or, in the control, its text at the top). */
function forwarded(name: string, times: number): string {
  let message = "From: first@b\nSubject: original\nContent-Type: multipart/alternative; boundary=alt\n\n--alt\nContent-Type: text/plain\n\nthe walrus says\n--alt\nContent-Type: text/html\n\n<p>the walrus says</p>\n--alt--\n";
  for (let i = 0; i < times; i++)
    message = `From: f${i}@b\nSubject: Fwd ${i}\nContent-Type: multipart/mixed; boundary=f${i}\n\n--f${i}\nContent-Type: text/plain\n\nsee below\n--f${i}\nContent-Type: message/rfc822\n\n${message}--f${i}--\n`;
  return written(name, message);
}

/** A multipart of 4 MiB of attached lines and a text holding "walrus", within `levels` multiparts. */
function nested(name: string, levels: number): string {
  let part = `Content-Type: multipart/mixed; boundary=base\n\n--base\nContent-Type: application/octet-stream\n\n${"a few words of data\n".repeat(200_000)}--base\nContent-Type: text/plain\n\nthe walrus\n--base--\n`;
  for (let i = 0; i < levels; i++) part = `Content-Type: multipart/mixed; boundary=n${i}\n\n--n${i}\n${part}--n${i}--\n`;
  return written(name, `From: a@b\nSubject: nested\n${part}`);
}

/** Python's count of a file's messages and of those whose text (lower case) matches `pattern`: "walrus" anywhere by default. */
function pythonOracle(path: string, pattern = "walrus"): { count: number; hits: number } {
  const script = String.raw`
import email, mailbox, re, sys
from email import policy
path = sys.argv[1]
if path.endswith(".mbox"):
    messages = list(mailbox.mbox(path, factory=lambda f: email.message_from_binary_file(f, policy=policy.default)))
else:
    messages = [email.message_from_binary_file(open(path, "rb"), policy=policy.default)]
def text(m):
    body = m.get_body(("plain",))
    return (body.get_content() if body is not None else "") + " " + str(m.get("subject", ""))
print(len(messages), sum(re.search(sys.argv[2], text(m).lower()) is not None for m in messages))`;
  const [count, hits] = execFileSync("/usr/bin/python3", ["-c", script, path, pattern], { encoding: "utf8" }).trim().split(" ").map(Number);
  return { count, hits };
}

interface Run {
  /** Messages listed, and those found by the query. */
  count: number;
  hits: number;
  cpu: number;
}

/** Adds the file to a store of its own, waits for its texts, lists it and asks the query `times` times: the CPU of it all. */
async function run(path: string, query = "walrus", times = 1): Promise<Run> {
  const start = process.cpuUsage();
  const store = new MessageStore(undefined, undefined, KNOWN_SEED);
  await store.addFile(nodeFile(path));
  for (let i = 0; i < 30_000 && store.status().textProgress < 1; i++) await new Promise((r) => setTimeout(r, 1));
  const root = store.listFolders()[0]!;
  let hits = 0;
  for (let i = 0; i < times; i++) hits = store.list({ folderId: root.id, query, limit: 1 }).total;
  const used = process.cpuUsage(start);
  return { count: root.count, hits, cpu: used.user + used.system };
}

const FLOOD = 20_000;
const SPREAD = 20_000;
const manyTerms = (terms: string[], count: number) => Array.from({ length: count }, (_, i) => terms[i % terms.length]).join(" ");
const queryWords = randomWords(64);
const otherWords = randomWords(200_000);

interface Case {
  hostile: () => string;
  control: () => string;
  /** The queries of the hostile file and of its control, each asked `times` times. */
  queries?: [string, string];
  times?: number;
  /** What the control lists and finds; Python's reading of it (its messages matching `pattern`) when not given. */
  oracle?: { count: number; hits: number };
  pattern?: string;
}

const cases: [string, Case][] = [
  ["words that all start one walk of the word table", { hostile: () => wordsMbox(join(work, "flood.mbox"), collidingWords(FLOOD, KNOWN_SEED), 40), control: () => wordsMbox(join(work, "words.mbox"), randomWords(FLOOD), 40) }],
  ["a header of 30,000 lines without a colon (2 MB)", { hostile: () => longHeader("colonless.eml", 30_000, false), control: () => longHeader("fields.eml", 30_000, true) }],
  ["a NUL byte in the first message's body", { hostile: () => threeMessages("nul.mbox", "\u0000"), control: () => threeMessages("text.mbox", "-") }],
  ["a body in binary transfer of 16,077 NUL bytes", { hostile: () => binaryBody("tnef.eml", "\u0000"), control: () => binaryBody("text.eml", "-") }],
  ["a query of 5,000 terms", {
    hostile: () => wordsMbox(join(work, "query.mbox"), Array.from({ length: 2_000 }, (_, i) => [...queryWords, ...otherWords.slice(i * 100, i * 100 + 100)]).flat(), 2_000),
    control: () => join(work, "query.mbox"),
    queries: [manyTerms([...queryWords, ...queryWords.map((w) => w.slice(0, 3))], 5_000), queryWords.join(" ")],
    times: 20,
    oracle: { count: 2_000, hits: 2_000 },
  }],
  ["a term that 100,491 words begin with", { hostile: q64, control: q64Control, queries: ["aa", "aa"], pattern: "(?<![a-z0-9])aa" }],
  ["a term of 70 characters whose first 64 begin another word of 39 messages", {
    hostile: () => longWords("long.mbox", true),
    control: () => longWords("long-control.mbox", false),
    queries: [LONG_WORD, LONG_WORD],
    pattern: `(?<![a-z0-9])${LONG_WORD}`,
  }],
  ["an HTML body of 8 MiB heavy with entities and tags", { hostile: () => bigBody("big.html.eml", 8, true), control: () => bigBody("big.plain.eml", 8, false), oracle: { count: 1, hits: 1 } }],
  ["a message forwarded inline four times", { hostile: () => forwarded("forwarded.eml", 4), control: () => forwarded("original.eml", 0), oracle: { count: 1, hits: 1 } }],
  ["a text and 4 MiB of data 256 parts deep", { hostile: () => nested("nested.eml", 255), control: () => nested("flat.eml", 0), oracle: { count: 1, hits: 1 } }],
  ["a PST of 20,000 folders of one message each", { hostile: () => madePst("pst-folders", SPREAD), control: () => madePst("pst-one-folder", SPREAD), queries: ["one of many", "one of many"], oracle: { count: SPREAD, hits: SPREAD } }],
];

describe("crafted files beside their controls", () => {
  it.each(cases)("reads %s at most three times as dear as its control, listing and finding what its oracle says", async (_, c) => {
    const [hostilePath, controlPath] = [c.hostile(), c.control()];
    const oracle = c.oracle ?? pythonOracle(controlPath, c.pattern);
    // a file read by its words is read so by Python too
    if (c.pattern) expect(pythonOracle(hostilePath, c.pattern)).toEqual(oracle);
    const [hostileQuery, controlQuery] = c.queries ?? ["walrus", "walrus"];
    // the least of the passes of each, taken in turns (the first compiling what both use): three, and
    // more while the control has taken less than half a second, so that a collection of garbage that
    // falls into every pass of a few milliseconds cannot make the ratio
    const controls: Run[] = [];
    const hostiles: Run[] = [];
    const spent = (runs: Run[]) => runs.reduce((sum, r) => sum + r.cpu, 0);
    for (let pass = 0; pass < 3 || (pass < 30 && spent(controls) < 500_000); pass++) {
      controls.push(await run(controlPath, controlQuery, c.times));
      hostiles.push(await run(hostilePath, hostileQuery, c.times));
    }
    const least = (runs: Run[]) => runs.reduce((a, b) => (b.cpu < a.cpu ? b : a));
    const [control, hostile] = [least(controls), least(hostiles)];
    expect([hostile.count, hostile.hits, control.count, control.hits]).toEqual([oracle.count, oracle.hits, oracle.count, oracle.hits]);
    expect(hostile.cpu / control.cpu).toBeLessThanOrEqual(3);
  }, 300_000);
});

describe("the word table under a known seed", () => {
  it("finds 20,000 words that all start one walk as fast as 20,000 others, by rebuilding under a new seed", () => {
    const cost = (words: string[]) => {
      const start = process.cpuUsage();
      const table = new WordTable(KNOWN_SEED);
      for (let round = 0; round < 50; round++) for (const w of words) table.id(w, 0, w.length, wordHash(w, table.seed));
      const used = process.cpuUsage(start);
      expect(table.size).toBe(new Set(words).size);
      return { cpu: used.user + used.system, seed: table.seed };
    };
    // the least of five passes of each, taken in turns
    const [plain, colliding] = [randomWords(FLOOD), collidingWords(FLOOD, KNOWN_SEED)];
    const passes = Array.from({ length: 5 }, () => [cost(plain), cost(colliding)]);
    const least = (side: number) => passes.map((pass) => pass[side]).reduce((a, b) => (b.cpu < a.cpu ? b : a));
    const [control, flood] = [least(0), least(1)];
    expect(flood.seed).not.toBe(KNOWN_SEED);
    expect(flood.cpu / control.cpu).toBeLessThanOrEqual(3);
  }, 300_000);  // a bound on a hang only: the cost is measured in CPU against the control
});

describe("the word table's walk", () => {
  // words whose hashes from KNOWN_SEED share their low 12 bits: the n-th of them walks n slots in tables of up to 4,096
  const sharing = collidingWords(480, KNOWN_SEED, 0xfff);
  const cases: [string, number, number[], number][] = [
    ["47 slots, one less than its bound", 48, [0x1234567], KNOWN_SEED],
    ["48 slots, its bound", 49, [0x1234567], KNOWN_SEED],
    ["49 slots", 50, [0x1234567], 0x1234567],
    ["49 slots, and as many under the next seed when the slots are built anew", 50, [KNOWN_SEED, 0x1234567], 0x1234567],
    ["479 slots", 480, [0x1234567], 0x1234567],
  ];
  it.each(cases)("keeps every word's number and a seed whose walks stay within the bound, for a walk of %s", (_, count, next, seed) => {
    const words = sharing.slice(0, count);
    const seeds = [...next];
    const table = new WordTable(KNOWN_SEED, () => seeds.shift() ?? 0x7654321);
    for (const w of words) table.id(w, 0, w.length, wordHash(w, table.seed));
    expect([table.seed, seeds.length]).toEqual([seed, seed === KNOWN_SEED ? next.length : 0]);
    expect(words.map((w) => table.id(w, 0, w.length, wordHash(w, table.seed)))).toEqual(words.map((_, i) => i));
  });

  it("gives a text's words looked up together their numbers when the seed changes among them", () => {
    // the 50th word walks past the bound: the words after it are hashed from the seed it brings
    const words = [...sharing.slice(0, 60), ...sharing.slice(0, 60)];
    const text = words.join(" ");
    const table = new WordTable(KNOWN_SEED, () => 0x1234567);
    const spans = Int32Array.from(words.flatMap((w, i) => [i * 8, i * 8 + 7, wordHash(w, KNOWN_SEED)]));
    expect([...table.ids(text, spans, words.length)]).toEqual(words.map((_, i) => i % 60));
    expect([table.seed, table.size]).toEqual([0x1234567, 60]);
  });
});

/** Python's subjects of a file's messages. */
function pythonSubjects(path: string): string[] {
  const script = String.raw`
import email, json, mailbox, sys
from email import policy
path = sys.argv[1]
read = lambda f: email.message_from_binary_file(f, policy=policy.default)
messages = list(mailbox.mbox(path, factory=read)) if path.endswith(".mbox") else [read(open(path, "rb"))]
print(json.dumps([str(m.get("subject", "")) for m in messages]))`;
  return JSON.parse(execFileSync("/usr/bin/python3", ["-c", script, path], { encoding: "utf8" })) as string[];
}

describe("header lines that end in a carriage return alone", () => {
  const cases: [string, string][] = [
    ["an EML of CR lines whose body ends in a line feed", "From: a@b\rSubject: walrus crossing\rDate: Mon, 1 Jan 2024 10:00:00 +0000\r\rbody\n"],
    ["an MBOX of CR lines between LF From lines", `${FROM}From: a@b\rSubject: walrus crossing\r\rbody\r\n${FROM}From: b@b\rSubject: second\r\rbody\r\n`],
    ["an MBOX of CR, LF and CRLF lines", `${FROM}From: a@b\rSubject: walrus\r\n crossing\nTo: c@d\r\rbody\n`],
  ];
  it.each(cases)("lists the subjects Python reads: %s", async (_, text) => {
    const path = written(`cr-${text.length}.${text.startsWith("From ") ? "mbox" : "eml"}`, text);
    const store = new MessageStore();
    await store.addFile(nodeFile(path));
    const folder = store.listFolders()[0]!;
    const subjects = store.list({ folderId: folder.id, sort: "date-asc", offset: 0, limit: 10 }).items.map((m) => m.subject);
    expect(subjects.sort()).toEqual(pythonSubjects(path).sort());
  });
});

describe("mail of other programs beside files that are no mail", () => {
  it("lists and opens a message whose body in binary transfer holds 16,077 NUL bytes, alone and in its folder, and refuses a PNG named .eml", async () => {
    const tnef = binaryBody("other.eml", "\u0000");
    const png = written("picture.eml", Uint8Array.of(0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, ...new Uint8Array(200)));
    for (const folder of [undefined, "Saved"]) {
      const store = new MessageStore();
      expect(await store.addFile(nodeFile(tnef), { folder })).toMatchObject({ ok: true, format: "eml" });
      expect(await store.addFile(nodeFile(png), { folder })).toEqual({ ok: false, reason: "unsupported" });
      const [id] = store.listIds({ folderId: store.listFolders()[0]!.id });
      const loaded = await store.loadMessage(id!);
      expect([loaded.header.subject, loaded.text?.includes("walrus")]).toEqual(["tnef", true]);
    }
  });
});
