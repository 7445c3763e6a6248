// Saving a text file for the user through the native save dialog and the shell's file service.
import { save } from "../shell/dialog";
import { writeTextFile } from "../shell/fs";

export const BYTE_ORDER_MARK = "\uFEFF";

export interface SaveTextFileOptions {
  content: string;
  /** When not false, the text starts with the byte-order mark U+FEFF. */
  bom?: boolean;
  defaultName: string;
  title?: string;
  filterName: string;
  /** The first filter's only extension; "txt" when not given. */
  extension?: string;
  allFilesName: string;
  /** When given, a browser download of this media type stands in for a dialog that cannot be used. */
  downloadType?: string;
  /** Told the path once the file is written. */
  onSaved?: (path: string) => void;
}

export type SaveOutcome = "saved" | "cancelled" | "downloaded";

/** How long a download's address stays valid: the web view reads it after the click has returned. */
const DOWNLOAD_ADDRESS_MS = 10_000;

/** Offers the text as a browser download under the name. */
export function browserDownload(text: string, name: string, type: string): void {
  const address = URL.createObjectURL(new Blob([text], { type }));
  try {
    const link = document.createElement("a");
    link.href = address;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
  } finally {
    setTimeout(() => URL.revokeObjectURL(address), DOWNLOAD_ADDRESS_MS);
  }
}

/** A cancelled dialog is "cancelled"; a dialog that cannot be used (without a download type) and a failed write fail. */
export async function saveTextFile(options: SaveTextFileOptions): Promise<SaveOutcome> {
  const text = options.bom === false ? options.content : BYTE_ORDER_MARK + options.content;
  let path: string | null;
  try {
    path = await save({
      defaultPath: options.defaultName,
      title: options.title,
      filters: [
        { name: options.filterName, extensions: [options.extension ?? "txt"] },
        { name: options.allFilesName, extensions: ["*"] },
      ],
    });
  } catch (error) {
    if (options.downloadType === undefined) throw error;
    browserDownload(text, options.defaultName, options.downloadType);
    return "downloaded";
  }
  if (!path) return "cancelled";
  await writeTextFile(path, text);
  options.onSaved?.(path);
  return "saved";
}
