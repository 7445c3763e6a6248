// The packing step inside the finished view, with the recording bridge playing the archive commands: the
// name clash, the password form, the recovery code and its guard, the archive check and the plain folder.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, emptyProgress, initialFields, newJobOptions } from "../../../core/appStore";
import { translate } from "../../../core/i18n";
import type { JobReport, Packaging, VerificationResult } from "../../../core/types";
import { QuitDialog } from "../../../features/quit/QuitDialog";
import { writeText } from "../../../shell/clipboard";
import { save } from "../../../shell/dialog";
import { listen } from "../../../shell/events";
import { failWith, recordInvoke, type Handler, type RecordedCall } from "../../../test/recordingInvoke";
import { HomeControl } from "../../frame/HomeControl";
import { StepIndicator } from "../../frame/StepIndicator";
import { FinishedView } from "../FinishedView";
import { REVEAL_MS } from "../finishedFlow";
import { archiveConflictName } from "../finishedResult";

vi.mock("../../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../../shell/dialog", () => ({ save: vi.fn() }));
vi.mock("../../../shell/fs", () => ({ writeTextFile: vi.fn() }));
vi.mock("../../../shell/clipboard", () => ({ writeText: vi.fn() }));
vi.mock("../../../shell/events", () => ({ listen: vi.fn(async () => () => {}), emitTo: vi.fn() }));

const en = (key: string, vars?: Record<string, string | number>) => translate("en", key, vars);
const FOLDER = "/mail/archive-anna@x.org-eml";
const CODE = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
const source = { email: "anna@x.org", imapHost: "imap.x.org", imapPort: 993, encryption: "SSL/TLS", username: "anna@x.org", password: "pw" };

function report(fields: Partial<JobReport> = {}): JobReport {
  return {
    jobType: "archive", startTime: "2026-01-02T10:00:00.000Z", endTime: "2026-01-02T10:01:00.000Z", sourceEmail: "anna@x.org",
    sourceProvider: "imap.x.org", destinationEmail: "", destinationProvider: FOLDER, estimatedSizeBytes: 4096, foldersProcessed: 1,
    foldersSelected: ["INBOX"], messagesCopied: 3, warnings: [], errors: [], sourceMailboxUnmodified: true, logFilePath: "logs/job.log",
    appVersion: "0.3.4-beta11", isIncremental: false, packaging: "encrypted", ...fields,
  };
}

function finish(packaging: Packaging, options: { recoveryCode?: boolean; errors?: string[] } = {}) {
  appStore.setState({
    ...initialFields(), locale: "en", jobType: "archive", currentStep: "finished", sourceAccount: source,
    localDestination: { folderPath: "/mail", format: "eml", packaging },
    jobOptions: { ...newJobOptions(), includeFolders: ["INBOX"], recoveryCode: options.recoveryCode ?? true }, jobStatus: "completed",
    jobReport: report({ packaging, errors: options.errors ?? [] }),
    jobProgress: { ...emptyProgress(), finished: true, processedMessages: 3, transferredBytes: 4096, outputDir: FOLDER, verification: null },
  });
}

const checkOk = () => JSON.stringify({ files: 4, matched: 4, missing: 0, differing: 0, ok: true });

function encryptedHandlers(extra: Record<string, Handler> = {}): Record<string, Handler> {
  return {
    create_encrypted_archive: (args) => ({ recoveryCode: args.recovery ? CODE : null }),
    check_encrypted_archive: checkOk,
    path_exists: () => true,
    ...extra,
  };
}

async function settle(rounds = 40) {
  for (let i = 0; i < rounds; i++) {
    await act(async () => {
      await vi.advanceTimersByTimeAsync(REVEAL_MS);
    });
  }
}

function typePassword(password: string, confirmation = password) {
  fireEvent.change(screen.getByTestId("vault-password-input"), { target: { value: password } });
  fireEvent.change(screen.getByTestId("vault-password-confirm"), { target: { value: confirmation } });
}

