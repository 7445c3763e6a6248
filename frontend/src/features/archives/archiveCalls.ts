// The archives feature's calls to the back end: decrypting an encrypted archive into a folder, with the
// progress the back end reports meanwhile. The settings dialog and the explorer window both decrypt here.
import { listen } from "../../shell/events";
import { invoke } from "../../shell/invoke";
import { parseDecryptProgress, parseSkippedFiles, type DecryptProgressInfo, type SkippedFiles } from "./decryptProgress";

export interface DecryptedArchive {
  /** The folder the messages were written to, as the back end's JSON text names it; null when it does not. */
  outputDir: string | null;
  skipped: SkippedFiles;
}

async function progressListener(onProgress?: (progress: DecryptProgressInfo) => void): Promise<() => void> {
  if (!onProgress) return () => {};
  try {
    return await listen<unknown>("decrypt-progress", (event) => {
      const progress = parseDecryptProgress(event.payload);
      if (progress) onProgress(progress);
    });
  } catch {
    return () => {}; // the decryption goes on without figures
  }
}

/** The folder named in the answer's JSON text, or null. */
function writtenFolder(answer: unknown): string | null {
  if (typeof answer !== "string") return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(answer);
  } catch {
    return null;
  }
  const folder = parsed !== null && typeof parsed === "object" ? (parsed as { outputDir?: unknown }).outputDir : undefined;
  return typeof folder === "string" && folder !== "" ? folder : null;
}

/** Decrypts the archive into `outputDir`; answers the folder written and the entries left out. */
export async function decryptArchiveInto(
  vaultPath: string,
  outputDir: string,
  password: string,
  onProgress?: (progress: DecryptProgressInfo) => void,
): Promise<DecryptedArchive> {
  const stop = await progressListener(onProgress);
  try {
    const answer = await invoke<unknown>("decrypt_encrypted_archive", { vaultPath, outputDir, password });
    return { outputDir: writtenFolder(answer), skipped: parseSkippedFiles(answer) };
  } finally {
    stop();
  }
}
