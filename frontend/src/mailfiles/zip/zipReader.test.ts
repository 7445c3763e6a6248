// @vitest-environment node
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { InflateBudget, isZip, readZipDirectory, readZipEntry, readZipEntryPrefix, type ZipEntry, type ZipSource } from "./zipReader";

const work = mkdtempSync(join(tmpdir(), "zip-reader-"));
afterAll(() => rmSync(work, { recursive: true, force: true }));

function memorySource(bytes: Uint8Array): ZipSource & { reads: number } {
  return {
    size: bytes.length,
    reads: 0,
    async read(position, length) {
      this.reads++;
      return bytes.slice(position, Math.min(bytes.length, position + length));
    },
  };
}

// Writes a ZIP with Python's zipfile; `body` is Python code run with `z` open for writing.
function pythonZip(name: string, body: string): Uint8Array {
  const path = join(work, name);
  const script = `import zipfile, sys\nwith zipfile.ZipFile(sys.argv[1], "w") as z:\n${body.replace(/^/gm, "    ")}\n`;
  execFileSync("/usr/bin/python3", ["-c", script, path]);
  return new Uint8Array(readFileSync(path));
}

const text = (bytes: Uint8Array) => new TextDecoder().decode(bytes);

// A stored-only ZIP assembled byte by byte, for the forms no writer at hand produces.
interface HandEntry {
  name: Uint8Array;
  data: Uint8Array;
  flags?: number;
}

function handZip(entries: HandEntry[], options: { zip64?: boolean; hugeSize?: boolean } = {}): Uint8Array {
  const parts: number[] = [];
  const u16 = (v: number) => parts.push(v & 0xff, (v >> 8) & 0xff);
  const u32 = (v: number) => {
    u16(v & 0xffff);
    u16(Math.floor(v / 0x10000) & 0xffff);
  };
  const u64 = (v: bigint) => {
    u32(Number(v & 0xffffffffn));
    u32(Number(v >> 32n));
  };
  const offsets: number[] = [];
  for (const e of entries) {
    offsets.push(parts.length);
    u32(0x04034b50);
    u16(20), u16(e.flags ?? 0), u16(0), u32(0), u32(0);
    u32(e.data.length), u32(e.data.length);
    u16(e.name.length), u16(0);
    parts.push(...e.name, ...e.data);
  }
  const dirStart = parts.length;
  entries.forEach((e, i) => {
    u32(0x02014b50);
    u16(45), u16(45), u16(e.flags ?? 0), u16(0), u32(0), u32(0);
    const big = options.zip64 ?? false;
    u32(big ? 0xffffffff : e.data.length), u32(big ? 0xffffffff : e.data.length);
    u16(e.name.length), u16(big ? 28 : 0), u16(0), u16(0), u16(0), u32(0);
    u32(big ? 0xffffffff : offsets[i]!);
    parts.push(...e.name);
    if (big) {
      u16(1), u16(24);
      u64(options.hugeSize ? 1n << 53n : BigInt(e.data.length));
      u64(BigInt(e.data.length));
      u64(BigInt(offsets[i]!));
    }
  });
  const dirSize = parts.length - dirStart;
  if (options.zip64) {
    const end64 = parts.length;
    u32(0x06064b50), u64(44n), u16(45), u16(45), u32(0), u32(0);
    u64(BigInt(entries.length)), u64(BigInt(entries.length)), u64(BigInt(dirSize)), u64(BigInt(dirStart));
    u32(0x07064b50), u32(0), u64(BigInt(end64)), u32(1);
  }
  u32(0x06054b50), u16(0), u16(0);
  u16(options.zip64 ? 0xffff : entries.length), u16(options.zip64 ? 0xffff : entries.length);
  u32(options.zip64 ? 0xffffffff : dirSize), u32(options.zip64 ? 0xffffffff : dirStart), u16(0);
  return new Uint8Array(parts);
}