async function encryptWith(password = "correct horse") {
  typePassword(password);
  fireEvent.click(screen.getByTestId("vault-encrypt"));
  await settle();
}

const archiveCalls = (calls: RecordedCall[], cmd: string) => calls.filter((c) => c.cmd === cmd).map((c) => c.args);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("ZIP packing", () => {
  it("creates the ZIP beside the folder, and Skip after a missing command ends without a ZIP", async () => {
    const calls = recordInvoke({ create_zip_archive: failWith("Unknown command: create_zip_archive") });
    finish("zip");
    render(<FinishedView />);
    await settle();
    expect(archiveCalls(calls, "create_zip_archive")).toEqual([{ sourceDir: FOLDER, outputPath: `${FOLDER}.zip`, overwrite: false }]);
    expect(screen.getByTestId("packaging-error")).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("packaging-skip"));
    await settle();
    expect(screen.getByTestId("finished-done")).toHaveTextContent(en("finished.zipSkippedTitle"));
    expect(screen.getByTestId("zip-skipped")).toHaveTextContent(FOLDER);
    const entry = JSON.parse(archiveCalls(calls, "db_save_history")[0].entryJson as string);
    expect(entry.packaging).toBe("none");
    expect(JSON.parse(entry.reportJson).packaging).toBe("none");
  });

  it("a clash on the default name, then on the dated name, adds a hyphen and 2; Replace keeps the attempt", async () => {
    const taken = new Set([`${FOLDER}.zip`, archiveConflictName(FOLDER, "zip", 0)]);
    const calls = recordInvoke({
      create_zip_archive: (args) => {
        if (!args.overwrite && taken.has(args.outputPath as string)) throw "EXISTS";
      },
    });
    finish("zip");
    render(<FinishedView />);
    await settle();
    expect(screen.getByTestId("archive-exists")).toHaveTextContent(`${FOLDER.split("/").pop()}.zip`);
    fireEvent.click(screen.getByTestId("exists-keep-both"));
    await settle(2);
    fireEvent.click(screen.getByTestId("exists-keep-both"));
    await settle(2);
    const paths = archiveCalls(calls, "create_zip_archive").map((a) => [a.outputPath, a.overwrite]);
    const day = archiveConflictName(FOLDER, "zip", 0).slice(FOLDER.length + 1, FOLDER.length + 11);
    expect(paths).toEqual([
      [`${FOLDER}.zip`, false],
      [`${FOLDER}-${day}.zip`, false],
      [`${FOLDER}-${day}-2.zip`, false],
    ]);
    await settle();
    expect(screen.getByTestId("archive-path")).toHaveTextContent(`${FOLDER}-${day}-2.zip`);
  });

  it("names the files the ZIP left out beside its path, and nothing when it packed every file", async () => {
    for (const [skipped, shown] of [
      [{ count: 2, names: ["INBOX/3.eml", "INBOX/4.eml"] }, "2 files were left out of the archive (not your own files, links or special files): INBOX/3.eml, INBOX/4.eml"],
      [{ count: 1, names: ["INBOX/3.eml"] }, "1 file was left out of the archive (not your own file, a link or a special file): INBOX/3.eml"],
      [{ count: 0, names: [] }, null],
    ] as const) {
      recordInvoke({ create_zip_archive: () => ({ skipped }) });
      finish("zip");
      const view = render(<FinishedView />);
      await settle();
      expect(screen.getByTestId("archive-path")).toHaveTextContent(`${FOLDER}.zip`);
      if (shown === null) expect(screen.queryByTestId("archive-left-out")).toBeNull();
      else expect(screen.getByTestId("archive-left-out")).toHaveTextContent(shown);
      view.unmount();
    }
  });

  it("Replace passes overwrite for the same path and attempt", async () => {
    const calls = recordInvoke({ create_zip_archive: (args) => { if (!args.overwrite) throw " EXISTS "; } });
    finish("zip");
    render(<FinishedView />);
    await settle();
    fireEvent.click(screen.getByTestId("exists-replace"));
    await settle();
    expect(archiveCalls(calls, "create_zip_archive").at(-1)).toEqual({ sourceDir: FOLDER, outputPath: `${FOLDER}.zip`, overwrite: true });
  });

  it("Cancel in the clash shows that the archive was not created, with Retry and Skip", async () => {
    recordInvoke({ create_zip_archive: failWith("EXISTS") });
    finish("zip");
    render(<FinishedView />);
    await settle();
    fireEvent.click(screen.getByTestId("exists-cancel"));
    await settle(1);
    expect(screen.getByTestId("packaging-error")).toHaveTextContent(en("finished.archiveNotCreated"));
    expect(screen.getByTestId("packaging-retry")).toBeInTheDocument();
    expect(screen.getByTestId("packaging-skip")).toHaveTextContent(en("finished.continueWithoutZip"));
  });

  it("asks first after errors and packs only when told", async () => {
    const calls = recordInvoke();
    finish("zip", { errors: ["INBOX: 1 message failed"] });
    render(<FinishedView />);
    await settle();
    expect(screen.getByTestId("pack-after-errors")).toHaveTextContent(en("finished.packAfterErrors.zip"));
    expect(archiveCalls(calls, "create_zip_archive")).toHaveLength(0);
    fireEvent.click(screen.getByTestId("pack-anyway"));
    await settle();
    expect(archiveCalls(calls, "create_zip_archive")).toHaveLength(1);
  });
});

