import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ChangeThrottle } from "../core/changeThrottle";
import { ReadClosedError } from "./errors";
import { READ_CHUNK, type ReadFilesRequest, type ReadRequest } from "./protocol";
import { AHEAD_BYTES, BATCHED_FILES_AHEAD, FILES_AHEAD, FILES_AHEAD_BYTES, ReadBroker, WHOLES_AT_ONCE } from "./readBroker";
import { BATCH_BYTES, BATCH_FILES, BATCHES_AT_ONCE } from "./readQueue";
import { RemoteFile } from "./remoteFile";
import { FILE_CHANGED, WindowedReader } from "../mailfiles/bytes/windowedReader";
import { MBOX_BLOCK, scanMbox } from "../mailfiles/mbox/mbox";
import { PST_WINDOWS } from "../mailfiles/pst/pstReader";

const MiB = 1_048_576;

function brokerWithPage(settings = {}) {
  const sent: ReadRequest[] = [];
  const released: string[] = [];
  const broker = new ReadBroker((m) => sent.push(m as ReadRequest), { release: (path) => released.push(path), ...settings });
  broker.setGeneration(1);
  const answer = (m: ReadRequest, length = m.end - m.start, fill = 7) =>
    broker.answer({ op: "readResult", gen: m.gen, reqId: m.reqId, data: new Uint8Array(length).fill(fill).buffer });
  return { broker, sent, released, answer };
}

const file = (broker: ReadBroker, size: number, path = "/mail/a.mbox") => new RemoteFile(broker, { path, name: "a.mbox", size });

