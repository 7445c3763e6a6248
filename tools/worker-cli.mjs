#!/usr/bin/env node
// Runs the explorer's worker code (message loop, store, readers, read broker) in Node over files of
// this machine and prints what it finds as JSON. Back-end files are read in ranges as the window
// reads them: straight from the file system (--via fs) or through `korvanta-invoke explorer_read`
// with its outFile form (--via korvanta-invoke). Needs the worker library build
// (`npm run build:worker-library` in frontend/; made here when it is missing).
import { close as fsClose, existsSync, mkdirSync, mkdtempSync, open as fsOpen, read as fsRead, readFileSync, rmSync, writeFileSync } from "node:fs";
import { stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { basename, dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const repo = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const usage = `usage: worker-cli.mjs [options] FILE...
  --via fs|korvanta-invoke  how files are read (default fs)
  --invoke PATH             the korvanta-invoke driver (default build/korvanta-invoke)
  --library PATH            the worker library (default frontend/dist-worker/worker-library.mjs)
  --folder REL              relative EML folder of the files
  --files-from LIST         add the files named in LIST too, one path a line (for more than a
                            command line holds)
  --max-bytes N             the largest file added
  --wait-text               wait until every message text is indexed
  --list                    print the messages of every folder (with --query Q, --sort S, --locale L)
  --load                    print every message loaded for reading (attachments as name, type, size, SHA-256)
  --raw                     print every message's raw text (--raw-max N: its maximum)
  --raw-dir DIR             write every message's raw text once, as DIR/<id>.eml
  --read START:LEN          read a range of the first file and print its length and SHA-256
  --timing                  print the seconds of each step
  --repeat S                do the whole work again and again in this process until S seconds
                            passed (--raw-dir emptied before each pass, untimed); print the
                            seconds of each pass and their median instead
  --time-query Q            time the query Q (repeatable) over every folder: the best of 5 runs, in ms
  --extract OUTDIR          read the Outlook file's contacts, events, tasks and notes as the extract
                            view does, write into OUTDIR every export the view offers, as the window
                            saves them (names of --locale L, default en), and print the warnings`;

function parseArgs(argv) {
  const o = { via: "fs", invoke: join(repo, "build/korvanta-invoke"), files: [], list: false, timeQueries: [] };
  o.library = join(repo, "frontend/dist-worker/worker-library.mjs");
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === "--via") o.via = next();
    else if (a === "--invoke") o.invoke = resolve(next());
    else if (a === "--library") o.library = resolve(next());
    else if (a === "--folder") o.folder = next();
    else if (a === "--files-from") o.files.push(...readFileSync(next(), "utf8").split("\n").filter(Boolean).map((f) => resolve(f)));
    else if (a === "--max-bytes") o.maxBytes = Number(next());
    else if (a === "--wait-text") o.waitText = true;
    else if (a === "--list") o.list = true;
    else if (a === "--query") o.query = next();
    else if (a === "--sort") o.sort = next();
    else if (a === "--locale") o.locale = next();
    else if (a === "--load") o.load = true;
    else if (a === "--raw") o.raw = true;
    else if (a === "--raw-max") o.rawMax = Number(next());
    else if (a === "--raw-dir") o.rawDir = resolve(next());
    else if (a === "--read") o.read = next().split(":").map(Number);
    else if (a === "--timing") o.timing = true;
    else if (a === "--repeat") o.repeat = Number(next());
    else if (a === "--time-query") (o.timeQueries ??= []).push(next());
    else if (a === "--extract") o.extractDir = resolve(next());
    else if (a === "--help") {
      console.log(usage);
      process.exit(0);
    } else if (a.startsWith("--")) throw new Error(`unknown option ${a}\n${usage}`);
    else o.files.push(resolve(a));
  }
  if (o.files.length === 0) throw new Error(usage);
  if (o.via !== "fs" && o.via !== "korvanta-invoke") throw new Error(`--via must be fs or korvanta-invoke`);
  if (o.extractDir && o.files.length !== 1) throw new Error("--extract reads one file");
  return o;
}

/**
 * Reads ranges straight from the file system, each through a descriptor of its own closed when it is
 * read, so that a folder of any number of files is read with a few descriptors open at a time; plain
 * descriptors and callbacks, which cost far less per read than file handle objects. Each range is read
 * into a buffer of its own that is not zeroed first (as fs.readFile does), since the read fills it.
 */
