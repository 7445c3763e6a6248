// Reads on the window's loopback road: the bytes and the program's refusals come from it, and a
// road that cannot be reached or does not answer in time hands this read and the later ones to
// the page scheme; a request too long for the road, or a small read, goes over the scheme alone.
import { afterEach, describe, expect, it, vi } from "vitest";

const ROUTE = "http://127.0.0.1:4711/read/token";
const SCHEME = "korvanta://localhost/__ipc/explorer_read";
const args = { path: "/m/a.mbox", offset: 8, len: 4_194_304 };

async function freshModule() {
  vi.resetModules();
  return import("./readRoute");
}

function bytesAnswer(bytes: number[], type = "application/octet-stream") {
  return new Response(new Uint8Array(bytes), { headers: { "Content-Type": type } });
}

// A road that takes the request and never answers; the request ends only when it is aborted.
function silentRoad(_url: string, init?: RequestInit) {
  return new Promise<Response>((_, reject) =>
    init?.signal?.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError"))),
  );
}

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  delete globalThis.__korvantaReadRoute;
});

describe("invokeRead", () => {
  it("asks the window's address with the arguments in its query and answers its bytes", async () => {
    globalThis.__korvantaReadRoute = ROUTE;
    const fetchMock = vi.fn(async (_url: string, _init?: RequestInit) => bytesAnswer([1, 2, 3, 4]));
    vi.stubGlobal("fetch", fetchMock);
    const { invokeRead } = await freshModule();
    await expect(invokeRead(args)).resolves.toEqual(new Uint8Array([1, 2, 3, 4]));
    const [[url, init]] = fetchMock.mock.calls;
    expect(url).toBe(`${ROUTE}?args=${encodeURIComponent(JSON.stringify(args))}`);
    expect(init).toMatchObject({ cache: "no-store" });

    fetchMock.mockResolvedValueOnce(new Response("NOT_ALLOWED", { status: 400 }));
    await expect(invokeRead(args)).rejects.toBe("NOT_ALLOWED");
    expect(fetchMock).toHaveBeenCalledTimes(2);  // a refusal is the program's answer: no second road
  });

  it("sends a read of a small file's size over the scheme and keeps the road for a longer one", async () => {
    globalThis.__korvantaReadRoute = ROUTE;
    const fetchMock = vi.fn(async (_url: string) => bytesAnswer([5]));
    vi.stubGlobal("fetch", fetchMock);
    const { invokeRead, SCHEME_UP_TO } = await freshModule();
    for (const len of [1, SCHEME_UP_TO, SCHEME_UP_TO + 1]) await expect(invokeRead({ ...args, len })).resolves.toEqual(new Uint8Array([5]));
    expect(fetchMock.mock.calls.map(([url]) => url.split("?")[0])).toEqual([SCHEME, SCHEME, ROUTE]);
  });

  const failures: [string, (url: string, init?: RequestInit) => Promise<Response>][] = [
    ["cannot be reached", async () => { throw new TypeError("Load failed"); }],
    ["does not answer in time", silentRoad],
  ];
  it.each(failures)("reads through the scheme once the road %s, and without a road", async (_why, road) => {
    for (const address of [ROUTE, undefined]) {
      vi.useFakeTimers();
      globalThis.__korvantaReadRoute = address;
      const fetchMock = vi.fn(async (url: string, init?: RequestInit) => (url.startsWith(ROUTE) ? road(url, init) : bytesAnswer([9])));
      vi.stubGlobal("fetch", fetchMock);
      const { invokeRead, ROUTE_TIME_MS } = await freshModule();
      const first = invokeRead(args);
      await vi.advanceTimersByTimeAsync(ROUTE_TIME_MS);
      await expect(first).resolves.toEqual(new Uint8Array([9]));
      await expect(invokeRead(args)).resolves.toEqual(new Uint8Array([9]));
      const addresses = fetchMock.mock.calls.map(([url]) => url.split("?")[0]);
      expect(addresses).toEqual(address ? [ROUTE, SCHEME, SCHEME] : [SCHEME, SCHEME]);
      vi.useRealTimers();
    }
  });

  it("sends a read too long for the road's query over the scheme and keeps the road for the next", async () => {
    globalThis.__korvantaReadRoute = ROUTE;
    const answers = [new Response("NOT_ALLOWED", { status: 413 }), bytesAnswer([7]), bytesAnswer([8])];
    const fetchMock = vi.fn(async (_url: string) => answers.shift()!);
    vi.stubGlobal("fetch", fetchMock);
    const { invokeRead } = await freshModule();
    await expect(invokeRead({ ...args, path: `/m/${'"'.repeat(3000)}.eml` })).resolves.toEqual(new Uint8Array([7]));
    await expect(invokeRead(args)).resolves.toEqual(new Uint8Array([8]));
    expect(fetchMock.mock.calls.map(([url]) => url.split("?")[0])).toEqual([ROUTE, SCHEME, ROUTE]);
  });
});
