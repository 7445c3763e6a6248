import { beforeEach, describe, expect, it, vi } from "vitest";
import { invoke } from "../shell/invoke";
import { defaultAccount, defaultLocalDestination, newJobOptions } from "./appStore";
import * as commands from "./backendCalls";
import type { JobReport } from "./types";

vi.mock("../shell/invoke", () => ({ invoke: vi.fn() }));

const recorded = vi.mocked(invoke);

beforeEach(() => {
  recorded.mockReset();
  recorded.mockResolvedValue(null);
});

/** The single call the wrapper made: command name and the exact argument record. */
function lastCall(): [string, Record<string, unknown> | undefined] {
  expect(recorded).toHaveBeenCalledTimes(1);
  const [cmd, args] = recorded.mock.calls[0];
  return [cmd, args];
}

const source = { ...defaultAccount(), email: "a@example.org", imapHost: "imap.example.org" };
const destination = { ...defaultAccount(), email: "b@example.org" };
const local = defaultLocalDestination();
const options = newJobOptions();
const report = { jobType: "backup", errors: [] } as unknown as JobReport;

const archiveRequest: commands.EncryptedArchiveRequest = {
  sourceDir: "/backup", outputPath: "/backup.kovault", password: "long enough", sourceEmail: "a@example.org",
  folders: ["INBOX"], strength: "standard",
};
const archiveArgs = {
  sourceDir: "/backup", outputPath: "/backup.kovault", password: "long enough", sourceEmail: "a@example.org",
  folders: ["INBOX"], strength: "standard",
};

describe("wrappers send exactly their command and keys", () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown> | undefined]>([
    ["testSourceConnection", () => commands.testSourceConnection(source), "test_source_connection", { account: source }],
    ["testDestinationConnection", () => commands.testDestinationConnection(destination), "test_destination_connection", { account: destination }],
    ["runPreflight", () => commands.runPreflight(source, null, local, "backup"), "run_preflight",
      { source, destination: null, localDestination: local, jobType: "backup", options: null }],
    ["startJob", () => commands.startJob(source, destination, null, "migration", options, "de"), "start_job",
      { source, destination, localDestination: null, jobType: "migration", options, locale: "de" }],
    ["startJob without locale", () => commands.startJob(source, null, local, "archive", options), "start_job",
      { source, destination: null, localDestination: local, jobType: "archive", options, locale: null }],
    ["stopJob", () => commands.stopJob(), "stop_job", undefined],
    ["stopJob of one run", () => commands.stopJob(7), "stop_job", { runNumber: 7 }],
    ["countFilteredMessages", () => commands.countFilteredMessages(source, {
      dateAfter: "2024-01-01", dateBefore: null, attachmentFilter: "with", minSizeKb: 1536, maxSizeKb: null, exactAttachments: true,
    }), "count_filtered_messages", {
      source, dateAfter: "2024-01-01", dateBefore: null, attachmentFilter: "with", minSizeKb: 1536, maxSizeKb: null, exactAttachments: true,
    }],
    ["openFolder", () => commands.openFolder("/x"), "open_folder", { path: "/x" }],
    ["pathExists", () => commands.pathExists("/x"), "path_exists", { path: "/x" }],
    ["getLiveProgress", () => commands.getLiveProgress(), "get_live_progress", undefined],
    ["openVerificationReport", () => commands.openVerificationReport("/r.txt"), "open_verification_report", { path: "/r.txt" }],
    ["getDebugLog", () => commands.getDebugLog(), "get_debug_log", undefined],
    ["saveRunLog", () => commands.saveRunLog(["head"], "backup"), "save_run_log", { header: ["head"], mode: "backup" }],
    ["exportReport", () => commands.exportReport(report, "html", "fr"), "export_report", { report, format: "html", locale: "fr" }],
    ["takeOpenedFiles", () => commands.takeOpenedFiles(), "take_opened_files", undefined],
    ["createZipArchive", () => commands.createZipArchive("/in", "/out.zip"), "create_zip_archive",
      { sourceDir: "/in", outputPath: "/out.zip", overwrite: false }],
    ["createZipArchive replacing", () => commands.createZipArchive("/in", "/out.zip", true), "create_zip_archive",
      { sourceDir: "/in", outputPath: "/out.zip", overwrite: true }],
    ["createEncryptedArchive", () => commands.createEncryptedArchive({ ...archiveRequest, overwrite: true, recovery: true }),
      "create_encrypted_archive", { ...archiveArgs, overwrite: true, recovery: true }],
    ["createEncryptedArchive with recovery \"yes\"",
      () => commands.createEncryptedArchive({ ...archiveRequest, recovery: "yes" as unknown as boolean }),
      "create_encrypted_archive", { ...archiveArgs, overwrite: false, recovery: false }],
    ["readRecoveryPassword", () => commands.readRecoveryPassword("/a.kovault", "ABCD-EFGH"), "read_recovery_password",
      { vaultPath: "/a.kovault", code: "ABCD-EFGH" }],
  ])("%s", async (_, call, cmd, args) => {
    await call();
    const [sentCmd, sentArgs] = lastCall();
    expect(sentCmd).toBe(cmd);
    expect(sentArgs).toStrictEqual(args);
  });

  it("passes results through and rejects with the back end's text", async () => {
    recorded.mockResolvedValueOnce({ ok: false, message: "authentication failed: NO" });
    await expect(commands.testSourceConnection(source)).resolves.toEqual({ ok: false, message: "authentication failed: NO" });
    recorded.mockRejectedValueOnce("A job is already running.");
    await expect(commands.startJob(source, null, local, "backup", options)).rejects.toBe("A job is already running.");
  });
});

