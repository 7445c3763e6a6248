// The making of the packing step's archive, ZIP or encrypted, with its name clash and the check of an
// encrypted archive: each outcome is an event of the step's reducer.
import type { Dispatch, RefObject } from "react";
import {
  checkEncryptedArchive,
  createEncryptedArchive,
  createZipArchive,
  isExistsError,
  recoveryNotWrittenDetail,
  type EncryptedArchiveRequest,
} from "../../../core/backendCalls";
import { parseSkippedFiles } from "../../../features/archives/decryptProgress";
import type { ArchiveKind, ArchiveStepEvent } from "./archiveStepState";
import type { Secret } from "./usePasswordForm";

interface EncryptedArchiveWritten {
  code: string | null;
  /** Why the recovery file was not written; undefined when nothing is missing. */
  reason: string | undefined;
}

/** Writes an encrypted archive; one written without its recovery file counts as written, with the reason. */
async function writeEncryptedArchive(request: EncryptedArchiveRequest): Promise<EncryptedArchiveWritten> {
  try {
    return { code: (await createEncryptedArchive(request)).recoveryCode, reason: undefined };
  } catch (failure) {
    const reason = recoveryNotWrittenDetail(failure);
    if (reason === undefined) throw failure;
    return { code: null, reason };
  }
}

export interface ArchiveMakingInput {
  kind: ArchiveKind;
  outputFolder: string;
  sourceEmail: string;
  folders: string[];
  recoveryOption: boolean;
  dispatch: Dispatch<ArchiveStepEvent>;
  secret: RefObject<Secret | null>;
  holdSecret: (next: Secret | null) => void;
  /** What writing the archive at `path` gave for its recovery file. */
  recoveryWritten: (path: string, code: string | null, reason: string | undefined) => void;
  failText: (failure: unknown) => string;
  onPacked: () => void;
}

export function archiveMaking(input: ArchiveMakingInput) {
  const { dispatch, secret } = input;

  /** Runs one making of the archive at `path`; a clash of names is kept to be answered, any other failure shown. */
  const pack = async (path: string, attempt: number, make: () => Promise<void>) => {
    dispatch({ type: "working" });
    try {
      await make();
      dispatch({ type: "packed" });
      input.onPacked();
    } catch (failure) {
      if (isExistsError(failure)) {
        dispatch({ type: "clashed", clash: { kind: input.kind, path, attempt } });
      } else {
        input.holdSecret(null);
        dispatch({ type: "failed", message: input.failText(failure) });
      }
    }
  };

  const check = async (path: string, password: string) => {
    dispatch({ type: "checking" });
    try {
      dispatch({ type: "checked", ...(await checkEncryptedArchive(path, input.outputFolder, password)) });
    } catch (failure) {
      dispatch({ type: "checkFailed", message: input.failText(failure) });
    }
  };

  /** Writes the encrypted archive, then checks it; throws when the archive was not written. */
  const writeEncrypted = async (path: string, overwrite: boolean, recovery: boolean) => {
    const held = secret.current!;
    const written = await writeEncryptedArchive({
      sourceDir: input.outputFolder,
      outputPath: path,
      password: held.password,
      sourceEmail: input.sourceEmail,
      folders: input.folders,
      strength: held.strength,
      overwrite,
      recovery,
    });
    dispatch({ type: "written", path });
    input.recoveryWritten(path, written.code, written.reason);
    await check(path, held.password);
    if (written.reason === undefined) input.holdSecret(null);
  };

  const zip = (path: string, overwrite: boolean, attempt: number) =>
    pack(path, attempt, async () => {
      const leftOut = parseSkippedFiles(await createZipArchive(input.outputFolder, path, overwrite));
      dispatch({ type: "written", path, leftOut });
    });

  const encrypted = async (path: string, overwrite: boolean, attempt: number) => {
    if (secret.current) await pack(path, attempt, () => writeEncrypted(path, overwrite, input.recoveryOption));
  };

  return {
    /** Makes the archive at `path`. */
    create: (path: string, overwrite: boolean, attempt: number) =>
      input.kind === "zip" ? zip(path, overwrite, attempt) : encrypted(path, overwrite, attempt),
    /** Writes the encrypted archive again at `path` with its recovery file. */
    rewriteWithRecovery: (path: string) => writeEncrypted(path, true, true),
  };
}
