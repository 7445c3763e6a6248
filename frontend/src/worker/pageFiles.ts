// The back-end files the page reads for itself (the extract mode), read through the same broker as
// the files of the store: one file per path, opened at its first read and closed when the page is done.
import { toArrayBuffer } from "../mailfiles/bytes/bytes";
import type { FileDescriptor } from "./protocol";
import type { ReadBroker } from "./readBroker";
import { RemoteFile } from "./remoteFile";

export class PageFiles {
  private files = new Map<string, RemoteFile>();

  constructor(private readonly broker: ReadBroker) {}

  /** The bytes in a buffer of their own (every read answers a fresh one), to be handed to the page. */
  async read(desc: FileDescriptor, start: number, end: number): Promise<ArrayBuffer> {
    let file = this.files.get(desc.path);
    if (file && file.size !== Math.floor(desc.size)) this.close(desc.path);
    file = this.files.get(desc.path);
    if (!file) {
      file = new RemoteFile(this.broker, desc);
      this.files.set(desc.path, file);
    }
    return toArrayBuffer(await file.read(start, end));
  }

  close(path: string): void {
    this.files.get(path)?.close();
    this.files.delete(path);
  }
}
