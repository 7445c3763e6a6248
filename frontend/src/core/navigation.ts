// Small decisions of the main window's frame: what the explorer window is to open after a job, what the
// logo button does, and which open overlay Escape closes first.
import { isSavedJobUnchanged, type AppStateFields } from "./appStore";

export interface ExplorerRequest {
  kind: "folder" | "archive";
  path: string;
}

export interface FinishedArchive {
  encryptedChosen: boolean;
  packagingDone: boolean;
  encryptionSkipped: boolean;
  plainFolderDeleted: boolean;
  archivePath: string;
  folder: string;
}

/** The archive once its plain folder is gone, else the folder. */
export function explorerOpenRequest(finished: FinishedArchive): ExplorerRequest {
  if (finished.encryptedChosen && finished.packagingDone && !finished.encryptionSkipped && finished.plainFolderDeleted) {
    return { kind: "archive", path: finished.archivePath };
  }
  return { kind: "folder", path: finished.folder };
}

export function parseExplorerRequest(value: unknown): ExplorerRequest | undefined {
  if (value === null || typeof value !== "object") return undefined;
  const { kind, path } = value as { kind?: unknown; path?: unknown };
  if ((kind !== "folder" && kind !== "archive") || typeof path !== "string" || path.trim() === "") return undefined;
  return { kind, path };
}

export type HomeDecision = "stay" | "home" | "confirm";

type HomeState = Parameters<typeof isSavedJobUnchanged>[0] & Pick<AppStateFields, "currentStep" | "recoveryUnsecured" | "jobStatus">;

/** The running step holds the window while its job starts, runs or stops; a stopped or failed job lets go of it. */
export function runHoldsWindow(state: Pick<AppStateFields, "currentStep" | "jobStatus">): boolean {
  return state.currentStep === "running" && ["idle", "running", "stopping"].includes(state.jobStatus);
}

export function homeDecision(state: HomeState): HomeDecision {
  if (runHoldsWindow(state) || state.currentStep === "welcome") return "stay";
  if (state.jobType === null) return "home";
  if (state.currentStep === "finished" && isSavedJobUnchanged(state) && !state.recoveryUnsecured) return "home";
  return "confirm";
}

/** Overlay names in the order Escape closes them. */
export const overlayOrder = ["homeConfirm", "steps", "savePopover", "settings", "jobs", "help"] as const;
export type OverlayName = (typeof overlayOrder)[number];

export function topOverlay(
  open: Partial<Record<OverlayName, boolean>>,
  context: { modalOpen: boolean; defaultPrevented: boolean; composing: boolean },
): OverlayName | undefined {
  if (context.modalOpen || context.defaultPrevented || context.composing) return undefined;
  return overlayOrder.find((name) => open[name] === true);
}
