// The last stage of the packing step: the unencrypted folder beside a checked encrypted archive, its
// deletion, the store's list of plain folders left, and the question on leaving while it is still there.
import { useEffect, useRef, useState } from "react";
import { appStore } from "../../../core/appStore";
import { deletePlainExport, pathExists } from "../../../core/backendCalls";
import { withPlainFolder } from "../../../core/plainFolders";
import { registerResultPageAsker, type Proceed } from "../../frame/resultPageGuard";

export type PlainFolderState = "kept" | "confirm" | "deleting" | "deleted";

export interface PlainFolderInput {
  outputFolder: string;
  /** The job makes an encrypted archive: only then does the folder count as left. */
  encryptedJob: boolean;
  /** The folder is to be tracked (an encrypted archive was wanted and not skipped). */
  wanted: boolean;
  /** The archive is made, so leaving asks about the folder. */
  packed: boolean;
  recoveryUnsecured: boolean;
}

export function usePlainFolder(input: PlainFolderInput) {
  const [plainFolder, setPlainFolder] = useState<PlainFolderState>("kept");
  const [deleteError, setDeleteError] = useState<string | null>(null);
  const [leaveAsk, setLeaveAsk] = useState<{ proceed: Proceed; unsecured: boolean } | null>(null);
  const tracked = input.wanted && plainFolder !== "deleted";

  /** Resolves with the failure's text, or null once the folder is deleted. */
  const deletePlain = async (archivePath: string, failText: (failure: unknown) => string): Promise<string | null> => {
    setPlainFolder("deleting");
    setDeleteError(null);
    try {
      await deletePlainExport(input.outputFolder, archivePath);
      setPlainFolder("deleted");
      return null;
    } catch (failure) {
      const text = failText(failure);
      setDeleteError(text);
      setPlainFolder("kept");
      return text;
    }
  };

  // Only a job that makes an encrypted archive changes the list; other folders in it are not this view's.
  useEffect(() => {
    if (input.outputFolder === "" || !input.encryptedJob) return;
    const store = appStore.getState();
    store.setPlainFoldersLeft(withPlainFolder(store.plainFoldersLeft, input.outputFolder, tracked));
  }, [tracked, input.encryptedJob, input.outputFolder]);

  const guardState = useRef({ active: false, unsecured: false });
  guardState.current = { active: tracked && input.packed && plainFolder !== "deleting", unsecured: input.recoveryUnsecured };
  useEffect(() => {
    registerResultPageAsker((proceed) => {
      if (!guardState.current.active) return false;
      const unsecured = guardState.current.unsecured;
      void pathExists(input.outputFolder).then(
        (exists) => exists,
        () => true,
      ).then((exists) => {
        if (exists) {
          setLeaveAsk({ proceed, unsecured });
          return;
        }
        const store = appStore.getState();
        store.setPlainFoldersLeft(withPlainFolder(store.plainFoldersLeft, input.outputFolder, false));
        proceed(false);
      });
      return true;
    });
    return () => registerResultPageAsker(null);
  }, [input.outputFolder]);

  return { plainFolder, deleteError, leaveAsk, tracked, deletePlain, setPlainFolder, setLeaveAsk };
}