describe("ReadBroker and RemoteFile", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("sends a 4 MiB read as one request and one byte more as two at once", async () => {
    const { broker, sent, answer } = brokerWithPage();
    const f = file(broker, 100 * MiB);
    const one = f.read(0, 4 * MiB);
    expect(sent.map((m) => [m.start, m.end])).toEqual([[0, 4 * MiB]]);
    answer(sent[0]);
    expect((await one).length).toBe(4 * MiB);
    const two = f.read(10, 10 + 4 * MiB + 1);
    expect(sent.slice(1).map((m) => [m.start, m.end])).toEqual([[10, 10 + 4 * MiB], [10 + 4 * MiB, 11 + 4 * MiB]]);
    answer(sent[2], 1, 9);
    answer(sent[1]);
    const bytes = await two;
    expect([bytes.length, bytes[0], bytes[4 * MiB]]).toEqual([4 * MiB + 1, 7, 9]);
  });

  it("reads one step ahead after two long reads stepping through a file, and asks anew when the guess missed", async () => {
    const { broker, sent, answer } = brokerWithPage();
    const f = file(broker, 10 * MiB);
    let answered = 0;
    const read = (start: number, end: number) => {
      const bytes = f.read(start, end);
      while (answered < sent.length) answer(sent[answered++], undefined, start / MiB);
      return bytes;
    };
    const asked = () => sent.slice(answered).length === 0 && sent.map((m) => [m.start / MiB, m.end / MiB]);
    await read(0, 2 * MiB);
    await read(1 * MiB, 3 * MiB);
    expect(asked()).toEqual([[0, 2], [1, 3], [2, 4]]);
    const third = await read(2 * MiB, 4 * MiB);
    expect([third.length, third[0]]).toEqual([2 * MiB, 1]);
    expect(asked()).toEqual([[0, 2], [1, 3], [2, 4], [3, 5]]);
    expect((await read(8 * MiB, 10 * MiB))[0]).toBe(8);
    expect((await read(9 * MiB, 10 * MiB)).length).toBe(MiB);
    expect(asked()).toEqual([[0, 2], [1, 3], [2, 4], [3, 5], [8, 10], [9, 10]]);
    for (let at = 0; at < 4; at++) await read(at * 1000, at * 1000 + 2000);
    expect(sent).toHaveLength(10);
  });

  it("ends a chunked read at the first short chunk, even when later chunks are whole", async () => {
    const { broker, sent, answer } = brokerWithPage();
    const read = file(broker, 100 * MiB).read(0, 10 * MiB);
    expect(sent).toHaveLength(3);
    answer(sent[2]);
    answer(sent[0], 1000);
    answer(sent[1]);
    expect((await read).length).toBe(1000);
  });

  it("fails the waiting chunks of a read when one chunk fails", async () => {
    const { broker, sent } = brokerWithPage({ parallel: 1 });
    const read = file(broker, 100 * MiB).read(0, 10 * MiB);
    broker.answer({ op: "readError", gen: 1, reqId: sent[0].reqId, message: "READ_FAILED" });
    await expect(read).rejects.toThrow("READ_FAILED");
    expect(sent).toHaveLength(1);
  });

  it("posts eight reads at once and the ninth after the first answer", async () => {
    const { broker, sent, answer } = brokerWithPage();
    const f = file(broker, 100 * MiB);
    const reads = Array.from({ length: 9 }, (_, i) => f.read(i * MiB, (i + 1) * MiB));
    expect(sent).toHaveLength(8);
    answer(sent[0]);
    expect(sent).toHaveLength(9);
    expect(sent.map((m) => m.reqId)).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9]);
    for (const m of sent.slice(1)) answer(m);
    expect((await Promise.all(reads)).every((b) => b.length === MiB)).toBe(true);
  });

  it("rejects the reads of a closed file at once and frees their slots 10 s after the last cancel", async () => {
    const { broker, sent, released } = brokerWithPage();
    const f = file(broker, 100 * MiB, "/a");
    const reads = Array.from({ length: 8 }, (_, i) => f.read(i * MiB, (i + 1) * MiB).catch((e) => e));
    const other = file(broker, 100 * MiB, "/b");
    void other.read(0, 10);
    f.close();
    for (const r of await Promise.all(reads)) expect(r).toBeInstanceOf(ReadClosedError);
    expect(released).toEqual(["/a"]);
    await expect(f.read(0, 1)).rejects.toThrow("closed");
    expect(sent).toHaveLength(8);
    vi.advanceTimersByTime(9_999);
    expect(sent).toHaveLength(8);
    vi.advanceTimersByTime(1);
    expect(sent.at(-1)).toMatchObject({ path: "/b", start: 0, end: 10 });
  });

  it("drops answers of another generation and of unknown requests", async () => {
    const { broker, sent, answer } = brokerWithPage();
    let settled = false;
    const read = file(broker, 100 * MiB).read(0, 10).then((b) => ((settled = true), b));
    broker.answer({ op: "readResult", gen: 2, reqId: sent[0].reqId, data: new ArrayBuffer(10) });
    broker.answer({ op: "readResult", gen: 1, reqId: 99, data: new ArrayBuffer(10) });
    await Promise.resolve();
    expect(settled).toBe(false);
    answer(sent[0], 10, 3);
    expect([...(await read)]).toEqual(Array(10).fill(3));
  });

  it("reads a file under 1 MiB whole once, a file of 1 MiB in ranges, and a file of size 0 not at all", async () => {
    const { broker, sent, answer } = brokerWithPage();
    const small = file(broker, MiB - 1, "/small");
    const first = small.read(5, 10);
    expect(sent).toEqual([{ kind: "read", gen: 1, reqId: 1, path: "/small", start: 0, end: MiB - 1, whole: true }]);
    answer(sent[0]);
    expect((await first).length).toBe(5);
    expect((await small.slice(-3).arrayBuffer()).byteLength).toBe(3);
    expect(sent).toHaveLength(1);
    void file(broker, MiB, "/exact").read(5, 10);
    expect(sent[1]).toEqual({ kind: "read", gen: 1, reqId: 2, path: "/exact", start: 5, end: 10 });
    const empty = file(broker, 0, "/empty");
    expect((await empty.read(0, 100)).length).toBe(0);
    expect((await empty.slice().arrayBuffer()).byteLength).toBe(0);
    expect(sent).toHaveLength(2);
  });

  it("keeps whole files within the budget, least recently used out first", async () => {
    const { broker, sent, answer } = brokerWithPage({ wholeCache: 2 * MiB });
    const files = ["/1", "/2", "/3"].map((p) => file(broker, MiB - 1, p));
    for (const f of files) {
      const r = f.read(0, 1);
      answer(sent.at(-1)!);
      await r;
    }
    await files[1].read(0, 1);
    await files[2].read(0, 1);
    expect(sent).toHaveLength(3);
    void files[0].read(0, 1);
    expect(sent).toHaveLength(4);
  });
});

