import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, defaultAccount, initialFields, type WizardStep } from "../../core/appStore";
import { translate } from "../../core/i18n";
import { Modal } from "../../core/Modal";
import type { JobType } from "../../core/types";
import { failWith, recordInvoke, type Handler } from "../../test/recordingInvoke";
import { frameStore, initialFrameFields, PANEL_CLOSE_MS, type PanelName, type PopoverName } from "./frameStore";
import { expectedOutputDir, type OutputDirInput } from "./outputDir";
import { SAVED_CLOSE_MS } from "./SaveJobPopover";
import { WizardFrame } from "./WizardFrame";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/events", () => ({ listen: vi.fn(async () => () => {}) }));

const en = (key: string) => translate("en", key);
const frame = () => frameStore.getState();
const flush = () => act(async () => {});

function jobOnStep(step: WizardStep, jobType: JobType | null = "migration") {
  appStore.setState({
    currentStep: step,
    jobType,
    sourceAccount: { ...defaultAccount(), email: "ana@one.example", imapHost: "imap.one.example", password: "pw" },
  });
}

function renderFrame(handlers: Record<string, Handler> = {}) {
  const calls = recordInvoke(handlers);
  render(<WizardFrame />);
  return calls;
}

function press(key: string, init: KeyboardEventInit = {}) {
  const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
  act(() => void window.dispatchEvent(event));
  act(() => void vi.advanceTimersByTime(PANEL_CLOSE_MS));
  return event;
}

const openItems = () => ({ popover: frame().popover, panel: frame().panel });

beforeEach(() => {
  vi.useFakeTimers();
  appStore.setState({ ...initialFields(), locale: "en" });
  frameStore.setState(initialFrameFields());
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  vi.clearAllTimers();
  vi.useRealTimers();
});

describe("Escape", () => {
  it.each<[PopoverName, PanelName]>([
    ["homeConfirm", "settings"],
    ["steps", "jobs"],
    ["savePopover", "help"],
  ])("closes the %s popover before the %s panel, one per press", (popover, panel) => {
    jobOnStep("destination");
    renderFrame();
    act(() => {
      frame().openPanel(panel);
      frame().setPopover(popover);
    });
    press("Escape");
    expect(openItems()).toEqual({ popover: null, panel });
    press("Escape");
    expect(openItems()).toEqual({ popover: null, panel: null });
  });

  it("closes settings before jobs before help when each is the open panel, and a closing panel no longer counts", () => {
    renderFrame();
    for (const panel of ["settings", "jobs", "help"] as const) {
      act(() => frame().openPanel(panel));
      press("Escape");
      expect(frame().panel).toBeNull();
    }
    act(() => {
      frame().openPanel("jobs");
      frame().closePanel();
    });
    const event = new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true });
    act(() => void window.dispatchEvent(event));
    expect(event.defaultPrevented).toBe(false);
  });

  it.each<[string, KeyboardEventInit, boolean]>([
    ["a composition runs (key code 229)", { keyCode: 229 }, false],
    ["a composition runs (isComposing)", { isComposing: true }, false],
    ["the event was handled", {}, true],
  ])("does nothing while %s", (_, init, handled) => {
    renderFrame();
    act(() => frame().openPanel("help"));
    const event = new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true, ...init });
    if (handled) event.preventDefault();
    act(() => void window.dispatchEvent(event));
    act(() => void vi.advanceTimersByTime(PANEL_CLOSE_MS));
    expect(frame().panel).toBe("help");
  });

  it("does nothing to the panels behind an open modal dialog", () => {
    renderFrame();
    act(() => frame().openPanel("jobs"));
    render(<Modal title="Quit?" onClose={() => {}} />);
    press("Escape", { bubbles: true });
    expect(frame().panel).toBe("jobs");
  });
});