function fsReader() {
  const opened = (path) => new Promise((resolve, reject) => fsOpen(path, "r", (error, fd) => (error ? reject(error) : resolve(fd))));
  return {
    async read(path, start, end) {
      const fd = await opened(path);
      try {
        const buffer = Buffer.allocUnsafeSlow(end - start);
        const bytesRead = await new Promise((resolve, reject) =>
          fsRead(fd, buffer, 0, buffer.length, start, (error, n) => (error ? reject(error) : resolve(n))),
        );
        return buffer.subarray(0, bytesRead);
      } finally {
        fsClose(fd, () => {});
      }
    },
    close() {},
  };
}

/**
 * Reads ranges through the driver's explorer_read as the explorer window, one call line at a time,
 * each answer written to a file; the driver allows the folders of the given files.
 */
async function invokeReader(driver, files) {
  const { spawn } = await import("node:child_process");
  const { createInterface } = await import("node:readline");
  const roots = [...new Set(files.map((f) => dirname(f)))].flatMap((root) => ["--allow-root", root]);
  const child = spawn(driver, roots, { stdio: ["pipe", "pipe", "inherit"] });
  const lines = createInterface({ input: child.stdout });
  const waiting = [];
  lines.on("line", (line) => waiting.shift()?.(line));
  const temp = mkdtempSync(join(tmpdir(), "worker-cli-"));
  let n = 0;
  let chain = Promise.resolve();
  const call = (line) =>
    new Promise((resolve) => {
      waiting.push(resolve);
      child.stdin.write(`${line}\n`);
    });
  return {
    read(path, start, end) {
      const result = chain.then(async () => {
        const outFile = join(temp, `read-${n++}`);
        const line = { label: "explorer", cmd: "explorer_read", args: { path, offset: start, len: end - start }, outFile };
        const answer = JSON.parse(await call(JSON.stringify(line)));
        if (answer.error) throw new Error(answer.error);
        const bytes = readFileSync(outFile);
        rmSync(outFile);
        return bytes;
      });
      chain = result.catch(() => undefined);
      return result;
    },
    close() {
      child.stdin.end();
      rmSync(temp, { recursive: true, force: true });
    },
  };
}

/** The extract view's exports, built beside the worker library. */
const extractLibraryOf = (library) => join(dirname(library), "extract-library.mjs");

async function loadLibrary(path) {
  if (!existsSync(path) || !existsSync(extractLibraryOf(path))) {
    const { spawnSync } = await import("node:child_process");
    // Each run builds into a folder of its own, so the builder's lock against parallel builds of the
    // project is not needed, and would fail runs started side by side.
    const built = spawnSync("npx", ["vite", "build", "--bypass-lock", "--config", "build/workerLibrary.config.ts", "--outDir", dirname(path)], {
      cwd: join(repo, "frontend"),
      stdio: ["ignore", "ignore", "inherit"],
    });
    if (built.status !== 0) throw new Error("the worker library could not be built");
  }
  return import(pathToFileURL(path).href);
}

/** The bytes as a buffer of their own: theirs when they fill it, else a copy. */
const ownBuffer = (bytes) =>
  bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength ? bytes.buffer : new Uint8Array(bytes).buffer;

// node:crypto (like node:child_process and node:readline) is loaded only when needed: every module
// loaded at the start adds to the start of each run.
let createHash;
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

async function main() {
  const o = parseArgs(process.argv.slice(2));
  const library = await loadLibrary(o.library);
  if (o.load || o.read) ({ createHash } = await import("node:crypto"));
  if (!(o.repeat > 0)) {
    const out = await pass(o, library, writeJson);
    // A file the store refused (unreadable, of no format it reads) fails the run, as it was printed.
    if (out.adds?.some((added) => !added.ok)) process.exitCode = 1;
    return;
  }
  const seconds = [];
  for (let total = 0; total < o.repeat; total += seconds[seconds.length - 1]) {
    // Each pass writes into an empty folder, as a first run does; emptying it is not timed.
    if (o.rawDir) {
      rmSync(o.rawDir, { recursive: true, force: true });
      mkdirSync(o.rawDir, { recursive: true });
    }
    const start = performance.now();
    await pass(o, library);
    seconds.push(Number(((performance.now() - start) / 1000).toFixed(4)));
  }
  const sorted = [...seconds].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  const median = sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  console.log(JSON.stringify({ passes: seconds.length, median, seconds }, null, 2));
}

