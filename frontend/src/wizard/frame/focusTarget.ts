// A field that the next screen focuses once, set by the screen or action that sends the user there.

/** "avoidDuplicates": the option of that name; "loadedJob": the first field a loaded job leaves to the user. */
export type FocusTarget = "avoidDuplicates" | "loadedJob";

let pending: FocusTarget | null = null;

export function setFocusTarget(target: FocusTarget): void {
  pending = target;
}

/** Whether `target` is pending; reading it clears it. Another pending target stays for its own screen. */
export function takeFocusTarget(target: FocusTarget): boolean {
  if (pending !== target) return false;
  pending = null;
  return true;
}
