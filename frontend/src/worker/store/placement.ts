// How a file's scanned messages are filed into the store's folders, and what an addition works with.
import type { MailFile } from "../../mailfiles/bytes/mailFile";
import type { MailReader } from "../formats/mailReader";
import type { MailFormat } from "../protocol";
import type { FolderRegistry } from "./folderRegistry";
import type { OpenFiles } from "./openFiles";
import type { StatusBoard } from "./statusBoard";
import type { TextIndexer } from "./textIndexer";

/** One file's addition: the file, where the page found it, and the parts of the store it fills. */
export interface Addition {
  file: MailFile;
  format: MailFormat;
  /** The relative folder the page found the file in ("" when none). */
  path: string;
  /** Opens the file's reader; `progress` hears how far its opening went (0 to 1). */
  open(progress: (fraction: number) => void): Promise<MailReader>;
  registry: FolderRegistry;
  files: OpenFiles;
  texts: TextIndexer;
  board: StatusBoard;
}

/** Files the messages of an added file; answers the id of the folder the file is shown as. */
export type Placement = (addition: Addition) => Promise<string>;

/** "Inbox\2024" and "/Inbox/2024/" are both "Inbox/2024". */
export function normalizeFolder(path: string): string {
  return path.trim().replace(/\\/g, "/").replace(/\/+/g, "/").replace(/^\/|\/$/g, "");
}
