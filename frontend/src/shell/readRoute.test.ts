// Reads on the window's loopback road: the bytes and the program's refusals come from it, and a
// road that cannot be reached hands this read and the later ones to the page scheme.
import { afterEach, describe, expect, it, vi } from "vitest";

const ROUTE = "http://127.0.0.1:4711/read/token";
const args = { path: "/m/a.mbox", offset: 8, len: 4 };

async function freshModule() {
  vi.resetModules();
  return import("./readRoute");
}

function bytesAnswer(bytes: number[], type = "application/octet-stream") {
  return new Response(new Uint8Array(bytes), { headers: { "Content-Type": type } });
}

afterEach(() => {
  vi.unstubAllGlobals();
  delete globalThis.__korvantaReadRoute;
});

describe("invokeRead", () => {
  it("asks the window's address with the arguments in its query and answers its bytes", async () => {
    globalThis.__korvantaReadRoute = ROUTE;
    const fetchMock = vi.fn(async () => bytesAnswer([1, 2, 3, 4]));
    vi.stubGlobal("fetch", fetchMock);
    const { invokeRead } = await freshModule();
    await expect(invokeRead(args)).resolves.toEqual(new Uint8Array([1, 2, 3, 4]));
    expect(fetchMock.mock.calls).toEqual([[`${ROUTE}?args=${encodeURIComponent(JSON.stringify(args))}`, { cache: "no-store" }]]);

    fetchMock.mockResolvedValueOnce(new Response("NOT_ALLOWED", { status: 400 }));
    await expect(invokeRead(args)).rejects.toBe("NOT_ALLOWED");
    expect(fetchMock).toHaveBeenCalledTimes(2);  // a refusal is the program's answer: no second road
  });

  it("reads through the scheme once the road fails, and without a road", async () => {
    for (const road of [ROUTE, undefined]) {
      globalThis.__korvantaReadRoute = road;
      const fetchMock = vi.fn(async (url: string) => {
        if (url.startsWith(ROUTE)) throw new TypeError("Load failed");
        return bytesAnswer([9]);
      });
      vi.stubGlobal("fetch", fetchMock);
      const { invokeRead } = await freshModule();
      await expect(invokeRead(args)).resolves.toEqual(new Uint8Array([9]));
      await expect(invokeRead(args)).resolves.toEqual(new Uint8Array([9]));
      const addresses = fetchMock.mock.calls.map(([url]) => url.split("?")[0]);
      const scheme = "korvanta://localhost/__ipc/explorer_read";
      expect(addresses).toEqual(road ? [ROUTE, scheme, scheme] : [scheme, scheme]);
    }
  });
});
