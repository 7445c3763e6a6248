// The explorer's worker client as a window test drives it: a FileSource over a given worker script
// with the explorer window's own read options, which counts the ranges it serves and times calls
// in the page. Built into one classic script by build/workerProbe.config.ts and injected.
import { explorerFileOptions } from "../explorer/explorerFiles";
import { FileSource, type WorkerPort } from "../explorer/fileSource";
import type { AddResult, FileDescriptor, ListQuery, StoreStatus } from "../worker/protocol";

let source: FileSource | null = null;
const served: { path: string; start: number; end: number }[] = [];

/** Starts a FileSource over the module worker at `workerUrl`. */
export function start(workerUrl: string, locale = "en"): void {
  source?.dispose();
  served.length = 0;
  const options = explorerFileOptions(locale);
  const readRange = options.readRange!;
  options.readRange = (path, s, e) => {
    served.push({ path, start: s, end: e });
    return readRange(path, s, e);
  };
  const readWhole = options.readWhole!;
  options.readWhole = (path, size) => {
    served.push({ path, start: 0, end: -1 });
    return readWhole(path, size);
  };
  source = new FileSource(options, () => new Worker(workerUrl, { type: "module" }) as unknown as WorkerPort);
}

function current(): FileSource {
  if (!source) throw new Error("the probe was not started");
  return source;
}

export const reads = () => served.slice();
export const status = (): StoreStatus => current().status();
export const folders = () => current().currentFolders();
export const add = (desc: FileDescriptor): Promise<AddResult> => current().addFile(desc);
export const list = (q: ListQuery) => current().listMessages(q);
export const clear = () => current().clear();

export async function load(id: number) {
  const message = await current().loadMessage(id);
  return { ...message, attachments: message.attachments.map(({ data, ...a }) => ({ ...a, bytes: data.length })) };
}

/** Resolves once the pushed status passes the test. */
export function until(test: (s: StoreStatus) => boolean, timeoutMs = 600_000): Promise<StoreStatus> {
  const s = current();
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("timed out")), timeoutMs);
    const check = () => {
      if (!test(s.status())) return;
      clearTimeout(timer);
      stop();
      resolve(s.status());
    };
    const stop = s.subscribe(check);
    check();
  });
}

/** Adds a file and answers the milliseconds until the addition answered and until its text was indexed. */
export async function timeAdd(desc: FileDescriptor): Promise<{ result: AddResult; addMs: number; textMs: number }> {
  const t0 = performance.now();
  const result = await add(desc);
  const t1 = performance.now();
  await until((st) => st.textProgress >= 1 && st.indexProgress >= 1);
  return { result, addMs: t1 - t0, textMs: performance.now() - t0 };
}

/** Each query's milliseconds from the request to the answer, with its number of hits. */
export async function timeQueries(folderId: string, queries: string[], runs = 5) {
  const out: { query: string; ms: number; total: number }[] = [];
  for (const query of queries) {
    let best = Infinity;
    let total = 0;
    for (let i = 0; i < runs; i++) {
      const t0 = performance.now();
      total = (await list({ folderId, query, offset: 0, limit: 100 })).total;
      best = Math.min(best, performance.now() - t0);
    }
    out.push({ query, ms: best, total });
  }
  return out;
}
