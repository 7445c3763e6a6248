// @vitest-environment node
// The mutation run: damaged copies of the samples and fixtures of every format the explorer reads
// (truncated, bits flipped, 32-bit numbers raised, maxed or lowered by one), each read in a process of
// its own with 512 MiB of heap and 5 s of CPU time, so that a hang or a runaway allocation fails its
// case instead of the run. Every case is one seed; src/test/hostileSeeds.json holds the run's first
// seed, its number of cases and the seeds that once failed, which run first. HOSTILE_SEEDS=7,8 runs
// only those seeds. The seeds from REPEATED_FIRST on damage files that repeat one structure
// (src/test/make_hostile.py): contents and recipient rows naming one node, an attachment that
// embeds its own message, a folder chain 2,000 deep, ZIP records shared by many entries.
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { availableParallelism, tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { build } from "vite";
import { afterAll, beforeAll, expect, it } from "vitest";
import { ENRON, OST_PDF } from "../test/pstSamples";
import { seededRandom } from "../test/seededRandom";
import { MAIL_FIXTURES } from "../test/mailFixtures";
import { eachField, eml, mbox, MIME_FIELDS, msg, MSG_FIELDS, olm, olmMessageXml, OLM_FIELDS } from "../test/hostileMail";

/** The CPU time a case may take: unlike its wall time, it does not grow when the machine is busy. */
const LIMIT_MS = 5_000;
/** A child that answers nothing for this long is killed: it hangs. */
const KILL_MS = 60_000;
const HEAP_MIB = 512;
const seeds = JSON.parse(readFileSync(join(__dirname, "../test/hostileSeeds.json"), "utf8")) as {
  first: number;
  cases: number;
  failed: number[];
};
const work = mkdtempSync(join(tmpdir(), "hostile-"));
let library = "";

interface Sample {
  reader: string;
  name: string;
  bytes: Uint8Array;
  repeated?: boolean;
}

const REPEATED_FIRST = 30_000_000;
const REPEATED_CASES = 60;

const text = (lines: string[]) => new TextEncoder().encode(lines.join("\r\n"));
const MIME_MESSAGE = [
  "From: =?UTF-8?B?QW5uYSBCw6ZyZw==?= <anna@example.org>",
  "To: Ben <ben@example.org>, \"Berg, Carl\" <carl@example.org>",
  "Subject: =?ISO-8859-1?Q?Gr=FC=DFe?= and more",
  "Date: Mon, 01 Jan 2024 10:00:00 +0100 (CET)",
  "MIME-Version: 1.0",
  'Content-Type: multipart/mixed; boundary="outer"',
  "",
  "--outer",
  'Content-Type: multipart/alternative; boundary="inner"',
  "",
  "--inner",
  "Content-Type: text/plain; charset=utf-8",
  "Content-Transfer-Encoding: quoted-printable",
  "",
  "Hello =C3=BCber soft=",
  "break",
  "--inner",
  "Content-Type: text/html; charset=utf-8",
  "",
  "<p>Hello <img src=\"cid:pic@x\"></p>",
  "--inner--",
  "--outer",
  'Content-Type: image/png; name="pic.png"',
  "Content-ID: <pic@x>",
  "Content-Transfer-Encoding: base64",
  "",
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==",
  "--outer",
  "Content-Type: message/rfc822",
  "",
  "From: c@example.org",
  "Subject: inner",
  "",
  "inner body",
  "--outer--",
  "",
];

function samples(): Sample[] {
  const fixture = (name: string) => new Uint8Array(readFileSync(join(MAIL_FIXTURES, name)));
  const file = (path: string) => new Uint8Array(readFileSync(path));
  execFileSync("/usr/bin/python3", [join(__dirname, "../test/make_olm.py"), work]);
  const olms = ["accounts.olm", "two-accounts.olm", "local.olm", "zip64.olm"].map((n) => file(join(work, n)));
  const zipCorpus = join(__dirname, "../../../backend/explorer/fuzz/corpus");
  const built = (kind: string, count: number, name: string) => {
    execFileSync("/usr/bin/python3", [join(__dirname, "../test/make_hostile.py"), kind, join(work, name), String(count)]);
    return file(join(work, name));
  };
  const shared = built("zip-shared", 200, "shared.olm");
  const repeated = [
    { reader: "pst", name: "rows.pst", bytes: built("pst-rows", 100_000, "rows.pst") },
    { reader: "pst", name: "embed.pst", bytes: built("pst-embed", 6, "embed.pst") },
    { reader: "pst", name: "recipients.pst", bytes: built("pst-recipients", 100_000, "recipients.pst") },
    { reader: "pst", name: "deep.pst", bytes: built("pst-deep", 2_000, "deep.pst") },
    { reader: "olm", name: "shared.olm", bytes: shared },
    { reader: "zip", name: "shared.zip", bytes: shared },
  ].map((s) => ({ ...s, repeated: true }));
  const mbox = ["From anna@example.org Mon Jan  1 10:00:00 2024", ...MIME_MESSAGE, ">From the start", "",
    "From ben@example.org Tue Jan  2 11:00:00 2024", "Subject: second", "", "body", ""];
  return [
    ...["ansi-cp932.msg", "ansi-cp1252.msg", "ole-object-attachment.msg"].map((n) => ({ reader: "msg", name: n, bytes: fixture(n) })),
    { reader: "msg", name: "top.msg", bytes: file(join(__dirname, "../../node_modules/msg-parser/test/Top level email.msg")) },
    { reader: "pst", name: "top-folder-items.pst", bytes: fixture("top-folder-items.pst") },
    { reader: "pst", name: "enron.pst", bytes: file(join(__dirname, "../..", ENRON)) },
    { reader: "pst", name: "pdf.ost", bytes: file(join(__dirname, "../..", OST_PDF)) },
    ...olms.map((bytes, i) => ({ reader: "olm", name: `archive-${i}.olm`, bytes })),
    { reader: "mbox", name: "mail.mbox", bytes: text(mbox) },
    { reader: "eml", name: "mail.eml", bytes: text(MIME_MESSAGE) },
    { reader: "eml", name: "plain.eml", bytes: text(["Subject: plain", "From: a@example.org", "", "just text", ""]) },
    ...["mixed.zip", "crc.zip", "cp437.zip"].map((n) => ({ reader: "zip", name: n, bytes: file(join(zipCorpus, n)) })),
    ...olms.map((bytes, i) => ({ reader: "zip", name: `archive-${i}.zip`, bytes })),
    ...repeated,
  ];
}

const READERS = ["msg", "pst", "olm", "mbox", "eml", "zip"];

/** The damaged copy of one seed: its reader follows from the seed, then sample and damage. */
function damaged(all: Sample[], seed: number): Sample & { damage: string } {
  const next = seededRandom(seed);
  const reader = READERS[seed % READERS.length]!;
  const repeated = seed >= REPEATED_FIRST;
  const pool = all.filter((s) => !!s.repeated === repeated && (repeated || s.reader === reader));
  const sample = pool[Math.floor(next() * pool.length)]!;
  const copy = Uint8Array.from(sample.bytes);
  // Damage in large files lands mostly in their first 2 MiB, where their structures begin.
  const at = () => Math.floor(next() * (next() < 0.5 ? Math.min(copy.length, 2 << 20) : copy.length));
  const kind = Math.floor(next() * 3);
  if (kind === 0) {
    const end = Math.floor(next() * copy.length);
    return { ...sample, bytes: copy.subarray(0, end), damage: `cut at ${end}` };
  }
  const places: number[] = [];
  for (let k = 0, n = 1 + Math.floor(next() * 8); k < n; k++) {
    if (kind === 1) {
      const i = at();
      places.push(i);
      copy[i] ^= 1 << Math.floor(next() * 8);
      continue;
    }
    // Numbers at 4-byte boundaries; in an MSG file half of them where a directory entry keeps its size.
    const i = sample.reader === "msg" && next() < 0.5 ? (at() & ~127) + 0x78 : at() & ~3;
    if (i + 4 > copy.length) continue;
    places.push(i);
    const view = new DataView(copy.buffer, i, 4);
    const value = view.getUint32(0, true);
    const changed = [0xffffffff, 0x7fffffff, value - 1, value + 2 ** (8 + Math.floor(next() * 23))][Math.floor(next() * 4)]!;
    view.setUint32(0, changed >>> 0, true);
  }
  return { ...sample, bytes: copy, damage: `${kind === 1 ? "bits flipped" : "numbers changed"} at ${places.join(",")}` };
}

/** One file a child reads: a damaged copy of a sample (by its seed) or a file built to hit a structure. */
interface HostileCopy {
  seed: number;
  name: string;
  damage: string;
  bytes: Uint8Array;
}

interface CaseResult {
  seed: number;
  name: string;
  damage: string;
  outcome?: string;
  ms?: number;
  cpuMs?: number;
  heapMiB?: number;
  rssMiB?: number;
  failure?: string;
}

const CHILD = join(__dirname, "../test/hostileChild.mjs");
const BATCH = 30;

/**
 * Reads the damaged copies of the seeds in children of up to BATCH cases each; a child that gives no
 * answer for KILL_MS is killed, its current case fails, and a new child takes the rest.
 */
async function runBatch<T>(list: T[], copyOf: (item: T) => HostileCopy): Promise<CaseResult[]> {
  const copies = list.map((item) => {
    const copy = copyOf(item);
    const path = join(work, `case-${copy.seed}`);
    writeFileSync(path, copy.bytes);
    return { seed: copy.seed, name: copy.name, damage: copy.damage, path };
  });
  const results: CaseResult[] = [];
  while (results.length < copies.length) {
    const rest = copies.slice(results.length);
    const casesFile = join(work, `cases-${rest[0]!.seed}.json`);
    writeFileSync(casesFile, JSON.stringify(rest.map(({ path, name }) => ({ path, name }))));
    const child = spawn(process.execPath, [`--max-old-space-size=${HEAP_MIB}`, CHILD, library, casesFile], { stdio: ["ignore", "pipe", "pipe"] });
    let stderr = "";
    child.stderr.on("data", (d) => (stderr = (stderr + d).slice(-2000)));
    let timer = setTimeout(() => child.kill("SIGKILL"), KILL_MS);
    createInterface({ input: child.stdout }).on("line", (line) => {
      clearTimeout(timer);
      timer = setTimeout(() => child.kill("SIGKILL"), KILL_MS);
      const { path: _, ...base } = copies[results.length]!;
      const result = { ...base, ...JSON.parse(line) } as CaseResult;
      if (result.cpuMs! > LIMIT_MS) result.failure = `read for ${result.cpuMs} ms of CPU time`;
      results.push(result);
    });
    const [code, signal] = await new Promise<[number | null, string | null]>((resolve) => child.on("close", (c, s) => resolve([c, s])));
    clearTimeout(timer);
    if (results.length < copies.length) {
      const { path: _, ...base } = copies[results.length]!;
      const why = signal === "SIGKILL" ? `no end within ${KILL_MS} ms` : `ended (${code}): ${stderr.split("\n").slice(-6).join(" ")}`;
      results.push({ ...base, failure: why });
    }
  }
  for (const { path } of copies) rmSync(path, { force: true });
  return results;
}

async function runAll<T>(list: T[], copyOf: (item: T) => HostileCopy): Promise<CaseResult[]> {
  const batches: T[][] = [];
  for (let i = 0; i < list.length; i += BATCH) batches.push(list.slice(i, i + BATCH));
  const results: CaseResult[] = [];
  const lane = async () => {
    for (let batch = batches.shift(); batch; batch = batches.shift()) results.push(...(await runBatch(batch, copyOf)));
  };
  // A quarter of the cores: the rest of the suite runs beside it.
  await Promise.all(Array.from({ length: Math.max(1, Math.floor(availableParallelism() / 4)) }, lane));
  return results;
}

function figures(results: CaseResult[]): string {
  const ended = results.filter((r) => r.ms !== undefined);
  const top = (key: "ms" | "cpuMs" | "heapMiB" | "rssMiB") => ended.reduce((a, b) => (b[key]! > a[key]! ? b : a), ended[0]!);
  const plain = results.filter((c) => c.seed < REPEATED_FIRST);
  const per = [
    ...READERS.map((r) => `${r} ${plain.filter((c) => c.seed % READERS.length === READERS.indexOf(r)).length}`),
    `repeated structures ${results.length - plain.length}`,
  ].join(", ");
  const refused = ended.filter((r) => r.outcome === "refused").length;
  const slow = top("cpuMs");
  const wall = top("ms");
  const heap = top("heapMiB");
  const rss = top("rssMiB");
  return [
    `mutation run: ${results.length} damaged files (${per}); ${ended.length - refused} read, ${refused} refused, ${results.length - ended.length} failed to end`,
    `slowest: ${slow?.cpuMs} ms of CPU time (seed ${slow?.seed}, ${slow?.name}, ${slow?.damage.slice(0, 60)}); longest wall time ${wall?.ms} ms (seed ${wall?.seed}, ${wall?.name})`,
    `largest heap: ${heap?.heapMiB} MiB (seed ${heap?.seed}, ${heap?.name}); largest resident size: ${rss?.rssMiB} MiB (seed ${rss?.seed}, ${rss?.name})`,
  ].join("\n");
}

beforeAll(async () => {
  const outDir = join(work, "library");
  const input = { "hostile-reading": join(__dirname, "../test/hostileReading.ts") };
  await build({ configFile: join(__dirname, "../../build/workerLibrary.config.ts"), logLevel: "silent", build: { outDir, rolldownOptions: { input } } });
  library = join(outDir, "hostile-reading.mjs");
}, 120_000);

afterAll(() => rmSync(work, { recursive: true, force: true }));

it("ends every damaged copy of the samples in a result or a refusal within 5 s of CPU time and 512 MiB of heap", async () => {
  const chosen = process.env.HOSTILE_SEEDS?.split(",").map(Number);
  const repeated = Array.from({ length: REPEATED_CASES }, (_, i) => REPEATED_FIRST + i);
  const list = chosen ?? [...new Set([...seeds.failed, ...Array.from({ length: seeds.cases }, (_, i) => seeds.first + i), ...repeated])];
  const all = samples();
  const results = await runAll(list, (seed) => ({ seed, ...damaged(all, seed) }));
  console.log(figures(results));
  const failures = results.filter((r) => r.failure).map((r) => `seed ${r.seed} (${r.name}, ${r.damage}): ${r.failure}`);
  expect(failures).toEqual([]);
  // The damage bites: a whole run refuses some of its copies.
  if (!chosen) expect(results.filter((r) => r.outcome === "refused").length).toBeGreaterThan(0);
}, 900_000);

/**
 * Files of the structural kinds: a run of 100,000 blanks, "<" or "&" (in OLM XML each written as a
 * reference) in the middle of each text field the MIME, MBOX, MSG and OLM readers parse, where
 * patterns and scans could take quadratic time.
 */
function structuralCopies(): HostileCopy[] {
  const into = (run: string) => (text: string) => text.slice(0, text.length >> 1) + run + text.slice(text.length >> 1);
  return [" ", "<", "&"].flatMap((c) => {
    const fill = into(c.repeat(100_000));
    const what = (field: string) => `a run of 100,000 "${c}" in ${field}`;
    return [
      ...eachField(MIME_FIELDS, fill).flatMap(([field, f]) => [
        { name: "mail.eml", damage: what(field), bytes: eml(f) },
        { name: "mail.mbox", damage: what(field), bytes: mbox([f, MIME_FIELDS]) },
      ]),
      ...eachField(MSG_FIELDS, fill).map(([field, f]) => ({ name: "mail.msg", damage: what(field), bytes: msg(field === "rtf" ? { ...f, html: "" } : f) })),
      ...eachField(OLM_FIELDS, fill).map(([field, f]) => ({ name: "mail.olm", damage: what(field), bytes: olm([olmMessageXml(f)]) })),
    ];
  }).map((copy, seed) => ({ seed, ...copy }));
}

it("ends every file of long runs in its text fields within 5 s of CPU time and 512 MiB of heap", async () => {
  const results = await runAll(structuralCopies(), (copy) => copy);
  const slow = results.reduce((a, b) => ((b.cpuMs ?? 0) > (a.cpuMs ?? 0) ? b : a));
  const heap = results.reduce((a, b) => ((b.heapMiB ?? 0) > (a.heapMiB ?? 0) ? b : a));
  console.log(
    `long runs: ${results.length} files; slowest ${slow.cpuMs} ms of CPU time (${slow.name}, ${slow.damage}); ` +
      `largest heap ${heap.heapMiB} MiB (${heap.name}, ${heap.damage})`,
  );
  const failures = results.filter((r) => r.failure).map((r) => `${r.name} with ${r.damage}: ${r.failure}`);
  expect(failures).toEqual([]);
}, 900_000);
