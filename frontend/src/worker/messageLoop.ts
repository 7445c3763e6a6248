// The worker's message loop: read answers go to the broker, every other request to the message
// store, each answered with one "res" or "err" when its handler finishes.
import { ChangeThrottle } from "../core/changeThrottle";
import { failureMessage } from "./errors";
import { MessageStore } from "./messageStore";
import { PageFiles } from "./pageFiles";
import type { Answers, PageMessage, RequestOf, RequestOp, WorkerMessage } from "./protocol";
import { ReadBroker } from "./readBroker";
import type { Formats } from "./formats/formatTable";
import { RemoteFile } from "./remoteFile";

export interface LoopPort {
  postMessage(message: WorkerMessage, transfer?: Transferable[]): void;
}

const CHANGE_EVERY_MS = 200;

/** A request's result, with the buffers moved to the page along with it. */
type Answered<Op extends RequestOp> = { result: Answers[Op]; transfer?: Transferable[] };
type Handlers = { [Op in RequestOp]: (request: RequestOf<Op>) => Answered<Op> | Promise<Answered<Op>> };

/** Builds the worker's store and broker over a port; answers the function that takes each message. */
export function startMessageLoop(port: LoopPort, formats?: Formats): (message: PageMessage) => void {
  const broker = new ReadBroker((m) => port.postMessage(m), {
    release: (path, gen) => port.postMessage({ kind: "release", gen, path }),
  });
  const store = new MessageStore(formats);
  const pageFiles = new PageFiles(broker);
  // The one throttle of the store's changes: at most one push every 200 ms, forced ones at once, and
  // the last change of a burst always pushed.
  const throttle = new ChangeThrottle(
    () => port.postMessage({ kind: "change", folders: store.listFolders(), status: store.status() }),
    CHANGE_EVERY_MS,
  );
  store.onChange((force) => throttle.changed(force));

  const handlers: Handlers = {
    init: (request) => {
      broker.setGeneration(request.gen);
      if (request.staleMs !== undefined) broker.setStaleMs(request.staleMs);
      return { result: null };
    },
    addFile: async (request) => ({ result: await store.addFile(request.file, { maxBytes: request.maxBytes }) }),
    addDescriptor: async (request) => {
      const file = new RemoteFile(broker, request.desc);
      return { result: await store.addFile(file, { folder: request.desc.folder, maxBytes: request.maxBytes }) };
    },
    list: (request) => ({ result: store.list(request.q) }),
    ids: (request) => ({ result: store.listIds(request.q) }),
    folders: () => ({ result: store.listFolders() }),
    closeFolder: (request) => ({ result: store.removeFolder(request.folderId) }),
    clear: () => {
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
    readRange: async (request) => {
      const data = await pageFiles.read(request.desc, request.start, request.end);
      return { result: data, transfer: [data] };
    },
    closeRange: (request) => {
      pageFiles.close(request.path);
      return { result: null };
    },
  };
  const run = async <Op extends RequestOp>(request: RequestOf<Op>): Promise<Answered<Op>> =>
    (handlers[request.op] as (request: RequestOf<Op>) => Answered<Op> | Promise<Answered<Op>>)(request);

  return (message) => {
    if (message.op === "readResult" || message.op === "readError") {
      broker.answer(message);
      return;
    }
    const { reqId } = message;
    run(message).then(
      ({ result, transfer }) => port.postMessage({ kind: "res", reqId, result }, transfer),
      (error) => port.postMessage({ kind: "err", reqId, message: failureMessage(error) }),
    );
  };
}

function distinctBuffers(views: Uint8Array[]): Transferable[] {
  return [...new Set(views.map((v) => v.buffer as ArrayBuffer))];
}
