// A password input with a button that shows or hides what was typed.
import { Eye, EyeOff } from "lucide-react";
import { useState, type KeyboardEvent, type Ref } from "react";
import { translate } from "./i18n";

export interface PasswordFieldProps {
  value: string;
  onChange: (value: string) => void;
  locale: string;
  className?: string;
  autoFocus?: boolean;
  onKeyDown?: (event: KeyboardEvent<HTMLInputElement>) => void;
  onBlur?: () => void;
  id?: string;
  /** Dictionary keys of the placeholder and of the show and hide button's names. */
  placeholderKey?: string;
  toggleKeys?: readonly [show: string, hide: string];
  /** The input itself, for a caller that gives it the focus. */
  inputRef?: Ref<HTMLInputElement>;
}

const archiveToggleKeys = ["a11y.showArchivePassword", "a11y.hideArchivePassword"] as const;

export function PasswordField({
  value,
  onChange,
  locale,
  className = "",
  autoFocus,
  onKeyDown,
  onBlur,
  id,
  placeholderKey = "settings.password",
  toggleKeys = archiveToggleKeys,
  inputRef,
}: PasswordFieldProps) {
  const [shown, setShown] = useState(false);
  return (
    <div className={`relative ${className}`}>
      <input
        ref={inputRef}
        type={shown ? "text" : "password"}
        className="input-field pr-[44px]"
        value={value}
        id={id}
        placeholder={translate(locale, placeholderKey)}
        autoCapitalize="off"
        autoCorrect="off"
        spellCheck={false}
        autoFocus={autoFocus}
        onKeyDown={onKeyDown}
        onBlur={onBlur}
        onChange={(event) => onChange(event.target.value)}
      />
      <button
        type="button"
        className="absolute inset-y-0 right-0 flex w-[44px] items-center justify-center text-gray-500"
        aria-label={translate(locale, shown ? toggleKeys[1] : toggleKeys[0])}
        onClick={() => setShown(!shown)}
      >
        {shown ? <EyeOff size={18} aria-hidden="true" /> : <Eye size={18} aria-hidden="true" />}
      </button>
    </div>
  );
}
