// "Forgot the password?": the control under a decryption dialog's password field that reads the archive's
// password from its recovery file with the recovery code. A code pasted into the password field is moved here.
import { KeyRound, Loader2 } from "lucide-react";
import { useEffect, useId, useImperativeHandle, useRef, useState, type KeyboardEvent, type Ref, type RefObject } from "react";
import { translate } from "../../core/i18n";
import { isImeComposing } from "../../core/keys";
import { requestGeneration } from "../../core/requestGeneration";
import { lookupRecoveryPassword } from "./recoveryActions";
import { isCompleteRecoveryCode, recoveryCodeAlone, recoveryCodeFromInput } from "./recoveryCode";

export interface RecoveryLookupHandle {
  /** Takes a text of the password field that holds nothing but a code into the panel; true when it did. */
  takeCode(text: string): boolean;
}

export interface RecoveryLookupProps {
  vaultPath: string;
  locale: string;
  onPassword: (password: string) => void;
  /** Gets a text taken from the password field back when no recovery file answered to it: it is tried as the password. */
  onNotACode?: (text: string) => void;
  disabled?: boolean;
  /** The dialog's password field: it takes the focus once the code filled it in. */
  passwordField: RefObject<HTMLInputElement | null>;
  /** The dialog refused the password: the notice that the code filled it in no longer holds. */
  refused?: boolean;
  ref?: Ref<RecoveryLookupHandle>;
}

type Message = { kind: "detected" | "filled" | "error"; text: string } | null;

/**
 * The slot for a lookup's handle and the password field's change handler: a text that holds nothing but a
 * recovery code and came in at once (pasted or filled in, not typed key by key, so that a longer password
 * typed by hand is never cut at its 32nd character) goes to the lookup and leaves the password field empty;
 * any other text goes into the password field.
 */
export function recoveryCodeDetector(setPassword: (text: string) => void) {
  const slot: { current: RecoveryLookupHandle | null } = { current: null };
  let last = "";
  const onChange = (text: string) => {
    const typed = text.length === last.length + 1 && text.startsWith(last);
    const taken = !typed && recoveryCodeAlone(text) !== undefined && slot.current?.takeCode(text) === true;
    last = taken ? "" : text;
    setPassword(taken ? "" : text);
  };
  return { slot, onChange };
}

const CODE_PLACEHOLDER = Array(8).fill("XXXX").join("-");

const messageStyles = {
  error: { testId: "recovery-error", className: "text-red-600" },
  filled: { testId: "recovery-filled", className: "text-green-700" },
  detected: { testId: "recovery-detected", className: "" },
} as const;

export function RecoveryLookup(props: RecoveryLookupProps) {
  const { vaultPath, locale, onPassword, onNotACode, disabled = false, passwordField, refused = false, ref } = props;
  const [open, setOpen] = useState(false);
  const [code, setCode] = useState("");
  // The password field's text the code came from, while the code input holds it unchanged.
  const [fromField, setFromField] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<Message>(null);
  const [focusRequests, setFocusRequests] = useState(0);
  const generation = useRef(requestGeneration()).current;
  const toggleRef = useRef<HTMLButtonElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const panelId = useId();
  const statusId = useId();

  useEffect(() => {
    generation.cancel();
    setOpen(false);
    setCode("");
    setFromField(null);
    setMessage(null);
    setBusy(false);
    return () => generation.cancel();
  }, [vaultPath, generation]);

  useEffect(() => {
    if (open) inputRef.current?.focus();
  }, [open, focusRequests]);

  useEffect(() => {
    if (refused) setMessage((m) => (m?.kind === "filled" ? null : m));
  }, [refused]);

  useImperativeHandle(ref, () => ({
    takeCode(text: string) {
      if (disabled || recoveryCodeAlone(text) === undefined) return false;
      generation.cancel();
      setBusy(false);
      setCode(recoveryCodeFromInput(text));
      setFromField(text);
      setOpen(true);
      setMessage({ kind: "detected", text: translate(locale, "decrypt.recoveryDetected") });
      setFocusRequests((n) => n + 1);
      return true;
    },
  }), [disabled, locale, generation]);

  const close = () => {
    setOpen(false);
    setCode("");
    setFromField(null);
    setMessage((m) => (m?.kind === "error" ? null : m));
    toggleRef.current?.focus();
  };

  const use = async () => {
    if (!isCompleteRecoveryCode(code) || busy || disabled) return;
    const token = generation.next();
    setBusy(true);
    setMessage(null);
    const result = await lookupRecoveryPassword(vaultPath, code, locale);
    if (!generation.isCurrent(token)) return;
    setBusy(false);
    if (result.ok) {
      setCode("");
      setOpen(false);
      setMessage({ kind: "filled", text: translate(locale, "decrypt.recoveryFilled") });
      onPassword(result.password);
      passwordField.current?.focus();
    } else if (result.noFileAnswered && fromField !== null && onNotACode) {
      setCode("");
      setFromField(null);
      setOpen(false);
      onNotACode(fromField);
    } else {
      setMessage({ kind: "error", text: result.message });
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (isImeComposing(event.nativeEvent)) return;
    if (event.key === "Enter") {
      event.preventDefault();
      void use();
    } else if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      close();
    }
  };

  const style = message ? messageStyles[message.kind] : undefined;
  return (
    <div className="mt-3">
      <button
        ref={toggleRef}
        type="button"
        data-testid="recovery-open"
        disabled={disabled}
        aria-expanded={open}
        aria-controls={panelId}
        className="inline-flex items-center gap-2 text-sm text-brand-600 hover:text-brand-700 disabled:text-gray-500"
        onClick={() => {
          if (open) return close();
          setOpen(true);
          setMessage((m) => (m?.kind === "filled" ? null : m));
        }}
      >
        <KeyRound size={16} aria-hidden="true" />
        {translate(locale, "decrypt.forgot")}
      </button>
      {open && (
        <div id={panelId} data-testid="recovery-lookup" className="mt-2 rounded-lg border border-gray-200 p-3">
          <label className="form-label" htmlFor={`${panelId}-code`}>
            {translate(locale, "decrypt.recoveryLabel")}
          </label>
          <input
            ref={inputRef}
            id={`${panelId}-code`}
            className="input-field font-mono tracking-widest"
            value={code}
            placeholder={CODE_PLACEHOLDER}
            autoComplete="off"
            autoCapitalize="characters"
            autoCorrect="off"
            spellCheck={false}
            disabled={disabled}
            aria-invalid={message?.kind === "error"}
            aria-describedby={message ? statusId : undefined}
            onChange={(event) => {
              setCode(recoveryCodeFromInput(event.target.value));
              setFromField(null);
              setMessage(null);
            }}
            onKeyDown={onKeyDown}
          />
          <div className="mt-3 flex gap-2">
            <button type="button" data-testid="recovery-close" className="btn-secondary" disabled={busy} onClick={close}>
              {translate(locale, "decrypt.recoveryBack")}
            </button>
            <button
              type="button"
              data-testid="recovery-use"
              className="btn-primary inline-flex items-center gap-2"
              disabled={!isCompleteRecoveryCode(code) || busy || disabled}
              onClick={() => void use()}
            >
              {busy && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
              {translate(locale, busy ? "decrypt.recoveryChecking" : "decrypt.recoveryUse")}
            </button>
          </div>
        </div>
      )}
      <div id={statusId} role="status" aria-live="polite" data-testid="recovery-status" className="mt-2 text-sm">
        {message && style && (
          <span data-testid={style.testId} className={style.className}>
            {message.text}
          </span>
        )}
      </div>
    </div>
  );
}
