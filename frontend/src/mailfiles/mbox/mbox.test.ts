import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { virtualFile } from "../../test/standInReaders";
import type { MailFile } from "../bytes/mailFile";
import { loadMimeMessage } from "../mime/mimeMessage";
import { MBOX_BLOCK, rawMbox, readFirstBlock, readMboxMessage, scanMbox, unquoteMessage, unquotedPieces } from "./mbox";
import type { MessageSummary } from "../mime/mailMessage";
import type { MboxStart } from "./mbox";

const text = (b: Uint8Array) => new TextDecoder().decode(b);
const bytes = (t: string) => new TextEncoder().encode(t);
const memoryFile = (data: Uint8Array, name = "a.mbox"): MailFile => ({
  name,
  size: data.length,
  slice: (s = 0, e = data.length) => ({ arrayBuffer: async () => data.slice(s, e).buffer }),
});

async function scan(file: MailFile) {
  const starts: MboxStart[] = [];
  const progress: number[] = [];
  await scanMbox(file, (s) => starts.push(s), (p) => progress.push(p), () => false);
  return { starts, progress };
}

const summary = { id: 0, folderId: "f1", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false } satisfies MessageSummary;

describe("mbox scanning", () => {
  it("finds a From line that starts exactly at a block start once", async () => {
    const first = "From a@b Mon Jan  1 10:00:00 2024\nSubject: one\n\nbody\n";
    const second = "From b@c Tue Jan  2 10:00:00 2024\nSubject: two\n\nmore\n";
    const padding = " ".repeat(MBOX_BLOCK - first.length - 1) + "\n";
    const file = virtualFile("big.mbox", first + padding + second, MBOX_BLOCK + 1_048_576);
    const { starts, progress } = await scan(file);
    expect(starts.map((s) => [s.start, text(s.header)])).toEqual([
      [0, "Subject: one\n"],
      [MBOX_BLOCK, "Subject: two\n"],
    ]);
    expect(progress).toEqual([MBOX_BLOCK, MBOX_BLOCK + 1_048_576]);
  });

  // A file of ten blocks whose first message is the only one found; every read and every block told
  // ahead (marked 1) is recorded.
  function recordedFile() {
    const data = bytes("From a@b Mon Jan  1 10:00:00 2024\nSubject: one\n\nbody\n");
    const reads: number[][] = [];
    const file: MailFile = {
      name: "big.mbox",
      size: 10 * MBOX_BLOCK,
      slice: (s = 0, e) => {
        reads.push([s, e!]);
        return { arrayBuffer: async () => (s === 0 ? data.slice().buffer : new ArrayBuffer(16)) };
      },
      fetchAhead: (s, e) => void reads.push([s!, e!, 1]),
    };
    return { file, reads };
  }
  const firstRead = [0, MBOX_BLOCK + 65_536];
  const sevenAhead = Array.from({ length: 7 }, (_, i) => [(i + 1) * MBOX_BLOCK - 1, (i + 2) * MBOX_BLOCK + 65_536, 1]);

  it("tells the file the next seven blocks before it scans one, and reads no further when cancelled", async () => {
    const { file, reads } = recordedFile();
    const seen: number[][][] = [];
    await scanMbox(file, () => seen.push([...reads]), () => undefined, () => seen.length > 0);
    expect(seen).toEqual([[firstRead, ...sevenAhead]]);
    expect(reads).toEqual([firstRead, ...sevenAhead]);
  });

  it("scans a first block read before it without reading it again, the blocks after it told once it is there", async () => {
    const { file, reads } = recordedFile();
    const firstBlock = readFirstBlock(file);
    expect(reads).toEqual([firstRead]);
    await firstBlock;
    expect(reads).toEqual([firstRead, ...sevenAhead]);
    const found: number[] = [];
    await scanMbox(file, ({ start }) => found.push(start), () => undefined, () => found.length > 0, firstBlock);
    expect(found).toEqual([0]);
    expect(reads.filter((read) => read.length === 2)).toEqual([firstRead]);
  });

  it("cuts a header longer than 64 KiB and ignores text before the first From line", async () => {
    const long = `X-Long: ${"x".repeat(70_000)}\r\n`;
    const data = bytes(`preamble\nFrom a@b Mon Jan  1 10:00:00 +0200 2024\r\n${long}\r\nbody\n`);
    const { starts } = await scan(memoryFile(data));
    expect(starts).toHaveLength(1);
    expect([starts[0].start, starts[0].header.length]).toEqual([9, 65_536]);
    expect((await scan(memoryFile(bytes("no separators\nat all\n")))).starts).toEqual([]);
  });

  it("unquotes From lines the mboxrd way and drops the final line end", () => {
    const message = "From a@b Mon Jan  1 10:00:00 2024\nS: x\n\n>From the start\n>>From x\n> From x\nFrom mid\n\r\n";
    expect(text(unquoteMessage(bytes(message)))).toBe("S: x\n\nFrom the start\n>From x\n> From x\nFrom mid\n");
    expect(unquoteMessage(bytes("From only"))).toHaveLength(0);
    // As a view: the same bytes, shared only when no line is unquoted.
    for (const [whole, shared] of [[message, false], ["From a 2024\nS: x\n\n> From x\nbody\n", true]] as const) {
      const given = bytes(whole);
      const viewed = unquoteMessage(given, true);
      expect([text(viewed), viewed.buffer === given.buffer]).toEqual([text(unquoteMessage(given)), shared]);
    }
  });

  it("reads a message in pieces of any size to the bytes it unquotes whole", async () => {
    const messages = [
      "From a@b Mon Jan  1 10:00:00 2024\nS: x\n\n>From the start\n>>From x\n> From x\nFrom mid\n\r\n",
      "From a@b Mon Jan  1 10:00:00 2024\r\nS: x\r\n\r\nbody\r\n>From a line longer than the pieces, and then some more\r\n",
      "From only",
      "From a 2024\n\n",
    ];
    for (const message of messages) {
      // within a file, behind another message, read as the text windows give it
      const data = bytes(`From z 2024\n\nbefore\n${message}`);
      const start = data.length - bytes(message).length;
      for (const size of [1, 2, 5, 16, 1_000]) {
        const pieces: Uint8Array[] = [];
        for await (const piece of unquotedPieces(async (at, length) => data.subarray(at, at + length), start, data.length, size)) pieces.push(piece);
        expect([size, text(Uint8Array.from(pieces.flatMap((p) => [...p])))]).toEqual([size, text(unquoteMessage(data.subarray(start)))]);
      }
    }
  });

  it("cuts raw texts on a whole character", async () => {
    const body = "é".repeat(2_000_000);
    const data = bytes(`From a@b Mon Jan  1 10:00:00 2024\nSubject: x\n\n${body}\n`);
    const raw = await rawMbox(memoryFile(data), 0, data.length, 1_000_001);
    expect(raw.truncated).toBe(true);
    expect(raw.bytes.length).toBe(1_000_000);
    expect(text(raw.bytes).endsWith("é")).toBe(true);
    const whole = await rawMbox(memoryFile(data), 0, data.length);
    expect([whole.truncated, whole.bytes.length]).toEqual([false, data.length - 35]);
  });

  it("splits as Python's mailbox does and gives back the bodies Python was given", async () => {
    const dir = mkdtempSync(join(tmpdir(), "mbox-oracle-"));
    try {
      const path = join(dir, "py.mbox");
      const script = `
import json, mailbox, sys, email.message
bodies = ["plain\\n", "From the start\\nFrom here\\n", "line\\n\\nFrom a@b Mon Jan  1 10:00:00 2024 inside\\n", "ümlaut ✓\\n"]
box = mailbox.mbox(sys.argv[1])
for i, body in enumerate(bodies):
    m = email.message.EmailMessage()
    m["From"] = f"Sender {i} <s{i}@example.com>"
    m["Subject"] = f"Message {i}"
    m["Date"] = f"Mon, 0{i + 1} Jan 2024 10:00:00 +0000"
    m.set_content(body, cte="8bit")
    box.add(m)
box.flush()
found = [{"subject": m["Subject"], "from": m["From"]} for m in mailbox.mbox(sys.argv[1])]
print(json.dumps({"bodies": bodies, "found": found}))
`;
      const oracle = JSON.parse(execFileSync("/usr/bin/python3", ["-c", script, path]).toString());
      const file = memoryFile(new Uint8Array(readFileSync(path)));
      const { starts } = await scan(file);
      expect(starts).toHaveLength(oracle.found.length);
      const ends = [...starts.slice(1).map((s) => s.start), file.size];
      for (const [i, start] of starts.entries()) {
        const message = await loadMimeMessage(await readMboxMessage(file, start.start, ends[i]), summary);
        expect([message.header.subject, `${message.fromList[0].name} <${message.fromList[0].address}>`]).toEqual([
          oracle.found[i].subject,
          oracle.found[i].from,
        ]);
        expect(message.text).toBe(oracle.bodies[i]);
      }
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
