// The explorer page's module worker: all reading, indexing and searching of mail files runs here,
// the texts of MIME messages taken out by a second worker of its own (textWorker.ts).
// The loop comes as a chunk of its own, because the readers loaded later share its modules and a
// worker's own script is not among the modules a dynamic import finds already loaded: importing
// from it would start a second loop.
import type { PageMessage } from "./protocol";
import type { TextPort } from "./store/textExtraction";

interface WorkerScope {
  postMessage(message: unknown, transfer: Transferable[]): void;
  onmessage: ((event: MessageEvent<PageMessage>) => void) | null;
}

const scope = self as unknown as WorkerScope;
const early: PageMessage[] = [];
let handle: ((message: PageMessage) => void) | null = null;
scope.onmessage = (event) => (handle ? handle(event.data) : early.push(event.data));
void import("./messageLoop").then(({ startMessageLoop }) => {
  handle = startMessageLoop(
    { postMessage: (message, transfer = []) => scope.postMessage(message, transfer) },
    undefined,
    () => new Worker(new URL("./textWorker.ts", import.meta.url), { type: "module" }) as unknown as TextPort,
  );
  for (const message of early.splice(0)) handle(message);
  // The MIME parser of the reader loads a second after the start, not at the first message opened,
  // which would wait for it.
  setTimeout(() => void import("../mailfiles/mime/mimeMessage"), 1000);
});
