// `explorer_read` on the program's loopback road where the window has one: its answers arrive in
// large pieces, where the page scheme's come in pieces of 8 KiB. A road that cannot be reached (a
// proxy or a firewall in the way) or that does not answer in time (another program holds it
// busy) leaves this read and every later one to the scheme; a read whose arguments are too long
// for the road's query goes over the scheme alone.
import { invokeBytes } from "./invoke";
import { type ReadArgs, readOnRoute } from "./routeFetch";

export { ROUTE_TIME_MS } from "./routeFetch";

declare global {
  // The address of this window's reads; the program defines it in the top frame of its own pages.
  var __korvantaReadRoute: string | undefined;
}

let unreachable = false;

/** `explorer_read` with these arguments; rejects with the program's error text. */
export async function invokeRead(args: ReadArgs): Promise<Uint8Array> {
  const address = globalThis.__korvantaReadRoute;
  if (address && !unreachable) {
    const answer = await readOnRoute(address, args);
    if (answer instanceof Uint8Array) return answer;
    if (answer === "unreachable") unreachable = true;
  }
  return invokeBytes("explorer_read", args);
}