describe("ReadBroker's reading ahead", () => {
  it("reads the announced small files whole, many at a time in slots beside other reads, each once", async () => {
    const { broker, sent, answer } = brokerWithPage();
    const names = Array.from({ length: FILES_AHEAD + 12 }, (_, i) => `/m/${i}.eml`);
    broker.expect([{ path: "/m/big.mbox", size: 2 * MiB }, { path: "/m/empty.eml", size: 0 }, ...names.map((path) => ({ path, size: 100 }))]);
    expect(sent.map((m) => [m.path, m.whole])).toEqual(names.slice(0, FILES_AHEAD).map((p) => [p, true]));
    // An addition's own read waits for no read ahead: it goes out at once.
    const big = new RemoteFile(broker, { path: "/m/big.mbox", name: "big.mbox", size: 2 * MiB });
    const own = big.read(0, 10);
    expect(sent[FILES_AHEAD]).toMatchObject({ path: "/m/big.mbox", start: 0, end: 10 });
    answer(sent[FILES_AHEAD]);
    await own;
    const firstBytes = new RemoteFile(broker, { path: names[0], name: "0.eml", size: 100 }).read(0, 5);
    answer(sent[0], 100, 1);
    expect([...(await firstBytes)]).toEqual([1, 1, 1, 1, 1]);
    // A file taken further on passes over those announced before it.
    const sixth = new RemoteFile(broker, { path: names[5], name: "5.eml", size: 100 });
    for (const m of sent.slice(1, FILES_AHEAD)) answer(m, 100, 6);
    expect((await sixth.read(0, 1))[0]).toBe(6);
    const later = sent.slice(FILES_AHEAD + 1).map((m) => m.path);
    expect(later).toEqual(names.slice(FILES_AHEAD, FILES_AHEAD + 6));
    expect(new Set(sent.map((m) => m.path)).size).toBe(sent.length);
  });

  it("keeps the reads ahead within their count and bytes, and the other reads within theirs", async () => {
    const { broker, sent, answer } = brokerWithPage();
    const size = MiB - 1;
    const names = Array.from({ length: 20 }, (_, i) => `/m/${i}.eml`);
    broker.expect(names.map((path) => ({ path, size })));
    const ahead = Math.floor(FILES_AHEAD_BYTES / size);
    expect(ahead).toBeLessThan(FILES_AHEAD);
    expect(sent.map((m) => m.path)).toEqual(names.slice(0, ahead));
    // A long read of another file goes in eight pieces at once, the rest when pieces are answered.
    void new RemoteFile(broker, { path: "/m/big.mbox", name: "big.mbox", size: 100 * MiB }).read(0, 40 * READ_CHUNK);
    const pieces = () => sent.filter((m) => m.path === "/m/big.mbox");
    expect(pieces()).toHaveLength(8);
    answer(pieces()[0]);
    expect(pieces()).toHaveLength(9);
    const first = new RemoteFile(broker, { path: names[0], name: "0.eml", size }).read(0, 1);
    answer(sent[0]);
    await first;
    expect(sent.filter((m) => m.whole).map((m) => m.path)).toEqual(names.slice(0, ahead + 1));
    // Whole small files read unannounced (the texts') go up to WHOLES_AT_ONCE at once.
    const texts = brokerWithPage();
    for (let i = 0; i < 40; i++) void new RemoteFile(texts.broker, { path: `/n/${i}.eml`, name: `${i}.eml`, size: 100 }).read(0, 1);
    expect(texts.sent).toHaveLength(WHOLES_AT_ONCE);
    texts.answer(texts.sent[0]);
    expect(texts.sent).toHaveLength(WHOLES_AT_ONCE + 1);
  });

  it("reads an announced file again when its read ahead failed, and forgets the announcement on a new one", async () => {
    const { broker, sent, answer } = brokerWithPage();
    broker.expect([{ path: "/m/a.eml", size: 10 }, { path: "/m/b.eml", size: 10 }]);
    broker.answer({ op: "readError", gen: 1, reqId: sent[0].reqId, message: "READ_FAILED" });
    const a = new RemoteFile(broker, { path: "/m/a.eml", name: "a.eml", size: 10 }).read(0, 10);
    await vi.waitFor(() => expect(sent).toHaveLength(3));
    answer(sent[2], 10, 4);
    expect((await a)[0]).toBe(4);
    broker.expect([]);
    void new RemoteFile(broker, { path: "/m/b.eml", name: "b.eml", size: 10 }).read(0, 1);
    expect(sent.map((m) => m.path)).toEqual(["/m/a.eml", "/m/b.eml", "/m/a.eml", "/m/b.eml"]);
  });

  it("has the MBOX scan of a back-end file read seven blocks ahead, never more, each block one read", async () => {
    // Eleven blocks: enough for a scan that read eight blocks ahead to show it.
    const size = 10 * MBOX_BLOCK + 2 * MiB;
    const data = new Uint8Array(size).fill(0x20);
    const from = new TextEncoder().encode("From a@b Mon Jan  1 10:00:00 2024\nSubject: x\n\n");
    const every = MiB;
    for (let at = 0; at + from.length < size; at += every) {
      data.set(from, at);
      if (at > 0) data[at - 1] = 0x0a;
    }
    const sent: ReadRequest[] = [];
    const broker = new ReadBroker((message) => {
      const m = message as ReadRequest; // no batches: single reads alone
      sent.push(m);
      setImmediate(() => broker.answer({ op: "readResult", gen: 1, reqId: m.reqId, data: data.slice(m.start, m.end).buffer }));
    });
    broker.setGeneration(1);
    const aheadSeen: number[] = [];
    let found = 0;
    await scanMbox(
      new RemoteFile(broker, { path: "/m/big.mbox", name: "big.mbox", size }),
      ({ start }) => {
        found++;
        const blockEnd = (Math.floor(start / MBOX_BLOCK) + 1) * MBOX_BLOCK;
        aheadSeen.push(sent.filter((m) => m.start >= blockEnd - 1).length);
      },
      () => undefined,
      () => false,
    );
    expect(found).toBe(Math.ceil(size / every));
    expect(Math.max(...aheadSeen)).toBe(7);
    expect(aheadSeen.slice(0, 3 * Math.floor(MBOX_BLOCK / every))).not.toContain(0);
    expect(sent).toHaveLength(Math.ceil(size / MBOX_BLOCK));
    expect(Math.max(...sent.map((m) => m.end - m.start))).toBe(READ_CHUNK);
  }, 60_000);

  it.each([
    ["a byte under the bound", [...Array<number>(27).fill(MiB), MiB - 1], 0],
    ["the bound", Array<number>(28).fill(MiB), 0],
    ["a byte past it", [...Array<number>(28).fill(MiB), 1], 1],
    ["ten times it", Array<number>(280).fill(MiB), 252],
    ["one range longer than it", [AHEAD_BYTES + 1], 0],
  ])("keeps a file's ranges read ahead within 28 MiB, the earliest let go: %s", async (_, lengths, letGo) => {
    expect(AHEAD_BYTES).toBe(28 * MiB);
    // A file told the ranges one after another; `reads` answers how many requests a read of range i added.
    const toldAhead = async () => {
      const sent: ReadRequest[] = [];
      const broker = new ReadBroker((message) => {
        const m = message as ReadRequest; // no batches: single reads alone
        sent.push(m);
        setImmediate(() => broker.answer({ op: "readResult", gen: 1, reqId: m.reqId, data: new ArrayBuffer(m.end - m.start) }));
      });
      broker.setGeneration(1);
      const f = file(broker, 1000 * MiB);
      let at = 0;
      const ranges = lengths.map((length) => [at, (at += length)] as const);
      for (const [start, end] of ranges) f.fetchAhead(start, end);
      const settled = async () => {
        for (let idle = 0; idle < 3; idle++) {
          const before = sent.length;
          await new Promise((resolve) => setImmediate(resolve));
          if (sent.length !== before) idle = -1;
        }
        return sent.length;
      };
      const told = await settled();
      expect(told).toBe(ranges.reduce((sum, [start, end]) => sum + Math.ceil((end - start) / READ_CHUNK), 0));
      return async (i: number) => {
        await f.read(...ranges[i]!);
        return (await settled()) - told;
      };
    };
    expect(await (await toldAhead())(letGo)).toBe(0);
    if (letGo > 0) expect(await (await toldAhead())(letGo - 1)).toBe(1);
  });

  it("has a forward run of a back-end PST's largest read windows read one window ahead, never more", async () => {
    const size = 8 * MiB;
    const sent: ReadRequest[] = [];
    const broker = new ReadBroker((message) => {
      const m = message as ReadRequest; // no batches: single reads alone
      sent.push(m);
      setImmediate(() => broker.answer({ op: "readResult", gen: 1, reqId: m.reqId, data: new ArrayBuffer(m.end - m.start) }));
    });
    broker.setGeneration(1);
    const reader = new WindowedReader(new RemoteFile(broker, { path: "/m/big.pst", name: "big.pst", size }), PST_WINDOWS);
    const ahead: number[] = [];
    for (let at = 0; at < size; at += MiB / 4) {
      await reader.read(at, 16);
      const windowEnd = (Math.floor(at / MiB) + 1) * MiB;
      ahead.push(sent.filter((m) => m.start >= windowEnd).length);
    }
    expect(Math.max(...ahead)).toBe(1);
    expect(ahead.slice(8, -4)).not.toContain(0);
  }, 60_000);
});

