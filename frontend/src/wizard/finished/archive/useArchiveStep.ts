// The packing step of the finished view as state and actions: the ZIP or encrypted archive of the output
// folder, its name clash and the archive check, composed with its stages' own hooks: the password
// (usePasswordForm), the new recovery code (useRecoveryCode) and the unencrypted folder beside the
// archive with its deletion (usePlainFolder).
import { useEffect, useState } from "react";
import {
  checkEncryptedArchive,
  createEncryptedArchive,
  createZipArchive,
  isExistsError,
  recoveryNotWrittenDetail,
} from "../../../core/backendCalls";
import { errorText, mapBackendError } from "../../../core/backendErrors";
import { parseSkippedFiles, type SkippedFiles } from "../../../features/archives/decryptProgress";
import { translate } from "../../../core/i18n";
import type { Packaging } from "../../../core/types";
import { archiveConflictName } from "../finishedResult";
import { usePasswordForm } from "./usePasswordForm";
import { usePlainFolder } from "./usePlainFolder";
import { useRecoveryCode } from "./useRecoveryCode";

export type { PlainFolderState } from "./usePlainFolder";
export type { RecoveryAction } from "./useRecoveryCode";

export type ArchiveKind = "zip" | "encrypted";

export interface ArchiveStepInput {
  outputFolder: string;
  packaging: Packaging;
  recoveryOption: boolean;
  folders: string[];
  sourceEmail: string;
  sizeBytes: number;
  /** Packing applies: a packaging was chosen and the run went to its end without being a dry run. */
  needed: boolean;
  hasErrors: boolean;
  /** The finished view's flow has reached the step. */
  active: boolean;
  locale: string;
  onPacked: () => void;
  onSkipped: () => void;
  onRestart: () => void;
}

export interface NameClash {
  kind: ArchiveKind;
  path: string;
  attempt: number;
}

export type VaultCheck =
  | { state: "idle" }
  | { state: "running" }
  | { state: "done"; files: number; matched: number; ok: boolean }
  | { state: "error"; message: string };

const LARGE_ARCHIVE_BYTES = 2_000_000_000;

