// The archives list and the archive dialogs, driven by the controller over a fake back end.
import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useSyncExternalStore } from "react";
import { describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import { decryptFailureTexts, passwordFieldTexts } from "../../test/passwordFieldTexts";
import { failWith, recordInvoke } from "../../test/recordingInvoke";
import type { FileDescriptor } from "../../worker/protocol";
import { ArchiveDialogView, ArchivesList } from "./ArchiveViews";
import type { DecryptService, ExplorerBackend } from "./explorerCalls";
import { ExplorerController } from "./explorerController";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);
const GROUPED = "ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789";
const file = (path: string): FileDescriptor => ({ path, name: path.slice(path.lastIndexOf("/") + 1), size: 10 });

function controllerWith(listing: FileDescriptor[], decrypt: DecryptService = async () => Promise.reject("Decryption failed \u2014 wrong password or corrupted file."), locale = "en") {
  const backend = { listPath: async () => listing, unpackZip: async () => ({ folder: "/m/u", skipped: { count: 0, names: [] } }) } as unknown as ExplorerBackend;
  return new ExplorerController({ locale, backend, decrypt, notifyPlainFolder: async () => {} });
}

function Page({ controller, locale = "en" }: { controller: ExplorerController; locale?: string }) {
  const state = useSyncExternalStore(controller.subscribe, controller.getState);
  return (
    <>
      <ArchivesList archives={state.archives} locale="en" onOpen={(entry) => controller.archives.open(entry)} />
      {state.dialog && (
        <ArchiveDialogView
          dialog={state.dialog}
          locale={locale}
          onCancel={() => controller.archives.cancel()}
          onUnpack={() => void controller.archives.unpack()}
          onDecrypt={(password) => void controller.archives.decrypt(password)}
        />
      )}
    </>
  );
}

const passwordField = () => screen.getByPlaceholderText(en("settings.password")) as HTMLInputElement;

describe("archive views", () => {
  it("lists six archives of a folder and how many more there are, and opens the chosen one's dialog", async () => {
    const controller = controllerWith([...Array.from({ length: 7 }, (_, i) => file(`/m/f/${i}.kovault`)), file("/m/f/b.zip")]);
    render(<Page controller={controller} />);
    await act(() => controller.dropped(["/m/f"]));
    expect(screen.getAllByTestId("explorer-archive")).toHaveLength(6);
    expect(screen.getByTestId("explorer-archives-more")).toHaveTextContent("… and 2 more");
    fireEvent.click(screen.getByRole("button", { name: en("explorer.archiveOpenNamed", { name: "0.kovault" }) }));
    expect(screen.getByTestId("vault-dialog")).toHaveAccessibleName(en("settings.openEncryptedArchive"));
    expect(screen.getByTestId("archive-name")).toHaveTextContent("0.kovault");
  });

  it("keeps the typed password after a wrong one and says why", async () => {
    const user = userEvent.setup();
    const controller = controllerWith([]);
    controller.openRequest({ kind: "archive", path: "/m/x.kovault" });
    render(<Page controller={controller} />);
    expect(screen.getByTestId("archive-start")).toBeDisabled();
    await user.type(passwordField(), "not it{Enter}");
    expect(await screen.findByTestId("archive-error")).toHaveTextContent(en("settings.wrongPasswordOrCorrupted"));
    expect(passwordField().value).toBe("not it");
    expect(screen.getByTestId("archive-start")).toBeEnabled();
  });

  it("moves a pasted recovery code into the recovery panel, leaving the password empty", async () => {
    const user = userEvent.setup();
    const controller = controllerWith([]);
    controller.openRequest({ kind: "archive", path: "/m/x.kovault" });
    render(<Page controller={controller} />);
    await user.click(passwordField());
    await user.paste(GROUPED);
    expect(passwordField().value).toBe("");
    expect(screen.getByPlaceholderText(Array(8).fill("XXXX").join("-"))).toHaveValue(GROUPED);
  });

  it("shows the ZIP dialog's failure and closes it once unpacked", async () => {
    const backend = { listPath: async () => [], unpackZip: vi.fn().mockRejectedValueOnce("UNSUPPORTED_ZIP").mockResolvedValue({ folder: "/m/u", skipped: { count: 0, names: [] } }) };
    const controller = new ExplorerController({ locale: "en", backend: backend as unknown as ExplorerBackend });
    controller.openRequest({ kind: "archive", path: "/m/a.zip" });
    render(<Page controller={controller} />);
    expect(screen.getByTestId("zip-dialog")).toHaveAccessibleName(en("explorer.zipTitle"));
    await act(async () => fireEvent.click(screen.getByTestId("archive-start")));
    expect(screen.getByTestId("archive-error")).toHaveTextContent(en("explorer.err.unsupportedZip"));
    await act(async () => fireEvent.click(screen.getByTestId("archive-start")));
    expect(screen.queryByTestId("zip-dialog")).toBeNull();
  });
});

describe("the archive dialog and what the password field holds", () => {
  it.each(passwordFieldTexts)("$what ($entry): $goes", async ({ text, entry, goes }) => {
    const user = userEvent.setup();
    const calls = recordInvoke({ read_recovery_password: failWith("RECOVERY_MISSING") });
    const decrypt = vi.fn<DecryptService>(async () => Promise.reject("Decryption failed \u2014 wrong password or corrupted file."));
    const controller = controllerWith([], decrypt);
    controller.openRequest({ kind: "archive", path: "/m/x.kovault" });
    render(<Page controller={controller} />);
    await user.click(passwordField());
    if (entry === "paste") await user.paste(text);
    else await user.type(passwordField(), text);
    if (goes === "code") {
      expect(passwordField().value).toBe("");
      await user.click(screen.getByTestId("recovery-use"));
    } else {
      expect(passwordField().value).toBe(text);
      await user.keyboard("{Enter}");
    }
    expect(await screen.findByTestId("archive-error")).toHaveTextContent(en("settings.wrongPasswordOrCorrupted"));
    expect(calls.map((call) => call.cmd)).toEqual(goes === "code" ? ["read_recovery_password"] : []);
    expect(decrypt).toHaveBeenCalledTimes(1);
    expect(decrypt.mock.calls[0][1]).toBe(text);
    expect(passwordField().value).toBe(text);
  }, 30_000);
});

describe("the archive dialog's failure words", () => {
  it.each(["en", "de"].flatMap((locale) => decryptFailureTexts.map(([text, key]) => [locale, text, key] as const)))(
    "%s: %s",
    async (locale, text, key) => {
      const controller = controllerWith([], async () => Promise.reject(text), locale);
      controller.openRequest({ kind: "archive", path: "/m/x.kovault" });
      render(<Page controller={controller} locale={locale} />);
      fireEvent.change(screen.getByPlaceholderText(translate(locale, "settings.password")), { target: { value: "secret pass" } });
      await act(async () => fireEvent.click(screen.getByTestId("archive-start")));
      const words = translate(locale, key === "decrypt.notAnArchive" ? "explorer.err.notAnArchive" : key);
      expect(screen.getByTestId("archive-error")).toHaveTextContent(words);
    },
  );
});
