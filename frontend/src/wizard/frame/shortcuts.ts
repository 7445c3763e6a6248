// The frame's keys at window level: F1 for help, Ctrl or Cmd with the comma key for settings, and Escape
// for the topmost open popover or panel.
import { translate } from "../../core/i18n";
import { modalStack } from "../../core/Modal";
import { isImeComposing } from "../../core/keys";
import { topOverlay, type OverlayName } from "../../core/navigation";
import { frameStore, openPanelOf, type FrameState } from "./frameStore";

type Frame = typeof frameStore;

function openOverlays(state: FrameState): Partial<Record<OverlayName, boolean>> {
  const panel = openPanelOf(state);
  return {
    homeConfirm: state.popover === "homeConfirm",
    steps: state.popover === "steps",
    savePopover: state.popover === "savePopover",
    settings: panel === "settings",
    jobs: panel === "jobs",
    help: panel === "help",
  };
}

function closeOverlay(name: OverlayName, state: FrameState): void {
  if (name === "homeConfirm" || name === "steps" || name === "savePopover") state.setPopover(null);
  else state.closePanel();
}

export function handleFrameKey(event: KeyboardEvent, frame: Frame = frameStore): void {
  const state = frame.getState();
  if (event.key === "F1") {
    event.preventDefault();
    state.togglePanel("help");
  } else if ((event.ctrlKey || event.metaKey) && event.key === ",") {
    event.preventDefault();
    state.togglePanel("settings");
  } else if (event.key === "Escape") {
    const context = { modalOpen: modalStack.length > 0, defaultPrevented: event.defaultPrevented, composing: isImeComposing(event) };
    const name = topOverlay(openOverlays(state), context);
    if (name === undefined) return;
    event.preventDefault();
    closeOverlay(name, state);
  }
}

/** The settings shortcut as the header shows it, the Ctrl key named as the language's keyboards name it ("Strg"). */
export function settingsShortcut(locale: string, platform = globalThis.navigator?.platform ?? ""): string {
  return /mac/i.test(platform) ? "\u2318," : `${translate(locale, "wizard.ctrlKey")}+,`;
}
