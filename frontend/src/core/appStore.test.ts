import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  accountForNewEmail,
  appStore,
  defaultJobOptions,
  initialFields,
  isChangedSavedJob,
  isSavedJobUnchanged,
  isUnsavedJob,
  jobKey,
  jobKeyIdentity,
  mergeAccount,
  defaultAccount,
  type AppState,
} from "./appStore";
import type { AccountConfig, PreflightResult } from "./types";

const account = (fields: Partial<AccountConfig> = {}): AccountConfig => ({
  ...defaultAccount(),
  email: "ana@example.org",
  username: "ana@example.org",
  imapHost: "imap.example.org",
  password: "secret",
  ...fields,
});

const preflight = { totalMessages: 3 } as PreflightResult;
const state = () => appStore.getState();

beforeEach(() => {
  appStore.setState(initialFields());
});

/** A backup job on the options step, with a tested account, a pre-flight result and a notice shown. */
function preparedBackup(): void {
  const s = state();
  s.setJobType("backup");
  s.setSourceAccount(account());
  s.setLocalDestination({ folderPath: "/backups", freshFolder: true });
  s.setSourceConnectionOk(true);
  s.setPreflightResult(preflight);
  s.setCredentialNotice({ source: true, destination: true, vault: "damaged" });
  s.setStep("options");
}

describe("mergeAccount", () => {
  it.each<[string, Partial<AccountConfig>, Partial<AccountConfig>, boolean, boolean | undefined]>([
    ["new password", {}, { password: "other" }, false, undefined],
    ["security mode, sign-in and token", {}, { encryption: "STARTTLS", authMethod: "oauth2", oauthAccessToken: "t" }, false, undefined],
    ["host in other case with blanks", {}, { imapHost: "  IMAP.Example.ORG " }, false, undefined],
    ["port as text", { imapPort: 993 }, { imapPort: "993" }, false, undefined],
    ["other port", {}, { imapPort: 143 }, true, undefined],
    ["other user name", {}, { username: "bob" }, true, undefined],
    ["host moves with exception", { skipCertCheck: true }, { imapHost: "mail.other.net" }, true, false],
    ["host moves, exception given again", { skipCertCheck: true }, { imapHost: "mail.other.net", skipCertCheck: true }, true, true],
    ["same host in other case keeps exception", { skipCertCheck: true }, { imapHost: "IMAP.example.org" }, false, true],
    ["other field keeps exception", { skipCertCheck: true }, { password: "x" }, false, true],
  ])("%s", (_name, start, update, identityChanged, skipCertCheck) => {
    const result = mergeAccount(account(start), update);
    expect(result.identityChanged).toBe(identityChanged);
    expect(result.account.skipCertCheck).toBe(skipCertCheck);
    expect(result.account).toMatchObject(Object.fromEntries(Object.entries(update).filter(([k]) => k !== "skipCertCheck")));
  });
});

describe("accountForNewEmail", () => {
  it("keeps secrets while the address stays the same or was empty", () => {
    expect(accountForNewEmail(account(), " ANA@example.org")).toEqual({ email: " ANA@example.org", username: " ANA@example.org" });
    expect(accountForNewEmail(defaultAccount(), "bob@example.org")).toEqual({ email: "bob@example.org", username: "bob@example.org" });
  });

  it("drops password, token and certificate exception of another address", () => {
    const update = accountForNewEmail(account({ oauthAccessToken: "tok", skipCertCheck: true }), "bob@example.org");
    expect(update).toEqual({ email: "bob@example.org", username: "bob@example.org", password: "", authMethod: "password", skipCertCheck: false });
    const merged = mergeAccount(account({ oauthAccessToken: "tok", authMethod: "oauth2" }), update).account;
    expect(merged.oauthAccessToken).toBeUndefined();
    expect(merged.password).toBe("");
  });
});

