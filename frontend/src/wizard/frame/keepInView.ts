// What has focus stays in the part of the window the sticky header, the action bar and the route footer
// leave open, at the window's smallest size too; an error that appears takes the focus, so that it is seen
// and read out.
import { useEffect, useRef } from "react";

/** Room left between a focused element and the bar that would cover it. */
const MARGIN = 8;

/** The band of the window between the header and the first bar below that covers the page. */
function openBand(): { top: number; bottom: number } {
  const header = document.querySelector("header");
  const covering = [".wizard-actions", "[data-testid=route-footer]"]
    .map((css) => document.querySelector(css)?.getBoundingClientRect().top)
    .filter((top): top is number => top !== undefined && top > 0);
  return { top: header?.getBoundingClientRect().bottom ?? 0, bottom: Math.min(window.innerHeight, ...covering) };
}

/** Scrolls the page so that `element` lies inside the open band; one taller than the band shows its top. */
export function keepInView(element: Element): void {
  // The bars, the panels and the dialogs are never covered by the bars, or scroll on their own.
  if (element.closest("header, .wizard-actions, [data-testid=route-footer], [role=dialog], aside, [data-testid=help-panel-area]")) return;
  const rect = element.getBoundingClientRect();
  if (rect.width === 0 && rect.height === 0) return;
  const band = openBand();
  if (rect.top < band.top + MARGIN || rect.height > band.bottom - band.top - 2 * MARGIN) {
    window.scrollBy(0, rect.top - band.top - MARGIN);
  } else if (rect.bottom > band.bottom - MARGIN) {
    window.scrollBy(0, rect.bottom - band.bottom + MARGIN);
  }
}

/**
 * Keeps every element that takes the focus in view while the frame is shown, and the focused element of the
 * step in view when the step's content changes its size (a list that arrives above it pushes it down).
 */
export function useFocusKeptInView(): void {
  useEffect(() => {
    const onFocus = (event: FocusEvent) => {
      if (event.target instanceof Element) keepInView(event.target);
    };
    document.addEventListener("focusin", onFocus);
    const content = document.querySelector("[data-testid=wizard-content]");
    const resized = typeof ResizeObserver === "undefined" ? undefined : new ResizeObserver(() => {
      const active = document.activeElement;
      if (active && active !== document.body && content?.contains(active)) keepInView(active);
    });
    if (content) resized?.observe(content);
    return () => {
      document.removeEventListener("focusin", onFocus);
      resized?.disconnect();
    };
  }, []);
}

/**
 * A ref for an error's element: each time `shown` becomes a new non-empty text (or true), the element takes
 * the focus (it needs tabIndex -1) and so comes into view.
 */
export function useFocusOnShow<T extends HTMLElement>(shown: string | boolean): React.RefObject<T | null> {
  const ref = useRef<T | null>(null);
  useEffect(() => {
    if (shown === "" || shown === false) return;
    ref.current?.focus();
  }, [shown]);
  return ref;
}

/**
 * On each new step the focus goes to the step's heading where it was lost or left on the button bar, unless
 * the screen put it on a field of its own: Tab then goes on from the step, not from the header.
 */
export function useStepFocus(step: string): void {
  useEffect(() => {
    const frame = requestAnimationFrame(() => {
      const main = document.querySelector("[data-testid=wizard-content]");
      const active = document.activeElement;
      // A field the screen focused stays; so does the focus in a panel, a dialog or the header.
      const lost = active === null || active === document.body || (main?.contains(active) && active.closest(".wizard-actions"));
      if (!main || !lost) return;
      const heading = main.querySelector<HTMLElement>("h1, h2");
      if (!heading) return;
      heading.tabIndex = -1;
      heading.focus();
    });
    return () => cancelAnimationFrame(frame);
  }, [step]);
}

/** Whether the focus is on nothing in particular: the page itself, or an element that went away. */
export function focusLost(): boolean {
  const active = document.activeElement;
  return active === null || active === document.body;
}

/**
 * A ref for a message a step shows in answer to the user (a warning, a success): each time `shown` changes
 * after the first render to a value that shows it, the message comes into the band above the button bar
 * and takes the focus (it needs tabIndex -1), so that it is seen and read out where the user is.
 */
export function useMessageShown<T extends HTMLElement>(shown: unknown): React.RefObject<T | null> {
  const ref = useRef<T | null>(null);
  const first = useRef(true);
  useEffect(() => {
    const initial = first.current;
    first.current = false;
    const element = ref.current;
    if (initial || !element || shown === "" || shown === false || shown === null) return;
    element.focus({ preventScroll: true });
    keepInView(element);
  }, [shown]);
  return ref;
}