const ascii = (s: string) => new TextEncoder().encode(s);

// Central directory field of the first entry, found by its signature.
function patchCentral(bytes: Uint8Array, field: number, value: number): Uint8Array {
  const copy = bytes.slice();
  const data = new DataView(copy.buffer);
  for (let p = copy.length - 22; p >= 0; p--) {
    if (data.getUint32(p, true) === 0x02014b50) {
      data.setUint32(p + field, value, true);
      return copy;
    }
  }
  throw new Error("no central directory");
}

const failure = (promise: Promise<unknown>) => promise.then(() => "no failure", (e: Error) => e.message);

describe("readZipDirectory and readZipEntry on real writers", () => {
  it("reads every entry of a Python ZIP, stored and deflated, with a 65,535-byte comment", async () => {
    const bytes = pythonZip(
      "mixed.zip",
      `z.writestr("a/stored.eml", "Subject: one\\r\\n\\r\\nstored", compress_type=zipfile.ZIP_STORED)
z.writestr("a/deflated.eml", "Subject: two\\r\\n\\r\\n" + "x" * 100000, compress_type=zipfile.ZIP_DEFLATED)
z.writestr("Grüße/ä.eml", "umlaut", compress_type=zipfile.ZIP_DEFLATED)
z.writestr("empty/", "")
z.comment = b"c" * 65535`,
    );
    const source = memorySource(bytes);
    const entries = await readZipDirectory(source);
    expect(entries.map((e) => [e.name, e.method, e.isDir])).toEqual([
      ["a/stored.eml", 0, false],
      ["a/deflated.eml", 8, false],
      ["Grüße/ä.eml", 8, false],
      ["empty/", 0, true],
    ]);
    expect(text(await readZipEntry(source, entries[0]!))).toBe("Subject: one\r\n\r\nstored");
    expect(text(await readZipEntry(source, entries[1]!))).toBe("Subject: two\r\n\r\n" + "x".repeat(100000));
    expect(text(await readZipEntry(source, entries[2]!))).toBe("umlaut");
    expect(isZip(bytes)).toBe(true);
  });

  it("reads what Info-ZIP's zip packs from a folder", async () => {
    const folder = join(work, "tree");
    mkdirSync(join(folder, "Inbox"), { recursive: true });
    const files: Record<string, string> = { "Inbox/1.eml": "one\n".repeat(5000), "Inbox/2.eml": "two", "top.mbox": "From a\n" };
    for (const [name, body] of Object.entries(files)) writeFileSync(join(folder, name), body);
    const out = join(work, "info.zip");
    execFileSync("zip", ["-q", "-r", "-6", out, "."], { cwd: folder });
    const source = memorySource(new Uint8Array(readFileSync(out)));
    const read: Record<string, string> = {};
    for (const entry of await readZipDirectory(source)) {
      if (!entry.isDir) read[entry.name] = text(await readZipEntry(source, entry));
    }
    expect(read).toEqual(files);
  });

  it("reads what the program's own create_zip_archive writes, with a ZIP64 extra in every local header", async () => {
    // The driver of the build `make test` runs the pages after.
    const driver = process.env.KORVANTA_INVOKE ?? join(__dirname, "../../../../build/korvanta-invoke");
    const source = join(work, "backup");
    mkdirSync(join(source, "INBOX"), { recursive: true });
    const files: Record<string, string> = { "INBOX/1.eml": "Subject: a\r\n\r\nshort", "INBOX/2.eml": "body line\n".repeat(9000) };
    for (const [name, body] of Object.entries(files)) writeFileSync(join(source, name), body);
    const output = join(work, "own.zip");
    const call = { label: "main", cmd: "create_zip_archive", args: { sourceDir: source, outputPath: output, overwrite: false } };
    const home = join(work, "home");
    const answer = execFileSync(driver, { input: JSON.stringify(call) + "\n", env: { ...process.env, HOME: home, XDG_DATA_HOME: join(home, "data") } });
    expect(JSON.parse(answer.toString())).toEqual({ ok: { skipped: { count: 0, names: [] } } });
    const zipSource = memorySource(new Uint8Array(readFileSync(output)));
    const read: Record<string, string> = {};
    for (const entry of await readZipDirectory(zipSource)) read[entry.name] = text(await readZipEntry(zipSource, entry));
    expect(read).toEqual(files);
  });

  it("names the method and the encryption it cannot read", async () => {
    const bzip = pythonZip("bzip.zip", `z.writestr("m.eml", "x" * 1000, compress_type=zipfile.ZIP_BZIP2)`);
    const source = memorySource(bzip);
    const [entry] = await readZipDirectory(source);
    expect(await failure(readZipEntry(source, entry!))).toBe("ZIP: compression method 12 is not supported");

    writeFileSync(join(work, "secret.eml"), "secret mail");
    execFileSync("zip", ["-q", "-P", "pw", join(work, "enc.zip"), "secret.eml"], { cwd: work });
    const encrypted = memorySource(new Uint8Array(readFileSync(join(work, "enc.zip"))));
    const [locked] = await readZipDirectory(encrypted);
    expect(await failure(readZipEntry(encrypted, locked!))).toBe("ZIP: encrypted entry");
    expect(await readZipEntryPrefix(encrypted, locked!, 10)).toBeUndefined();
  });
});

