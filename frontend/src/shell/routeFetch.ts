// One `explorer_read` on a window's loopback road: a plain fetch, so that the page and the
// explorer's worker both read through it.

/** How long a read waits for the road's whole answer before it goes over the scheme. */
export const ROUTE_TIME_MS = 3000;
// The road's status for a request over its bound.
const TOO_LARGE = 413;

export type ReadArgs = {
  path: string;
  offset: number;
  len: number;
};

/**
 * The bytes; "unreachable" when the road failed underneath the command (no answer of the program
 * in time), "too large" when it refused the request for its size. Rejects with the program's text
 * when the program refused the read.
 */
export async function readOnRoute(address: string, args: ReadArgs): Promise<Uint8Array | "unreachable" | "too large"> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), ROUTE_TIME_MS);
  let body: ArrayBuffer | string;
  try {
    // A GET without headers of its own is a simple request (no preflight before each read) and
    // goes out in one piece; a file may change between two reads, so nothing is cached.
    const url = `${address}?args=${encodeURIComponent(JSON.stringify(args))}`;
    const response = await fetch(url, { cache: "no-store", signal: controller.signal });
    if (response.status === TOO_LARGE) return "too large";
    body = response.ok ? await response.arrayBuffer() : await response.text();
  } catch {
    return "unreachable";
  } finally {
    clearTimeout(timer);
  }
  if (typeof body === "string") throw body;  // the program refused the read: its text
  return new Uint8Array(body);
}
