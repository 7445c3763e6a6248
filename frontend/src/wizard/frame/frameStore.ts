// What the frame around the wizard's screens has open: at most one overlay panel (with its slide-out), at
// most one popover, whether the result page still packs the run, and the name last used for saving.
import { create } from "zustand";

export type PanelName = "help" | "jobs" | "settings";
export type PopoverName = "homeConfirm" | "steps" | "savePopover";

/** The window event by which a screen opens or closes the jobs panel. */
export const TOGGLE_JOBS_EVENT = "korvanta:toggle-jobs";

/** How long a closing panel slides out before it is removed. */
export const PANEL_CLOSE_MS = 150;

interface FrameFields {
  panel: PanelName | null;
  closing: boolean;
  popover: PopoverName | null;
  /** The result page still packs the finished run: the job is not done yet. */
  resultPending: boolean;
  lastSaveName: string | null;
}

interface FrameActions {
  openPanel(name: PanelName): void;
  closePanel(): void;
  togglePanel(name: PanelName): void;
  setPopover(name: PopoverName | null): void;
  togglePopover(name: PopoverName): void;
  setResultPending(pending: boolean): void;
  setLastSaveName(name: string): void;
  closeAll(): void;
}

export type FrameState = FrameFields & FrameActions;

export function initialFrameFields(): FrameFields {
  return { panel: null, closing: false, popover: null, resultPending: false, lastSaveName: null };
}

let closeTimer: ReturnType<typeof setTimeout> | undefined;

function stopCloseTimer(): void {
  if (closeTimer !== undefined) clearTimeout(closeTimer);
  closeTimer = undefined;
}

export const frameStore = create<FrameState>()((set, get) => ({
  ...initialFrameFields(),

  openPanel: (panel) => {
    stopCloseTimer();
    set({ panel, closing: false });
  },

  closePanel: () => {
    if (get().panel === null || get().closing) return;
    set({ closing: true });
    closeTimer = setTimeout(() => {
      closeTimer = undefined;
      set({ panel: null, closing: false });
    }, PANEL_CLOSE_MS);
  },

  togglePanel: (name) => {
    const { panel, closing } = get();
    if (panel === name && !closing) get().closePanel();
    else get().openPanel(name);
  },

  setPopover: (popover) => set({ popover }),
  togglePopover: (name) => set({ popover: get().popover === name ? null : name }),
  setResultPending: (resultPending) => set({ resultPending }),
  setLastSaveName: (lastSaveName) => set({ lastSaveName }),

  closeAll: () => {
    stopCloseTimer();
    set({ panel: null, closing: false, popover: null });
  },
}));

/** The panel that counts as open: one that is sliding out does not. */
export function openPanelOf(state: Pick<FrameFields, "panel" | "closing">): PanelName | null {
  return state.closing ? null : state.panel;
}
