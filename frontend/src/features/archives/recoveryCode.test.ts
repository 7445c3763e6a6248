import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import { save } from "../../shell/dialog";
import { writeTextFile } from "../../shell/fs";
import { printPage } from "../../shell/print";
import { passwordFieldTexts } from "../../test/passwordFieldTexts";
import { failWith, recordInvoke } from "../../test/recordingInvoke";
import { holdPrintingRecovery, lookupRecoveryPassword, printRecoverySheet, PRINTING_CLASS, saveRecoverySheet } from "./recoveryActions";
import {
  archiveFileName,
  findRecoveryCode,
  formatRecoveryCode,
  isCompleteRecoveryCode,
  isRecoveryUnsecured,
  recoveryCodeAlone,
  recoveryCodeFromInput,
  recoveryErrorText,
  recoveryFeedback,
  recoveryFileName,
  recoveryFilePath,
  recoverySheetName,
  recoverySheetText,
} from "./recoveryCode";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/dialog", () => ({ save: vi.fn() }));
vi.mock("../../shell/fs", () => ({ writeTextFile: vi.fn() }));
vi.mock("../../shell/print", () => ({ printPage: vi.fn() }));

const CODE = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
const GROUPED = "ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789";
const groups = GROUPED.split("-");

beforeEach(() => {
  vi.clearAllMocks();
  vi.stubGlobal("__korvantaShell", {});
});
afterEach(() => {
  vi.unstubAllGlobals();
  document.body.className = "";
});

describe("findRecoveryCode", () => {
  it.each<[string, string, string | undefined]>([
    ["grouped with dashes", GROUPED, CODE],
    ["lower case with single blanks", groups.join(" ").toLowerCase(), CODE],
    ["written together", CODE, CODE],
    ["with blank-dash-blank between groups", groups.join(" - "), CODE],
    ["with non-breaking spaces and line breaks", groups.join("\u00a0\n"), CODE],
    ["in full-width letters", [...GROUPED].map((c) => (c === "-" ? "－" : String.fromCodePoint(c.codePointAt(0)! + 0xfee0))).join(""), CODE],
    ["inside a sentence after a label", `Code: ${GROUPED}. Keep it.`, CODE],
    ["four blanks between two groups", `${groups.slice(0, 3).join("-")}    ${groups.slice(3).join("-")}`, undefined],
    ["a digit directly before the first group", `1${GROUPED}`, undefined],
    ["a letter directly before the first group", `x${GROUPED}`, undefined],
    ["an I in place of an alphabet character", GROUPED.replace("A", "I"), undefined],
    ["a 0 in place of an alphabet character", GROUPED.replace("2", "0"), undefined],
    ["seven groups only", groups.slice(0, 7).join("-"), undefined],
  ])("%s", (_name, text, expected) => {
    expect(findRecoveryCode(text)).toBe(expected);
  });
});

describe("recoveryCodeAlone", () => {
  it.each(passwordFieldTexts.filter((row) => row.entry === "paste"))("$what: $goes", ({ text, goes }) => {
    expect(recoveryCodeAlone(text) !== undefined).toBe(goes === "code");
  });

  it.each(["I0O1".repeat(8), "ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-678", "ABCD.EFGH.JKLM.NPQR.STUV.WXYZ.2345.6789"])("%s is no code", (text) => {
    expect(recoveryCodeAlone(text)).toBeUndefined();
  });
});

describe("code input", () => {
  it.each<[string, string, boolean]>([
    [groups.join(" ").toLowerCase(), GROUPED, true],
    [`${CODE}ZZZZ`, GROUPED, true],
    ["I0O1".repeat(8), "I0O1-".repeat(8).slice(0, -1), true],
    ["abcd-ef", "ABCD-EF", false],
    ["", "", false],
  ])("%j is shown as %j (complete: %s)", (typed, shown, complete) => {
    expect(recoveryCodeFromInput(typed)).toBe(shown);
    expect(isCompleteRecoveryCode(shown)).toBe(complete);
  });
});

describe("file names", () => {
  it.each<[string, string, string, string]>([
    ["/home/u/Mail.KOVAULT", "Mail.KOVAULT", "Mail.KOVAULT.recovery", "recovery-code-Mail.txt"],
    ["C:\\Backups\\inbox.kovault", "inbox.kovault", "inbox.kovault.recovery", "recovery-code-inbox.txt"],
    ["archive.zip", "archive.zip", "archive.zip.recovery", "recovery-code-archive.zip.txt"],
    ["/odd/", "/odd/", "/odd/.recovery", "recovery-code-/odd/.txt"],
  ])("%s", (path, file, recovery, sheet) => {
    expect([archiveFileName(path), recoveryFileName(path), recoverySheetName(path)]).toEqual([file, recovery, sheet]);
    expect(recoveryFilePath(path)).toBe(`${path}.recovery`);
  });
});