describe("store actions", () => {
  it("keeps connection result, pre-flight and notice when only the password changes", () => {
    preparedBackup();
    state().setSourceAccount({ password: "new" });
    expect(state()).toMatchObject({ sourceConnectionOk: true, preflightResult: preflight, localDestination: { freshFolder: true } });
    expect(state().credentialNotice).toEqual({ source: true, destination: true, vault: "damaged" });
  });

  it("resets the source side's results when the source identity changes", () => {
    preparedBackup();
    state().setDestinationConnectionOk(true);
    state().setSourceAccount({ imapHost: "imap.other.net" });
    expect(state()).toMatchObject({ sourceConnectionOk: null, destinationConnectionOk: true, preflightResult: null });
    expect(state().credentialNotice).toEqual({ source: false, destination: true, vault: "damaged" });
    expect(state().localDestination.freshFolder).toBe(false);
  });

  it("resets the destination side's results when the destination identity changes", () => {
    preparedBackup();
    state().setDestinationConnectionOk(true);
    state().setDestinationAccount({ imapHost: "imap.target.net" });
    expect(state()).toMatchObject({ sourceConnectionOk: true, destinationConnectionOk: null, preflightResult: null });
    expect(state().credentialNotice).toEqual({ source: true, destination: false, vault: "damaged" });
    expect(state().localDestination.freshFolder).toBe(true);
  });

  it.each<[string, Parameters<AppState["setLocalDestination"]>[0], boolean]>([
    ["new folder given with freshFolder", { folderPath: "/other", freshFolder: true }, true],
    ["new folder alone", { folderPath: "/other" }, false],
    ["new format alone", { format: "mbox" }, false],
    ["packaging alone", { packaging: "zip" }, true],
    ["same folder again", { folderPath: "/backups" }, true],
  ])("setLocalDestination: %s", (_name, update, freshFolder) => {
    state().setLocalDestination({ folderPath: "/backups", freshFolder: true });
    state().setLocalDestination(update);
    expect(state().localDestination.freshFolder).toBe(freshFolder);
  });

  it("merges options and progress, and appends log lines", () => {
    state().setJobOptions({ dryRun: true });
    state().setJobProgress({ processedMessages: 4, logLines: ["a"] });
    state().appendLogLine("b");
    expect(state().jobOptions).toEqual({ ...defaultJobOptions, dryRun: true });
    expect(state().jobProgress).toMatchObject({ processedMessages: 4, totalMessages: 0, logLines: ["a", "b"] });
  });

  it("never changes a default record through the job", () => {
    state().jobOptions.includeFolders.push("INBOX");
    state().sourceAccount.imapHost = "changed";
    state().jobProgress.logLines.push("x");
    state().resetJob();
    expect(defaultJobOptions.includeFolders).toEqual([]);
    expect(state().jobOptions.includeFolders).toEqual([]);
    expect(state().sourceAccount.imapHost).toBe("");
    expect(state().jobProgress.logLines).toEqual([]);
  });

  it("resetJob starts a new job but keeps appearance, country, pending archive and plain folders", () => {
    preparedBackup();
    const s = state();
    s.setLocale("tr");
    s.setLargeView(true);
    s.setTheme("dark");
    s.setCountry("DE");
    s.setCountryOverride("AT");
    s.setPendingVaultPath("/tmp/a.kovault");
    s.setPlainFoldersLeft(["/backups/plain"]);
    s.setRecoveryUnsecured(true);
    s.setJobSaved(true, { id: "p1", name: "Mine" });
    s.setJobStatus("completed");
    s.resetJob();
    const kept = { locale: "tr", largeView: true, theme: "dark", country: "DE", countryOverride: "AT", pendingVaultPath: "/tmp/a.kovault", plainFoldersLeft: ["/backups/plain"] };
    expect(state()).toMatchObject({ ...initialFields(), ...kept });
  });

  it("setStep scrolls the page and every scrolling panel to the top", async () => {
    const panel = document.createElement("div");
    panel.className = "flex overflow-y-auto";
    panel.scrollTop = 50;
    document.body.append(panel);
    const scrollTo = vi.spyOn(window, "scrollTo").mockImplementation(() => {});
    state().setStep("source");
    expect(state().currentStep).toBe("source");
    expect(scrollTo).toHaveBeenCalledWith({ top: 0, left: 0, behavior: "instant" });
    await new Promise((resolve) => requestAnimationFrame(resolve));
    expect(panel.scrollTop).toBe(0);
    panel.remove();
  });
});

describe("notifications", () => {
  it.each<[string, (s: AppState) => void, number]>([
    ["same plain folders", (s) => s.setPlainFoldersLeft(["/a", "/b"]), 0],
    ["same plain folders in another order", (s) => s.setPlainFoldersLeft(["/b", "/a"]), 1],
    ["fewer plain folders", (s) => s.setPlainFoldersLeft(["/a"]), 1],
    ["same recovery flag", (s) => s.setRecoveryUnsecured(false), 0],
    ["other recovery flag", (s) => s.setRecoveryUnsecured(true), 1],
    ["an account change with reset results", (s) => s.setSourceAccount({ imapHost: "h" }), 1],
  ])("%s notifies %i time(s)", (_name, act, times) => {
    state().setPlainFoldersLeft(["/a", "/b"]);
    const listener = vi.fn();
    const unsubscribe = appStore.subscribe(listener);
    act(state());
    unsubscribe();
    expect(listener).toHaveBeenCalledTimes(times);
  });

  it("stores a copy of the plain-folder list", () => {
    const paths = ["/a"];
    state().setPlainFoldersLeft(paths);
    paths.push("/b");
    expect(state().plainFoldersLeft).toEqual(["/a"]);
  });
});

