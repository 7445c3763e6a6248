// Files of one message each (EML, MSG) filed into a folder they share: the folder of their path
// (EML files the page found in folders) or the singles folder; each message put in date order as it
// comes, its text queued at once.
import { StoreClosedError } from "../errors";
import type { MailReader, ScanMessage } from "../formats/mailReader";
import { type Addition, type Placement, normalizeFolder } from "./placement";

/** `byPath`: files given a folder path go to the folder of that path. */
export function sharedFolder(byPath: boolean): Placement {
  return async ({ file, format, path, open, registry, files, texts, board }: Addition) => {
    const gen = registry.generation;
    const { folder, created } = registry.shared(byPath ? normalizeFolder(path) : "", format);
    files.own(file, folder.info.id);
    folder.adding++;
    let found: ScanMessage | undefined;
    let reader: MailReader | undefined;
    try {
      reader = await open(() => undefined);
      files.attach(file, reader);
      await reader.scan(
        { folder: () => undefined, message: (m) => void (found = m), skipped: () => undefined, progress: () => undefined },
        { cancelled: () => folder.closed, wantText: false },
      );
    } catch (error) {
      folder.adding--;
      if (!folder.closed && folder.ids.length === 0 && folder.adding === 0) {
        registry.forget(folder);
        board.push(true);
      }
      if (!folder.closed && gen === registry.generation) registry.openBytes = Math.max(0, registry.openBytes - file.size);
      throw error;
    }
    folder.adding--;
    if (folder.closed) throw new StoreClosedError();
    const rec = registry.addRecord(folder, found!, found!.size, file, reader!, found!.ref);
    registry.sortInLast(folder);
    texts.enqueue([rec.id]);
    board.push(created);
    return folder.info.id;
  };
}