export function useArchiveStep(input: ArchiveStepInput) {
  const kind: ArchiveKind = input.packaging === "encrypted" ? "encrypted" : "zip";
  const extension = kind === "encrypted" ? "kovault" : "zip";
  const defaultPath = `${input.outputFolder}.${extension}`;
  const { locale } = input;

  const [started, setStarted] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [clash, setClash] = useState<NameClash | null>(null);
  const [packed, setPacked] = useState(false);
  const [encryptionSkipped, setEncryptionSkipped] = useState(false);
  const [zipSkipped, setZipSkipped] = useState(false);
  const [packAnyway, setPackAnyway] = useState(false);
  const [archivePath, setArchivePath] = useState<string | null>(null);
  const [leftOut, setLeftOut] = useState<SkippedFiles>({ count: 0, names: [] });
  const [vaultCheck, setVaultCheck] = useState<VaultCheck>({ state: "idle" });
  const form = usePasswordForm();
  const { secret, hold: holdSecret } = form;
  const recoveryCode = useRecoveryCode();
  const { recoveryUnsecured } = recoveryCode.fields;
  const encryptedJob = input.needed && kind === "encrypted";
  const plain = usePlainFolder({
    outputFolder: input.outputFolder,
    encryptedJob,
    wanted: encryptedJob && !encryptionSkipped,
    packed,
    recoveryUnsecured,
  });
  const { plainFolder, tracked } = plain;

  const askFirst = input.needed && input.hasErrors && !packAnyway;
  const plainRemains = encryptedJob && plainFolder !== "deleted";
  const canDelete =
    kind === "encrypted" && input.needed && vaultCheck.state === "done" && vaultCheck.ok && leftOut.count === 0 && plainFolder !== "deleted";

  const failText = (failure: unknown) => mapBackendError(errorText(failure), locale);

  const createZip = async (path: string, overwrite: boolean, attempt: number) => {
    setBusy(true);
    setError(null);
    setClash(null);
    try {
      setLeftOut(parseSkippedFiles(await createZipArchive(input.outputFolder, path, overwrite)));
      setArchivePath(path);
      setPacked(true);
      input.onPacked();
    } catch (failure) {
      if (isExistsError(failure)) setClash({ kind: "zip", path, attempt });
      else setError(failText(failure));
    } finally {
      setBusy(false);
    }
  };

  const runCheck = async (path: string, pass: string) => {
    setVaultCheck({ state: "running" });
    try {
      setVaultCheck({ state: "done", ...(await checkEncryptedArchive(path, input.outputFolder, pass)) });
    } catch (failure) {
      setVaultCheck({ state: "error", message: failText(failure) });
    }
  };

  /** Writes the encrypted archive; resolves true when the archive exists afterwards. */
  const writeEncrypted = async (path: string, overwrite: boolean, recoveryWanted: boolean) => {
    const held = secret.current!;
    let code: string | null = null;
    let reason: string | undefined;
    try {
      code = (
        await createEncryptedArchive({
          sourceDir: input.outputFolder,
          outputPath: path,
          password: held.password,
          sourceEmail: input.sourceEmail,
          folders: input.folders,
          strength: held.strength,
          overwrite,
          recovery: recoveryWanted,
        })
      ).recoveryCode;
    } catch (failure) {
      reason = recoveryNotWrittenDetail(failure);
      if (reason === undefined) throw failure;
    }
    setArchivePath(path);
    recoveryCode.written(path, code, reason);
    await runCheck(path, held.password);
    if (reason === undefined) holdSecret(null);
  };

  const createEncrypted = async (path: string, overwrite: boolean, attempt: number) => {
    if (!secret.current) return;
    setBusy(true);
    setError(null);
    setClash(null);
    try {
      await writeEncrypted(path, overwrite, input.recoveryOption);
      setPacked(true);
      input.onPacked();
    } catch (failure) {
      if (isExistsError(failure)) {
        setClash({ kind: "encrypted", path, attempt });
      } else {
        holdSecret(null);
        setError(failText(failure));
      }
    } finally {
      setBusy(false);
    }
  };

  const begin = () => {
    setStarted(true);
    if (kind === "zip") void createZip(defaultPath, false, 0);
    else form.show();
  };

  useEffect(() => {
    if (input.active && input.needed && !started && !askFirst) begin();
  }, [input.active, input.needed, started, askFirst]);

  const encrypt = () => {
    form.close(true);
    void createEncrypted(defaultPath, false, 0);
  };

  const skip = () => {
    form.close(false);
    setClash(null);
    setError(null);
    if (kind === "encrypted") setEncryptionSkipped(true);
    else setZipSkipped(true);
    input.onSkipped();
  };

  const create = (path: string, overwrite: boolean, attempt: number) =>
    kind === "zip" ? createZip(path, overwrite, attempt) : createEncrypted(path, overwrite, attempt);

  const replace = () => clash && void create(clash.path, true, clash.attempt);
  const keepBoth = () =>
    clash && void create(archiveConflictName(input.outputFolder, extension, clash.attempt), false, clash.attempt + 1);
  const cancelClash = () => {
    holdSecret(null);
    setClash(null);
    setError(translate(locale, "finished.archiveNotCreated"));
  };

  const retry = () => {
    setError(null);
    if (kind === "zip") void createZip(defaultPath, false, 0);
    else form.show();
  };

  const retryRecovery = async () => {
    if (!secret.current) return;
    await recoveryCode.retry((path) => writeEncrypted(path, true, true), failText);
  };

  /** Resolves with the failure's text, or null once the folder is deleted. */
  const deletePlain = (): Promise<string | null> => plain.deletePlain(archivePath ?? defaultPath, failText);

  const encryptAfterAll = () => {
    holdSecret(null);
    setEncryptionSkipped(false);
    setZipSkipped(false);
    setError(null);
    setClash(null);
    setPacked(false);
    setArchivePath(null);
    setLeftOut({ count: 0, names: [] });
    recoveryCode.reset();
    setVaultCheck({ state: "idle" });
    setPackAnyway(true);
    setStarted(false);
    input.onRestart();
  };

  return {
    kind,
    extension,
    outputFolder: input.outputFolder,
    locale,
    mapText: (text: string) => mapBackendError(text, locale),
    defaultPath,
    archivePath: archivePath ?? defaultPath,
    large: input.sizeBytes > LARGE_ARCHIVE_BYTES,
    busy,
    error,
    clash,
    packed,
    /** What the archive left out (files not the user's own, links, special files), named on the page. */
    leftOut,
    encryptionSkipped,
    zipSkipped,
    skipped: encryptionSkipped || zipSkipped,
    askFirst,
    ...form.fields,
    ...recoveryCode.fields,
    vaultCheck,
    plainFolder,
    deleteError: plain.deleteError,
    plainRemains,
    tracked,
    canDelete,
    leaveAsk: plain.leaveAsk,
    setPlainFolder: plain.setPlainFolder,
    setLeaveAsk: plain.setLeaveAsk,
    answerPackAnyway: () => setPackAnyway(true),
    encrypt,
    skip,
    replace,
    keepBoth,
    cancelClash,
    retry,
    retryRecovery,
    deletePlain,
    encryptAfterAll,
  };
}

export type ArchiveStepModel = ReturnType<typeof useArchiveStep>;