describe("WindowedReader", () => {
  function counted(size: number) {
    const reads: [number, number][] = [];
    // Byte i of the file is i & 255, made only for the ranges read.
    let length = size;
    const range = (s: number, e: number) => {
      const out = new Uint8Array(Math.max(0, Math.min(e, length) - s));
      for (let i = 0; i < out.length; i++) out[i] = (s + i) & 255;
      return out;
    };
    return {
      reads,
      shrink: (n: number) => (length = n),
      file: {
        size,
        slice: (s = 0, e = size) => ({
          arrayBuffer: async () => (reads.push([s, e]), range(s, e).buffer),
        }),
      },
    };
  }

  it("grows its windows while reading moves forward and serves later reads from them", async () => {
    const { file, reads } = counted(8 * MiB);
    const reader = new WindowedReader(file);
    await reader.read(0, 10);
    const bytes = await reader.read(70_000, 10);
    expect(reads).toEqual([[0, 65_536], [0, 262_144]]);
    expect(bytes[0]).toBe(70_000 & 255);
    const across = await reader.read(262_100, 100);
    expect(reads.at(-1)).toEqual([0, MiB]);
    expect([...across.slice(0, 2)]).toEqual([262_100 & 255, 262_101 & 255]);
    await reader.read(10, 20);
    expect(reads).toHaveLength(3);
    await reader.read(3 * MiB, MiB);
    expect(reads.at(-1)).toEqual([3 * MiB, 4 * MiB]);
  });

  it("keeps at most eight windows", async () => {
    const { file, reads } = counted(64 * MiB);
    const reader = new WindowedReader(file);
    for (let i = 0; i < 9; i++) await reader.read(i * 4 * MiB, 1);
    await reader.read(4 * MiB, 1);
    expect(reads).toHaveLength(9);
    await reader.read(0, 1);
    expect(reads).toHaveLength(10);
  });

  it("reads the largest windows over a range at once and serves reads from them", async () => {
    const { file, reads } = counted(3 * MiB + 10);
    const reader = new WindowedReader(file, { sizes: [65_536, MiB] });
    await reader.read(10, 1);
    reader.prefetch(0, file.size);
    expect(reads).toEqual([[0, 65_536], [0, MiB], [MiB, 2 * MiB], [2 * MiB, 3 * MiB], [3 * MiB, 3 * MiB + 10]]);
    expect([...(await reader.read(2 * MiB + 1, 2))]).toEqual([1, 2]);
    expect([...(await reader.read(3 * MiB + 8, 5))]).toEqual([8, 9]);
    expect(reads).toHaveLength(5);
  });

  it("gives views of a window's bytes, and bytes of their own across windows", async () => {
    const { file, reads } = counted(2 * MiB);
    const reader = new WindowedReader(file, { sizes: [65_536] });
    const inside = await reader.view(100, 50);
    expect([...inside.subarray(0, 2)]).toEqual([100, 101]);
    expect(inside.buffer.byteLength).toBe(65_536);
    const across = await reader.view(65_530, 10);
    expect([...across]).toEqual([250, 251, 252, 253, 254, 255, 0, 1, 2, 3]);
    expect(across.buffer.byteLength).toBe(10);
    expect((await reader.view(2 * MiB - 2, 10)).length).toBe(2);
    expect(reads).toEqual([[0, 65_536], [65_536, 131_072], [2 * MiB - 65_536, 2 * MiB]]);
  });

  it("gives the views of windows read already at once, and starts no read for others", async () => {
    const { file, reads, shrink } = counted(2 * MiB);
    const reader = new WindowedReader(file, { sizes: [65_536] });
    expect(reader.viewNow(100, 50)).toBeNull();
    const pending = reader.view(100, 50);
    expect([reader.viewNow(100, 50), reads]).toEqual([null, [[0, 65_536]]]);
    await pending;
    expect([...reader.viewNow(100, 3)!]).toEqual([100, 101, 102]);
    // across two windows, beyond the end, or in a window not read: none, and nothing read
    expect([reader.viewNow(65_530, 10), reader.viewNow(2 * MiB, 1), reader.viewNow(MiB, 1), reads.length]).toEqual([null, null, null, 1]);
    // a window the file shrank under: none at once, as its read fails
    shrink(1000);
    await expect(reader.view(MiB, 1)).rejects.toThrow(FILE_CHANGED);
    expect(reader.viewNow(MiB, 1)).toBeNull();
  });

  it("fails when the file shrank under a window", async () => {
    const { file, shrink } = counted(MiB);
    shrink(1000);
    const target = new Uint8Array(10);
    await expect(new WindowedReader(file).readFile(target, 0, 10, 500)).rejects.toThrow(FILE_CHANGED);
  });
});