describe("damaged and hostile archives", () => {
  const deflated = pythonZip("one.zip", `z.writestr("m.eml", "hello world " * 100, compress_type=zipfile.ZIP_DEFLATED)`);
  const USIZE = 24;

  it.each([
    ["a 21-byte file", new Uint8Array(21), "ZIP: file too short"],
    ["one byte after the end record", new Uint8Array([...deflated, 0]), "ZIP: no end record"],
    ["a directory past the end", patchEnd(deflated, 16, deflated.length), "ZIP: directory beyond the end of the file"],
    ["a 64-bit size of 2^53", handZip([{ name: ascii("a.eml"), data: ascii("abc") }], { zip64: true, hugeSize: true }), "ZIP: value out of range"],
  ])("%s fails to list", async (_case, bytes, expected) => {
    expect(await failure(readZipDirectory(memorySource(bytes)))).toBe(expected);
  });

  it.each([
    ["one byte short", 1200 + 1, "ZIP: entry does not unpack to its declared size"],
    ["one byte long", 1200 - 1, "ZIP: entry unpacks to more than it declares"],
    ["a declared 600 MiB", 600 * 1024 * 1024, "ZIP: entry too large"],
  ])("a deflated entry %s fails to unpack", async (_case, declared, expected) => {
    const source = memorySource(patchCentral(deflated, USIZE, declared));
    const [entry] = await readZipDirectory(source);
    const reads = source.reads;
    expect(await failure(readZipEntry(source, entry!))).toBe(expected);
    if (declared > 536_870_912) expect(source.reads).toBe(reads);
  });

  it("takes ZIP64 sizes and offsets from the extra field", async () => {
    const source = memorySource(handZip([{ name: ascii("a.eml"), data: ascii("abc") }, { name: ascii("b.eml"), data: ascii("defg") }], { zip64: true }));
    const entries = await readZipDirectory(source);
    expect(entries.map((e) => [e.name, e.usize, e.csize])).toEqual([["a.eml", 3, 3], ["b.eml", 4, 4]]);
    expect(text(await readZipEntry(source, entries[1]!))).toBe("defg");
  });

  it("decodes names by their flag, else as UTF-8 when valid, else as windows-1252", async () => {
    const source = memorySource(
      handZip([
        { name: new Uint8Array([0x63, 0x61, 0x66, 0xe9, 0x2e, 0x65, 0x6d, 0x6c]), data: ascii("1") },
        { name: ascii("café.eml"), data: ascii("2") },
        { name: new Uint8Array([0x80, 0x2e, 0x65, 0x6d, 0x6c]), data: ascii("3"), flags: 0x800 },
      ]),
    );
    expect((await readZipDirectory(source)).map((e) => e.name)).toEqual(["café.eml", "café.eml", "\ufffd.eml"]);
  });

  it("reads prefixes without inflating large entries or reading empty ones", async () => {
    const source = memorySource(handZip([{ name: ascii("empty.xml"), data: new Uint8Array(0) }, { name: ascii("c.xml"), data: ascii("<contacts/>") }]));
    const [empty, contacts] = await readZipDirectory(source);
    const reads = source.reads;
    expect(await readZipEntryPrefix(source, empty!, 4096)).toEqual(new Uint8Array(0));
    expect(source.reads).toBe(reads);
    expect(text((await readZipEntryPrefix(source, contacts!, 4))!)).toBe("<con");

    const big = memorySource(deflated);
    const [entry] = await readZipDirectory(big);
    expect(await readZipEntryPrefix(big, entry!, 10, 1000)).toBeUndefined();
    expect(text((await readZipEntryPrefix(big, entry!, 11))!)).toBe("hello world");
  });
});

