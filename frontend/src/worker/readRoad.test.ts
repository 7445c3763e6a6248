// The worker's reads on the window's road: bytes and refusals come from it; a road that can't be
// reached hands this read and the later ones to the page, a read too long for it only this one.
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ReadAnswer, ReadRequest } from "./protocol";
import { ReadRoad } from "./readRoad";

const ROUTE = "http://127.0.0.1:4711/read/token";
const read = (reqId: number, extra: Partial<ReadRequest> = {}): ReadRequest =>
  ({ kind: "read", gen: 3, reqId, path: "/m/a.mbox", start: 8, end: 12, ...extra });

function road(answers: (() => Promise<Response>)[], address: unknown) {
  const fetchMock = vi.fn(async (_url: string) => answers.shift()!());
  vi.stubGlobal("fetch", fetchMock);
  const toPage: number[] = [];
  const answered: ReadAnswer[] = [];
  const r = new ReadRoad((m) => toPage.push(m.reqId), (m) => answered.push(m));
  r.use(address);
  return { r, fetchMock, toPage, answered, settle: () => new Promise((done) => setTimeout(done, 0)) };
}

afterEach(() => vi.unstubAllGlobals());

describe("ReadRoad", () => {
  it("answers the road's bytes and its refusal, asking with the read's range, never the page", async () => {
    const bytes = async () => new Response(new Uint8Array([1, 2, 3, 4, 5, 6]));
    const t = road([bytes, async () => new Response("NOT_ALLOWED", { status: 400 }), bytes], ROUTE);
    t.r.send(read(1));
    t.r.send(read(2));
    t.r.send(read(3, { start: 0, end: 900, whole: true }));
    await t.settle();
    expect(t.toPage).toEqual([]);
    expect(t.answered.map((a) => (a.op === "readResult" ? [a.reqId, [...new Uint8Array(a.data)]] : [a.reqId, a.message]))).toEqual([
      [1, [1, 2, 3, 4]],  // never more than asked for
      [2, "NOT_ALLOWED"],
      [3, [1, 2, 3, 4, 5, 6]],
    ]);
    const asked = t.fetchMock.mock.calls.map(([url]) => JSON.parse(new URL(url).searchParams.get("args")!));
    expect(asked).toEqual([
      { path: "/m/a.mbox", offset: 8, len: 4 },
      { path: "/m/a.mbox", offset: 8, len: 4 },
      { path: "/m/a.mbox", offset: 0, len: 1_048_576 },
    ]);
  });

  it("hands the page every read once the road can't be reached, and only the one too long for it", async () => {
    const t = road([async () => new Response("", { status: 413 }), async () => { throw new TypeError("Load failed"); }], ROUTE);
    t.r.send(read(1));
    await t.settle();
    t.r.send(read(2));
    await t.settle();
    t.r.send(read(3));
    await t.settle();
    expect([t.toPage, t.answered, t.fetchMock.mock.calls.length]).toEqual([[1, 2, 3], [], 2]);
  });

  it.each([undefined, "", "https://example.com/read/x", "korvanta://localhost/read", 7])(
    "leaves every read to the page when handed %j",
    async (address) => {
      const t = road([], address);
      t.r.send(read(1));
      await t.settle();
      expect([t.toPage, t.fetchMock.mock.calls.length]).toEqual([[1], 0]);
    },
  );
});
