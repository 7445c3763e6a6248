// The list of unencrypted mail folders still on disk: kept in the store, fed by the wizard's finished view
// and by the explorer window (through the page event "explorer-plain-folder" to the main window).
import { emitTo, listen } from "../shell/events";
import { appStore } from "./appStore";
import { errorText } from "./backendErrors";

export const PLAIN_FOLDER_EVENT = "explorer-plain-folder";

/** The list with the path added once (present) or without it (not present). */
export function withPlainFolder(list: readonly string[], path: string, present: boolean): string[] {
  if (present && path !== "") return list.includes(path) ? [...list] : [...list, path];
  return list.filter((entry) => entry !== path);
}

/** The paths that still exist, checked all at once, in the list's order; a failed check counts as "still there". */
export async function keepExistingFolders(list: readonly string[], exists: (path: string) => Promise<boolean>): Promise<string[]> {
  const results = await Promise.all(
    list.map((path) =>
      Promise.resolve()
        .then(() => exists(path))
        .then(Boolean, () => true),
    ),
  );
  return list.filter((_, i) => results[i]);
}

/** The current list without the checked paths that are gone; paths added during the check stay. */
export function mergeCheckedFolders(current: readonly string[], checked: readonly string[], stillThere: readonly string[]): string[] {
  return current.filter((path) => stillThere.includes(path) || !checked.includes(path));
}

export function addPlainFolderLeft(path: string, store = appStore): void {
  const state = store.getState();
  state.setPlainFoldersLeft(withPlainFolder(state.plainFoldersLeft, path, true));
}

/** Tells the main window about a folder a decryption has just written. */
export function announcePlainFolder(path: string): Promise<void> {
  return emitTo("main", PLAIN_FOLDER_EVENT, { path });
}

function announcedPath(payload: unknown): string | undefined {
  if (payload === null || typeof payload !== "object") return undefined;
  const path = (payload as { path?: unknown }).path;
  return typeof path === "string" && path.trim() !== "" ? path : undefined;
}

/** Listens in this window for announced folders; returns the function that stops listening. */
export function listenPlainFolders(handler: (path: string) => void = addPlainFolderLeft): () => void {
  let stopped = false;
  let unlisten: (() => void) | undefined;
  listen<unknown>(PLAIN_FOLDER_EVENT, (event) => {
    const path = announcedPath(event.payload);
    if (path !== undefined) handler(path);
  }).then(
    (stop) => {
      if (stopped) stop();
      else unlisten = stop;
    },
    (error) => console.warn("Announced plain folders are not received:", errorText(error)),
  );
  return () => {
    stopped = true;
    unlisten?.();
  };
}
