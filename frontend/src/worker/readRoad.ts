// Where the worker's reads of back-end files go: straight to the window's loopback road when the
// page hands its address over (no byte of a file then passes the page's thread), else to the page.
// A road that cannot be reached or does not answer in time hands this read and every later one to
// the page (which reads over the page scheme); a read too long for the road's query goes to the
// page alone; the program's refusal is the read's error.
import { readOnRoute } from "../shell/routeFetch";
import { toArrayBuffer } from "../mailfiles/bytes/bytes";
import { type ReadAnswer, type ReadRequest, WHOLE_BELOW } from "./protocol";

export class ReadRoad {
  private address: string | null = null;

  constructor(
    private readonly toPage: (message: ReadRequest) => void,
    private readonly answer: (message: ReadAnswer) => void,
  ) {}

  /** The road's address, as the page hands it over; anything but a loopback http address is left alone. */
  use(address: unknown): void {
    this.address = typeof address === "string" && /^http:\/\/127\.0\.0\.1:\d+\//.test(address) ? address : null;
  }

  send(request: ReadRequest): void {
    if (this.address === null) this.toPage(request);
    else void this.readOnRoad(this.address, request);
  }

  private async readOnRoad(address: string, request: ReadRequest): Promise<void> {
    const { gen, reqId, path, start, end } = request;
    const len = request.whole ? WHOLE_BELOW : end - start;
    let bytes: Awaited<ReturnType<typeof readOnRoute>>;
    try {
      bytes = await readOnRoute(address, { path, offset: start, len });
    } catch (refusal) {
      this.answer({ op: "readError", gen, reqId, message: String(refusal) });
      return;
    }
    if (bytes instanceof Uint8Array) return this.answer({ op: "readResult", gen, reqId, data: toArrayBuffer(bytes.subarray(0, end - start)) });
    if (bytes === "unreachable") this.address = null;
    this.toPage(request);
  }
}