describe("password form", () => {
  it.each([
    ["seven characters", "abcdefg", "abcdefg", false, "finished.minChars"],
    ["eight emoji", "😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀", true, null],
    ["different fields", "abcdefgh", "abcdefgi", false, "finished.passwordsMismatch"],
    ["twelve equal characters", "abcdefghijkl", "abcdefghijkl", true, "finished.strongPassword"],
  ])("%s", async (_name, password, confirmation, enabled, messageKey) => {
    recordInvoke(encryptedHandlers());
    finish("encrypted");
    render(<FinishedView />);
    await settle();
    typePassword(password, confirmation);
    expect(screen.getByTestId("vault-encrypt")).toHaveProperty("disabled", !enabled);
    if (messageKey) expect(screen.getByTestId("vault-password-message")).toHaveTextContent(en(messageKey));
    else expect(screen.queryByTestId("vault-password-message")).toBeNull();
  });

  it("Encrypt sends the strength and the recovery option and leaves no password behind", async () => {
    const calls = recordInvoke(encryptedHandlers());
    finish("encrypted", { recoveryCode: false });
    render(<FinishedView />);
    await settle();
    fireEvent.click(screen.getByDisplayValue("strong"));
    typePassword("correct horse");
    fireEvent.click(screen.getByTestId("vault-encrypt"));
    expect(screen.queryByTestId("vault-password")).toBeNull();
    await settle();
    expect(archiveCalls(calls, "create_encrypted_archive")[0]).toEqual({
      sourceDir: FOLDER, outputPath: `${FOLDER}.kovault`, password: "correct horse", sourceEmail: "anna@x.org",
      folders: ["INBOX"], strength: "strong", overwrite: false, recovery: false,
    });
    expect(archiveCalls(calls, "check_encrypted_archive")[0]).toEqual({ vaultPath: `${FOLDER}.kovault`, sourceDir: FOLDER, password: "correct horse" });
    // The recovery option was off: no card, no recovery-file path, and the notice that no code was made.
    expect(screen.queryByTestId("recovery-card")).toBeNull();
    expect(screen.queryByTestId("recovery-file-path")).toBeNull();
    expect(screen.getByTestId("recovery-missing")).toHaveTextContent(en("recovery.notCreated"));
    for (const holder of document.querySelectorAll("[data-secret-held]")) expect(holder.getAttribute("data-secret-held")).toBe("false");
    expect(document.body.innerHTML).not.toContain("correct horse");
  });
});

