// The packing step's own state and how each event of the step changes it: where the making stands (under
// way, its error or name clash, made, skipped), the archive made with what it left out, and the archive check.
import type { SkippedFiles } from "../../../features/archives/decryptProgress";

export type ArchiveKind = "zip" | "encrypted";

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

/** Where the making of the archive stands: one of these at a time, as the archive check has. */
export type ArchivePhase =
  | { state: "waiting" }
  | { state: "started" }
  | { state: "working" }
  | { state: "clash"; clash: NameClash }
  | { state: "failed"; message: string }
  | { state: "packed" }
  | { state: "skipped"; kind: ArchiveKind };

export interface ArchiveStepState {
  phase: ArchivePhase;
  /** The user chose to pack although the run had errors; kept when the step starts over. */
  packAnyway: boolean;
  archivePath: string | null;
  leftOut: SkippedFiles;
  vaultCheck: VaultCheck;
}

export type ArchiveStepEvent =
  | { type: "started" }
  | { type: "working" }
  | { type: "written"; path: string; leftOut?: SkippedFiles }
  | { type: "checking" }
  | { type: "checked"; files: number; matched: number; ok: boolean }
  | { type: "checkFailed"; message: string }
  | { type: "packed" }
  | { type: "clashed"; clash: NameClash }
  | { type: "failed"; message: string }
  | { type: "skipped"; kind: ArchiveKind }
  | { type: "retried" }
  | { type: "packAnyway" }
  | { type: "restarted" };

const nothingLeftOut: SkippedFiles = { count: 0, names: [] };

export const initialArchiveStep: ArchiveStepState = {
  phase: { state: "waiting" },
  packAnyway: false,
  archivePath: null,
  leftOut: nothingLeftOut,
  vaultCheck: { state: "idle" },
};

export function archiveStepReducer(state: ArchiveStepState, event: ArchiveStepEvent): ArchiveStepState {
  switch (event.type) {
    case "started":
      return { ...state, phase: { state: "started" } };
    case "working":
      return { ...state, phase: { state: "working" } };
    case "written":
      return { ...state, archivePath: event.path, leftOut: event.leftOut ?? state.leftOut };
    case "checking":
      return { ...state, vaultCheck: { state: "running" } };
    case "checked":
      return { ...state, vaultCheck: { state: "done", files: event.files, matched: event.matched, ok: event.ok } };
    case "checkFailed":
      return { ...state, vaultCheck: { state: "error", message: event.message } };
    case "packed":
      return { ...state, phase: { state: "packed" } };
    case "clashed":
      return { ...state, phase: { state: "clash", clash: event.clash } };
    case "failed":
      return { ...state, phase: { state: "failed", message: event.message } };
    case "skipped":
      return { ...state, phase: { state: "skipped", kind: event.kind } };
    case "retried":
      return { ...state, phase: { state: "started" } };
    case "packAnyway":
      return { ...state, packAnyway: true };
    case "restarted":
      return { ...initialArchiveStep, packAnyway: true };
  }
}
