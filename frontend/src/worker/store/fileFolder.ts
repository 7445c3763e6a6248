// A file shown as one folder of its own (an MBOX file): its messages listed as the scan finds them,
// their texts queued once it ends; a scan that fails keeps nothing of the file.
import { StoreClosedError } from "../errors";
import { type Addition, normalizeFolder } from "./placement";

/**
 * The folder is named after the file; one given a folder (an EML file whose first line is a "From "
 * line) carries that folder's path, as the folders of the EML files beside it do.
 */
export async function fileFolder({ file, format, path, open, registry, files, texts, board }: Addition): Promise<string> {
  const inFolder = normalizeFolder(path);
  const folder = registry.newFolder({ name: inFolder ? `${inFolder}/${file.name}` : file.name, format, count: 0, ready: false });
  files.own(file, folder.info.id);
  board.st.indexProgress = 0;
  board.push(true);
  try {
    const reader = await open(() => undefined);
    files.attach(file, reader);
    await reader.scan(
      {
        folder: () => undefined,
        message: (m) => {
          registry.addRecord(folder, m, m.size, file, reader, m.ref);
          // The first messages are shown while the rest of their block is scanned.
          folder.info.count = folder.ids.length;
          board.pushSoon();
        },
        skipped: () => undefined,
        progress: (fraction) => {
          board.st.indexProgress = fraction;
          board.pushSoon();
        },
      },
      { cancelled: () => folder.closed, wantText: false },
    );
  } catch (error) {
    if (folder.closed) throw new StoreClosedError();
    registry.drop([folder]);
    registry.openBytes -= file.size;
    board.st.indexProgress = 1;
    throw error;
  }
  if (folder.closed) throw new StoreClosedError();
  const inFileOrder = [...folder.ids];
  registry.finish([folder]);
  board.st.indexProgress = 1;
  texts.enqueue(inFileOrder);
  board.push(true);
  return folder.info.id;
}