describe("ReadBroker's batches of whole files", () => {
  /** A broker whose page reads files in batches; `files` answers a batch, a part per file (a text fails it). */
  function batchedPage() {
    const sent: (ReadRequest | ReadFilesRequest)[] = [];
    const broker = new ReadBroker((m) => sent.push(m));
    broker.setGeneration(1);
    broker.setBatches(true);
    const batches = () => sent.filter((m): m is ReadFilesRequest => m.kind === "readFiles");
    const files = (m: ReadFilesRequest, parts = m.files.map(({ size }) => new Uint8Array(size).fill(5).buffer as ArrayBuffer | string)) =>
      broker.answer({ op: "readFilesResult", gen: 1, reqId: m.reqId, parts });
    return { broker, sent, batches, files };
  }
  const named = (n: number, size = 100) => Array.from({ length: n }, (_, i) => ({ path: `/m/${i}.eml`, size }));

  it("sends the whole files asked for at once as batches in their order, the rest when a batch is answered", async () => {
    const { broker, sent, batches, files } = batchedPage();
    const announced = named(BATCH_FILES * BATCHES_AT_ONCE + 10);
    broker.expect(announced);
    expect(sent).toHaveLength(0); // they wait for the end of the turn
    await Promise.resolve();
    expect(batches().map((m) => m.files.length)).toEqual(Array(BATCHES_AT_ONCE).fill(BATCH_FILES));
    files(batches()[1]!);
    expect(batches().map((m) => m.files.length)).toEqual([...Array(BATCHES_AT_ONCE).fill(BATCH_FILES), 10]);
    expect(batches().flatMap((m) => m.files)).toEqual(announced);
    // A file whose read ahead was answered takes its bytes without a further read.
    const taken = new RemoteFile(broker, { path: "/m/70.eml", name: "70.eml", size: 100 });
    expect([...(await taken.read(0, 2))]).toEqual([5, 5]);
    expect(sent).toHaveLength(BATCHES_AT_ONCE + 1);
    expect(BATCHED_FILES_AHEAD).toBeGreaterThanOrEqual(BATCH_FILES * BATCHES_AT_ONCE);
  });

  it("answers each file of a batch on its own and fails them all on the batch's error", async () => {
    const { broker, batches, files } = batchedPage();
    const opened = named(4).map(({ path, size }) => new RemoteFile(broker, { path, name: path, size }));
    const reads = opened.map((f) => f.read(0, 3).then((b) => [...b], (e: Error) => e.message));
    await Promise.resolve();
    expect(batches()).toHaveLength(1);
    files(batches()[0]!, [Uint8Array.of(1, 2, 3).buffer, "NOT_FOUND", new Uint8Array(100).fill(9).buffer, 7 as unknown as string]);
    expect(await Promise.all(reads)).toEqual([[1, 2, 3], "NOT_FOUND", [9, 9, 9], "read answered no ArrayBuffer"]);
    const again = named(3).map(({ path }) => new RemoteFile(broker, { path: `${path}.2`, name: path, size: 10 }).read(0, 1).catch((e: Error) => e.message));
    await Promise.resolve();
    broker.answer({ op: "readError", gen: 1, reqId: batches()[1]!.reqId, message: "timeout" });
    expect(await Promise.all(again)).toEqual(["timeout", "timeout", "timeout"]);
  });

  it("keeps a batch within its bytes, and leaves out the files closed while they waited", async () => {
    const { broker, batches, files } = batchedPage();
    const size = Math.floor(BATCH_BYTES / 3);
    const opened = named(4 * BATCHES_AT_ONCE + 3, size).map(({ path }) => new RemoteFile(broker, { path, name: path, size }));
    for (const f of opened) void f.read(0, 1).catch(() => undefined);
    await Promise.resolve();
    expect(batches().map((m) => m.files.length)).toEqual(Array(BATCHES_AT_ONCE).fill(3));
    // The files waiting now are those after the open batches; two of them are closed.
    opened[3 * BATCHES_AT_ONCE]!.close();
    opened[3 * BATCHES_AT_ONCE + 2]!.close();
    files(batches()[0]!);
    expect(batches().at(-1)!.files.map((f) => f.path)).toEqual([3 * BATCHES_AT_ONCE + 1, 3 * BATCHES_AT_ONCE + 3, 3 * BATCHES_AT_ONCE + 4].map((i) => `/m/${i}.eml`));
  });

  it("reads a single whole file alone and ranges as before", async () => {
    const { broker, sent } = batchedPage();
    void new RemoteFile(broker, { path: "/m/b.mbox", name: "b.mbox", size: 10 * MiB }).read(0, 10);
    expect(sent).toEqual([{ kind: "read", gen: 1, reqId: 1, path: "/m/b.mbox", start: 0, end: 10 }]);
    void new RemoteFile(broker, { path: "/m/a.eml", name: "a.eml", size: 10 }).read(0, 1);
    await Promise.resolve();
    expect(sent[1]).toEqual({ kind: "read", gen: 1, reqId: 2, path: "/m/a.eml", start: 0, end: 10, whole: true });
  });
});

describe("ChangeThrottle", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("posts at once after a quiet interval, combines changes within 100 ms, and posts forced ones at once", () => {
    let posts = 0;
    const throttle = new ChangeThrottle(() => posts++);
    throttle.changed();
    expect(posts).toBe(1);
    vi.advanceTimersByTime(30);
    throttle.changed();
    throttle.changed();
    expect(posts).toBe(1);
    vi.advanceTimersByTime(69);
    expect(posts).toBe(1);
    vi.advanceTimersByTime(1);
    expect(posts).toBe(2);
    vi.advanceTimersByTime(10);
    throttle.changed(true);
    expect(posts).toBe(3);
    vi.advanceTimersByTime(500);
    expect(posts).toBe(3);
    throttle.changed();
    expect(posts).toBe(4);
  });
});