function patchEnd(bytes: Uint8Array, field: number, value: number): Uint8Array {
  const copy = bytes.slice();
  new DataView(copy.buffer).setUint32(copy.length - 22 + field, value, true);
  return copy;
}

/** A ZIP of `count` empty stored entries "m/<number>" and no ZIP64 records, its end record counting `written` entries. */
function manyEntries(count: number, written: number): Uint8Array {
  const name = (i: number) => ascii(`m/${String(i).padStart(6, "0")}`);
  const [local, central] = [30 + 8, 46 + 8];
  const bytes = new Uint8Array(count * (local + central) + 22);
  const data = new DataView(bytes.buffer);
  for (let i = 0; i < count; i++) {
    const at = i * local;
    data.setUint32(at, 0x04034b50, true);
    data.setUint16(at + 26, 8, true);
    bytes.set(name(i), at + 30);
    const c = count * local + i * central;
    data.setUint32(c, 0x02014b50, true);
    data.setUint16(c + 28, 8, true);
    data.setUint32(c + 42, at, true);
    bytes.set(name(i), c + 46);
  }
  const end = count * (local + central);
  data.setUint32(end, 0x06054b50, true);
  data.setUint16(end + 8, written, true);
  data.setUint16(end + 10, written, true);
  data.setUint32(end + 12, count * central, true);
  data.setUint32(end + 16, count * local, true);
  return bytes;
}

describe("an archive of more entries than its end record can count, without ZIP64 records", () => {
  const cases: [number, number][] = [
    [65_534, 65_534], [65_535, 65_535], [65_536, 0xffff], [65_536, 0], [100_000, 0xffff], [100_000, 100_000 & 0xffff],
  ];
  it.each(cases)("lists all %i entries when the end record counts %i", async (count, written) => {
    const entries = await readZipDirectory(memorySource(manyEntries(count, written)));
    expect([entries.length, entries.at(-1)?.name]).toEqual([count, `m/${String(count - 1).padStart(6, "0")}`]);
  });

  it("lists what Python's zipfile lists of 100,000 entries", async () => {
    const path = join(work, "many.zip");
    writeFileSync(path, manyEntries(100_000, 0xffff));
    const python = execFileSync("/usr/bin/python3", ["-c", "import zipfile, sys; print(len(zipfile.ZipFile(sys.argv[1]).namelist()))", path]);
    expect((await readZipDirectory(memorySource(manyEntries(100_000, 0xffff)))).length).toBe(Number(String(python)));
  }, 60_000);
});

