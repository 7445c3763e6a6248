// The data of an OLE object attachment of an MSG file: the object's storage written out as a compound
// file of its own, its streams and storages as they are in the message.
import { burn, type Entry } from "@kenjiuno/msgreader/lib/Burner";
import { TypeEnum } from "@kenjiuno/msgreader/lib/Reader";

/** A storage of the MSG reader's compound-file reader. */
export interface Storage {
  name: string;
  fileNameSets(): { name: string; length: number; provider: () => Uint8Array }[];
  subFolders(): Storage[];
}

function addStorage(entries: Entry[], index: number, storage: Storage): void {
  for (const stream of storage.fileNameSets()) {
    entries[index]!.children!.push(entries.length);
    entries.push({ name: stream.name, type: TypeEnum.DOCUMENT, binaryProvider: stream.provider, length: stream.length });
  }
  for (const sub of storage.subFolders()) {
    const subIndex = entries.length;
    entries[index]!.children!.push(subIndex);
    entries.push({ name: sub.name, type: TypeEnum.DIRECTORY, children: [], length: 0 });
    addStorage(entries, subIndex, sub);
  }
}

/** The compound file whose root holds what the storage holds. */
export function storageFile(storage: Storage): Uint8Array {
  const entries: Entry[] = [{ name: "Root Entry", type: TypeEnum.ROOT, children: [], length: 0 }];
  addStorage(entries, 0, storage);
  return burn(entries);
}