describe("shortcuts and header buttons", () => {
  it("F1 toggles help and Ctrl+, toggles settings, both without the default action", () => {
    renderFrame();
    expect(press("F1").defaultPrevented).toBe(true);
    expect(frame().panel).toBe("help");
    expect(press(",", { ctrlKey: true }).defaultPrevented).toBe(true);
    expect(frame().panel).toBe("settings");
    press(",", { metaKey: true });
    expect(frame().panel).toBeNull();
  });

  it("opens one panel at a time, shows the close icon on its button, and the backdrop closes it", () => {
    renderFrame();
    fireEvent.click(screen.getByTestId("open-jobs"));
    expect(screen.getByTestId("open-jobs")).toHaveAttribute("aria-expanded", "true");
    fireEvent.click(screen.getByTestId("open-settings"));
    expect(frame().panel).toBe("settings");
    expect(screen.getByTestId("wizard-content")).toHaveClass("pointer-events-none");
    fireEvent.click(screen.getByTestId("panel-backdrop"));
    act(() => void vi.advanceTimersByTime(PANEL_CLOSE_MS - 1));
    expect(screen.getByTestId("settings-panel")).toBeInTheDocument();
    act(() => void vi.advanceTimersByTime(1));
    expect(screen.queryByTestId("settings-panel")).toBeNull();
  });

  it("a panel takes the focus, keeps Tab inside, and gives the focus back to its button when Escape closes it", () => {
    renderFrame();
    const opener = screen.getByTestId("open-jobs");
    opener.focus();
    fireEvent.click(opener);
    const panel = screen.getByTestId("jobs-panel");
    expect(panel.contains(document.activeElement)).toBe(true);
    const inside = Array.from(panel.querySelectorAll<HTMLElement>("button:not([disabled])"));
    inside[inside.length - 1]!.focus();
    const tab = new KeyboardEvent("keydown", { key: "Tab", bubbles: true, cancelable: true });
    act(() => void document.activeElement!.dispatchEvent(tab));
    expect(tab.defaultPrevented).toBe(true);
    expect(panel.contains(document.activeElement)).toBe(true);
    press("Escape");
    expect(screen.queryByTestId("jobs-panel")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it("an open dialog holds the header: its buttons and keys do nothing, and the focus stays in the dialog", () => {
    jobOnStep("destination", "backup");
    renderFrame();
    act(() => frame().openPanel("settings"));
    const dialog = render(<Modal title="Import" testId="import-dialog" onClose={() => {}}><input aria-label="password" /></Modal>);
    for (const button of ["open-jobs", "open-settings", "open-help", "open-save", "go-home"]) {
      fireEvent.mouseDown(screen.getByTestId(button));
      fireEvent.click(screen.getByTestId(button));
    }
    press("F1");
    press(",", { ctrlKey: true });
    expect(openItems()).toEqual({ popover: null, panel: "settings" });
    expect(appStore.getState().currentStep).toBe("destination");
    expect(screen.getByTestId("import-dialog").contains(document.activeElement)).toBe(true);
    // answered, the dialog lets the header work again
    dialog.unmount();
    fireEvent.click(screen.getByTestId("open-jobs"));
    expect(frame().panel).toBe("jobs");
  });

  it("the window event from the welcome screen toggles the jobs panel", () => {
    renderFrame();
    act(() => void window.dispatchEvent(new Event("korvanta:toggle-jobs")));
    expect(frame().panel).toBe("jobs");
  });

  it("offers Save only while a job type is chosen and the source has a host", () => {
    renderFrame();
    expect(screen.queryByTestId("open-save")).toBeNull();
    act(() => jobOnStep("source", "backup"));
    expect(screen.getByTestId("open-save")).toBeInTheDocument();
  });
});

describe("home button", () => {
  type Expect = "stay" | "home" | "confirm" | "disabled";
  it.each<[string, () => void, Expect]>([
    ["welcome", () => jobOnStep("welcome"), "stay"],
    ["running", () => jobOnStep("running"), "disabled"],
    ["running, stopped", () => { jobOnStep("running"); appStore.getState().setJobStatus("cancelled"); }, "confirm"],
    ["jobType without a type", () => jobOnStep("jobType", null), "home"],
    ["source with a job", () => jobOnStep("source"), "confirm"],
    ["finished, saved unchanged", () => { jobOnStep("finished"); appStore.getState().setJobSaved(true, { id: "p1", name: "N" }); }, "home"],
    ["finished, saved but recovery unsecured", () => { jobOnStep("finished"); appStore.getState().setJobSaved(true, { id: "p1", name: "N" }); appStore.setState({ recoveryUnsecured: true }); }, "confirm"],
    ["finished, not saved", () => jobOnStep("finished"), "confirm"],
  ])("on %s: %s", (_, arrange, expected) => {
    arrange();
    renderFrame();
    const button = screen.getByTestId("go-home");
    if (expected === "disabled") {
      expect(button).toBeDisabled();
      expect(button).toHaveAttribute("title", en("wizard.homeLockedRunning"));
      return;
    }
    const before = appStore.getState().currentStep;
    fireEvent.click(button);
    expect(frame().popover).toBe(expected === "confirm" ? "homeConfirm" : null);
    expect(appStore.getState().currentStep).toBe(expected === "home" ? "welcome" : before);
  });

  it("HomeConfirm's confirm resets the job, cancel keeps it, Save first opens the save popover", () => {
    jobOnStep("options");
    renderFrame();
    fireEvent.click(screen.getByTestId("go-home"));
    expect(screen.getByText(en("wizard.goHomeTextSave"))).toBeInTheDocument();
    fireEvent.click(screen.getByText(en("wizard.saveFirst")));
    expect(frame().popover).toBe("savePopover");
    fireEvent.click(screen.getByTestId("go-home"));
    fireEvent.click(screen.getByTestId("go-home-cancel"));
    expect(appStore.getState().currentStep).toBe("options");
    fireEvent.click(screen.getByTestId("go-home"));
    fireEvent.click(screen.getByTestId("go-home-confirm"));
    expect(appStore.getState()).toMatchObject({ currentStep: "welcome", jobType: null });
  });

  it("gives the focus back to the logo when the question closes by Escape or Cancel", () => {
    jobOnStep("options");
    renderFrame();
    for (const close of [() => fireEvent.keyDown(document.activeElement!, { key: "Escape" }), () => fireEvent.click(screen.getByTestId("go-home-cancel"))]) {
      screen.getByTestId("go-home").focus();
      fireEvent.click(screen.getByTestId("go-home"));
      expect(screen.getByTestId("go-home-cancel")).toHaveFocus();
      close();
      expect(frame().popover).toBeNull();
      expect(screen.getByTestId("go-home")).toHaveFocus();
    }
  });

  it("warns about an unsecured recovery code that is not saved", () => {
    jobOnStep("finished");
    appStore.setState({ recoveryUnsecured: true });
    renderFrame();
    fireEvent.click(screen.getByTestId("go-home"));
    expect(screen.getByTestId("go-home-recovery")).toHaveTextContent(en("recovery.unsecuredNote"));
  });
});

describe("step menu", () => {
  it("enables only the steps before the current one and sets the chosen step", () => {
    jobOnStep("preflight");
    renderFrame();
    fireEvent.click(screen.getByTestId("step-indicator"));
    const enabled = ["jobType", "source", "destination", "preflight", "options", "running", "finished"].filter(
      (step) => !(screen.getByTestId(`step-menu-${step}`) as HTMLButtonElement).disabled,
    );
    expect(enabled).toEqual(["jobType", "source", "destination"]);
    expect(screen.getByTestId("step-menu-preflight")).toHaveAttribute("aria-current", "step");
    fireEvent.click(screen.getByTestId("step-menu-source"));
    expect(appStore.getState().currentStep).toBe("source");
    expect(frame().popover).toBeNull();
  });

  it.each<[WizardStep, string | null]>([
    ["welcome", null],
    ["running", "Moving5/6"],
    ["finished", "Done6/6"],
  ])("on %s shows no menu", (step, text) => {
    jobOnStep(step);
    renderFrame();
    const indicator = screen.queryByTestId("step-indicator");
    expect(indicator?.textContent ?? null).toBe(text);
    expect(indicator?.tagName ?? "DIV").toBe("DIV");
  });
});

describe("SaveJobPopover", () => {
  function openSave(handlers: Record<string, Handler>) {
    jobOnStep("options");
    const calls = renderFrame(handlers);
    fireEvent.click(screen.getByTestId("open-save"));
    return calls;
  }

  it("starts with the job's label and does not save on Enter during a composition", async () => {
    const calls = openSave({});
    const name = screen.getByTestId("save-name");
    expect(name).toHaveValue("ana@one.example \u2192 generic");
    fireEvent.keyDown(name, { key: "Enter", keyCode: 229 });
    await flush();
    expect(calls.filter((c) => c.cmd === "db_save_profile")).toEqual([]);
    fireEvent.keyDown(name, { key: "Enter" });
    await flush();
    expect(calls.filter((c) => c.cmd === "db_save_profile")).toHaveLength(1);
  });

  it("closes 1200 ms after a success, which holds the focus till then, and marks the job saved; the name is offered again", async () => {
    openSave({});
    fireEvent.change(screen.getByTestId("save-name"), { target: { value: "  Weekly  " } });
    fireEvent.click(screen.getByTestId("save-job"));
    await flush();
    expect(screen.getByTestId("save-done")).toHaveTextContent(`\u2713 ${en("wizard.profileSaved")}`);
    expect(screen.getByTestId("save-done")).toHaveFocus();
    expect(appStore.getState().savedProfile?.name).toBe("Weekly");
    act(() => void vi.advanceTimersByTime(SAVED_CLOSE_MS - 1));
    expect(screen.getByTestId("save-popover")).toBeInTheDocument();
    act(() => void vi.advanceTimersByTime(1));
    expect(screen.queryByTestId("save-popover")).toBeNull();
    expect(screen.getByTestId("open-save")).toHaveFocus();
    fireEvent.click(screen.getByTestId("open-save"));
    expect(screen.getByTestId("save-name")).toHaveValue("Weekly");
  });

  it("shows the password note when the vault refuses, and the error when the record cannot be written", async () => {
    openSave({ store_credential: failWith("VAULT_DAMAGED") });
    fireEvent.click(screen.getByTestId("save-job"));
    await flush();
    expect(screen.getByTestId("save-password-note")).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("save-password-note-ok"));
    expect(frame().popover).toBeNull();

    recordInvoke({ db_save_profile: failWith("disk I/O error") });
    fireEvent.click(screen.getByTestId("open-save"));
    fireEvent.click(screen.getByTestId("save-job"));
    await flush();
    expect(screen.getByTestId("save-error")).toHaveTextContent(en("profile.saveFailed"));
    expect(screen.getByTestId("save-popover")).toBeInTheDocument();
  });
});

describe("route footer and expectedOutputDir", () => {
  const base: OutputDirInput = { chosenFolder: "", jobType: "backup", sourceEmail: "", sourceHost: "", format: "eml" };
  it.each<[string, Partial<OutputDirInput>, string]>([
    ["a known folder wins", { knownDir: "/data/x", chosenFolder: "/other" }, "/data/x"],
    ["a blank known folder does not", { knownDir: "  ", chosenFolder: "/b", sourceEmail: "a@b" }, "/b/backup-a@b-eml"],
    ["no chosen folder", {}, ""],
    ["archive, EML, blank in the address, trailing backslash", { chosenFolder: "C:\\Mail\\", jobType: "archive", sourceEmail: "ana b@x.org" }, "C:\\Mail\\archive-ana_b@x.org-eml"],
    ["mbox and slashes", { chosenFolder: "/home/a//", sourceEmail: "a@x", format: "mbox" }, "/home/a/backup-a@x-mbox"],
    ["the host when there is no address", { chosenFolder: "/b", sourceHost: "imap.x:993" }, "/b/backup-imap.x_993-eml"],
    ["unknown without either, no format", { chosenFolder: "/b", format: null }, "/b/backup-unknown"],
    ["every unsafe character", { chosenFolder: "/b", sourceEmail: 'a/\\:*?"<>| z' }, "/b/backup-a__________z-eml"],
  ])("%s", (_, input, expected) => {
    expect(expectedOutputDir({ ...base, ...input })).toBe(expected);
  });

  it("names source, task and target once a source address is set", () => {
    jobOnStep("destination", "backup");
    appStore.getState().setLocalDestination({ folderPath: "/home/ana/Mail" });
    renderFrame();
    expect(screen.getByRole("contentinfo", { name: en("wizard.routeLabel") })).toHaveTextContent(
      "ana@one.example\u2192Backup\u2192backup-ana@one.example-eml",
    );
    act(() => appStore.setState({ jobType: "migration" }));
    expect(screen.getByTestId("route-footer")).toHaveTextContent(en("wizard.chooseDestination"));
  });
});
