// The texts taken out by a second worker: found as those taken out here are, sent in batches, and
// none lost when the second worker can't start, fails while it holds texts or answers nonsense.
import { describe, expect, it } from "vitest";
import { virtualFile } from "../../test/standInReaders";
import { MessageStore } from "../messageStore";
import { type TextAnswer, type TextJob, type TextPort, takeTexts } from "./textExtraction";

// Every other message is long enough to be sent to the second worker, the others are taken out here.
const mbox = Array.from(
  { length: 40 },
  (_, i) =>
    `From a@example.com Mon Jan  1 10:00:00 2024\nFrom: a@example.com\nSubject: Note ${i}\n\n` +
    `walrus${i} tusks\n${"filler words\n".repeat(i % 2 ? 400 : 1)}\n`,
).join("");

/** A second worker in this thread; `answer` may change or withhold what it answers. */
function textWorker(answer: (job: TextJob, port: TextPort) => TextAnswer | null = takeTexts) {
  const jobs: TextJob[] = [];
  const port: TextPort = {
    onmessage: null,
    onerror: null,
    terminate: () => undefined,
    postMessage: (job) => {
      jobs.push(job);
      setTimeout(() => {
        const reply = answer(job, port);
        if (reply) port.onmessage?.({ data: reply });
      }, 1);
    },
  };
  return { jobs, start: () => port };
}

async function indexed(store: MessageStore) {
  const { folderId } = (await store.addFile(virtualFile("a.mbox", mbox))) as { folderId: string };
  for (let i = 0; i < 400 && store.status().textProgress < 1; i++) await new Promise((r) => setTimeout(r, 5));
  return (query: string) => store.list({ folderId, query }).items.map((m) => m.subject);
}

describe("texts taken out by a second worker", () => {
  it("finds every body, the messages sent in batches", async () => {
    const worker = textWorker();
    const find = await indexed(new MessageStore(undefined, worker.start));
    expect(find("walrus7")).toEqual(["Note 7"]);
    expect(find("tusks")).toHaveLength(40);
    const sent = worker.jobs.reduce((n, job) => n + job.messages.length, 0);
    expect(sent).toBe(20);
    expect(worker.jobs.length).toBeLessThan(sent);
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