/**
 * A long list asked of the store a page at a time as it is printed: `page(offset, limit)` answers
 * the members from `offset` and whether more follow them.
 */
class ListPages {
  constructor(page, size) {
    this.page = page;
    this.size = size;
  }

  async *pages() {
    for (let offset = 0, more = true; more; offset += this.size) {
      const page = await this.page(offset, this.size);
      more = page.more;
      yield page.items;
    }
  }
}
const LIST_PAGE = 5_000;

/** A folder's messages, a page at a time. */
const messagePages = (call, q) =>
  new ListPages(async (offset, limit) => {
    const { items, total } = await call({ op: "list", q: { ...q, offset, limit } });
    return { items, more: offset + limit < total };
  }, LIST_PAGE);

/** The store's folders, a page at a time: a file of a million folders is never held whole. */
const folderPages = (call) =>
  new ListPages(async (offset, limit) => {
    const items = await call({ op: "folders", offset, limit });
    return { items, more: items.length === limit };
  }, LIST_PAGE);

/**
 * Prints a value as `JSON.stringify(value, null, 2)` does, with a line end, without making one text
 * of it all: the top levels (the answer, its lists of messages) are written a member at a time.
 */
async function writeJson(value) {
  let pending = "";
  const write = (text) => {
    if (text.length >= 65_536) {
      flush();
      process.stdout.write(text);
      return;
    }
    pending += text;
    if (pending.length >= 1_048_576) flush();
  };
  const flush = () => {
    if (pending) process.stdout.write(pending);
    pending = "";
  };
  await jsonParts(value, "", 0, write);
  write("\n");
  flush();
}

/**
 * The members of a list as `JSON.stringify(list, null, 2)` writes them where the list stands at
 * `indent` (spaces only): each on a line of its own after a line end, less the list's brackets. The
 * list is written nested in as many lists as the indent has levels, which indents its members as
 * they stand, and the nesting's own lines are cut off.
 */
function indentedMembers(list, indent) {
  let nested = list;
  for (let level = 0; level < indent.length; level += 2) nested = [nested];
  const text = JSON.stringify(nested, null, 2);
  // Every list from the outermost to the members' own opens with a line "[" and closes with one "]",
  // at two spaces a level; the members start with the line end after the last opening.
  const levels = indent.length / 2;
  const frame = levels * (levels + 1) + 2 * (levels + 1);
  return text.slice(frame - 1, text.length - frame);
}

/** Whether `jsonParts` writes a value whole: below depth 2, at depth 2 unless an array, and all but plain objects and arrays. */
function writtenWhole(value, depth) {
  if (value instanceof ListPages) return false;
  const plain = value !== null && typeof value === "object" && typeof value.toJSON !== "function";
  const array = Array.isArray(value);
  return depth > 2 || !plain || (depth === 2 && !array) || !(array || Object.getPrototypeOf(value) === Object.prototype);
}

const wholeJson = (value, indent) => JSON.stringify(value, null, 2).replaceAll("\n", `\n${indent}`);

/**
 * Writes the members of `items` a thousand at a time as they stand in a list at `indent` after
 * `count` pieces of it written before (the first opens the list); answers the pieces written then.
 */
function writePieces(items, indent, count, write) {
  for (let at = 0; at < items.length; at += 1_000) {
    write(count++ ? "," : "[");
    write(indentedMembers(items.slice(at, at + 1_000), indent));
  }
  return count;
}

/**
 * Members of plain objects and arrays down to `depth` 2 one by one (at depth 2 only an array's: an
 * object there, a folder or a message, is small), everything below whole. Only a list asked of the
 * store a page at a time is waited for; a member written whole is written on the spot.
 */
