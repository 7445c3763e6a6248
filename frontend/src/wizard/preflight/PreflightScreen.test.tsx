// The check screen over the recording bridge: the call it makes, when its results show, when the user may go
// on, the duplicate notice of a move and the retry after a failure.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, initialFields } from "../../core/appStore";
import { translate } from "../../core/i18n";
import type { JobType, PreflightResult } from "../../core/types";
import { preflightResult } from "../../test/preflightFixture";
import { failWith, recordInvoke } from "../../test/recordingInvoke";
import { takeFocusTarget } from "../frame/focusTarget";
import { PreflightScreen, REVEAL_DELAY_MS } from "./PreflightScreen";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);
const source = { email: "anna@x.org", imapHost: "imap.x.org", imapPort: 993, encryption: "SSL/TLS", username: "anna@x.org", password: "pw" };
const destination = { ...source, email: "bob@y.org", username: "bob@y.org", imapHost: "imap.y.org" };
const local = { folderPath: "/mail", format: "eml" as const, packaging: "zip" as const };

function start(jobType: JobType, extra: Partial<ReturnType<typeof initialFields>> = {}) {
  appStore.setState({
    ...initialFields(), locale: "en", jobType, currentStep: "preflight", sourceAccount: source,
    destinationAccount: destination, localDestination: local, ...extra,
  });
}

