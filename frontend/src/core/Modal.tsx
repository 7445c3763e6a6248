// The modal dialog every screen uses: drawn into the page body over a dimmed backdrop, it keeps the focus
// inside its card, answers Escape only while it is the newest open dialog, and gives the focus back to the
// element that opened it.
import { useEffect, useId, useRef, useState, type MouseEvent, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { focusCycle, tabTarget } from "./focusCycle";
import { isImeComposing } from "./keys";

/** The cards of the open dialogs of this page, oldest first. */
export const modalStack: HTMLElement[] = [];

export interface ModalProps {
  title?: string;
  icon?: ReactNode;
  labelledBy?: string;
  describedBy?: string;
  size?: "sm" | "md";
  top?: boolean;
  testId?: string;
  onClose: () => void;
  children?: ReactNode;
}

const widths = { sm: "max-w-[24rem]", md: "max-w-[28rem]" } as const;

/** Keys count only when no inner control handled them and they come from the card or from nowhere in particular. */
function keyIsForCard(event: KeyboardEvent, card: HTMLElement): boolean {
  if (event.defaultPrevented || isImeComposing(event)) return false;
  if (modalStack[modalStack.length - 1] !== card) return false;
  const target = event.target;
  if (target === null || target === document.body || target === document.documentElement) return true;
  return target instanceof Node && card.contains(target);
}

function handleKey(event: KeyboardEvent, card: HTMLElement, onClose: () => void): void {
  if (!keyIsForCard(event, card)) return;
  if (event.key === "Escape") {
    event.preventDefault();
    event.stopPropagation();
    onClose();
  } else if (event.key === "Tab") {
    const target = tabTarget(card, document.activeElement, event.shiftKey);
    if (target) {
      event.preventDefault();
      target.focus();
    }
  }
}

/** A press on the backdrop keeps the focus in the dialog; it does not close it. */
function holdFocus(event: MouseEvent<HTMLDivElement>): void {
  if (event.target === event.currentTarget) event.preventDefault();
}

/** Gives the focus back to `opener` when it is still on the page and nothing else took the focus. */
export function restoreFocus(opener: Element | null): void {
  if (!(opener instanceof HTMLElement) || !opener.isConnected || opener === document.body) return;
  const now = document.activeElement;
  if (now === null || now === document.body) opener.focus();
}

export function Modal({ title, icon, labelledBy, describedBy, size = "sm", top = false, testId, onClose, children }: ModalProps) {
  const cardRef = useRef<HTMLDivElement>(null);
  const onCloseRef = useRef(onClose);
  const titleId = useId();
  // Read while rendering the first time, before anything inside the dialog can take the focus.
  const [opener] = useState(() => (typeof document === "undefined" ? null : document.activeElement));

  useEffect(() => {
    onCloseRef.current = onClose;
  });

  useEffect(() => {
    const card = cardRef.current!;
    modalStack.push(card);
    if (!card.contains(document.activeElement)) (focusCycle(card)[0] ?? card).focus();
    const onKey = (event: KeyboardEvent) => handleKey(event, card, () => onCloseRef.current());
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      modalStack.splice(modalStack.indexOf(card), 1);
      restoreFocus(opener);
    };
  }, [opener]);

  return createPortal(
    <div
      className={`fixed inset-0 ${top ? "z-[60]" : "z-50"} overflow-y-auto bg-black/60 p-4`}
      onMouseDown={holdFocus}
    >
      <div
        className="flex min-h-full items-center justify-center"
        onMouseDown={holdFocus}
      >
        <div
          ref={cardRef}
          role="dialog"
          aria-modal="true"
          aria-labelledby={title !== undefined ? titleId : labelledBy}
          aria-describedby={describedBy}
          data-testid={testId}
          tabIndex={-1}
          className={`card w-full ${widths[size]} shadow-lg outline-none`}
        >
          {title !== undefined && (
            <div className="mb-4 flex items-center gap-2">
              {icon}
              <h3 id={titleId} className="text-lg font-semibold text-gray-900">
                {title}
              </h3>
            </div>
          )}
          {children}
        </div>
      </div>
    </div>,
    document.body,
  );
}