describe("createEncryptedArchive answer", () => {
  it.each<[unknown, string | null]>([
    [{ recoveryCode: "  ABCD-EFGH-JKLM  " }, "ABCD-EFGH-JKLM"],
    [{ recoveryCode: "   " }, null],
    [{ recoveryCode: null }, null],
    [{ recoveryCode: 42 }, null],
    [null, null],
    ["ABCD", null],
  ])("%j gives %s", async (answer, code) => {
    recorded.mockResolvedValueOnce(answer);
    await expect(commands.createEncryptedArchive(archiveRequest)).resolves.toEqual({ recoveryCode: code });
  });
});

describe("stopWithStatus", () => {
  it("stays stopping when the stop succeeds", async () => {
    const statuses: string[] = [];
    const outcome = await commands.stopWithStatus({ stop: async () => "stopped", setStatus: (s) => statuses.push(s) });
    expect(outcome).toEqual({ ok: true });
    expect(statuses).toEqual(["stopping"]);
  });

  it("goes back to running and returns the error when the stop fails", async () => {
    const statuses: string[] = [];
    const failure = "Failed to stop job: busy";
    const outcome = await commands.stopWithStatus({
      stop: () => Promise.reject(failure),
      setStatus: (s) => statuses.push(s),
    });
    expect(outcome).toEqual({ ok: false, error: failure });
    expect(statuses).toEqual(["stopping", "running"]);
  });
});

describe("progressStalled", () => {
  it("is stalled from the 60th failed poll in a row", () => {
    expect(commands.progressStalled(58)).toEqual({ failures: 59, stalled: false });
    expect(commands.progressStalled(59)).toEqual({ failures: 60, stalled: true });
    expect(commands.progressStalled(60)).toEqual({ failures: 61, stalled: true });
  });

  it("starts again from 1 after a successful poll reset the count", () => {
    let failures = 0;
    for (let i = 0; i < 30; i++) failures = commands.progressStalled(failures).failures;
    failures = 0; // a successful poll
    expect(commands.progressStalled(failures)).toEqual({ failures: 1, stalled: false });
  });
});

describe("archive failure codes", () => {
  it.each<[unknown, boolean]>([
    ["EXISTS", true],
    ["  EXISTS \n", true],
    [new Error("EXISTS"), true],
    ["EXISTS: /out.zip", false],
    ["Error: EXISTS", false],
    ["exists", false],
    [undefined, false],
  ])("isExistsError(%j) is %s", (value, expected) => {
    expect(commands.isExistsError(value)).toBe(expected);
  });

  it.each<[unknown, string | undefined]>([
    ["RECOVERY_NOT_WRITTEN:Write recovery file:\n  disk gone \n", "Write recovery file:\n  disk gone"],
    [new Error("Archive: RECOVERY_NOT_WRITTEN: read-only"), "read-only"],
    ["RECOVERY_NOT_WRITTEN:", ""],
    ["DISK_FULL:/x|0", undefined],
  ])("recoveryNotWrittenDetail(%j) is %j", (value, detail) => {
    expect(commands.recoveryNotWrittenDetail(value)).toBe(detail);
  });
});
