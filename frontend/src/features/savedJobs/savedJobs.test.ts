import { beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, defaultAccount, defaultLocalDestination, newJobOptions } from "../../core/appStore";
import type { AccountConfig, JobType } from "../../core/types";
import { failWith, recordInvoke, type Handler } from "../../test/recordingInvoke";
import {
  accountFromSaved,
  createSavedJob,
  deleteSavedJob,
  jobLabel,
  LEGACY_PROFILES_KEY,
  loadSavedJobs,
  migrateLegacyProfiles,
  missingPasswords,
  readSavedJobs,
  readSavedPassword,
  savedAccountFields,
  settleResumedJob,
  savedJobOptions,
  type JobToSave,
  type SavedJob,
} from "./savedJobs";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));

const account = (email: string, fields: Partial<AccountConfig> = {}): AccountConfig => ({
  ...defaultAccount(),
  email,
  username: email,
  imapHost: `imap.${email.split("@")[1]}`,
  password: `pw-${email}`,
  ...fields,
});

function job(jobType: JobType, source: Partial<AccountConfig> = {}, destination: Partial<AccountConfig> = {}): JobToSave {
  return {
    jobType,
    sourceProvider: "generic",
    sourceAccount: account("ana@one.example", source),
    destinationProvider: "generic",
    destinationAccount: account("ben@two.example", destination),
    localDestination: { ...defaultLocalDestination(), folderPath: "/backups", freshFolder: true },
    jobOptions: newJobOptions(),
  };
}

const commandsOf = (calls: { cmd: string; args: Record<string, unknown> }[]) =>
  calls.map(({ cmd, args }) => (cmd === "store_credential" ? `${cmd}:${args.key}` : cmd));

