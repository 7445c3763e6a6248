// The packing step of the finished view as state and actions: the ZIP or encrypted archive of the output
// folder, its name clash and the archive check, composed with its stages' own hooks: the password
// (usePasswordForm), the new recovery code (useRecoveryCode) and the unencrypted folder beside the
// archive with its deletion (usePlainFolder).
import { useEffect, useReducer, type Dispatch } from "react";
import { errorText, mapBackendError } from "../../../core/backendErrors";
import { translate } from "../../../core/i18n";
import type { Packaging } from "../../../core/types";
import { archiveConflictName } from "../finishedResult";
import { usePasswordForm } from "./usePasswordForm";
import { usePlainFolder } from "./usePlainFolder";
import { useRecoveryCode } from "./useRecoveryCode";
import { archiveStepReducer, initialArchiveStep, type ArchiveKind, type ArchiveStepEvent, type ArchiveStepState } from "./archiveStepState";
import { archiveMaking } from "./archiveMaking";

export type { ArchiveKind, NameClash, VaultCheck } from "./archiveStepState";

export type { PlainFolderState } from "./usePlainFolder";
export type { RecoveryAction } from "./useRecoveryCode";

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

const LARGE_ARCHIVE_BYTES = 2_000_000_000;

type Stages = {
  form: ReturnType<typeof usePasswordForm>;
  recoveryCode: ReturnType<typeof useRecoveryCode>;
  plain: ReturnType<typeof usePlainFolder>;
};

interface StepParts extends Stages {
  input: ArchiveStepInput;
  kind: ArchiveKind;
  extension: string;
  defaultPath: string;
  state: ArchiveStepState;
  dispatch: Dispatch<ArchiveStepEvent>;
  making: ReturnType<typeof archiveMaking>;
  failText: (failure: unknown) => string;
}

/** What the user can do at the step: each answer turns into the making of the archive or an event. */
function stepActions({ input, kind, extension, defaultPath, state, dispatch, making, failText, form, recoveryCode, plain }: StepParts) {
  const { create } = making;
  const clash = state.phase.state === "clash" ? state.phase.clash : null;
  return {
    answerPackAnyway: () => dispatch({ type: "packAnyway" }),
    encrypt: () => {
      form.close(true);
      void create(defaultPath, false, 0);
    },
    skip: () => {
      form.close(false);
      dispatch({ type: "skipped", kind });
      input.onSkipped();
    },
    replace: () => clash && void create(clash.path, true, clash.attempt),
    keepBoth: () =>
      clash && void create(archiveConflictName(input.outputFolder, extension, clash.attempt), false, clash.attempt + 1),
    cancelClash: () => {
      form.hold(null);
      dispatch({ type: "failed", message: translate(input.locale, "finished.archiveNotCreated") });
    },
    retry: () => {
      dispatch({ type: "retried" });
      if (kind === "zip") void create(defaultPath, false, 0);
      else form.show();
    },
    retryRecovery: async () => {
      if (!form.secret.current) return;
      await recoveryCode.retry(making.rewriteWithRecovery, failText);
    },
    /** Resolves with the failure's text, or null once the folder is deleted. */
    deletePlain: (): Promise<string | null> => plain.deletePlain(state.archivePath ?? defaultPath, failText),
    encryptAfterAll: () => {
      form.hold(null);
      recoveryCode.reset();
      dispatch({ type: "restarted" });
      input.onRestart();
    },
    setPlainFolder: plain.setPlainFolder,
    setLeaveAsk: plain.setLeaveAsk,
  };
}

/** The step as the finished view reads it: the state, its stages' fields and what follows from them. */
function stepModel(parts: StepParts, askFirst: boolean) {
  const { input, kind, extension, defaultPath, state, form, recoveryCode, plain } = parts;
  const { vaultCheck, leftOut, phase } = state;
  const encryptedJob = input.needed && kind === "encrypted";
  return {
    kind,
    extension,
    outputFolder: input.outputFolder,
    locale: input.locale,
    mapText: (text: string) => mapBackendError(text, input.locale),
    defaultPath,
    archivePath: state.archivePath ?? defaultPath,
    large: input.sizeBytes > LARGE_ARCHIVE_BYTES,
    busy: phase.state === "working",
    error: phase.state === "failed" ? phase.message : null,
    clash: phase.state === "clash" ? phase.clash : null,
    packed: phase.state === "packed",
    /** What the archive left out (files not the user's own, links, special files), named on the page. */
    leftOut,
    encryptionSkipped: phase.state === "skipped" && phase.kind === "encrypted",
    zipSkipped: phase.state === "skipped" && phase.kind === "zip",
    skipped: phase.state === "skipped",
    askFirst,
    ...form.fields,
    ...recoveryCode.fields,
    vaultCheck,
    plainFolder: plain.plainFolder,
    deleteError: plain.deleteError,
    plainRemains: encryptedJob && plain.plainFolder !== "deleted",
    tracked: plain.tracked,
    canDelete: encryptedJob && vaultCheck.state === "done" && vaultCheck.ok && leftOut.count === 0 && plain.plainFolder !== "deleted",
    leaveAsk: plain.leaveAsk,
    ...stepActions(parts),
  };
}

export function useArchiveStep(input: ArchiveStepInput) {
  const kind: ArchiveKind = input.packaging === "encrypted" ? "encrypted" : "zip";
  const extension = kind === "encrypted" ? "kovault" : "zip";
  const defaultPath = `${input.outputFolder}.${extension}`;

  const [state, dispatch] = useReducer(archiveStepReducer, initialArchiveStep);
  const form = usePasswordForm();
  const recoveryCode = useRecoveryCode();
  const encryptedJob = input.needed && kind === "encrypted";
  const plain = usePlainFolder({
    outputFolder: input.outputFolder,
    encryptedJob,
    wanted: encryptedJob && state.phase.state !== "skipped",
    packed: state.phase.state === "packed",
    recoveryUnsecured: recoveryCode.fields.recoveryUnsecured,
  });
  const failText = (failure: unknown) => mapBackendError(errorText(failure), input.locale);
  const making = archiveMaking({
    kind,
    outputFolder: input.outputFolder,
    sourceEmail: input.sourceEmail,
    folders: input.folders,
    recoveryOption: input.recoveryOption,
    dispatch,
    secret: form.secret,
    holdSecret: form.hold,
    recoveryWritten: recoveryCode.written,
    failText,
    onPacked: input.onPacked,
  });

  const askFirst = input.needed && input.hasErrors && !state.packAnyway;
  useEffect(() => {
    if (!input.active || !input.needed || state.phase.state !== "waiting" || askFirst) return;
    dispatch({ type: "started" });
    if (kind === "zip") void making.create(defaultPath, false, 0);
    else form.show();
  }, [input.active, input.needed, state.phase.state, askFirst]);

  return stepModel({ input, kind, extension, defaultPath, state, dispatch, making, failText, form, recoveryCode, plain }, askFirst);
}

export type ArchiveStepModel = ReturnType<typeof useArchiveStep>;
