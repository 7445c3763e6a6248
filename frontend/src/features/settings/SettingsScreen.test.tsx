import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, initialFields } from "../../core/appStore";
import { translate } from "../../core/i18n";
import { writeText } from "../../shell/clipboard";
import { open, save } from "../../shell/dialog";
import { writeTextFile } from "../../shell/fs";
import { failWith, recordInvoke, type Handler } from "../../test/recordingInvoke";
import { regionName } from "../providers/providerCountries";
import { CLOSE_AFTER_SUCCESS_MS } from "../savedJobs/SavedJobsTransferDialogs";
import { exportFileName } from "../savedJobs/savedJobsTransfer";
import { SavedWithoutPasswordsNotice } from "../savedJobs/VaultReset";
import { countryOptions } from "./CountryChoice";
import { helpPageLink } from "./helpLinks";
import { SettingsScreen } from "./SettingsScreen";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/dialog", () => ({ open: vi.fn(), save: vi.fn() }));
vi.mock("../../shell/fs", () => ({ writeTextFile: vi.fn() }));
vi.mock("../../shell/clipboard", () => ({ writeText: vi.fn() }));
vi.mock("../../shell/events", () => ({ listen: vi.fn(async () => () => {}) }));

const row = (name: string, data = JSON.stringify({ id: `id-${name}`, name })) => ({ id: `id-${name}`, name, data });
const flush = () => act(async () => {});
const en = (key: string) => translate("en", key);

beforeEach(() => {
  vi.clearAllMocks();
  appStore.setState({ ...initialFields(), locale: "en" });
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => vi.useRealTimers());

function renderScreen(handlers: Record<string, Handler> = {}) {
  const calls = recordInvoke(handlers);
  render(<SettingsScreen />);
  return calls;
}

async function exportWith(password: string) {
  fireEvent.click(screen.getByTestId("export-jobs"));
  const dialog = screen.getByTestId("export-dialog");
  fireEvent.change(within(dialog).getByPlaceholderText("Password"), { target: { value: password } });
  fireEvent.change(within(dialog).getByPlaceholderText(en("finished.confirmPassword")), { target: { value: password } });
  fireEvent.click(within(dialog).getByRole("button", { name: en("settings.exportBtn") }));
  await flush();
  return dialog;
}

async function importWith(password: string) {
  fireEvent.click(screen.getByTestId("import-jobs"));
  await flush();
  const dialog = screen.getByTestId("import-dialog");
  fireEvent.change(within(dialog).getByPlaceholderText("Password"), { target: { value: password } });
  fireEvent.click(within(dialog).getByRole("button", { name: en("settings.importBtn") }));
  await flush();
  return dialog;
}

describe("links and countries", () => {
  it.each<[string, string]>([
    ["de", "https://korvanta.example/faq"],
    ["en", "https://korvanta.example/en/faq"],
    ["fr", "https://korvanta.example/fr/faq"],
    ["tr", "https://korvanta.example/tr/sss"],
  ])("help page in %s", (locale, link) => {
    expect(helpPageLink(locale)).toBe(link);
  });

  it("names the automatic country after the language's home and sorts the rest by their names", () => {
    const [automatic, ...rest] = countryOptions("fr", "");
    expect(automatic).toEqual({ value: "", label: translate("fr", "settings.countryAuto", { country: regionName("FR", "fr") }) });
    const labels = rest.map((o) => o.label);
    expect(labels).toEqual([...labels].sort(new Intl.Collator("fr-FR").compare));
    const germanOrder = countryOptions("de", "").slice(1).map((o) => o.value);
    expect(germanOrder).not.toEqual(rest.map((o) => o.value));
  });
});

describe("language and appearance", () => {
  it("sets the language, the large view and the theme in the store", () => {
    renderScreen();
    fireEvent.click(screen.getByRole("button", { name: "Deutsch" }));
    expect(appStore.getState().locale).toBe("de");
    expect(screen.getByRole("heading", { level: 2 })).toHaveTextContent(translate("de", "settings.title"));
    fireEvent.click(screen.getByTestId("large-view"));
    expect(appStore.getState().largeView).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: translate("de", "settings.themeDark") }));
    expect(appStore.getState().theme).toBe("dark");
  });
});

