// Files written by pages: only below the folder "korvanta" in the user's Downloads, Documents or
// Desktop folder, or at a path the user chose in a dialog; anything else fails with
// "forbidden path: " and the path.
import { callShell } from "./bridge";

/** Writes a text file (UTF-8) at an absolute path, replacing it as a whole. */
export function writeTextFile(path: string, contents: string): Promise<void> {
  return callShell("fs:write_text_file", { path, contents });
}

/** Creates a folder; with `recursive` its missing parents too (and an existing folder is fine). */
export function mkdir(path: string, options: { recursive?: boolean } = {}): Promise<void> {
  return callShell("fs:mkdir", { path, recursive: options.recursive ?? false });
}
