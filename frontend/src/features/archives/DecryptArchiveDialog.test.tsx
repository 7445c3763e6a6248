import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import { open } from "../../shell/dialog";
import { listen } from "../../shell/events";
import { decryptFailureTexts, passwordFieldTexts } from "../../test/passwordFieldTexts";
import { failWith, recordInvoke, type Handler } from "../../test/recordingInvoke";
import { AUTO_CLOSE_MS, useDecryptArchiveDialog } from "./DecryptArchiveDialog";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/dialog", () => ({ open: vi.fn() }));
vi.mock("../../shell/events", () => ({ listen: vi.fn() }));

type ProgressHandler = (event: { payload: unknown }) => void;
let progressHandler: ProgressHandler | undefined;
const stopListening = vi.fn();

beforeEach(() => {
  vi.clearAllMocks();
  progressHandler = undefined;
  vi.mocked(listen).mockImplementation(async (_event, handler) => {
    progressHandler = handler as ProgressHandler;
    return stopListening;
  });
});
afterEach(() => vi.useRealTimers());

function Host({ path = "/m/Mail.kovault", locale = "en" }: { path?: string; locale?: string }) {
  const { openDecryptDialog, dialog } = useDecryptArchiveDialog(locale);
  useEffect(() => openDecryptDialog(path), [openDecryptDialog, path]);
  return <>{dialog}</>;
}

const flush = () => act(async () => {});

async function startDecryption(password = "secret pass") {
  fireEvent.change(screen.getByPlaceholderText("Password"), { target: { value: password } });
  fireEvent.click(screen.getByTestId("decrypt-start"));
  await flush();
}

describe("DecryptArchiveDialog", () => {
  it("stays open and idle without an error when the folder dialog is cancelled", async () => {
    vi.mocked(open).mockResolvedValueOnce(null);
    const calls = recordInvoke();
    render(<Host />);
    expect(screen.getByText("Mail.kovault")).toHaveAttribute("title", "/m/Mail.kovault");
    await startDecryption();
    expect(screen.getByTestId("decrypt-dialog")).toBeInTheDocument();
    expect(screen.getByTestId("decrypt-start")).toBeEnabled();
    expect(screen.queryByTestId("decrypt-error")).toBeNull();
    expect(calls).toEqual([]);
    expect(open).toHaveBeenCalledWith({ directory: true, title: translate("en", "settings.chooseOutputFolder") });
  });

  it("shows progress while it runs and closes 2 s after a success without skipped entries", async () => {
    vi.useFakeTimers();
    vi.mocked(open).mockResolvedValueOnce("/out");
    let finish: () => void = () => {};
    const calls = recordInvoke({
      decrypt_encrypted_archive: () => new Promise((resolve) => { finish = () => resolve(JSON.stringify({ skipped: { count: 0, names: [] }, outputDir: "/out/Mail" })); }),
    });
    render(<Host />);
    await startDecryption();
    expect(calls).toEqual([{ cmd: "decrypt_encrypted_archive", args: { vaultPath: "/m/Mail.kovault", outputDir: "/out", password: "secret pass" } }]);
    expect(screen.getByTestId("decrypt-start")).toBeDisabled();
    expect(screen.getByTestId("recovery-open")).toBeDisabled();
    act(() => progressHandler!({ payload: { bytesDone: 512, bytesTotal: 1000, files: 4 } }));
    act(() => progressHandler!({ payload: { bytesTotal: 1000 } }));
    expect(screen.getByTestId("decrypt-progress-text")).toHaveTextContent("51 % · 4 files");
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(screen.getByTestId("decrypt-dialog")).toBeInTheDocument();
    await act(async () => finish());
    expect(screen.getByTestId("decrypt-success")).toHaveTextContent("Decrypted successfully!");
    expect(screen.queryByTestId("decrypt-progress")).toBeNull();
    expect(stopListening).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(AUTO_CLOSE_MS - 1));
    expect(screen.getByTestId("decrypt-dialog")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByTestId("decrypt-dialog")).toBeNull();
  });

  it("keeps a success with skipped entries open until OK", async () => {
    vi.useFakeTimers();
    vi.mocked(open).mockResolvedValueOnce("/out");
    recordInvoke({ decrypt_encrypted_archive: () => JSON.stringify({ skipped: { count: 1, names: ["notes.pdf"] } }) });
    render(<Host />);
    await startDecryption();
    expect(screen.getByTestId("decrypt-skipped")).toHaveTextContent("notes.pdf");
    act(() => vi.advanceTimersByTime(10 * AUTO_CLOSE_MS));
    expect(screen.getByTestId("decrypt-ok")).toHaveFocus();
    fireEvent.click(screen.getByTestId("decrypt-ok"));
    expect(screen.queryByTestId("decrypt-dialog")).toBeNull();
  });

  it.each<[string, Handler, string]>([
    ["a wrong password", failWith("Decryption failed — wrong password or corrupted file."), "Wrong password or corrupted file."],
    ["a full disk", failWith("DISK_FULL:/out|1000000"), "1.0 MB free"],
  ])("shows %s and keeps the password", async (_name, handler, shown) => {
    vi.mocked(open).mockResolvedValueOnce("/out");
    recordInvoke({ decrypt_encrypted_archive: handler });
    render(<Host />);
    await startDecryption();
    expect(screen.getByTestId("decrypt-error")).toHaveTextContent(shown);
    expect(screen.getByPlaceholderText("Password")).toHaveValue("secret pass");
    expect(stopListening).toHaveBeenCalledTimes(1);
  });

  it("decrypts without progress when listening cannot be set up, and not with an empty password", async () => {
    vi.mocked(listen).mockRejectedValueOnce("no events here");
    vi.mocked(open).mockResolvedValueOnce("/out");
    const calls = recordInvoke({ decrypt_encrypted_archive: () => "{}" });
    render(<Host />);
    fireEvent.keyDown(screen.getByPlaceholderText("Password"), { key: "Enter" });
    await flush();
    expect(open).not.toHaveBeenCalled();
    fireEvent.change(screen.getByPlaceholderText("Password"), { target: { value: "pw" } });
    fireEvent.keyDown(screen.getByPlaceholderText("Password"), { key: "Enter" });
    await flush();
    expect(calls).toHaveLength(1);
    expect(screen.getByTestId("decrypt-success")).toBeInTheDocument();
  });
});

