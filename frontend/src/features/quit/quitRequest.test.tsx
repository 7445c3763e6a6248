import { act, fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, defaultAccount, initialFields } from "../../core/appStore";
import { translate } from "../../core/i18n";
import { listen } from "../../shell/events";
import { failWith, recordInvoke } from "../../test/recordingInvoke";
import type { SavedJob } from "../savedJobs/savedJobs";
import { QuitDialog } from "./QuitDialog";
import { answerQuitRequest, performQuitAction, QuitNotConfirmed, syncUnsavedFlag } from "./quitRequest";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/events", () => ({ listen: vi.fn() }));

const state = () => appStore.getState();
const savedData = (calls: { cmd: string; args: Record<string, unknown> }[]) =>
  JSON.parse(calls.find((c) => c.cmd === "db_save_profile")!.args.dataJson as string) as SavedJob;

/** A migration on the options step whose source and destination are filled in. */
function migrationOnScreen(): void {
  const s = state();
  s.setJobType("migration");
  s.setSourceAccount({ ...defaultAccount(), email: "ana@one.example", imapHost: "imap.one.example", password: "pw" });
  s.setDestinationAccount({ ...defaultAccount(), email: "ben@two.example", imapHost: "imap.two.example", password: "pw2" });
  appStore.setState({ currentStep: "options" });
}

beforeEach(() => {
  appStore.setState(initialFields());
  vi.spyOn(console, "warn").mockImplementation(() => {});
});

describe("answerQuitRequest", () => {
  it("opens the running dialog for any payload but false", async () => {
    const calls = recordInvoke();
    expect(await answerQuitRequest(true)).toBe("running");
    expect(await answerQuitRequest(null)).toBe("running");
    expect(calls).toEqual([]);
  });

  it("confirms at once when the only plain folder was deleted by hand", async () => {
    state().setPlainFoldersLeft(["/gone"]);
    const calls = recordInvoke({ path_exists: () => false });
    expect(await answerQuitRequest(false)).toBeUndefined();
    expect(calls.map((c) => c.cmd)).toEqual(["path_exists", "confirm_quit"]);
    expect(state().plainFoldersLeft).toEqual([]);
  });

  it("asks when a folder is still there, or its check fails, and keeps a folder announced meanwhile", async () => {
    state().setPlainFoldersLeft(["/gone", "/kept", "/unknown"]);
    const calls = recordInvoke({
      path_exists: ({ path }) => {
        if (path === "/gone") state().setPlainFoldersLeft([...state().plainFoldersLeft, "/new"]);
        if (path === "/unknown") throw "NOT_ALLOWED";
        return path !== "/gone";
      },
    });
    expect(await answerQuitRequest(false)).toBe("unsaved");
    expect(state().plainFoldersLeft).toEqual(["/kept", "/unknown", "/new"]);
    expect(calls.map((c) => c.cmd)).not.toContain("confirm_quit");
  });

  it("asks for an unsaved job without checking anything", async () => {
    migrationOnScreen();
    const calls = recordInvoke();
    expect(await answerQuitRequest(false)).toBe("unsaved");
    expect(calls).toEqual([]);
  });
});

describe("performQuitAction", () => {
  it("updates a changed saved job under its id and name, then quits", async () => {
    migrationOnScreen();
    state().setJobSaved(true, { id: "profile_1_aaaaaa", name: "Work" });
    state().setJobOptions({ dateFilterAfter: "2024-01-01" });
    const calls = recordInvoke();
    await performQuitAction("save");
    expect(calls.map((c) => c.cmd)).toEqual(["store_credential", "store_credential", "db_save_profile", "confirm_quit"]);
    expect(savedData(calls)).toMatchObject({ id: "profile_1_aaaaaa", name: "Work" });
  });

  it("saves a job whose account host changed as a new job named by its label", async () => {
    migrationOnScreen();
    state().setJobSaved(true, { id: "profile_1_aaaaaa", name: "Work" });
    state().setSourceAccount({ imapHost: "imap.other.example" });
    const calls = recordInvoke();
    await performQuitAction("save");
    const saved = savedData(calls);
    expect(saved.id).not.toBe("profile_1_aaaaaa");
    expect(saved.name).toBe("ana@one.example \u2192 ben@two.example");
  });

  it("pause saves under the paused name, stops the job even when stopping fails, and quits", async () => {
    migrationOnScreen();
    const calls = recordInvoke({ stop_job: failWith("Failed to stop job: x") });
    await performQuitAction("pause");
    expect(calls.map((c) => c.cmd).slice(-3)).toEqual(["db_save_profile", "stop_job", "confirm_quit"]);
    expect(savedData(calls).name).toMatch(/^Paused: ana@one\.example \u2013 .*\d/);
    expect(savedData(calls).paused).toBe(true);
  });

  it("rejects when the quit is not confirmed", async () => {
    recordInvoke({ confirm_quit: failWith("Quit refused: busy") });
    await expect(performQuitAction("leave")).rejects.toBeInstanceOf(QuitNotConfirmed);
  });

  it("keeps the program running when the save fails", async () => {
    migrationOnScreen();
    const calls = recordInvoke({ db_save_profile: failWith("Failed to save profile: locked") });
    await expect(performQuitAction("save")).rejects.toBe("Failed to save profile: locked");
    expect(calls.map((c) => c.cmd)).not.toContain("confirm_quit");
  });

  it.each(["discard", "leave", "cancel"] as const)("%s quits without saving", async (action) => {
    migrationOnScreen();
    const calls = recordInvoke();
    await performQuitAction(action);
    expect(calls.map((c) => c.cmd)).toEqual(action === "cancel" ? ["stop_job", "confirm_quit"] : ["confirm_quit"]);
  });
});

