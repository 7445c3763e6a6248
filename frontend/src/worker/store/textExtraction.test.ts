// The texts taken out by a second worker: found as those taken out here are, sent in batches, and
// none lost when the second worker can't start, fails while it holds texts, answers nonsense or
// misses a batch's deadline.
import { afterEach, describe, expect, it, vi } from "vitest";
import { virtualFile } from "../../test/standInReaders";
import { MessageStore } from "../messageStore";
import { STARTED, type TextAnswer, type TextJob, type TextPort, TextExtraction, takeTexts } from "./textExtraction";

// Every other message is long enough to be sent to the second worker, the others are taken out here.
const mboxOf = (length: number) => Array.from(
  { length },
  (_, i) =>
    `From a@example.com Mon Jan  1 10:00:00 2024\nFrom: a@example.com\nSubject: Note ${i}\n\n` +
    `walrus${i} tusks\n${"filler words\n".repeat(i % 2 ? 400 : 1)}\n`,
).join("");
const mbox = mboxOf(40);

/**
 * A second worker in this thread, started `loadMs` after it is made; `answer` may change or withhold
 * what it answers (the test then answers with `reply`).
 */
function textWorker(answer: (job: TextJob, port: TextPort) => TextAnswer | null = takeTexts, loadMs = 0) {
  const jobs: TextJob[] = [];
  let ended = 0;
  let posted = (_job: TextJob) => {};
  let startedAt = 0;
  const port: TextPort = {
    onmessage: null,
    onerror: null,
    terminate: () => void ended++,
    postMessage: (job) => {
      jobs.push(job);
      posted(job);
      setTimeout(() => {
        const reply = answer(job, port);
        if (reply) port.onmessage?.({ data: reply });
      }, Math.max(0, startedAt - Date.now()) + 1);
    },
  };
  return {
    jobs,
    // it says it is started once its code has run, after the batches that came meanwhile were posted
    start: () => {
      startedAt = Date.now() + loadMs;
      setTimeout(() => port.onmessage?.({ data: STARTED }), loadMs);
      return port;
    },
    ended: () => ended,
    /** The next batch sent. */
    posted: () => new Promise<TextJob>((resolve) => (posted = resolve)),
    reply: (job: TextJob) => port.onmessage?.({ data: takeTexts(job) }),
    fail: () => port.onerror?.({}),
  };
}

async function indexed(store: MessageStore, name = "a.mbox", text = mbox) {
  const { folderId } = (await store.addFile(virtualFile(name, text))) as { folderId: string };
  for (let i = 0; i < 400 && store.status().textProgress < 1; i++) await new Promise((r) => setTimeout(r, 5));
  return (query: string) => store.list({ folderId, query }).items.map((m) => m.subject);
}