async function jsonParts(value, indent, depth, write) {
  if (value instanceof ListPages) {
    let count = 0;
    for await (const items of value.pages()) count = writePieces(items, indent, count, write);
    write(count ? `\n${indent}]` : "[]");
    return;
  }
  // A long list of members written whole (a file's folders, a million of them) goes in pieces too:
  // a text of each member costs far more than one of a thousand.
  if (Array.isArray(value) && depth > 0 && !value.some((v) => v instanceof ListPages)) {
    write(writePieces(value, indent, 0, write) ? `\n${indent}]` : "[]");
    return;
  }
  if (writtenWhole(value, depth)) {
    write(wholeJson(value, indent));
    return;
  }
  const skipped = (v) => v === undefined || typeof v === "function" || typeof v === "symbol";
  const array = Array.isArray(value);
  const keys = array ? null : Object.keys(value).filter((key) => !skipped(value[key]));
  const length = array ? value.length : keys.length;
  if (length === 0) {
    write(array ? "[]" : "{}");
    return;
  }
  const inner = `${indent}  `;
  write(array ? "[" : "{");
  for (let i = 0; i < length; i++) {
    const v = array ? (skipped(value[i]) ? null : value[i]) : value[keys[i]];
    write(`${i ? "," : ""}\n${inner}${array ? "" : `${JSON.stringify(keys[i])}: `}`);
    if (writtenWhole(v, depth + 1)) write(wholeJson(v, inner));
    else await jsonParts(v, inner, depth + 1, write);
  }
  write(`\n${indent}${array ? "]" : "}"}`);
}

/**
 * One run of the whole work over a message loop and a file reader of its own; answers what it found,
 * and hands it to `emit` (if given) while the store still holds it.
 */
async function pass(o, library, emit) {
  const { startMessageLoop } = library;
  const reader = o.via === "fs" ? fsReader() : await invokeReader(o.invoke, o.files);
  const timing = {};
  let clock = performance.now();
  const lap = (name) => {
    const now = performance.now();
    timing[name] = Number(((now - clock) / 1000).toFixed(3));
    clock = now;
  };

  // The page's end of the channel: answers to requests, pushed state, and reads served from the adapter.
  const waiting = new Map();
  let status = { indexProgress: 1, textProgress: 1, headersOnly: false };
  let nextReq = 1;
  let handle;
  const post = (message) =>
    queueMicrotask(() => {
      if (message.kind === "res" || message.kind === "err") {
        const w = waiting.get(message.reqId);
        waiting.delete(message.reqId);
        if (message.kind === "res") w?.resolve(message.result);
        else w?.reject(new Error(message.message));
      } else if (message.kind === "change") {
        status = message.status;
      } else if (message.kind === "read") {
        reader.read(message.path, message.start, message.end).then(
          (bytes) => handle({ op: "readResult", gen: message.gen, reqId: message.reqId, data: ownBuffer(bytes) }),
          (error) => handle({ op: "readError", gen: message.gen, reqId: message.reqId, message: String(error.message ?? error) }),
        );
      }
    });
  handle = startMessageLoop({ postMessage: post });
  const call = (request) =>
    new Promise((resolve, reject) => {
      const reqId = nextReq++;
      waiting.set(reqId, { resolve, reject });
      handle({ ...request, reqId });
    });

  const out = {};
  try {
    await call({ op: "init", gen: 1 });
    const descs = await Promise.all(
      o.files.map(async (path) => {
        const desc = { path, name: basename(path), size: (await stat(path)).size };
        if (o.folder !== undefined) desc.folder = o.folder;
        return desc;
      }),
    );
    if (o.extractDir) {
      out.extract = await extractTo(o, call, descs[0], lap);
    } else if (o.read) {
      const [start, len] = o.read;
      const bytes = await readThroughBroker(library, descs[0], reader, start, start + len);
      out.read = { start, length: bytes.length, sha256: sha256(bytes) };
    } else {
      out.adds = [];
      // Told as the window tells it, so that the small files are read ahead as there.
      await call({ op: "expect", files: descs });
      for (const desc of descs) out.adds.push(await call({ op: "addDescriptor", desc, maxBytes: o.maxBytes }));
      lap("add");
      if (o.waitText) {
        while (status.textProgress < 1) await new Promise((r) => setTimeout(r, 20));
        lap("text");
      }
      // The folders are asked whole where they are gone through here, else a page at a time as printed.
      const walked = o.list || o.load || o.raw || o.rawDir || o.timeQueries.length > 0 || !emit;
      out.folders = walked ? await call({ op: "folders" }) : folderPages(call);
      out.status = status;
      if (o.list || o.load || o.raw || o.rawDir) {
        await listAndLoad(o, call, out);
        lap("messages");
      }
      if (o.timeQueries.length > 0) out.queries = await timeQueries(o.timeQueries, call, out.folders);
    }
    if (o.timing) out.timing = timing;
    await emit?.(out);
  } finally {
    // The store stops its work in the background (the texts not waited for) before its reads end:
    // else every text left would ask for a read that fails.
    await call({ op: "clear" }).catch(() => undefined);
    reader.close();
  }
  return out;
}

