// The frame's keys at window level: F1 for help, Ctrl or Cmd with the comma key for settings, and Escape
// for the topmost open popover or panel. An open dialog holds the header: neither its keys nor a click on
// one of its buttons reach the frame until the dialog is answered.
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
  const toggles = event.key === "F1" || ((event.ctrlKey || event.metaKey) && event.key === ",");
  if (toggles && modalStack.length > 0) {
    event.preventDefault();
  } else if (event.key === "F1") {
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

/**
 * A press or click on the header while a dialog is open would close the panel the dialog stands in, and the
 * dialog with it: it is stopped before the header's buttons see it, and the focus stays in the dialog.
 */
export function holdHeaderForDialog(event: MouseEvent): void {
  const dialog = modalStack[modalStack.length - 1];
  if (!dialog || !(event.target instanceof Element) || !event.target.closest("header")) return;
  event.preventDefault();
  event.stopPropagation();
  if (!dialog.contains(document.activeElement)) dialog.focus();
}

/** The settings shortcut as the header shows it, the Ctrl key named as the language's keyboards name it ("Strg"). */
export function settingsShortcut(locale: string, platform = globalThis.navigator?.platform ?? ""): string {
  return /mac/i.test(platform) ? "\u2318," : `${translate(locale, "wizard.ctrlKey")}+,`;
}
