// `explorer_read` on the program's loopback road where the window has one: its answers arrive in
// large pieces, where the page scheme's come in pieces of 8 KiB. A road that cannot be reached (a
// proxy or a firewall in the way) leaves this read and every later one to the scheme.
import { invokeBytes } from "./invoke";

declare global {
  // The address of this window's reads; the program defines it in the top frame of its own pages.
  var __korvantaReadRoute: string | undefined;
}

let unreachable = false;

/** `explorer_read` with these arguments; rejects with the program's error text. */
export async function invokeRead(args: { path: string; offset: number; len: number }): Promise<Uint8Array> {
  const address = globalThis.__korvantaReadRoute;
  if (address && !unreachable) {
    const answer = await readOnRoute(address, args);
    if (answer) return answer;
    unreachable = true;
  }
  return invokeBytes("explorer_read", args);
}

// The bytes, or null when the road failed underneath the command (no answer of the program).
async function readOnRoute(address: string, args: object): Promise<Uint8Array | null> {
  let response: Response;
  try {
    // A GET without headers of its own is a simple request (no preflight before each read) and
    // goes out in one piece; a file may change between two reads, so nothing is cached.
    response = await fetch(`${address}?args=${encodeURIComponent(JSON.stringify(args))}`, { cache: "no-store" });
  } catch {
    return null;
  }
  if (!response.ok) throw await response.text();
  try {
    return new Uint8Array(await response.arrayBuffer());
  } catch {
    return null;
  }
}