describe("the recovery sheet", () => {
  it("has twelve lines, four of them empty, and ends with a line feed", () => {
    const text = recoverySheetText(CODE.toLowerCase(), "/a/Mail.kovault", "en");
    const lines = text.split("\n");
    expect(lines.pop()).toBe("");
    expect(lines).toHaveLength(12);
    expect(lines.filter((l) => l === "").length).toBe(4);
    expect(lines.slice(0, 4)).toEqual(["Korvanta – recovery code", "", "Archive: Mail.kovault", `Code: ${GROUPED}`]);
    expect(lines[8]).toContain("Mail.kovault.recovery");
    expect(lines[11]).toBe(translate("en", "recovery.noPassword"));
  });

  it("is saved with the byte-order mark under the proposed name", async () => {
    vi.mocked(save).mockResolvedValueOnce("/home/u/sheet.txt");
    expect(await saveRecoverySheet({ code: CODE, archiveName: "/a/Mail.kovault", locale: "de" })).toBe("saved");
    expect(vi.mocked(save).mock.calls[0][0]).toMatchObject({
      defaultPath: "recovery-code-Mail.txt",
      title: translate("de", "recovery.saveDialogTitle"),
      filters: [{ name: translate("de", "finished.textFile"), extensions: ["txt"] }, { name: translate("de", "finished.allFiles"), extensions: ["*"] }],
    });
    const written = vi.mocked(writeTextFile).mock.calls[0][1];
    expect(written).toBe(`\uFEFF${recoverySheetText(CODE, "/a/Mail.kovault", "de")}`);
  });

  it.each<[string, () => void, string]>([
    ["a closed dialog", () => vi.mocked(save).mockResolvedValueOnce(null), "cancelled"],
    ["a dialog that cannot be used", () => vi.mocked(save).mockRejectedValueOnce("no dialog"), "failed"],
    ["a failed write", () => {
      vi.mocked(save).mockResolvedValueOnce("/x.txt");
      vi.mocked(writeTextFile).mockRejectedValueOnce("Write file: denied");
    }, "failed"],
  ])("saving with %s gives %s", async (_name, arrange, outcome) => {
    arrange();
    expect(await saveRecoverySheet({ code: CODE, archiveName: "a.kovault", locale: "en" })).toBe(outcome);
  });
});

describe("printing", () => {
  it("keeps the mark after a print and while held; a failed print removes only a mark it added", async () => {
    vi.mocked(printPage).mockResolvedValueOnce();
    await printRecoverySheet();
    expect(document.body).toHaveClass(PRINTING_CLASS);
    document.body.classList.remove(PRINTING_CLASS);

    vi.mocked(printPage).mockRejectedValueOnce("Print failed");
    await expect(printRecoverySheet()).rejects.toBe("Print failed");
    expect(document.body).not.toHaveClass(PRINTING_CLASS);

    const release = holdPrintingRecovery();
    vi.mocked(printPage).mockRejectedValueOnce("Print failed");
    await expect(printRecoverySheet()).rejects.toBe("Print failed");
    expect(document.body).toHaveClass(PRINTING_CLASS);
    release();
    expect(document.body).not.toHaveClass(PRINTING_CLASS);
  });

  it("fails with \"print is not available\" outside the program", async () => {
    vi.stubGlobal("__korvantaShell", undefined);
    await expect(printRecoverySheet()).rejects.toThrow("print is not available");
    expect(printPage).not.toHaveBeenCalled();
  });
});

describe("feedback and secured state", () => {
  it.each<[Parameters<typeof recoveryFeedback>[0], string, boolean]>([
    [null, "", false],
    [{ action: "copy", ok: true }, "recovery.copied", false],
    [{ action: "copy", ok: false }, "recovery.copyFailed", true],
    [{ action: "save", ok: true }, "recovery.saved", false],
    [{ action: "save", ok: false }, "recovery.saveFailed", true],
    [{ action: "print", ok: true }, "", false],
    [{ action: "print", ok: false }, "recovery.printFailed", true],
  ])("%j", (state, key, error) => {
    expect(recoveryFeedback(state, "fr")).toEqual({ text: key && translate("fr", key), error });
  });

  it("counts a shown code as unsecured until it is copied, saved or printed", () => {
    const none = { shown: true, copied: false, saved: false, printed: false };
    expect(isRecoveryUnsecured(none)).toBe(true);
    expect(isRecoveryUnsecured({ ...none, printed: true })).toBe(false);
    expect(isRecoveryUnsecured({ ...none, shown: false })).toBe(false);
  });
});

describe("looking the password up", () => {
  it.each<[string, string, string]>([
    ["RECOVERY_WRONG", "decrypt.recoveryWrong", ""],
    ["RECOVERY_MISSING", "decrypt.recoveryMissing", "Mail.kovault.recovery"],
    ["Error: RECOVERY_DAMAGED", "decrypt.recoveryDamaged", "Mail.kovault.recovery"],
    ["RECOVERY_STALE", "decrypt.recoveryStale", "Mail.kovault.recovery"],
  ])("%s is shown as %s", (failure, key, file) => {
    const text = recoveryErrorText(failure, "/x/Mail.kovault", "en");
    expect(text).toBe(translate("en", key, { file: "Mail.kovault.recovery" }));
    expect(text.includes(file)).toBe(true);
  });

  it("sends a complete code grouped and gives the password", async () => {
    const calls = recordInvoke({ read_recovery_password: () => "archive password" });
    expect(await lookupRecoveryPassword("/a.kovault", CODE.toLowerCase(), "en")).toEqual({ ok: true, password: "archive password" });
    expect(calls).toEqual([{ cmd: "read_recovery_password", args: { vaultPath: "/a.kovault", code: GROUPED } }]);
  });

  it("does not ask the back end with an incomplete code, and maps other failures", async () => {
    const calls = recordInvoke({ read_recovery_password: failWith("Read recovery file: Permission denied") });
    expect(await lookupRecoveryPassword("/a.kovault", "ABCD", "en")).toEqual({ ok: false, message: translate("en", "decrypt.recoveryWrong"), noFileAnswered: true });
    expect(calls).toEqual([]);
    const result = await lookupRecoveryPassword("/a.kovault", formatRecoveryCode(CODE), "en");
    expect(result).toEqual({ ok: false, message: "Read recovery file: Permission denied", noFileAnswered: false });
  });
});
