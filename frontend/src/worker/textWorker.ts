// The explorer worker's second worker: takes the search texts out of the MIME messages the first
// one sends while it indexes them, in the order they come, once it has said it is started.
import { STARTED, type TextAnswer, type TextJob, takeTexts } from "./store/textExtraction";

interface TextScope {
  postMessage(message: TextAnswer): void;
  onmessage: ((event: MessageEvent<TextJob>) => void) | null;
}

const scope = self as unknown as TextScope;
scope.onmessage = (event) => scope.postMessage(takeTexts(event.data));
// the batches sent meanwhile come once this module has run: their deadlines run from now
scope.postMessage(STARTED);
