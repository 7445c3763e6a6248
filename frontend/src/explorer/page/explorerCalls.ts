// The explorer page's calls to the back end, each with exactly its command's keys and a check of the answer's
// shape; the decryption of an archive next to it; the request the main window hands over; printing.
import { decryptArchiveInto } from "../../features/archives/archiveCalls";
import { parseSkippedFiles, type DecryptProgressInfo, type SkippedFiles } from "../../features/archives/decryptProgress";
import { parseExplorerRequest, type ExplorerRequest } from "../../core/navigation";
import { listen } from "../../shell/events";
import { invoke, invokeWithBody } from "../../shell/invoke";
import type { FileDescriptor } from "../../worker/protocol";
import { parentFolder } from "../../core/pathNames";

export interface ExplorerBackend {
  listPath(path: string): Promise<FileDescriptor[]>;
  pickFiles(label: string): Promise<string[]>;
  pickFolder(): Promise<string | null>;
  saveBytes(name: string, data: Uint8Array | string): Promise<string | null>;
  showPrintDocument(html: string, title: string): Promise<void>;
  unpackZip(path: string): Promise<UnpackedZip>;
}

/** The folder a ZIP was unpacked into, and the entries passed over because the disk refused their names. */
export interface UnpackedZip {
  folder: string;
  skipped: SkippedFiles;
}

const nonEmptyText = (value: unknown): value is string => typeof value === "string" && value !== "";

/** A listing entry as the page keeps it, or undefined when it lacks its path or name. */
export function listedFile(entry: unknown): FileDescriptor | undefined {
  if (entry === null || typeof entry !== "object") return undefined;
  const { path, name, size, folder } = entry as Record<string, unknown>;
  if (!nonEmptyText(path) || !nonEmptyText(name)) return undefined;
  const file: FileDescriptor = { path, name, size: typeof size === "number" && Number.isFinite(size) && size > 0 ? size : 0 };
  if (nonEmptyText(folder)) file.folder = folder;
  return file;
}

/** The header form of a file name: lone surrogate halves replaced, then percent-encoded. */
export function headerFileName(name: string): string {
  return encodeURIComponent(name.replace(/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g, "\ufffd"));
}

export const explorerBackend: ExplorerBackend = {
  async listPath(path) {
    const answer = await invoke<unknown>("explorer_list", { path });
    return Array.isArray(answer) ? answer.map(listedFile).filter((file): file is FileDescriptor => file !== undefined) : [];
  },
  async pickFiles(label) {
    const answer = await invoke<unknown>("explorer_pick_files", { label });
    return Array.isArray(answer) ? answer.filter(nonEmptyText) : [];
  },
  async pickFolder() {
    const answer = await invoke<unknown>("explorer_pick_folder");
    return nonEmptyText(answer) ? answer : null;
  },
  async saveBytes(name, data) {
    const body = typeof data === "string" ? new TextEncoder().encode(data) : data;
    const answer = await invokeWithBody<unknown>("explorer_save_file", body, { name: headerFileName(name) });
    return nonEmptyText(answer) ? answer : null;
  },
  async showPrintDocument(html, title) {
    await invoke("print_document", { html, title });
  },
  async unpackZip(path) {
    const answer = await invoke<unknown>("explorer_unpack_zip", { path });
    const folder = answer !== null && typeof answer === "object" ? (answer as { folder?: unknown }).folder : undefined;
    if (!nonEmptyText(folder)) throw new Error("READ_FAILED");
    return { folder, skipped: parseSkippedFiles(answer) };
  },
};

export interface DecryptedArchive {
  outputDir: string;
  skipped: SkippedFiles;
}

export type DecryptService = (
  vaultPath: string,
  password: string,
  onProgress?: (progress: DecryptProgressInfo) => void,
) => Promise<DecryptedArchive>;

/** Decrypts next to the archive; answers the folder written and the entries left out. */
export const decryptArchive: DecryptService = async (vaultPath, password, onProgress) => {
  const { outputDir, skipped } = await decryptArchiveInto(vaultPath, parentFolder(vaultPath), password, onProgress);
  if (outputDir === null) throw new Error("READ_FAILED");
  return { outputDir, skipped };
};

/** The main window's pending request, or null; a failing call counts as none. */
export async function takeRequest(): Promise<ExplorerRequest | null> {
  try {
    return parseExplorerRequest(await invoke<unknown>("explorer_take_request")) ?? null;
  } catch {
    return null;
  }
}

/** Calls back on each "explorer-request" of this window; resolves to the function that stops listening. */
export function listenForRequests(callback: () => void): Promise<() => void> {
  return listen<unknown>("explorer-request", () => callback());
}

export const PRINT_WAIT_MS = 15_000;

/** Hands the document to the print window and waits for its "print-ready", at most 15 s. */
export async function printAndWait(html: string, title: string, backend: Pick<ExplorerBackend, "showPrintDocument"> = explorerBackend): Promise<void> {
  let ready: () => void = () => {};
  const arrived = new Promise<void>((resolve) => (ready = resolve));
  let stop: () => void = () => {};
  try {
    stop = await listen<unknown>("print-ready", () => ready());
  } catch {
    // without the listener the wait ends by time
  }
  let timer: ReturnType<typeof setTimeout> | undefined;
  try {
    await backend.showPrintDocument(html, title);
    await Promise.race([arrived, new Promise<void>((resolve) => (timer = setTimeout(resolve, PRINT_WAIT_MS)))]);
  } finally {
    clearTimeout(timer);
    stop();
  }
}
