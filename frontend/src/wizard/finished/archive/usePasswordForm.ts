// The password stage of the packing step: the form for the archive's password, and the password held
// after it (for the archive's check and a second try at its recovery file) until the step lets it go.
import { useRef, useState } from "react";
import type { ArchiveStrength } from "../../../core/backendCalls";

export interface Secret {
  password: string;
  strength: ArchiveStrength;
}

export function usePasswordForm() {
  const [formShown, setFormShown] = useState(false);
  const [password, setPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [showPassword, setShowPassword] = useState(false);
  const [strength, setStrength] = useState<ArchiveStrength>("standard");
  const secret = useRef<Secret | null>(null);
  const [secretHeld, setSecretHeld] = useState(false);

  const hold = (next: Secret | null) => {
    secret.current = next;
    setSecretHeld(next !== null);
  };

  /** Closes the form and empties its fields; `keep` holds what was typed as the secret. */
  const close = (keep: boolean) => {
    hold(keep ? { password, strength } : null);
    setFormShown(false);
    setPassword("");
    setConfirmation("");
  };

  const passwordLongEnough = [...password].length >= 8;
  return {
    secret,
    hold,
    close,
    show: () => setFormShown(true),
    fields: {
      formShown,
      password,
      confirmation,
      showPassword,
      strength,
      canEncrypt: passwordLongEnough && password === confirmation,
      passwordLongEnough,
      secretHeld,
      setPassword,
      setConfirmation,
      setShowPassword,
      setStrength,
    },
  };
}
