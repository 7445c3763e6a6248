// The worker's message loop: read answers go to the broker, every other request to the message
// store, each answered with one "res" or "err" when its handler finishes.
import { ChangeThrottle } from "../core/changeThrottle";
import { failureMessage } from "./errors";
import { MessageStore } from "./messageStore";
import { PageFiles } from "./pageFiles";
import type { PageMessage, WorkerMessage, WorkerRequest } from "./protocol";
import { ReadBroker } from "./readBroker";
import type { Formats } from "./formats/formatTable";
import { RemoteFile } from "./remoteFile";

export interface LoopPort {
  postMessage(message: WorkerMessage, transfer?: Transferable[]): void;
}

/** Builds the worker's store and broker over a port; answers the function that takes each message. */
export function startMessageLoop(port: LoopPort, formats?: Formats): (message: PageMessage) => void {
  const broker = new ReadBroker((m) => port.postMessage(m), {
    release: (path, gen) => port.postMessage({ kind: "release", gen, path }),
  });
  const store = new MessageStore(formats);
  const pageFiles = new PageFiles(broker);
  const throttle = new ChangeThrottle(() =>
    port.postMessage({ kind: "change", folders: store.listFolders(), status: store.status() }),
  );
  store.onChange((force) => throttle.changed(force));

  async function run(request: WorkerRequest): Promise<{ result: unknown; transfer?: Transferable[] }> {
    switch (request.op) {
      case "init":
        broker.setGeneration(request.gen);
        if (request.staleMs !== undefined) broker.setStaleMs(request.staleMs);
        return { result: null };
      case "addFile":
        return { result: await store.addFile(request.file, { maxBytes: request.maxBytes }) };
      case "addDescriptor": {
        const file = new RemoteFile(broker, request.desc);
        return { result: await store.addFile(file, { folder: request.desc.folder, maxBytes: request.maxBytes }) };
      }
      case "list":
        return { result: store.list(request.q) };
      case "ids":
        return { result: store.listIds(request.q) };
      case "folders":
        return { result: store.listFolders() };
      case "closeFolder":
        return { result: store.removeFolder(request.folderId) };
      case "clear":
        store.clear();
        broker.expect([]);
        return { result: null };
      case "singlesName":
        store.setSinglesFolderName(request.name);
        return { result: null };
      case "load": {
        const message = await store.loadMessage(request.id);
        return { result: message, transfer: distinctBuffers(message.attachments.map((a) => a.data)) };
      }
      case "raw": {
        const raw = await store.loadRaw(request.id, request.maxBytes);
        return { result: raw, transfer: distinctBuffers([raw.bytes]) };
      }
      case "expect":
        broker.expect(request.files);
        return { result: null };
      case "readRange": {
        const data = await pageFiles.read(request.desc, request.start, request.end);
        return { result: data, transfer: [data] };
      }
      case "closeRange":
        pageFiles.close(request.path);
        return { result: null };
    }
  }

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
