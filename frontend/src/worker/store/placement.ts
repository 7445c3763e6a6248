// How a file's scanned messages are filed into the store's folders, and what an addition works with.
import type { MailFile } from "../../mailfiles/bytes/mailFile";
import type { MailReader, ScanMessage } from "../../mailfiles/mailReader";
import type { MailFormat } from "../protocol";
import type { NewFolder } from "./folderColumns";
import type { Folder } from "./folderRegistry";

/**
 * What a placement may do to the store while it files one file: every change of the registry, the
 * open files, the text queue and the status passes here.
 */
export interface PlacementSink {
  /** A folder of the file; the first one made owns the file (closing it closes the file). */
  newFolder(info: NewFolder): Folder;
  /** The shared folder of a folder path ("" for the singles folder), made when missing; it owns the file. */
  sharedFolder(path: string): { folder: Folder; created: boolean };
  /** The file's reader, opened: it is disposed with the file and reads the records added after. */
  opened(reader: MailReader): void;
  /** A message of the file filed in a folder (with its text when the scan read it); answers its record's id. */
  addRecord(folder: Folder, message: ScanMessage, file?: number): number;
  /** Messages were listed, or the scan went `fraction` (0 to 1) of the way; `now`: shown at once. */
  progress(fraction?: number, now?: boolean): void;
  /** The scan began: the status shows it from 0. */
  scanning(): void;
  /** Whether the scan is to read the message texts. */
  wantsText(): boolean;
  /** A folder the addition made, by its number; undefined once it is gone. */
  folder(number: number): Folder | undefined;
  /** The addition failed: its folders go with their records. */
  failed(folders: Iterable<Folder>): void;
  /** The scan broke off after it listed messages, which stay: the status tells the failure. */
  brokeOff(error: unknown): void;
  /** A shared folder that was made for a file which failed, and which holds nothing. */
  leftEmpty(folder: Folder): void;
  /**
   * The folders hold all their messages: they are ordered by date, the status shows the scan done, the
   * texts of `queue` are queued, or (`headersOnly`) no more texts are indexed.
   */
  finished(folders: Iterable<Folder>, then: { queue?: number[]; headersOnly?: boolean }): void;
  /** The one message of a file filed in its shared folder, in date order; `created`: the folder is new. */
  filed(folder: Folder, id: number, created: boolean): void;
}

/** One file's addition: the file, where the page found it, and the sink it files its messages into. */
export interface Addition {
  file: MailFile;
  format: MailFormat;
  /** The relative folder the page found the file in ("" when none). */
  path: string;
  /** Opens the file's reader; `progress` hears how far its opening went (0 to 1). */
  open(progress: (fraction: number) => void): Promise<MailReader>;
  sink: PlacementSink;
}

/** Files the messages of an added file; answers the number of the folder the file is shown as. */
export type Placement = (addition: Addition) => Promise<number>;

/** "Inbox\2024" and "/Inbox/2024/" are both "Inbox/2024". */
export function normalizeFolder(path: string): string {
  return path.trim().replace(/\\/g, "/").replace(/\/+/g, "/").replace(/^\/|\/$/g, "");
}
