// `explorer_read` on the program's loopback road where the window has one: its answers arrive in
// large pieces, where the page scheme's come in pieces of 8 KiB. A road that cannot be reached (a
// proxy or a firewall in the way) or that does not answer in time (another program holds it
// busy) leaves this read and every later one to the scheme; a read whose arguments are too long
// for the road's query goes over the scheme alone, and so does a small read (a whole EML file),
// which the scheme answers in a fraction of the road's time.
import { invokeBytes } from "./invoke";

declare global {
  // The address of this window's reads; the program defines it in the top frame of its own pages.
  var __korvantaReadRoute: string | undefined;
}

/** Reads of up to this many bytes go over the scheme: for them the road's request costs more than the scheme's pieces. */
export const SCHEME_UP_TO = 262_144;
/** How long a read waits for the road's whole answer before it goes over the scheme. */
export const ROUTE_TIME_MS = 3000;
// The road's status for a request over its bound.
const TOO_LARGE = 413;

let unreachable = false;

/** `explorer_read` with these arguments; rejects with the program's error text. */
export async function invokeRead(args: { path: string; offset: number; len: number }): Promise<Uint8Array> {
  const address = globalThis.__korvantaReadRoute;
  if (address && !unreachable && args.len > SCHEME_UP_TO) {
    const answer = await readOnRoute(address, args);
    if (answer instanceof Uint8Array) return answer;
    if (answer === "unreachable") unreachable = true;
  }
  return invokeBytes("explorer_read", args);
}

// The bytes; "unreachable" when the road failed underneath the command (no answer of the program
// in time), "too large" when it refused the request for its size.
async function readOnRoute(address: string, args: object): Promise<Uint8Array | "unreachable" | "too large"> {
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