describe("mutated archives", () => {
  it("end in entries or a ZIP failure, never another error, for 400 seeded mutations", async () => {
    const base = pythonZip(
      "fuzz.zip",
      `z.writestr("a.eml", "Subject: a\\r\\n\\r\\n" + "body " * 200, compress_type=zipfile.ZIP_DEFLATED)
z.writestr("b/c.eml", "short", compress_type=zipfile.ZIP_STORED)`,
    );
    let seed = 12345;
    const next = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31);
    for (let round = 0; round < 400; round++) {
      const bytes = round % 5 === 0 ? base.slice(0, next() % base.length) : base.slice();
      for (let flips = 1 + (next() % 4); flips > 0 && bytes.length > 0; flips--) bytes[next() % bytes.length] = next() & 0xff;
      const source = memorySource(bytes);
      try {
        for (const entry of await readZipDirectory(source)) {
          await readZipEntry(source, entry).catch((e: Error) => expect(e.message).toMatch(/^ZIP: /));
        }
      } catch (e) {
        expect((e as Error).message).toMatch(/^ZIP: /);
      }
    }
  });
});

describe("a deflate bomb", () => {
  it("stops at the declared size while it unpacks", async () => {
    const bomb = pythonZip("bomb.zip", `z.writestr("m.eml", b"\\0" * (8 * 1024 * 1024), compress_type=zipfile.ZIP_DEFLATED)`);
    const source = memorySource(patchCentral(bomb, 24, 1000));
    const [entry] = await readZipDirectory(source);
    expect(await failure(readZipEntry(source, entry!))).toBe("ZIP: entry unpacks to more than it declares");
  });
});

describe("records of several entries", () => {
  const two = () => handZip([{ name: ascii("a.eml"), data: ascii("first") }, { name: ascii("b.eml"), data: ascii("second") }]);
  // The second central record's local header offset (42) set to another place.
  const secondAt = (bytes: Uint8Array, offset: number) => {
    const copy = bytes.slice();
    const data = new DataView(copy.buffer);
    const first = copy.length - 22 - 2 * 46 - 10;
    data.setUint32(first + 46 + 5 + 42, offset, true);
    return copy;
  };

  it.each([
    ["name one local record", 0, "ZIP: entries overlap"],
    ["begin inside another's data", 30 + 5 + 4, "ZIP: entries overlap"],
    ["lie one after the other", 30 + 5 + 5, "no failure"],
  ])("two entries that %s (the second at %d): %s", async (_, offset, outcome) => {
    const bytes = secondAt(two(), offset);
    expect(await failure(readZipDirectory(memorySource(bytes)))).toBe(outcome);
  });

  it("count once each against what one archive may unpack in all", () => {
    const entry = (usize: number): ZipEntry => ({ name: "m.eml", method: 8, flags: 0, csize: 10, usize, offset: 0, isDir: false });
    const budget = new InflateBudget(1000);
    const big = entry(700 * 2 ** 20);
    budget.entry(big);
    budget.entry(big);
    expect(() => budget.entry(entry(400 * 2 ** 20))).toThrow("ZIP: the archive unpacks to more than 100 times its size");
  });

  it("inflates only the prefix asked for of a deflated entry", async () => {
    const bytes = pythonZip("prefix.zip", `z.writestr("c.xml", "<contacts elementCount=\\"3\\">" + "x" * 4_000_000, compress_type=zipfile.ZIP_DEFLATED)`);
    // Of the 4 MB the entry unpacks to, less than 2 MiB were inflated (and taken from the budget).
    const source = memorySource(bytes);
    const [entry] = await readZipDirectory(source);
    const budget = new InflateBudget(bytes.length);
    expect(text((await readZipEntryPrefix(source, entry!, 22, undefined, budget))!)).toBe('<contacts elementCount="3">'.slice(0, 22));
    expect(() => budget.take(2 ** 30 - 2 * 2 ** 20)).not.toThrow();
    // Writing the ZIP takes seconds on a loaded machine.
  }, 30_000);
});