describe("export", () => {
  it("holds the password to 8 code points and shows the hint only once something is typed", () => {
    renderScreen();
    fireEvent.click(screen.getByTestId("export-jobs"));
    const dialog = screen.getByTestId("export-dialog");
    const button = within(dialog).getByRole("button", { name: en("settings.exportBtn") });
    expect(within(dialog).queryByText(en("finished.minChars"))).toBeNull();
    fireEvent.change(within(dialog).getByPlaceholderText("Password"), { target: { value: "abcdefg" } });
    expect(button).toBeDisabled();
    expect(within(dialog).getByText(en("finished.minChars"))).toBeInTheDocument();
    fireEvent.change(within(dialog).getByPlaceholderText("Password"), { target: { value: "abcdefg\u{1F511}" } });
    fireEvent.change(within(dialog).getByPlaceholderText(en("finished.confirmPassword")), { target: { value: "abcdefg\u{1F511}" } });
    expect(button).toBeEnabled();
  });

  it("asks the password twice, and Enter in either field exports once both agree", async () => {
    const calls = renderScreen({ db_load_profiles: () => [row("A")], export_profiles: () => "{bundle}" });
    fireEvent.click(screen.getByTestId("export-jobs"));
    const dialog = screen.getByTestId("export-dialog");
    const repeat = within(dialog).getByPlaceholderText(en("finished.confirmPassword"));
    fireEvent.change(within(dialog).getByPlaceholderText("Password"), { target: { value: "long password" } });
    fireEvent.change(repeat, { target: { value: "long passwort" } });
    expect(within(dialog).getByTestId("export-mismatch")).toHaveTextContent(en("finished.passwordsMismatch"));
    expect(within(dialog).getByRole("button", { name: en("settings.exportBtn") })).toBeDisabled();
    fireEvent.keyDown(repeat, { key: "Enter" });
    await flush();
    expect(calls.some((c) => c.cmd === "export_profiles")).toBe(false);
    fireEvent.change(repeat, { target: { value: "long password" } });
    fireEvent.keyDown(repeat, { key: "Enter" });
    await flush();
    expect(calls.filter((c) => c.cmd === "export_profiles")).toHaveLength(1);
  });

  it("writes the encrypted file where the user chose, focuses the success line, closes after a moment and leaves a note naming the file", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    vi.mocked(save).mockResolvedValueOnce("/home/u/jobs.korvanta");
    const calls = renderScreen({ db_load_profiles: () => [row("A"), row("B")], export_profiles: () => "{bundle}" });
    const dialog = await exportWith("long password");
    expect(calls[1]).toEqual({ cmd: "export_profiles", args: { profilesJson: JSON.stringify([{ id: "id-A", name: "A" }, { id: "id-B", name: "B" }]), password: "long password" } });
    expect(save).toHaveBeenCalledWith({ title: en("settings.saveExport"), defaultPath: exportFileName(), filters: [{ name: "korvanta Export", extensions: ["korvanta"] }] });
    expect(writeTextFile).toHaveBeenCalledWith("/home/u/jobs.korvanta", "{bundle}");
    expect(within(dialog).getByText(en("settings.exportedSuccess"))).toHaveFocus();
    act(() => vi.advanceTimersByTime(CLOSE_AFTER_SUCCESS_MS));
    expect(screen.queryByTestId("export-dialog")).toBeNull();
    expect(screen.getByTestId("export-saved")).toHaveTextContent(translate("en", "dialog.savedFile", { name: "jobs.korvanta", folder: "/home/u" }));
  });

  it("fails with a message and writes nothing when the saved jobs cannot be read", async () => {
    const calls = renderScreen({ db_load_profiles: failWith("Failed to query profiles: database disk image is malformed") });
    const dialog = await exportWith("long password");
    expect(within(dialog).getByRole("alert").textContent!.startsWith(en("settings.exportFailedPrefix"))).toBe(true);
    expect(calls.map((c) => c.cmd)).toEqual(["db_load_profiles"]);
    expect(save).not.toHaveBeenCalled();
    expect(within(dialog).queryByText(en("settings.exportedSuccess"))).toBeNull();
  });

  it("leaves out and names a row it cannot read, exports the others, and stays open to say so", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    vi.mocked(save).mockResolvedValueOnce("/x.korvanta");
    const calls = renderScreen({ db_load_profiles: () => [row("Good"), row("Broken job", "{oops")], export_profiles: () => "{b}" });
    const dialog = await exportWith("long password");
    expect(JSON.parse(calls[1].args.profilesJson as string)).toEqual([{ id: "id-Good", name: "Good" }]);
    expect(within(dialog).getByTestId("transfer-partial")).toHaveTextContent("1 saved job could not be read and was left out of the export: Broken job");
    act(() => vi.advanceTimersByTime(10 * CLOSE_AFTER_SUCCESS_MS));
    expect(screen.getByTestId("export-dialog")).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole("button", { name: en("dialog.ok") }));
    expect(screen.queryByTestId("export-dialog")).toBeNull();
  });

  it("stays open without a message when the save dialog is closed", async () => {
    vi.mocked(save).mockResolvedValueOnce(null);
    renderScreen({ db_load_profiles: () => [] });
    const dialog = await exportWith("long password");
    expect(within(dialog).queryByRole("alert")).toBeNull();
    expect(within(dialog).getByRole("button", { name: en("settings.exportBtn") })).toBeEnabled();
    expect(writeTextFile).not.toHaveBeenCalled();
  });

  it("explains a vault problem with the reset button instead of a red message", async () => {
    renderScreen({ db_load_profiles: () => [], export_profiles: failWith("VAULT_UNAVAILABLE:keystore-missing") });
    const dialog = await exportWith("long password");
    expect(within(dialog).getByTestId("export-vault-problem")).toHaveTextContent(en("errors.vaultKeystoreMissing"));
    expect(within(dialog).queryByRole("alert")).toBeNull();
  });
});