describe("texts taken out by a second worker", () => {
  afterEach(() => vi.useRealTimers());

  it("finds every body, the messages sent in batches", async () => {
    const worker = textWorker();
    const find = await indexed(new MessageStore(undefined, worker.start));
    expect(find("walrus7")).toEqual(["Note 7"]);
    expect(find("tusks")).toHaveLength(40);
    const sent = worker.jobs.reduce((n, job) => n + job.messages.length, 0);
    expect(sent).toBe(20);
    expect(worker.jobs.length).toBeLessThanOrEqual(2);
  });

  it("sends the texts of many messages once each", async () => {
    const worker = textWorker();
    const find = await indexed(new MessageStore(undefined, worker.start), "many.mbox", mboxOf(800));
    expect(find("tusks")).toHaveLength(800);
    const sent = worker.jobs.flatMap((job) => job.messages.map((m) => new TextDecoder().decode(m).match(/walrus\d+/)![0]));
    expect([sent.length, new Set(sent).size]).toEqual([400, 400]);
  });

  it("indexes the texts taken out here while the second worker holds those before them", async () => {
    const worker = textWorker(() => null);
    const store = new MessageStore(undefined, worker.start);
    const { folderId } = (await store.addFile(virtualFile("a.mbox", mbox))) as { folderId: string };
    const find = (query: string) => store.list({ folderId, query }).items.map((m) => m.subject);
    for (let i = 0; i < 200 && find("walrus38").length === 0; i++) await new Promise((r) => setTimeout(r, 5));
    // the short messages are all indexed, the long ones (odd numbers) wait for the second worker
    expect([find("walrus38"), find("walrus37"), find("tusks").length]).toEqual([["Note 38"], [], 20]);
    let replied = 0;
    for (let i = 0; i < 400 && store.status().textProgress < 1; i++) {
      while (replied < worker.jobs.length) worker.reply(worker.jobs[replied++]);
      await new Promise((r) => setTimeout(r, 5));
    }
    expect([find("walrus37"), find("tusks").length]).toEqual([["Note 37"], 40]);
  });

  it("keeps the second worker busy: one batch ahead of the one it works on, the messages that came meanwhile sent the moment it answers, at most 64 a batch", async () => {
    const worker = textWorker(() => null);
    let starts = 0;
    const extraction = new TextExtraction(() => (starts++, worker.start()));
    const texts = (from: number, count: number) =>
      Array.from({ length: count }, (_, k) => extraction.text(new TextEncoder().encode(`Subject: x\r\n\r\nword${from + k}\r\n`), async () => "here"));
    const sizes = () => worker.jobs.map((job) => job.messages.length);
    const words = (from: number, count: number) => Array.from({ length: count }, (_, k) => `word${from + k}`);

    const first = texts(0, 10);
    await worker.posted();
    const waiting: Promise<string>[] = [];
    for (let turn = 0; turn < 3; turn++) {
      waiting.push(...texts(10 + turn * 20, 20));
      await new Promise((resolve) => setTimeout(resolve, 0)); // the end of a turn sends nothing to a worker holding two
    }
    expect(sizes()).toEqual([10, 20]);
    worker.reply(worker.jobs[0]);
    expect(sizes()).toEqual([10, 20, 40]);
    expect(await Promise.all(first)).toEqual(words(0, 10));

    waiting.push(...texts(70, 70));
    expect(sizes()).toEqual([10, 20, 40, 64]);
    worker.reply(worker.jobs[1]);
    expect(sizes()).toEqual([10, 20, 40, 64]);
    worker.reply(worker.jobs[2]);
    expect(sizes()).toEqual([10, 20, 40, 64, 6]);
    const late = texts(140, 5);
    worker.fail(); // its two batches are taken out here, the waiting one goes to a new second worker
    expect([sizes(), starts, worker.ended()]).toEqual([[10, 20, 40, 64, 6, 5], 2, 1]);
    worker.reply(worker.jobs[5]);
    expect(await Promise.all(waiting)).toEqual([...words(10, 60), ...Array(70).fill("here")]);
    expect(await Promise.all(late)).toEqual(words(140, 5));
  });

  it("starts afresh after clear() while a batch is never answered", async () => {
    const worker = textWorker((job) => (job.batch === 1 ? null : takeTexts(job)));
    const store = new MessageStore(undefined, worker.start);
    await store.addFile(virtualFile("a.mbox", mbox));
    for (let i = 0; i < 100 && worker.jobs.length === 0; i++) await new Promise((r) => setTimeout(r, 5));
    store.clear();
    const find = await indexed(store, "b.mbox");
    expect(store.status().textProgress).toBe(1);
    expect(find("tusks")).toHaveLength(40);
  });

  it("takes a batch's texts here once its deadline passed, and ends and replaces the second worker that missed it", async () => {
    const worker = textWorker((job) => (job.batch === 1 ? null : takeTexts(job)));
    let starts = 0;
    const extraction = new TextExtraction(() => (starts++, worker.start()), () => 20);
    const message = (word: string) => new TextEncoder().encode(`Subject: x\r\n\r\n${word}\r\n`);
    const late = await Promise.all([extraction.text(message("one"), async () => "here one"), extraction.text(message("two"), async () => "here two")]);
    expect([late, worker.ended(), starts]).toEqual([["here one", "here two"], 1, 1]);
    expect(await extraction.text(message("three"), async () => "here three")).toBe("three");
    expect([worker.jobs.length, starts]).toEqual([2, 2]);
  });

  it("gives each batch its deadline from when the second worker starts it: a large batch's small ones behind it wait without ending it", async () => {
    // batches answered in turn, as a worker works on them: the large one takes 150 ms of its 2 s, each small one 1 ms of its 40 ms
    // (on a fake clock, so that only the deadlines' starts decide)
    vi.useFakeTimers();
    let free = Date.now();
    const worker = textWorker((job) => {
      free = Math.max(free, Date.now()) + (job.batch === 1 ? 150 : 1);
      setTimeout(() => worker.reply(job), free - Date.now());
      return null;
    });
    let starts = 0;
    const extraction = new TextExtraction(() => (starts++, worker.start()), (bytes) => (bytes > 100_000 ? 2_000 : 40));
    const message = (word: string, filler = 0) => new TextEncoder().encode(`Subject: x\r\n\r\n${word} ${"x".repeat(filler)}\r\n`);
    const large = extraction.text(message("large", 200_000), async () => "here");
    await worker.posted();
    const small = Array.from({ length: 12 }, (_, i) => extraction.text(message(`small${i}`), async () => "here"));
    await vi.runAllTimersAsync();
    expect([await large, ...(await Promise.all(small)).map((t) => t.trim())]).toEqual([`large ${"x".repeat(200_000)}`.slice(0, 20_000), ...Array.from({ length: 12 }, (_, i) => `small${i}`)]);
    expect([worker.ended(), starts]).toEqual([0, 1]);
  });

  it("gives the first batch its deadline from when the second worker says it is started, not while its code loads", async () => {
    vi.useFakeTimers();
    const worker = textWorker(takeTexts, 150);
    let starts = 0;
    const extraction = new TextExtraction(() => (starts++, worker.start()), () => 40);
    const message = (word: string) => new TextEncoder().encode(`Subject: x\r\n\r\n${word}\r\n`);
    const texts = Promise.all([extraction.text(message("one"), async () => "here"), extraction.text(message("two"), async () => "here")]);
    await vi.runAllTimersAsync();
    expect(await texts).toEqual(["one", "two"]);
    expect([worker.ended(), starts]).toEqual([0, 1]);
  });

  const failures: [string, () => () => TextPort][] = [
    ["can't be started", () => () => { throw new Error("no workers here"); }],
    ["fails holding texts", () => textWorker((job, port) => (job.batch === 1 ? (port.onerror?.({}), null) : takeTexts(job))).start],
    ["answers texts that are no texts", () => textWorker((job) => ({ batch: job.batch, texts: [] })).start],
  ];
  it.each(failures)("loses no text when the second worker %s", async (_why, start) => {
    const find = await indexed(new MessageStore(undefined, start()));
    expect(find("walrus39")).toEqual(["Note 39"]);
    expect(find("tusks")).toHaveLength(40);
  });
});
