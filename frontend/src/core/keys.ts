// Key presses that belong to an input method's composition must not trigger shortcuts.

/** True while an input method composes text (the event says so, or its key code is 229). */
export function isImeComposing(event: Pick<KeyboardEvent, "isComposing" | "keyCode">): boolean {
  return event.isComposing === true || event.keyCode === 229;
}