describe("import", () => {
  beforeEach(() => vi.mocked(open).mockResolvedValue("/home/u/jobs.korvanta"));

  it("shows a failure to read the file under the button and opens no dialog", async () => {
    renderScreen({ read_profile_bundle: failWith("Not an exported profile file (.korvanta).") });
    fireEvent.click(screen.getByTestId("import-jobs"));
    await flush();
    expect(screen.getByTestId("import-read-error")).toHaveTextContent(en("errors.importFileInvalid"));
    expect(screen.queryByTestId("import-dialog")).toBeNull();
  });

  it("stores every job and closes after a moment", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const calls = renderScreen({
      read_profile_bundle: () => "{bundle}",
      import_profiles: () => JSON.stringify([{ id: "p1", name: "One" }, { id: "p2", name: "Two" }]),
    });
    const dialog = await importWith("pw");
    expect(calls.filter((c) => c.cmd === "db_save_profile").map((c) => c.args.id)).toEqual(["p1", "p2"]);
    expect(calls.find((c) => c.cmd === "import_profiles")!.args).toEqual({ bundleJson: "{bundle}", password: "pw" });
    expect(within(dialog).getByText(en("settings.importedSuccess"))).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(CLOSE_AFTER_SUCCESS_MS));
    expect(screen.queryByTestId("import-dialog")).toBeNull();
  });

  it("names a job it could not store instead of reporting success", async () => {
    const calls = renderScreen({
      read_profile_bundle: () => "{bundle}",
      import_profiles: () => JSON.stringify([{ id: "p1", name: "One" }, { id: "p2", name: "Two" }, { id: "p3", name: "Three" }]),
      db_save_profile: ({ id }) => {
        if (id !== "p2") throw "Failed to save profile: disk I/O error";
        return null;
      },
    });
    const dialog = await importWith("pw");
    expect(calls.filter((c) => c.cmd === "db_save_profile")).toHaveLength(3);
    expect(within(dialog).getByTestId("transfer-partial")).toHaveTextContent("2 of the imported jobs could not be saved: One, Three");
    expect(within(dialog).queryByText(en("settings.importedSuccess"))).toBeNull();
  });

  it("never writes over a saved job: a record with its id, or an id met before, is left out", async () => {
    const calls = renderScreen({
      read_profile_bundle: () => "{bundle}",
      db_load_profiles: () => [row("Mine"), { id: "id-unreadable", name: "", data: "{" }],
      import_profiles: () =>
        JSON.stringify([
          { id: "id-Mine", name: "Same id" },
          { id: "id-unreadable", name: "Same id as an unreadable row" },
          { id: "p1", name: "New" },
          { id: "p1", name: "New again" },
        ]),
    });
    const dialog = await importWith("pw");
    expect(calls.filter((c) => c.cmd === "db_save_profile").map((c) => c.args.id)).toEqual(["p1"]);
    expect(within(dialog).getByTestId("transfer-partial")).toHaveTextContent(
      "3 of the imported jobs could not be saved: Same id, Same id as an unreadable row, New again",
    );
  });

  it.each<[string, string, string]>([
    ["a wrong password", "Wrong password or corrupted file.", en("settings.wrongPassword")],
    ["an unusable bundle", "Invalid export file.", en("errors.importFileInvalid")],
  ])("shows %s", async (_name, failure, message) => {
    renderScreen({ read_profile_bundle: () => "{bundle}", import_profiles: failWith(failure) });
    const dialog = await importWith("pw");
    expect(within(dialog).getByRole("alert")).toHaveTextContent(message);
  });
});

