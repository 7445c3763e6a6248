// The packing step's own state and how each event of the step changes it: the work under way, its error
// or name clash, the archive made with what it left out, the archive check, and what the user chose to skip.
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

export interface ArchiveStepState {
  started: boolean;
  busy: boolean;
  error: string | null;
  clash: NameClash | null;
  packed: boolean;
  encryptionSkipped: boolean;
  zipSkipped: boolean;
  /** The user chose to pack although the run had errors. */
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
  | { type: "idle" }
  | { type: "skipped"; kind: ArchiveKind }
  | { type: "retried" }
  | { type: "packAnyway" }
  | { type: "restarted" };

const nothingLeftOut: SkippedFiles = { count: 0, names: [] };

export const initialArchiveStep: ArchiveStepState = {
  started: false,
  busy: false,
  error: null,
  clash: null,
  packed: false,
  encryptionSkipped: false,
  zipSkipped: false,
  packAnyway: false,
  archivePath: null,
  leftOut: nothingLeftOut,
  vaultCheck: { state: "idle" },
};

export function archiveStepReducer(state: ArchiveStepState, event: ArchiveStepEvent): ArchiveStepState {
  switch (event.type) {
    case "started":
      return { ...state, started: true };
    case "working":
      return { ...state, busy: true, error: null, clash: null };
    case "written":
      return { ...state, archivePath: event.path, leftOut: event.leftOut ?? state.leftOut };
    case "checking":
      return { ...state, vaultCheck: { state: "running" } };
    case "checked":
      return { ...state, vaultCheck: { state: "done", files: event.files, matched: event.matched, ok: event.ok } };
    case "checkFailed":
      return { ...state, vaultCheck: { state: "error", message: event.message } };
    case "packed":
      return { ...state, packed: true };
    case "clashed":
      return { ...state, clash: event.clash };
    case "failed":
      return { ...state, clash: null, error: event.message };
    case "idle":
      return { ...state, busy: false };
    case "skipped":
      return { ...state, clash: null, error: null, encryptionSkipped: event.kind === "encrypted", zipSkipped: event.kind === "zip" };
    case "retried":
      return { ...state, error: null };
    case "packAnyway":
      return { ...state, packAnyway: true };
    case "restarted":
      return { ...initialArchiveStep, packAnyway: true };
  }
}