describe("DecryptArchiveDialog and what the password field holds", () => {
  it.each(passwordFieldTexts)("$what ($entry): $goes", async ({ text, entry, goes }) => {
    const user = userEvent.setup();
    vi.mocked(open).mockResolvedValueOnce("/out");
    const calls = recordInvoke({
      read_recovery_password: failWith("RECOVERY_MISSING"),
      decrypt_encrypted_archive: failWith("Decryption failed \u2014 wrong password or corrupted file."),
    });
    render(<Host />);
    const field = screen.getByPlaceholderText("Password") as HTMLInputElement;
    await user.click(field);
    if (entry === "paste") await user.paste(text);
    else await user.type(field, text);
    if (goes === "code") {
      expect(field.value).toBe("");
      await user.click(screen.getByTestId("recovery-use"));
    } else {
      expect(field.value).toBe(text);
      expect(screen.queryByTestId("recovery-lookup")).toBeNull();
      await user.keyboard("{Enter}");
    }
    await flush();
    expect(calls.map((call) => call.cmd)).toEqual(goes === "code" ? ["read_recovery_password", "decrypt_encrypted_archive"] : ["decrypt_encrypted_archive"]);
    expect(calls.at(-1)?.args.password).toBe(text);
    expect(field.value).toBe(text);
    expect(screen.getByTestId("decrypt-error")).toHaveTextContent(translate("en", "settings.wrongPasswordOrCorrupted"));
  }, 30_000);
});

describe("DecryptArchiveDialog with a password from the recovery code", () => {
  it("Enter in the filled password field decrypts, and a refusal replaces the notice that the code filled it in", async () => {
    const user = userEvent.setup();
    vi.mocked(open).mockResolvedValueOnce("/out");
    recordInvoke({
      read_recovery_password: () => "old password",
      decrypt_encrypted_archive: failWith("Decryption failed \u2014 wrong password or corrupted file."),
    });
    render(<Host />);
    await user.click(screen.getByTestId("recovery-open"));
    await user.type(screen.getByPlaceholderText(Array(8).fill("XXXX").join("-")), "ABCDEFGHJKLMNPQRSTUVWXYZ23456789{Enter}");
    expect(screen.getByTestId("recovery-filled")).toBeInTheDocument();
    expect(screen.getByPlaceholderText("Password")).toHaveFocus();
    await user.keyboard("{Enter}");
    await flush();
    expect(screen.getByTestId("decrypt-error")).toHaveTextContent(translate("en", "settings.wrongPasswordOrCorrupted"));
    expect(screen.queryByTestId("recovery-filled")).toBeNull();
  });
});

describe("DecryptArchiveDialog failure words", () => {
  it.each(["en", "de"].flatMap((locale) => decryptFailureTexts.map(([text, key]) => [locale, text, key] as const)))(
    "%s: %s",
    async (locale, text, key) => {
      vi.mocked(open).mockResolvedValueOnce("/out");
      recordInvoke({ decrypt_encrypted_archive: failWith(text) });
      render(<Host locale={locale} />);
      fireEvent.change(screen.getByPlaceholderText(translate(locale, "settings.password")), { target: { value: "secret pass" } });
      fireEvent.click(screen.getByTestId("decrypt-start"));
      await flush();
      expect(screen.getByTestId("decrypt-error")).toHaveTextContent(translate(locale, key));
    },
  );
});

describe("DecryptArchiveDialog after a success", () => {
  it("ignores Enter in the still shown field and closes once, 2 s after the success", async () => {
    vi.useFakeTimers();
    vi.mocked(open).mockResolvedValue("/out");
    const calls = recordInvoke({ decrypt_encrypted_archive: () => JSON.stringify({ skipped: { count: 0, names: [] } }) });
    render(<Host />);
    await startDecryption();
    expect(screen.getByTestId("decrypt-success")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(AUTO_CLOSE_MS / 2));
    fireEvent.keyDown(screen.getByPlaceholderText("Password"), { key: "Enter" });
    await flush();
    expect(open).toHaveBeenCalledTimes(1);
    expect(calls).toHaveLength(1);
    act(() => vi.advanceTimersByTime(AUTO_CLOSE_MS / 2 - 1));
    expect(screen.getByTestId("decrypt-dialog")).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByTestId("decrypt-dialog")).toBeNull();
  });
});
