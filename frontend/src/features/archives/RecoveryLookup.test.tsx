import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useRef, useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import { PasswordField } from "../../core/PasswordField";
import { failWith, recordInvoke } from "../../test/recordingInvoke";
import { recoveryCodeDetector, RecoveryLookup } from "./RecoveryLookup";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));

const GROUPED = "ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789";

function Dialog({ vaultPath = "/a/Mail.kovault" }: { vaultPath?: string }) {
  const [password, setPassword] = useState("");
  const [detector] = useState(() => recoveryCodeDetector(setPassword));
  const passwordField = useRef<HTMLInputElement>(null);
  return (
    <>
      <PasswordField value={password} onChange={detector.onChange} locale="en" inputRef={passwordField} />
      <RecoveryLookup
        ref={(handle) => { detector.slot.current = handle; }}
        vaultPath={vaultPath}
        locale="en"
        onPassword={setPassword}
        passwordField={passwordField}
      />
    </>
  );
}

const field = () => screen.getByPlaceholderText("Password") as HTMLInputElement;
const codeInput = () => screen.getByPlaceholderText(Array(8).fill("XXXX").join("-")) as HTMLInputElement;

describe("RecoveryLookup", () => {
  it("moves a code pasted into the password field into the panel", async () => {
    const user = userEvent.setup();
    render(<Dialog />);
    await user.click(field());
    await user.paste(GROUPED.toLowerCase());
    expect(field().value).toBe("");
    expect(screen.getByTestId("recovery-lookup")).toBeInTheDocument();
    expect(codeInput().value).toBe(GROUPED);
    expect(codeInput()).toHaveFocus();
    expect(screen.getByTestId("recovery-detected")).toHaveTextContent(translate("en", "decrypt.recoveryDetected"));
  });

  it("keeps a normal password in the password field", async () => {
    const user = userEvent.setup();
    render(<Dialog />);
    await user.click(field());
    await user.paste("correct horse battery");
    expect(field().value).toBe("correct horse battery");
    expect(screen.queryByTestId("recovery-lookup")).toBeNull();
  });

  it("fills the password from the code, closes the panel and puts the focus on the password", async () => {
    const user = userEvent.setup();
    const calls = recordInvoke({ read_recovery_password: () => "the password" });
    render(<Dialog />);
    await user.click(screen.getByTestId("recovery-open"));
    expect(screen.getByTestId("recovery-use")).toBeDisabled();
    await user.type(codeInput(), `${GROUPED.toLowerCase()}XYZ`);
    expect(codeInput().value).toBe(GROUPED);
    await user.keyboard("{Enter}");
    expect(calls).toEqual([{ cmd: "read_recovery_password", args: { vaultPath: "/a/Mail.kovault", code: GROUPED } }]);
    expect(field().value).toBe("the password");
    expect(screen.queryByTestId("recovery-lookup")).toBeNull();
    expect(screen.getByTestId("recovery-filled")).toBeInTheDocument();
    expect(field()).toHaveFocus();
  });

  it("shows a failure, which closing the panel removes; a detected message stays", async () => {
    const user = userEvent.setup();
    recordInvoke({ read_recovery_password: failWith("RECOVERY_WRONG") });
    render(<Dialog />);
    await user.click(screen.getByTestId("recovery-open"));
    await user.type(codeInput(), "I0O1".repeat(8));
    await user.click(screen.getByTestId("recovery-use"));
    expect(screen.getByTestId("recovery-error")).toHaveTextContent(translate("en", "decrypt.recoveryWrong"));
    expect(codeInput()).toHaveAttribute("aria-invalid", "true");
    await user.click(screen.getByTestId("recovery-close"));
    expect(screen.queryByTestId("recovery-error")).toBeNull();
    expect(screen.getByTestId("recovery-open")).toHaveFocus();

    await user.click(field());
    await user.paste(GROUPED);
    await user.keyboard("{Escape}");
    expect(screen.queryByTestId("recovery-lookup")).toBeNull();
    expect(screen.getByTestId("recovery-detected")).toBeInTheDocument();
  });

  it("drops an answer that arrives after the archive changed", async () => {
    const user = userEvent.setup();
    let answer: (password: string) => void = () => {};
    recordInvoke({ read_recovery_password: () => new Promise<string>((resolve) => { answer = resolve; }) });
    const { rerender } = render(<Dialog />);
    await user.click(screen.getByTestId("recovery-open"));
    await user.type(codeInput(), GROUPED);
    await user.click(screen.getByTestId("recovery-use"));
    expect(screen.getByTestId("recovery-use")).toHaveTextContent(translate("en", "decrypt.recoveryChecking"));
    rerender(<Dialog vaultPath="/b/Other.kovault" />);
    await act(async () => answer("late password"));
    expect(field().value).toBe("");
    expect(screen.queryByTestId("recovery-lookup")).toBeNull();
    expect(screen.getByTestId("recovery-status")).toBeEmptyDOMElement();
  });
});