describe("the header's step counter", () => {
  it("says the job is still archiving while the archive waits for its password, done once it is packed", async () => {
    recordInvoke(encryptedHandlers());
    finish("encrypted", { recoveryCode: false });
    render(<><StepIndicator locale="en" /><FinishedView /></>);
    await settle();
    expect(screen.getByTestId("vault-password")).toBeInTheDocument();
    expect(screen.getByTestId("step-indicator")).toHaveTextContent(`${en("step.running.archive")}5/6`);
    await encryptWith();
    expect(screen.getByTestId("finished-final")).toBeInTheDocument();
    expect(screen.getByTestId("step-indicator")).toHaveTextContent(`${en("step.finished")}6/6`);
  });

  it("calls the copy's row saved mail, not a complete archive, until the archive is made", async () => {
    recordInvoke(encryptedHandlers());
    finish("encrypted", { recoveryCode: false });
    render(<FinishedView />);
    await settle();
    expect(screen.getByTestId("flow-package")).toHaveTextContent(en("finished.waitingForPassword"));
    expect(screen.getByTestId("flow-sync")).toHaveTextContent(en("finished.mailSaved"));
    expect(screen.getByTestId("flow-sync")).not.toHaveTextContent(en("finished.transferComplete.archive"));
    await encryptWith();
    expect(screen.getByTestId("flow-sync")).toHaveTextContent(en("finished.transferComplete.archive"));
  });
});

describe("recovery code", () => {
  it("stays unsecured until a copy succeeds; a cancelled save does not count; the quit dialog says so meanwhile", async () => {
    let quitRequested: (payload: unknown) => void = () => {};
    vi.mocked(listen).mockImplementation(async (event, handler) => {
      if (event === "quit-requested") quitRequested = (payload) => handler({ event, id: 1, payload });
      return () => {};
    });
    recordInvoke(encryptedHandlers());
    vi.mocked(save).mockResolvedValue(null);
    finish("encrypted");
    render(
      <>
        <FinishedView />
        <QuitDialog />
      </>,
    );
    await settle();
    await encryptWith();
    expect(screen.getByTestId("recovery-code")).toHaveTextContent("ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789");
    expect(screen.getByTestId("recovery-print-sheet").parentElement).toBe(document.body);
    expect(appStore.getState().recoveryUnsecured).toBe(true);
    await act(async () => quitRequested(false));
    expect(screen.getByTestId("quit-recovery-also")).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("quit-back"));

    await act(async () => fireEvent.click(screen.getByTestId("recovery-save")));
    expect(appStore.getState().recoveryUnsecured).toBe(true);
    expect(screen.getByTestId("recovery-feedback")).toHaveTextContent("");

    fireEvent.click(screen.getByTestId("open-explorer"));
    expect(screen.getByTestId("recovery-leave-dialog")).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("recovery-leave-back"));
    await settle(1);
    expect(screen.getByTestId("recovery-copy")).toHaveFocus();

    vi.mocked(writeText).mockResolvedValue(undefined);
    await act(async () => fireEvent.click(screen.getByTestId("recovery-copy")));
    expect(vi.mocked(writeText)).toHaveBeenCalledWith("ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789");
    expect(appStore.getState().recoveryUnsecured).toBe(false);
    expect(screen.getByTestId("recovery-feedback")).toHaveTextContent(en("recovery.copied"));
  });

  // Each way out asks one question, the unencrypted folder's, which names the code not kept and what is lost.
  it.each([
    ["New job, the code not kept", "new-job", true],
    ["New job, the code copied", "new-job", false],
    ["the logo, the code not kept", "go-home", true],
    ["the logo, the code copied", "go-home", false],
  ])("leaving by %s asks once", async (_name, way, unsecured) => {
    recordInvoke(encryptedHandlers());
    vi.mocked(writeText).mockResolvedValue(undefined);
    finish("encrypted");
    render(<><HomeControl locale="en" /><FinishedView /></>);
    await settle();
    await encryptWith();
    if (!unsecured) await act(async () => fireEvent.click(screen.getByTestId("recovery-copy")));
    fireEvent.click(screen.getByTestId(way));
    await settle(1);
    expect(screen.getByTestId("leave-plain-discard")).toHaveTextContent(en("wizard.goHomeText"));
    expect(screen.queryByTestId("leave-plain-recovery") !== null).toBe(unsecured);
    fireEvent.click(screen.getByTestId("leave-plain-keep"));
    await settle(1);
    for (const second of ["recovery-leave-dialog", "new-job-confirm"]) expect(screen.queryByTestId(second)).toBeNull();
    expect(screen.queryByText(en("wizard.goHomeTitle"))).toBeNull();
    expect(appStore.getState().currentStep).toBe("welcome");
  });

  it("a missing recovery file keeps the archive, still checks it, and Try again rewrites it with the kept password", async () => {
    let first = true;
    const calls = recordInvoke(
      encryptedHandlers({
        create_encrypted_archive: () => {
          if (first) {
            first = false;
            throw "RECOVERY_NOT_WRITTEN: disk is read-only";
          }
          return { recoveryCode: CODE };
        },
      }),
    );
    finish("encrypted");
    render(<FinishedView />);
    await settle();
    await encryptWith("kept password");
    expect(screen.getByTestId("recovery-not-written")).toBeInTheDocument();
    expect(screen.getByTestId("recovery-not-written-reason")).toHaveTextContent("disk is read-only");
    expect(archiveCalls(calls, "check_encrypted_archive")).toHaveLength(1);
    expect(screen.queryByTestId("recovery-missing")).toBeNull();
    await act(async () => fireEvent.click(screen.getByTestId("recovery-retry")));
    await settle(2);
    expect(archiveCalls(calls, "create_encrypted_archive")[1]).toMatchObject({ password: "kept password", overwrite: true, recovery: true });
    expect(screen.getByTestId("recovery-card")).toBeInTheDocument();
    expect(screen.getByTestId("recovery-file-path")).toHaveTextContent(`${FOLDER}.kovault.recovery`);
    for (const holder of document.querySelectorAll("[data-secret-held]")) expect(holder.getAttribute("data-secret-held")).toBe("false");
  });
});

