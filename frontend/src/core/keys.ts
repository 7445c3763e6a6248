// Key presses that belong to an input method's composition must not trigger shortcuts.

/** True while an input method composes text (the event says so, or its key code is 229). */
export function isImeComposing(event: Pick<KeyboardEvent, "isComposing" | "keyCode">): boolean {
  return event.isComposing === true || event.keyCode === 229;
}

/** A key handler that runs `action` on Enter (not while composing), as the submit of the form it is in. */
export function onEnter(action: () => void) {
  return (event: { key: string; nativeEvent: Pick<KeyboardEvent, "isComposing" | "keyCode">; preventDefault: () => void }) => {
    if (event.key !== "Enter" || isImeComposing(event.nativeEvent)) return;
    event.preventDefault();
    action();
  };
}