describe("the back end's unsaved flag", () => {
  it("is sent at start and again only when its value changes", () => {
    const calls = recordInvoke({ set_unsaved_job: failWith("ignored") });
    const stop = syncUnsavedFlag();
    state().setLocale("fr");
    state().setPlainFoldersLeft(["/p"]);
    state().setRecoveryUnsecured(true);
    state().setPlainFoldersLeft([]);
    state().setRecoveryUnsecured(false);
    stop();
    state().setPlainFoldersLeft(["/q"]);
    expect(calls.map((c) => c.args.unsaved)).toEqual([false, true, false]);
  });
});

describe("QuitDialog", () => {
  let quitRequested: (payload: unknown) => void = () => {};
  beforeEach(() => {
    vi.mocked(listen).mockImplementation(async (event, handler) => {
      if (event === "quit-requested") quitRequested = (payload) => handler({ event, id: 1, payload });
      return () => {};
    });
  });

  it("shows the save kind and stays open with a message when saving fails", async () => {
    migrationOnScreen();
    const calls = recordInvoke({ db_save_profile: failWith("Failed to save profile: locked") });
    render(<QuitDialog />);
    await act(async () => quitRequested(false));
    const dialog = screen.getByTestId("quit-dialog");
    expect(dialog).toHaveAccessibleName(translate("en", "quit.unsavedTitle"));
    expect(screen.getByTestId("quit-back")).toHaveFocus();
    await act(async () => fireEvent.click(screen.getByTestId("quit-save")));
    expect(screen.getByTestId("quit-save-failed")).toHaveTextContent(translate("en", "quit.saveFailed"));
    expect(screen.getByTestId("quit-save")).toBeEnabled();
    expect(calls.map((c) => c.cmd)).not.toContain("confirm_quit");
    fireEvent.click(screen.getByTestId("quit-back"));
    expect(screen.queryByTestId("quit-dialog")).toBeNull();
  });

  it.each(["discard", "cancel"] as const)("shows a failed confirm_quit after %s and offers every choice again", async (action) => {
    if (action === "discard") migrationOnScreen();
    recordInvoke({ confirm_quit: failWith("Quit refused: busy") });
    render(<QuitDialog />);
    await act(async () => quitRequested(action === "cancel"));
    await act(async () => fireEvent.click(screen.getByTestId(`quit-${action}`)));
    expect(screen.getByTestId("quit-failed")).toHaveTextContent("Quit refused: busy");
    for (const button of screen.getByTestId("quit-dialog").querySelectorAll("button")) expect(button).toBeEnabled();
    expect(screen.queryByTestId("quit-save-failed")).toBeNull();
    fireEvent.keyDown(screen.getByTestId(`quit-${action}`), { key: "Escape" });
    expect(screen.queryByTestId("quit-dialog")).toBeNull();
  });

  it("shows the running kind and follows the store while open", async () => {
    recordInvoke({ open_folder: failWith("Could not open folder: gone") });
    render(<QuitDialog />);
    await act(async () => quitRequested(true));
    expect(screen.getByTestId("quit-pause")).toBeInTheDocument();
    expect(screen.queryByTestId("quit-open-folder")).toBeNull();
    expect(screen.getByTestId("quit-dialog")).toHaveAccessibleName(translate("en", "quit.title"));
  });

  it("leaves with a folder, which it can open, and shows a failure to open it", async () => {
    state().setPlainFoldersLeft(["/plain"]);
    recordInvoke({ path_exists: () => true, open_folder: failWith("Could not open folder: gone") });
    render(<QuitDialog />);
    await act(async () => quitRequested(false));
    expect(screen.getByTestId("quit-leave")).toBeInTheDocument();
    await act(async () => fireEvent.click(screen.getByTestId("quit-open-folder")));
    expect(screen.getByTestId("quit-open-failed")).toHaveTextContent("Could not open folder: gone");
    act(() => state().setRecoveryUnsecured(true));
    expect(screen.getByTestId("quit-dialog")).toHaveAccessibleName(translate("en", "recovery.unsecuredTitle"));
    expect(screen.getByTestId("quit-plain-also")).toHaveTextContent("/plain");
  });
});