/**
 * The Outlook file read through the message loop's "extract", as the window asks for it, and every
 * export the view offers written into the folder with the window's writers and file names; answers
 * the file, the counts, the warnings and the files written (name, type, entries, bytes). The steps
 * "extract" (reading) and "write" (writing every export) are timed with `lap`.
 */
async function extractTo(o, call, desc, lap) {
  const exports = await import(pathToFileURL(extractLibraryOf(o.library)).href);
  const answer = await call({ op: "extract", desc });
  if (!answer.ok) throw new Error(`${desc.name}: ${answer.reason}${answer.detail ? `: ${answer.detail}` : ""}`);
  const { result } = answer;
  lap("extract");
  mkdirSync(o.extractDir, { recursive: true });
  const files = [];
  for (const writing of exports.offeredExports(result, exports.extractWriters)) {
    const { name, bytes } = exports.writtenExport(o.locale ?? "en", result.file.name, writing);
    writeFileSync(join(o.extractDir, name), bytes);
    files.push({ name, type: writing.type, count: writing.count, bytes: bytes.length });
  }
  lap("write");
  return { file: result.file, counts: result.counts, warnings: result.warnings, files };
}

/** A read of a range through a RemoteFile over the same broker machinery the worker uses. */
async function readThroughBroker({ ReadBroker, RemoteFile }, desc, reader, start, end) {
  let broker;
  broker = new ReadBroker((m) =>
    reader.read(m.path, m.start, m.end).then(
      (bytes) => broker.answer({ op: "readResult", gen: 0, reqId: m.reqId, data: ownBuffer(bytes) }),
      (error) => broker.answer({ op: "readError", gen: 0, reqId: m.reqId, message: String(error.message ?? error) }),
    ),
  );
  const file = new RemoteFile(broker, desc);
  try {
    return await file.read(start, end);
  } finally {
    file.close();
  }
}

/** Each query's milliseconds from the request to the answer (the best of 5 runs) and hits, per folder. */
async function timeQueries(queries, call, folders) {
  const out = [];
  for (const folder of folders) {
    for (const query of queries) {
      let best = Infinity;
      let total = 0;
      for (let run = 0; run < 5; run++) {
        const start = performance.now();
        total = (await call({ op: "list", q: { folderId: folder.id, query, offset: 0, limit: 100 } })).total;
        best = Math.min(best, performance.now() - start);
      }
      out.push({ folder: folder.id, query, ms: Number(best.toFixed(2)), total });
    }
  }
  return out;
}

async function listAndLoad(o, call, out) {
  out.messages = {};
  if (o.load) out.loads = [];
  if (o.raw) out.raws = [];
  const written = new Set();
  for (const folder of out.folders) {
    const q = { folderId: folder.id, query: o.query, sort: o.sort, locale: o.locale };
    if (!o.load && !o.raw && !o.rawDir) {
      out.messages[folder.id] = messagePages(call, q);
      continue;
    }
    const { items } = await call({ op: "list", q });
    if (o.list) out.messages[folder.id] = items;
    for (const item of items) {
      if (o.load) out.loads.push(describeLoaded(await call({ op: "load", id: item.id })));
      if (o.raw) {
        const raw = await call({ op: "raw", id: item.id, maxBytes: o.rawMax });
        out.raws.push({ id: item.id, text: new TextDecoder().decode(raw.bytes), truncated: raw.truncated, generated: raw.generated });
      }
      if (o.rawDir && !written.has(item.id)) {
        written.add(item.id);
        const raw = await call({ op: "raw", id: item.id, maxBytes: o.rawMax });
        writeFileSync(join(o.rawDir, `${item.id}.eml`), raw.bytes);
      }
    }
  }
}

function describeLoaded(message) {
  return {
    ...message,
    attachments: message.attachments.map(({ data, ...a }) => ({ ...a, sha256: sha256(data) })),
  };
}

main().catch((error) => {
  console.error(error instanceof Error ? error.message : String(error));
  process.exit(1);
});
