// Files of one message each (EML, MSG) filed into a folder they share: the folder of their path
// (EML files the page found in folders) or the singles folder; each message put in date order as it
// comes, its text queued at once.
import { StoreClosedError } from "../errors";
import type { ScanMessage } from "../../mailfiles/mailReader";
import { type Addition, type Placement, normalizeFolder } from "./placement";

/** `byPath`: files given a folder path go to the folder of that path. */
export function sharedFolder(byPath: boolean): Placement {
  return async ({ path, open, sink }: Addition) => {
    const { folder, created } = sink.sharedFolder(byPath ? normalizeFolder(path) : "");
    folder.adding++;
    let found: ScanMessage | undefined;
    try {
      const reader = await open(() => undefined);
      sink.opened(reader);
      await reader.scan(
        { folder: () => undefined, message: (m) => void (found = m), skipped: () => undefined, progress: () => undefined },
        { cancelled: () => folder.closed, wantText: false },
      );
    } catch (error) {
      folder.adding--;
      if (!folder.closed && folder.ids.length === 0 && folder.adding === 0) sink.leftEmpty(folder);
      throw error;
    }
    folder.adding--;
    if (folder.closed) throw new StoreClosedError();
    sink.filed(folder, sink.addRecord(folder, found!), created);
    return folder.number;
  };
}
