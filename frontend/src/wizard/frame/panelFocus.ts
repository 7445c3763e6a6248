// An overlay panel (Jobs, Settings, Help) holds the focus while it is open: it takes it when it opens,
// Tab and Shift+Tab go round inside it, and when it closes the focus goes back to where it was.
import { useEffect, useRef } from "react";
import { focusCycle, tabTarget } from "../../core/focusCycle";
import { modalStack, restoreFocus } from "../../core/Modal";

export function usePanelFocus<T extends HTMLElement>(): React.RefObject<T | null> {
  const ref = useRef<T | null>(null);
  useEffect(() => {
    const panel = ref.current;
    if (!panel) return;
    const opener = document.activeElement;
    if (!panel.contains(opener)) (focusCycle(panel)[0] ?? panel).focus({ preventScroll: true });
    const onKey = (event: KeyboardEvent) => {
      // A dialog opened from the panel keeps its own Tab cycle.
      if (event.key !== "Tab" || event.defaultPrevented || modalStack.length > 0) return;
      const target = tabTarget(panel, document.activeElement, event.shiftKey);
      if (target) {
        event.preventDefault();
        target.focus();
      }
    };
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      restoreFocus(opener);
    };
  }, []);
  return ref;
}