describe("archive check and the unencrypted folder", () => {
  it("a check with fewer matches than files says so and offers no delete", async () => {
    recordInvoke(encryptedHandlers({ check_encrypted_archive: () => JSON.stringify({ files: 5, matched: 3, missing: 2, differing: 0, ok: false }) }));
    finish("encrypted");
    render(<FinishedView />);
    await settle();
    await encryptWith();
    expect(screen.getByTestId("vault-check")).toHaveTextContent(en("finished.vaultCheckFailed", { n: 2 }));
    expect(screen.queryByTestId("delete-plain")).toBeNull();
    expect(screen.getByTestId("finished-done")).toHaveTextContent(en("finished.plainRemainsTitle"));
  });

  it("keeps the folder listed while it remains, shows a refused delete, and drops it after the delete", async () => {
    let refuse = true;
    const calls = recordInvoke(
      encryptedHandlers({
        delete_plain_export: () => {
          if (refuse) throw "MIXED_EXPORT_FOLDER:eml+mbox";
        },
      }),
    );
    finish("encrypted");
    render(<FinishedView />);
    await settle();
    await encryptWith();
    expect(appStore.getState().plainFoldersLeft).toEqual([FOLDER]);
    expect(screen.getByTestId("vault-check")).toHaveTextContent(en("finished.vaultCheckOk", { n: 4 }));
    fireEvent.click(screen.getByTestId("delete-plain"));
    await act(async () => fireEvent.click(screen.getByTestId("delete-plain-confirm")));
    expect(screen.getByTestId("delete-plain-error")).toHaveTextContent(en("errors.plainFolderMixedFormats"));
    expect(appStore.getState().plainFoldersLeft).toEqual([FOLDER]);
    refuse = false;
    fireEvent.click(screen.getByTestId("delete-plain"));
    await act(async () => fireEvent.click(screen.getByTestId("delete-plain-confirm")));
    expect(archiveCalls(calls, "delete_plain_export").at(-1)).toEqual({ sourceDir: FOLDER, vaultPath: `${FOLDER}.kovault` });
    expect(appStore.getState().plainFoldersLeft).toEqual([]);
    expect(screen.queryByTestId("plain-folder-path")).toBeNull();
    fireEvent.click(screen.getByTestId("open-folder"));
    await settle(1);
    expect(archiveCalls(calls, "open_folder").at(-1)).toEqual({ path: "/mail" });
  });

  it("after the delete offers neither the folder's report nor its paths", async () => {
    recordInvoke(encryptedHandlers());
    finish("encrypted");
    const checked: VerificationResult = {
      kind: "local", format: "eml", status: "complete", expected: 3, present: 3, missing: 0, newDuringRun: 0, goneDuringRun: 0,
      elsewhere: 0, surplus: 0, hashFailed: 0, hashChecked: 0, hashVerified: 0, hashIssues: [], mboxCounted: 0, toolMissing: null,
      toolErrors: [], note: null, noteDetail: null, folders: [], renumbered: [], reportPath: `${FOLDER}/report.txt`, reportText: "report",
    };
    appStore.setState((state) => ({ jobProgress: { ...state.jobProgress, verification: checked } }));
    render(<FinishedView />);
    await settle();
    await encryptWith();
    expect(screen.getByTestId("show-report")).toBeInTheDocument();
    expect(screen.getByTestId("verification")).toHaveTextContent(FOLDER);
    fireEvent.click(screen.getByTestId("delete-plain"));
    await act(async () => fireEvent.click(screen.getByTestId("delete-plain-confirm")));
    expect(screen.queryByTestId("show-report")).toBeNull();
    expect(screen.getByTestId("verification")).not.toHaveTextContent(FOLDER);
    expect(screen.getByTestId("save-report")).toBeInTheDocument();
    expect(screen.getByTestId("job-summary")).toHaveTextContent(`${FOLDER}.kovault`);
    expect(screen.getByTestId("flow-sync")).toHaveTextContent(`→ ${FOLDER}.kovault`); // the folder is gone
  });

  it("leaving goes on without asking when the folder was removed meanwhile", async () => {
    recordInvoke(encryptedHandlers({ path_exists: () => false }));
    finish("encrypted");
    render(<FinishedView />);
    await settle();
    await encryptWith();
    fireEvent.click(screen.getByTestId("recovery-copy"));
    await settle(1);
    fireEvent.click(screen.getByTestId("new-job"));
    await settle(1);
    expect(screen.queryByTestId("leave-plain-dialog")).toBeNull();
    expect(screen.getByTestId("new-job-confirm")).toBeInTheDocument();
    expect(appStore.getState().plainFoldersLeft).toEqual([]);
  });

  it("Encrypt after all replaces the history entry under the same id", async () => {
    const calls = recordInvoke(encryptedHandlers());
    finish("encrypted");
    render(<FinishedView />);
    await settle();
    fireEvent.click(screen.getByTestId("continue-without"));
    await settle();
    expect(screen.getByTestId("finished-done")).toHaveTextContent(en("finished.notEncryptedTitle"));
    expect(appStore.getState().plainFoldersLeft).toEqual([]);
    fireEvent.click(screen.getByTestId("encrypt-later"));
    await settle();
    await encryptWith();
    const entries = archiveCalls(calls, "db_save_history").map((a) => JSON.parse(a.entryJson as string));
    expect(entries).toHaveLength(2);
    expect(entries[1].id).toBe(entries[0].id);
    expect([entries[0].packaging, entries[1].packaging]).toEqual(["none", "encrypted"]);
  });
});
