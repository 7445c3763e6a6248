// A file shown as one folder of its own (an MBOX file): its messages listed as the scan finds them,
// their texts queued once it ends; a scan that fails keeps nothing of the file. The folder is made once
// the reader is open (an MBOX reader has the first block of its scan then): the page draws it while
// the scan works, not while the scan waits for its first bytes.
import { StoreClosedError } from "../errors";
import { type Addition, normalizeFolder } from "./placement";

/**
 * The folder is named after the file; one of an opened folder carries the path of the folder it was
 * found in (the opened folder and the path below it), as the folders of EML files do.
 */
export async function fileFolder({ file, format, path, open, sink }: Addition): Promise<number> {
  const inFolder = normalizeFolder(path);
  const reader = await open(() => undefined);
  const folder = sink.newFolder({ name: inFolder ? `${inFolder}/${file.name}` : file.name, format, count: 0, ready: false });
  sink.scanning();
  // The messages of the first block scanned are shown at once, not after the pause of the pushes.
  let first = true;
  try {
    sink.opened(reader);
    await reader.scan(
      {
        folder: () => undefined,
        message: (m) => {
          sink.addRecord(folder, m);
          // The first messages are shown while the rest of their block is scanned.
          folder.info.count = folder.ids.length;
          sink.progress();
        },
        skipped: () => undefined,
        progress: (fraction) => {
          sink.progress(fraction, first);
          first = false;
        },
      },
      { cancelled: () => folder.closed, wantText: false },
    );
  } catch (error) {
    if (folder.closed) throw new StoreClosedError();
    sink.failed([folder]);
    throw error;
  }
  if (folder.closed) throw new StoreClosedError();
  sink.finished([folder], { queue: [...folder.ids] });
  return folder.number;
}
