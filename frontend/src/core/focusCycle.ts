// Which elements of a dialog take part in its Tab cycle, and where Tab moves the focus inside it.

export const focusableSelector = [
  "a[href]",
  "button:not([disabled])",
  "input:not([disabled]):not([type=hidden])",
  "select:not([disabled])",
  "textarea:not([disabled])",
  "[tabindex]:not([tabindex='-1'])",
].join(", ");

/** The rendered, visible elements of the cycle, in document order. */
export function focusCycle(container: HTMLElement): HTMLElement[] {
  return Array.from(container.querySelectorAll<HTMLElement>(focusableSelector)).filter(
    (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden",
  );
}

/**
 * The element Tab (or Shift+Tab) should focus, or undefined when the browser's own move stays inside the
 * cycle. An empty cycle gives the container itself.
 */
export function tabTarget(container: HTMLElement, focused: Element | null, backwards: boolean): HTMLElement | undefined {
  const cycle = focusCycle(container);
  if (cycle.length === 0) return container;
  const first = cycle[0];
  const last = cycle[cycle.length - 1];
  const at = focused instanceof HTMLElement ? cycle.indexOf(focused) : -1;
  if (at < 0) return backwards ? last : first;
  if (backwards && focused === first) return last;
  if (!backwards && focused === last) return first;
  return undefined;
}