async function answered() {
  await act(async () => {});
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("PreflightScreen", () => {
  it.each([
    ["backup", null, local],
    ["migration", destination, null],
  ] as const)("asks the back end once for a %s with the job's accounts", async (jobType, dest, localDest) => {
    const calls = recordInvoke({ run_preflight: () => preflightResult() });
    start(jobType);
    render(<PreflightScreen />);
    await answered();
    const options = localDest ? appStore.getState().jobOptions : null;
    expect(calls).toEqual([{ cmd: "run_preflight", args: { source, destination: dest, localDestination: localDest, jobType, options } }]);
    expect(appStore.getState().preflightResult).toEqual(preflightResult());
    expect(appStore.getState().preflightLoading).toBe(false);
  });

  it("shows the results 1200 ms after the answer, and only then lets the user go on", async () => {
    recordInvoke({ run_preflight: () => preflightResult({ destinationFreeBytes: 10e9, outputDir: "/mail/backup-anna@x.org-eml" }) });
    start("backup");
    render(<PreflightScreen />);
    await answered();
    expect(screen.getByTestId("preflight-progress")).toHaveTextContent(en("preflight.finished"));
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS - 1));
    expect(screen.queryByTestId("preflight-results")).toBeNull();
    expect(screen.getByTestId("nav-next")).toBeDisabled();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByTestId("preflight-results")).toBeInTheDocument();
    expect(screen.getByText(en("preflight.titleReady"))).toBeInTheDocument();
    expect(screen.getByTestId("output-dir")).toHaveTextContent(en("dest.finalPath", { path: "/mail/backup-anna@x.org-eml" }));
    expect(screen.getByTestId("space-hint")).toHaveAttribute("data-fits", "true");
    expect(screen.getByTestId("nav-next")).toBeEnabled();
    fireEvent.click(screen.getByTestId("nav-next"));
    expect(appStore.getState().currentStep).toBe("options");
  });

  it("ends with its finished title where the mailbox leaves less than the 50 MiB the run keeps free, and says why", async () => {
    recordInvoke({ run_preflight: () => preflightResult({ destinationFreeBytes: 3_100_000, sourceMailboxEstimatedBytes: 51_000 }) });
    start("backup", { localDestination: { ...local, packaging: "none" } });
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    expect(screen.getByTestId("space-hint")).toHaveAttribute("data-fits", "false");
    expect(screen.getByTestId("space-hint")).toHaveTextContent("and 52.4 MB must stay free.");
    expect(screen.getByTestId("space-hint")).toHaveTextContent(en("space.tooLittle"));
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent(en("preflight.titleReady"));
    // Fewer folders may still fit: the choice stays open.
    expect(screen.getByTestId("nav-next")).toBeEnabled();
  });

  it.each([
    ["a blocker", { blockers: ["Login failed"], sourceReachable: false }, "source-line"],
    ["an unreachable destination", { destinationReachable: false }, "dest-blocked"],
  ])("keeps the user from going on with %s, showing the result in full", async (_name, fields, shown) => {
    recordInvoke({ run_preflight: () => preflightResult(fields as Partial<PreflightResult>) });
    start("migration");
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    expect(screen.getByTestId(shown)).toBeInTheDocument();
    expect(screen.getByTestId("nav-next")).toBeDisabled();
  });

  it("names the destination server's refusal of the sign-in", async () => {
    const words = "authentication failed: No Response: [AUTHENTICATIONFAILED] Authentication failed.";
    recordInvoke({ run_preflight: () => preflightResult({ destinationReachable: false, blockers: [words] }) });
    start("migration");
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    expect(screen.getByTestId("dest-blocked-reason")).toHaveTextContent(en("loginError.authFailed"));
  });

  it.each([
    [4, "299 already saved — 4 new, will be copied"],
    [0, "299 already saved — nothing new to copy"],
  ])("tells an update with %s new emails what it will copy", async (newMessages, text) => {
    recordInvoke({ run_preflight: () => preflightResult({ isIncremental: true, existingMessages: 299, newMessages }) });
    start("backup");
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    expect(screen.getByTestId("incremental-line")).toHaveTextContent(text);
  });

  it("lists the folders with INBOX first and empty special folders last, as the options do", async () => {
    const detail = (name: string, messages: number, specialUse: string | null = null) => ({
      name, displayName: name, messages, sizeEstimate: messages * 1000, sizeExact: true, existingMessages: null, specialUse,
    });
    const folderDetails = [detail("Drafts", 0, "drafts"), detail("Junk", 0, "junk"), detail("Work", 3), detail("Sent", 2, "sent"), detail("INBOX", 9)];
    recordInvoke({ run_preflight: () => preflightResult({ folderDetails, folders: folderDetails.map((f) => f.name) }) });
    start("backup");
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    const names = screen.getAllByTestId("folder-row").map((row) => row.firstElementChild!.textContent);
    expect(names).toEqual(["INBOX", "Sent", "Work", "Drafts", "Junk"]);
  });

  it("lists the notes errors first, the first error open", async () => {
    recordInvoke({
      run_preflight: () => preflightResult({ sourceReachable: false, sourceMailboxEstimatedBytes: 6e9, folders: ["Work", "work"] }),
    });
    start("backup");
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    const rows = screen.getByTestId("preflight-diagnostics").querySelectorAll("[data-severity]");
    expect(Array.from(rows, (row) => row.getAttribute("data-severity"))).toEqual(["error", "warning", "info"]);
    expect(screen.getByText(/We could not connect to your email account/)).toBeInTheDocument();
    fireEvent.click(screen.getByText("Folder names that only differ in capitalization"));
    expect(screen.queryByText(/We could not connect to your email account/)).toBeNull();
    expect(screen.getByText(/These folders have almost identical names: work\./)).toBeInTheDocument();
  });

  it("names an earlier backup's file that could not be read in the user's words, and shows other warnings as they came", async () => {
    const warnings = ["READ_FAILED:/mail/b/.manifest.json|not a regular file (a named pipe)", "Something else"];
    recordInvoke({ run_preflight: () => preflightResult({ warnings }) });
    start("backup", { locale: "de" });
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    const items = screen.getByText(translate("de", "preflight.warnings")).nextElementSibling!.querySelectorAll("li");
    expect(Array.from(items, (item) => item.textContent)).toEqual([
      translate("de", "preflight.earlierFileUnreadable", { file: "/mail/b/.manifest.json" }),
      "Something else",
    ]);
  });

  it("warns about one message in the destination and jumps to the option", async () => {
    recordInvoke({ run_preflight: () => preflightResult({ destinationMessages: 1, jobType: "migration" }) });
    start("migration");
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    expect(screen.getByTestId("destination-has-mail")).toHaveTextContent(en("preflight.destinationHasMail.one"));
    fireEvent.click(screen.getByTestId("destination-has-mail-jump"));
    expect(appStore.getState().currentStep).toBe("options");
    expect(takeFocusTarget("loadedJob")).toBe(false);
    expect(takeFocusTarget("avoidDuplicates")).toBe(true);
    expect(takeFocusTarget("avoidDuplicates")).toBe(false);
  });

  it("leaves out the duplicate notice when duplicates are already avoided", async () => {
    recordInvoke({ run_preflight: () => preflightResult({ destinationMessages: 5 }) });
    start("migration", { jobOptions: { ...initialFields().jobOptions, avoidDuplicates: true } });
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    expect(screen.queryByTestId("destination-has-mail")).toBeNull();
  });

  // Back while a check runs, a change of the destination, Next: the old check is dropped however it ends.
  it.each([
    ["backup", "answers", "while the user is away"],
    ["backup", "fails", "before the new check"],
    ["migration", "answers", "after the new check"],
    ["migration", "fails", "while the user is away"],
  ] as const)("starts a new check for a %s whose destination changed; the old one %s %s", async (jobType, outcome, when) => {
    const pending: { resolve: (value: unknown) => void; reject: (reason: unknown) => void }[] = [];
    const calls = recordInvoke({ run_preflight: () => new Promise((resolve, reject) => pending.push({ resolve, reject })) });
    const settleOld = () =>
      act(async () => {
        if (outcome === "answers") pending[0].resolve(preflightResult({ outputDir: "/mail/backup-old" }));
        else pending[0].reject("Login failed: [AUTHENTICATIONFAILED] Invalid credentials");
      });
    start(jobType);
    render(<PreflightScreen />).unmount();
    if (jobType === "backup") appStore.getState().setLocalDestination({ folderPath: "/elsewhere" });
    else appStore.getState().setDestinationAccount({ email: "carol@z.org", username: "carol@z.org", imapHost: "imap.z.org" });
    if (when === "while the user is away") await settleOld();
    expect(appStore.getState().preflightResult).toBeNull();
    appStore.getState().setPreflightResult(null); // the destination screen's Next
    render(<PreflightScreen />);
    await answered();
    expect(calls).toHaveLength(2);
    expect(calls[1].args).toEqual(jobType === "backup"
      ? expect.objectContaining({ localDestination: expect.objectContaining({ folderPath: "/elsewhere" }) })
      : expect.objectContaining({ destination: expect.objectContaining({ email: "carol@z.org" }) }));
    if (when === "before the new check") await settleOld();
    await act(async () => pending[1].resolve(preflightResult({ outputDir: "/elsewhere/backup-anna@x.org-eml" })));
    if (when === "after the new check") await settleOld();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    expect(appStore.getState().preflightResult?.outputDir).toBe("/elsewhere/backup-anna@x.org-eml");
    expect(appStore.getState().preflightLoading).toBe(false);
    expect(screen.queryByTestId("preflight-error")).toBeNull();
    expect(screen.getByTestId("nav-next")).toBeEnabled();
  });

  it("checks again on its return when the destination changed after a check", async () => {
    const calls = recordInvoke({ run_preflight: (args) => preflightResult({ outputDir: `${(args.localDestination as { folderPath: string }).folderPath}/b` }) });
    start("backup");
    render(<PreflightScreen />).unmount();
    await answered();
    appStore.getState().setLocalDestination({ folderPath: "/elsewhere" });
    render(<PreflightScreen />);
    await answered();
    act(() => vi.advanceTimersByTime(REVEAL_DELAY_MS));
    expect(calls).toHaveLength(2);
    expect(screen.getByTestId("output-dir")).toHaveTextContent("/elsewhere/b");
  });

  it("shows a failed check through the error texts and runs it again on Try again", async () => {
    const calls = recordInvoke({ run_preflight: failWith("Login failed: [AUTHENTICATIONFAILED] Invalid credentials") });
    start("backup");
    render(<PreflightScreen />);
    await answered();
    expect(screen.getByTestId("preflight-error")).toHaveTextContent(en("preflight.failed"));
    expect(screen.getByTestId("preflight-error")).toHaveTextContent(en("loginError.authFailed"));
    expect(appStore.getState().preflightResult).toBeNull();
    recordInvoke({ run_preflight: () => preflightResult() });
    fireEvent.click(screen.getByTestId("preflight-retry"));
    await answered();
    expect(screen.queryByTestId("preflight-error")).toBeNull();
    expect(appStore.getState().preflightResult).not.toBeNull();
    expect(calls).toHaveLength(1);
  });
});
