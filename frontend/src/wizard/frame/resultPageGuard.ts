// One slot through which the result page may hold up every attempt to leave it. The asker answers true
// when it takes the request over; it then calls the proceed function later with "acknowledged": the user
// has answered its question about leaving, and what it warned of, so the way out asks nothing more.
export type Proceed = (acknowledged: boolean) => void;
export type ResultPageAsker = (proceed: Proceed) => boolean;

let asker: ResultPageAsker | null = null;

export function registerResultPageAsker(next: ResultPageAsker | null): void {
  asker = next;
}

/** True when a registered asker took the request over. */
export function askResultPage(proceed: Proceed): boolean {
  return asker !== null && asker(proceed);
}

/** Leaves the page: on the result page the asker may take over, else `proceed(false)` runs at once. */
export function leaveResultPage(onResultPage: boolean, proceed: Proceed): void {
  if (onResultPage && askResultPage(proceed)) return;
  proceed(false);
}