describe("createSavedJob", () => {
  it.each<[string, JobToSave, boolean, string[]]>([
    ["migration with both passwords", job("migration"), true,
      ["store_credential:source", "store_credential:destination", "db_save_profile"]],
    ["OAuth source stores only the destination", job("migration", { authMethod: "oauth2", password: "" }), true,
      ["store_credential:destination", "db_save_profile"]],
    ["backup stores at most the source, even with a destination password", job("backup"), true,
      ["store_credential:source", "db_save_profile"]],
    ["empty passwords store nothing", job("migration", { password: "" }, { password: "" }), true, ["db_save_profile"]],
    ["without passwords no vault call", job("migration"), false, ["db_save_profile"]],
  ])("%s", async (_name, toSave, savePasswords, expected) => {
    const calls = recordInvoke();
    const created = await createSavedJob(toSave, "My job", savePasswords);
    expect(commandsOf(calls)).toEqual(expected);
    expect(created.passwordsStored).toBe(expected.some((c) => c.startsWith("store_credential")));
    expect(created.passwordError).toBeUndefined();
  });

  it("writes the record without passwords, tokens or the fresh-folder choice", async () => {
    const calls = recordInvoke();
    const { profile } = await createSavedJob(job("migration", { oauthAccessToken: "tok" }), "Mine", true);
    const save = calls.find((c) => c.cmd === "db_save_profile")!;
    expect(save.args).toMatchObject({ id: profile.id, name: "Mine" });
    const data = save.args.dataJson as string;
    expect(data).not.toMatch(/pw-|tok|password"|freshFolder/);
    const stored = JSON.parse(data) as SavedJob;
    expect(Object.keys(stored)).toEqual([
      "id", "name", "createdAt", "updatedAt", "jobType", "sourceProvider", "sourceAccount", "destinationProvider",
      "destinationAccount", "localDestination", "jobOptions", "optionsVersion", "credentialsSaved",
    ]);
    expect(stored).toMatchObject({ optionsVersion: 2, credentialsSaved: true, localDestination: { folderPath: "/backups", format: "eml", packaging: "none" } });
    expect(profile.id).toMatch(/^profile_\d+_[0-9a-z]{6}$/);
    expect(stored.createdAt).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    for (const c of calls.filter((c) => c.cmd === "store_credential")) {
      expect(c.args).toMatchObject({ profileId: profile.id, masterPassword: null });
    }
  });

  it("keeps the first password failure and still saves", async () => {
    const calls = recordInvoke({
      store_credential: ({ key }) => {
        if (key === "source") throw "VAULT_UNAVAILABLE:keystore-missing";
        return null;
      },
    });
    const created = await createSavedJob(job("migration"), "J", true);
    expect(commandsOf(calls)).toEqual(["store_credential:source", "store_credential:destination", "db_save_profile"]);
    expect(created).toMatchObject({ passwordsStored: true, passwordError: "VAULT_UNAVAILABLE:keystore-missing" });
  });

  it("names an empty failure \"unknown error\"", async () => {
    recordInvoke({ store_credential: failWith("") });
    const created = await createSavedJob(job("backup"), "J", true);
    expect(created).toMatchObject({ passwordsStored: false, passwordError: "unknown error" });
    expect(created.profile.credentialsSaved).toBe(false);
  });

  it("removes the passwords it stored when the record cannot be written, then fails", async () => {
    const calls = recordInvoke({ db_save_profile: failWith("Failed to save profile: disk I/O error") });
    await expect(createSavedJob(job("migration"), "J", true)).rejects.toBe("Failed to save profile: disk I/O error");
    expect(commandsOf(calls)).toEqual([
      "store_credential:source", "store_credential:destination", "db_save_profile", "delete_profile_credentials",
    ]);
    expect(calls[3].args).toEqual({ profileId: calls[0].args.profileId });
  });

  it("rethrows the write failure even when removing the passwords fails too", async () => {
    recordInvoke({ db_save_profile: failWith("write failed"), delete_profile_credentials: failWith("Vault lock error: x") });
    vi.spyOn(console, "warn").mockImplementation(() => {});
    await expect(createSavedJob(job("backup"), "J", true)).rejects.toBe("write failed");
  });

  it("removes nothing when no password was stored", async () => {
    const calls = recordInvoke({ db_save_profile: failWith("write failed") });
    await expect(createSavedJob(job("backup"), "J", false)).rejects.toBe("write failed");
    expect(commandsOf(calls)).toEqual(["db_save_profile"]);
  });

  it("updates an existing saved job under its id", async () => {
    const calls = recordInvoke();
    const { profile } = await createSavedJob(job("backup"), "Renamed", true, "profile_1_abcdef");
    expect(profile.id).toBe("profile_1_abcdef");
    expect(calls.map((c) => c.args.profileId ?? c.args.id)).toEqual(["profile_1_abcdef", "profile_1_abcdef"]);
  });
});

describe("settleResumedJob", () => {
  const onScreen = (id: string | null) => ({
    ...appStore.getState(), ...job("backup"), savedProfile: id === null ? null : { id, name: "Paused: ana@one.example \u2013 1/2/2027" },
  });
  const row = (record: Partial<SavedJob>) => ({ id: record.id, name: record.name, data: JSON.stringify(record) });

  it("makes a resumed paused job a saved job under the job's label, keeping the rest of its record", async () => {
    const paused = { id: "p1", name: "Paused: ana@one.example \u2013 1/2/2027", credentialsSaved: true, paused: true };
    const calls = recordInvoke({ db_load_profiles: () => [row(paused)] });
    const settled = await settleResumedJob(onScreen("p1"));
    expect(settled).toMatchObject({ id: "p1", name: "ana@one.example \u2192 local", credentialsSaved: true });
    const saved = calls.find((c) => c.cmd === "db_save_profile")!;
    expect(saved.args.name).toBe("ana@one.example \u2192 local");
    expect(JSON.parse(saved.args.dataJson as string)).not.toHaveProperty("paused");
  });

  it.each([
    ["a saved job that was not paused", "p2"],
    ["a job that is not saved", null],
  ])("leaves %s alone", async (_, id) => {
    const calls = recordInvoke({ db_load_profiles: () => [row({ id: "p2", name: "Work" })] });
    expect(await settleResumedJob(onScreen(id))).toBeUndefined();
    expect(calls.map((c) => c.cmd)).not.toContain("db_save_profile");
  });
});

describe("savedJobOptions", () => {
  const defaults = newJobOptions();
  it.each<[string, Partial<SavedJob>, Partial<typeof defaults>]>([
    ["without a version, avoidDuplicates is switched off", { jobOptions: { ...defaults, avoidDuplicates: true } }, { avoidDuplicates: false }],
    ["version 1 is upgraded the same way", { optionsVersion: 1, jobOptions: { ...defaults, avoidDuplicates: true } }, { avoidDuplicates: false }],
    ["version 2 keeps its value", { optionsVersion: 2, jobOptions: { ...defaults, avoidDuplicates: true } }, { avoidDuplicates: true }],
    ["a missing later option gets its default", { optionsVersion: 2, jobOptions: { dryRun: true } as never }, { dryRun: true, maxSizeKB: null, recoveryCode: true }],
    ["an undefined value is dropped", { optionsVersion: 2, jobOptions: { attachmentFilter: undefined } as never }, { attachmentFilter: "all" }],
    ["no options at all", {}, defaults],
  ])("%s", (_name, record, expected) => {
    const options = savedJobOptions(record);
    expect(options).toMatchObject(expected);
    expect(Object.keys(options)).toEqual(Object.keys(defaults));
  });
});

describe("accounts", () => {
  it("writes skipCertCheck only when set and brings an OAuth account back signed out", () => {
    const oauth = account("ana@gmail.com", { authMethod: "oauth2", oauthAccessToken: "tok", skipCertCheck: false });
    const saved = savedAccountFields(oauth);
    expect(saved).not.toHaveProperty("skipCertCheck");
    expect(savedAccountFields({ ...oauth, skipCertCheck: true }).skipCertCheck).toBe(true);
    const loaded = accountFromSaved(saved);
    expect(loaded).toMatchObject({ authMethod: "oauth2", password: "" });
    expect(loaded).not.toHaveProperty("oauthAccessToken");
    expect(accountFromSaved(savedAccountFields(account("b@x.example", { password: "" })), "pw").authMethod).toBe("password");
  });

  it("reports missing passwords only for saved credentials, password logins with a host, and a migration's destination", () => {
    const empty = account("a@x.example", { password: "" });
    const oauth = account("a@x.example", { password: "", authMethod: "oauth2" });
    expect(missingPasswords({ credentialsSaved: false, jobType: "migration" }, empty, empty)).toEqual({ source: false, destination: false });
    expect(missingPasswords({ credentialsSaved: true, jobType: "migration" }, oauth, empty)).toEqual({ source: false, destination: true });
    expect(missingPasswords({ credentialsSaved: true, jobType: "backup" }, empty, empty)).toEqual({ source: true, destination: false });
    expect(missingPasswords({ credentialsSaved: true, jobType: "backup" }, { ...empty, imapHost: "" }, empty).source).toBe(false);
  });

  it("labels a job by its addresses, else its providers", () => {
    const state = { ...job("migration"), sourceProvider: "gmx", destinationProvider: "posteo" };
    expect(jobLabel(state)).toBe("ana@one.example \u2192 ben@two.example");
    expect(jobLabel({ ...state, sourceAccount: defaultAccount(), destinationAccount: defaultAccount() })).toBe("gmx \u2192 posteo");
    expect(jobLabel({ ...state, jobType: "archive" })).toBe("ana@one.example \u2192 local");
  });
});

describe("reading saved jobs", () => {
  const row = (name: string, data: string) => ({ id: `id-${name}`, name, data, created_at: "", updated_at: "" });
  const good = (name: string) => row(name, JSON.stringify({ id: `id-${name}`, name }));

  it("gives the records in the database's order", async () => {
    recordInvoke({ db_load_profiles: () => [good("b"), good("a")] });
    expect((await loadSavedJobs()).map((j) => j.name)).toEqual(["b", "a"]);
  });

  it("lists nothing when a row is not JSON, but the reader names that row and keeps the others", async () => {
    recordInvoke({ db_load_profiles: () => [good("a"), row("Broken", "{not json"), row("", "null"), good("c")] });
    expect(await loadSavedJobs()).toEqual([]);
    const read = await readSavedJobs();
    expect(read.jobs.map((j) => j.name)).toEqual(["a", "c"]);
    expect(read.unreadable).toEqual(["Broken", "id-"]);
  });

  it("lists nothing when the command fails, while the reader fails with the command's text", async () => {
    recordInvoke({ db_load_profiles: failWith("Failed to query profiles: database is locked") });
    expect(await loadSavedJobs()).toEqual([]);
    await expect(readSavedJobs()).rejects.toBe("Failed to query profiles: database is locked");
  });

  it.each<[string, Handler, { password: string; error?: string }]>([
    ["a text is the password", () => "s3cret", { password: "s3cret" }],
    ["anything else is empty", () => 42, { password: "" }],
    ["a failure gives its text", failWith("Password not found."), { password: "", error: "Password not found." }],
    ["an empty failure is an unknown error", failWith(""), { password: "", error: "unknown error" }],
  ])("reading a password: %s", async (_name, answer, expected) => {
    const calls = recordInvoke({ load_credential: answer });
    expect(await readSavedPassword("p1", "destination")).toEqual(expected);
    expect(calls[0].args).toEqual({ profileId: "p1", key: "destination", masterPassword: null });
  });
});

describe("deleteSavedJob", () => {
  it("deletes the row, then the passwords", async () => {
    const calls = recordInvoke();
    await deleteSavedJob("p1");
    await Promise.resolve();
    expect(calls).toEqual([
      { cmd: "db_delete_profile", args: { id: "p1" } },
      { cmd: "delete_profile_credentials", args: { profileId: "p1" } },
    ]);
  });

  it("stops with the failure and keeps the passwords when the row cannot be deleted", async () => {
    const calls = recordInvoke({ db_delete_profile: failWith("Failed to delete profile: database is locked") });
    await expect(deleteSavedJob("p1")).rejects.toBe("Failed to delete profile: database is locked");
    await Promise.resolve();
    expect(calls.map((c) => c.cmd)).toEqual(["db_delete_profile"]);
  });
});

describe("migrateLegacyProfiles", () => {
  beforeEach(() => localStorage.setItem(LEGACY_PROFILES_KEY, '[{"id":"old","name":"Old"}]'));

  it("hands the list over unchanged into an empty database and removes the key", async () => {
    const calls = recordInvoke({ db_load_profiles: () => [] });
    await migrateLegacyProfiles();
    expect(calls[1]).toEqual({ cmd: "db_migrate_profiles", args: { profilesJson: '[{"id":"old","name":"Old"}]' } });
    expect(localStorage.getItem(LEGACY_PROFILES_KEY)).toBeNull();
  });

  it("only removes the key when the database already holds saved jobs", async () => {
    const calls = recordInvoke({ db_load_profiles: () => [{ id: "x" }] });
    await migrateLegacyProfiles();
    expect(calls.map((c) => c.cmd)).toEqual(["db_load_profiles"]);
    expect(localStorage.getItem(LEGACY_PROFILES_KEY)).toBeNull();
  });

  it("leaves the key for the next start when the move fails", async () => {
    recordInvoke({ db_load_profiles: () => [], db_migrate_profiles: failWith("Invalid profiles JSON: x") });
    vi.spyOn(console, "warn").mockImplementation(() => {});
    await migrateLegacyProfiles();
    expect(localStorage.getItem(LEGACY_PROFILES_KEY)).not.toBeNull();
  });

  it("does nothing without the key", async () => {
    localStorage.removeItem(LEGACY_PROFILES_KEY);
    const calls = recordInvoke();
    await migrateLegacyProfiles();
    expect(calls).toEqual([]);
  });
});
