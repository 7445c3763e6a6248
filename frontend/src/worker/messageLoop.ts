// The worker's message loop: read answers go to the broker, every other request to the message
// store, each answered with one "res" or "err" when its handler finishes. Additions run one after
// another in the order they came (see `inTurn`).
import { ChangeThrottle } from "../core/changeThrottle";
import { failureMessage } from "./errors";
import { MessageStore } from "./messageStore";
import type { AddResult, Answers, FileDescriptor, PageMessage, RequestOf, RequestOp, WorkerMessage } from "./protocol";
import { ExtractError, type ExtractProgress } from "../mailfiles/outlook/itemRecords";
import { ReadBroker } from "./readBroker";
import type { Formats } from "./formats/formatTable";
import { RemoteFile } from "./remoteFile";
import type { TextPort } from "./store/textExtraction";

export interface LoopPort {
  postMessage(message: WorkerMessage, transfer?: Transferable[]): void;
}

const CHANGE_EVERY_MS = 200;
/** An extraction's progress through its items is told at most this often. */
const PROGRESS_EVERY_MS = 50;

/** A request's result, with the buffers moved to the page along with it. */
type Answered<Op extends RequestOp> = { result: Answers[Op]; transfer?: Transferable[] };
type Handlers = { [Op in RequestOp]: (request: RequestOf<Op>, reqId: number) => Answered<Op> | Promise<Answered<Op>> };

/**
 * Builds the worker's store and broker over a port; answers the function that takes each message.
 * `textWorker` starts the second worker that takes the texts out of MIME messages.
 */
export function startMessageLoop(port: LoopPort, formats?: Formats, textWorker?: () => TextPort): (message: PageMessage) => void {
  const broker = new ReadBroker((m) => port.postMessage(m), {
    release: (path, gen) => port.postMessage({ kind: "release", gen, path }),
  });
  const store = new MessageStore(formats, textWorker);
  const extractions = new Map<number, AbortController>();
  // The one throttle of the store's changes: at most one push every 200 ms, forced ones at once, and
  // the last change of a burst always pushed.
  const throttle = new ChangeThrottle(
    () => port.postMessage({ kind: "change", folders: store.folderChanges(), status: store.status() }),
    CHANGE_EVERY_MS,
  );
  store.onChange((force) => throttle.changed(force));
  const inTurn = additionTurns();
  const addDescriptor = async (desc: FileDescriptor, maxBytes: number | undefined) => {
    const file = new RemoteFile(broker, desc);
    return { result: await store.addFile(file, { folder: desc.folder, maxBytes }) };
  };

  const handlers: Handlers = {
    init: (request) => {
      broker.setGeneration(request.gen);
      if (request.staleMs !== undefined) broker.setStaleMs(request.staleMs);
      broker.setBatches(request.batches === true);
      return { result: null };
    },
    addFile: (request) => inTurn(async () => ({ result: await store.addFile(request.file, { maxBytes: request.maxBytes }) })),
    addDescriptor: (request) => inTurn(() => addDescriptor(request.desc, request.maxBytes)),
    addDescriptors: async (request) => {
      const turns = request.descs.map((desc) => inTurn(() => addDescriptor(desc, request.maxBytes)));
      return { result: (await Promise.all(turns)).map((turn) => turn.result) };
    },
    list: (request) => ({ result: store.list(request.q) }),
    ids: (request) => ({ result: store.listIds(request.q) }),
    folders: (request) => ({ result: store.listFolders(request.offset, request.limit) }),
    closeFolder: (request) => ({ result: store.removeFolder(request.folderId) }),
    clear: () => {
      inTurn.clear();
      store.clear();
      broker.expect([]);
      return { result: null };
    },
    singlesName: (request) => {
      store.setSinglesFolderName(request.name);
      return { result: null };
    },
    load: async (request) => {
      const message = await store.loadMessage(request.id);
      return { result: message, transfer: distinctBuffers(message.attachments.map((a) => a.data)) };
    },
    raw: async (request) => {
      const raw = await store.loadRaw(request.id, request.maxBytes);
      return { result: raw, transfer: distinctBuffers([raw.bytes]) };
    },
    expect: (request) => {
      broker.expect(request.files);
      return { result: null };
    },
    extract: async (request, reqId) => {
      const controller = new AbortController();
      extractions.set(reqId, controller);
      const file = new RemoteFile(broker, request.desc);
      let told = -Infinity;
      const onProgress = (progress: ExtractProgress) => {
        if (progress.phase === "scan" && Date.now() - told < PROGRESS_EVERY_MS) return;
        told = Date.now();
        port.postMessage({ kind: "extractProgress", reqId, progress });
      };
      try {
        const { extractItems } = await import("../mailfiles/extractItems");
        return { result: { ok: true, result: await extractItems(file, { signal: controller.signal, onProgress }) } };
      } catch (error) {
        const { reason, message } = error instanceof ExtractError ? error : new ExtractError("read", failureMessage(error));
        return { result: { ok: false, reason, detail: message } };
      } finally {
        extractions.delete(reqId);
        file.close();
      }
    },
    stopExtract: (request) => {
      extractions.get(request.target)?.abort();
      return { result: null };
    },
  };
  const run = async <Op extends RequestOp>(request: RequestOf<Op>, reqId: number): Promise<Answered<Op>> =>
    (handlers[request.op] as Handlers[Op])(request, reqId);

  return (message) => {
    if (message.op === "readResult" || message.op === "readError" || message.op === "readFilesResult") {
      broker.answer(message);
      return;
    }
    const { reqId } = message;
    run(message, reqId).then(
      ({ result, transfer }) => port.postMessage({ kind: "res", reqId, result }, transfer),
      (error) => port.postMessage({ kind: "err", reqId, message: failureMessage(error) }),
    );
  };
}

/**
 * The turns of the additions: each starts once the one before it has finished, so that the page may
 * send many at once and the store files them in the order sent, as if each had waited for the one
 * before. One still waiting for its turn when the store is cleared answers "closed" without a start.
 */
function additionTurns() {
  let last: Promise<unknown> = Promise.resolve();
  let clears = 0;
  const inTurn = (add: () => Promise<{ result: AddResult }>): Promise<{ result: AddResult }> => {
    const cleared = clears;
    const turn = last.then(() => (cleared === clears ? add() : { result: { ok: false, reason: "closed" } as const }));
    last = turn.catch(() => undefined);
    return turn;
  };
  inTurn.clear = () => void clears++;
  return inTurn;
}

function distinctBuffers(views: Uint8Array[]): Transferable[] {
  return [...new Set(views.map((v) => v.buffer as ArrayBuffer))];
}