describe("saved passwords", () => {
  it("resets the vault and removes the vault problem from the credential notice, keeping its sides", async () => {
    appStore.getState().setCredentialNotice({ source: true, destination: false, vault: "damaged" });
    const calls = renderScreen();
    const section = screen.getByTestId("vault-reset-section");
    fireEvent.click(within(section).getByTestId("vault-reset"));
    expect(screen.getByTestId("vault-reset-cancel")).toHaveFocus();
    fireEvent.click(screen.getByTestId("vault-reset-confirm"));
    await flush();
    expect(calls.map((c) => c.cmd)).toEqual(["reset_vault"]);
    expect(appStore.getState().credentialNotice).toEqual({ source: true, destination: false });
    expect(screen.queryByTestId("vault-reset-dialog")).toBeNull();
    expect(within(section).getByTestId("vault-reset-done")).toHaveTextContent(en("vault.resetDone"));
  });

  it("keeps the dialog open with its own message when the reset fails", async () => {
    renderScreen({ reset_vault: failWith("Failed to put the credential vault aside: busy") });
    fireEvent.click(screen.getByTestId("vault-reset"));
    fireEvent.click(screen.getByTestId("vault-reset-confirm"));
    await flush();
    expect(screen.getByTestId("vault-reset-error")).toHaveTextContent(en("vault.resetFailed"));
  });

  it("explains why a job was saved without passwords", () => {
    const { rerender } = render(<SavedWithoutPasswordsNotice locale="en" error="VAULT_UNAVAILABLE:damaged" />);
    expect(screen.getByTestId("vault-problem")).toHaveTextContent(en("errors.vaultDamaged"));
    rerender(<SavedWithoutPasswordsNotice locale="en" error="Vault lock error: poisoned" />);
    expect(screen.getByTestId("saved-without-passwords")).toHaveTextContent(en("vault.storeFailed"));
  });
});

describe("diagnostics and a running job", () => {
  it.each<[string, Record<string, Handler>, boolean, string]>([
    ["no log", { newest_run_log: () => null }, false, "settings.noLog"],
    ["a log", { newest_run_log: () => "run log text" }, false, "settings.logCopied"],
    ["a clipboard that refuses", { newest_run_log: () => "run log text" }, true, "settings.noLog"],
    ["a failing read", { newest_run_log: failWith("x") }, false, "settings.noLog"],
  ])("copying the latest log with %s", async (_name, handlers, refuse, key) => {
    if (refuse) vi.mocked(writeText).mockRejectedValueOnce("no clipboard");
    renderScreen(handlers);
    fireEvent.click(screen.getByTestId("copy-log"));
    await flush();
    expect(screen.getByTestId("diagnostics-message")).toHaveTextContent(en(key));
    if (key === "settings.logCopied") expect(writeText).toHaveBeenCalledWith("run log text");
  });

  it("refuses import and decryption while a job runs, not export", () => {
    appStore.getState().setJobStatus("stopping");
    renderScreen();
    expect(screen.getByTestId("import-jobs")).toBeDisabled();
    expect(screen.getByTestId("open-encrypted-archive")).toBeDisabled();
    expect(screen.getByTestId("export-jobs")).toBeEnabled();
    expect(screen.getByTestId("settings-busy")).toHaveTextContent(en("settings.busyRunning"));
  });

  it("opens the decryption dialog once for an archive handed to the program", () => {
    appStore.getState().setPendingVaultPath("/m/Mail.kovault");
    renderScreen();
    expect(screen.getByTestId("decrypt-dialog")).toHaveTextContent("Mail.kovault");
    expect(appStore.getState().pendingVaultPath).toBeNull();
  });

  it("opens the decryption dialog for an archive picked in the file dialog", async () => {
    vi.mocked(open).mockResolvedValueOnce("/m/Picked.kovault");
    renderScreen();
    fireEvent.click(screen.getByTestId("open-encrypted-archive"));
    await flush();
    expect(open).toHaveBeenCalledWith({ title: en("settings.openEncryptedArchive"), filters: [{ name: "Korvanta Vault", extensions: ["kovault"] }] });
    expect(screen.getByTestId("decrypt-dialog")).toHaveTextContent("Picked.kovault");
  });
});