describe("job keys and saved-job comparisons", () => {
  function savedBackup(): void {
    preparedBackup();
    state().setJobSaved(true, { id: "p1", name: "Backup" });
  }
  const verdict = () => ({
    unchanged: isSavedJobUnchanged(state()),
    changed: isChangedSavedJob(state()),
    unsaved: isUnsavedJob(state()),
  });

  it("writes identity and filters as compact JSON", () => {
    savedBackup();
    expect(jobKey(state())).toBe(
      '[["backup","generic","imap.example.org",993,"ana@example.org","ana@example.org",null],[["/backups","eml","none"],null,null,null,null,null,"all"]]',
    );
    state().setJobType("migration");
    state().setDestinationAccount({ imapHost: "t.example", email: "t@x", username: "t" });
    state().setJobOptions({ destinationFolderPrefix: "Old/", dateFilterAfter: "2020-01-01", minSizeKB: 5 });
    expect(jobKey(state())).toBe(
      '[["migration","generic","imap.example.org",993,"ana@example.org","ana@example.org",["generic","t.example",993,"t","t@x"]],[null,"Old/","2020-01-01",null,5,null,"all"]]',
    );
  });

  it.each<[string, (s: AppState) => void, { unchanged: boolean; changed: boolean; unsaved: boolean }]>([
    ["nothing changed", () => {}, { unchanged: true, changed: false, unsaved: false }],
    ["folder selection", (s) => s.setJobOptions({ includeFolders: ["INBOX"], dryRun: true, recoveryCode: false }), { unchanged: true, changed: false, unsaved: false }],
    ["password and certificate exception", (s) => s.setSourceAccount({ password: "p", skipCertCheck: true }), { unchanged: true, changed: false, unsaved: false }],
    ["destination account of a backup", (s) => s.setDestinationAccount({ imapHost: "x" }), { unchanged: true, changed: false, unsaved: false }],
    ["fresh folder", (s) => s.setLocalDestination({ freshFolder: false }), { unchanged: true, changed: false, unsaved: false }],
    ["date filter", (s) => s.setJobOptions({ dateFilterAfter: "2024-01-01" }), { unchanged: false, changed: true, unsaved: true }],
    ["packaging", (s) => s.setLocalDestination({ packaging: "encrypted" }), { unchanged: false, changed: true, unsaved: true }],
    ["host letter case", (s) => s.setSourceAccount({ imapHost: "IMAP.example.org" }), { unchanged: false, changed: false, unsaved: true }],
    ["source host", (s) => s.setSourceAccount({ imapHost: "imap.other.net" }), { unchanged: false, changed: false, unsaved: true }],
    ["source provider", (s) => s.setSourceProvider("gmail"), { unchanged: false, changed: false, unsaved: true }],
  ])("after changing %s", (_name, change, expected) => {
    savedBackup();
    change(state());
    expect(verdict()).toEqual(expected);
  });

  it("keeps the connection result when the host changes only its letter case", () => {
    savedBackup();
    state().setSourceAccount({ imapHost: "IMAP.example.org" });
    expect(state().sourceConnectionOk).toBe(true);
  });

  it("leaves the local destination out of a migration's key", () => {
    state().setJobType("migration");
    const before = jobKey(state());
    state().setLocalDestination({ folderPath: "/x", packaging: "zip" });
    expect(jobKey(state())).toBe(before);
  });

  it.each<[string, Partial<AppState>, boolean]>([
    ["a new job on the source step", { currentStep: "source" }, true],
    ["on the welcome screen", { currentStep: "welcome" }, false],
    ["on the job-type screen", { currentStep: "jobType" }, false],
    ["without a job type", { currentStep: "source", jobType: null }, false],
    ["without a source host", { currentStep: "finished", sourceAccount: defaultAccount() }, false],
  ])("isUnsavedJob %s is %s", (_name, fields, expected) => {
    state().setJobType("backup");
    state().setSourceAccount(account());
    appStore.setState(fields);
    expect(isUnsavedJob(state())).toBe(expected);
  });

  it("a saved job without a profile record is never a changed saved job", () => {
    preparedBackup();
    state().setJobSaved(true);
    state().setJobOptions({ maxSizeKB: 10 });
    expect(state().savedProfile).toBeNull();
    expect(isChangedSavedJob(state())).toBe(false);
    state().setJobSaved(false);
    expect(state().savedJobKey).toBeNull();
  });

  it.each([
    ['[["backup",1],[2]]', '["backup",1]'],
    ['[ [ "a" ] , [] ]', '["a"]'],
    ["[]", null],
    ['{"a":1}', null],
    ["not json", null],
    ["", null],
  ])("jobKeyIdentity(%j) is %j", (key, expected) => {
    expect(jobKeyIdentity(key)).toBe(expected);
  });
});
