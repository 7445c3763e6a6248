import { describe, expect, it } from "vitest";
import { defaultAccount, initialFields, jobKey } from "../../core/appStore";
import { translate } from "../../core/i18n";
import { explorerOpenRequest, homeDecision, parseExplorerRequest, topOverlay } from "../../core/navigation";
import { keepExistingFolders, mergeCheckedFolders, withPlainFolder } from "../../core/plainFolders";
import { hasPendingWork, quitDialogKind, quitDialogText, type QuitDialogKind } from "./pendingWork";

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);
const folderA = "/home/u/backup-a";
const folderB = "/home/u/backup-b";
const folderC = "/home/u/backup-c";

describe("quitDialogKind", () => {
  const none = { unsaved: false, changed: false, plainFolders: [] as string[], recoveryUnsecured: false };
  it.each<[string, Parameters<typeof quitDialogKind>[0], QuitDialogKind]>([
    ["a running job, nothing else pending", { ...none, open: "running" }, { kind: "running" }],
    ["a running job with folders and a code", { ...none, open: "running", unsaved: true, plainFolders: [folderA], recoveryUnsecured: true }, { kind: "running" }],
    ["one plain folder, code secured", { ...none, open: "unsaved", plainFolders: [folderA] }, { kind: "leave", plainFolders: [folderA], recovery: false }],
    ["an unsaved job and two folders", { ...none, open: "unsaved", unsaved: true, plainFolders: [folderA, folderB] }, { kind: "save", changed: false, plainFolders: [folderA, folderB], recovery: false }],
    ["unsecured code and a folder, job saved", { ...none, open: "unsaved", plainFolders: [folderA], recoveryUnsecured: true }, { kind: "leave", plainFolders: [folderA], recovery: true }],
    ["unsecured code only", { ...none, open: "unsaved", recoveryUnsecured: true }, { kind: "leave", plainFolders: [], recovery: true }],
    ["unsecured code and an unsaved job", { ...none, open: "unsaved", unsaved: true, recoveryUnsecured: true }, { kind: "save", changed: false, plainFolders: [], recovery: true }],
    ["a changed saved job", { ...none, open: "unsaved", unsaved: true, changed: true }, { kind: "save", changed: true, plainFolders: [], recovery: false }],
    ["nothing pending at all", { ...none, open: "unsaved" }, { kind: "save", changed: false, plainFolders: [], recovery: false }],
  ])("%s", (_name, input, expected) => {
    expect(quitDialogKind(input)).toEqual(expected);
  });

  it("copies the folder list", () => {
    const plainFolders = [folderA];
    const kind = quitDialogKind({ open: "unsaved", unsaved: false, changed: false, plainFolders, recoveryUnsecured: false });
    plainFolders.push(folderB);
    expect(kind).toEqual({ kind: "leave", plainFolders: [folderA], recovery: false });
  });
});

describe("quitDialogText", () => {
  const plainText = en("quit.plainText", { folder: folderA });
  const also = en("quit.plainAlso", { folder: folderA });
  it.each<[string, QuitDialogKind, Partial<ReturnType<typeof quitDialogText>>]>([
    ["running", { kind: "running" }, {
      title: en("quit.title"), main: en("quit.text"), plainExtra: undefined, recoveryExtra: undefined,
      describedBy: "quit-text", folders: [], firstFolder: "" }],
    ["leave with one folder", { kind: "leave", plainFolders: [folderA], recovery: false }, {
      title: en("quit.plainTitle"), main: plainText, plainExtra: undefined, recoveryExtra: undefined,
      describedBy: "quit-text", folders: [folderA], firstFolder: folderA }],
    ["leave with three folders", { kind: "leave", plainFolders: [folderA, folderB, folderC], recovery: false }, {
      main: `${plainText} 2 more unencrypted folders are also still on this computer.` }],
    ["save of an unsaved job with two folders", { kind: "save", changed: false, plainFolders: [folderA, folderB], recovery: false }, {
      title: en("quit.unsavedTitle"), main: en("quit.unsavedText"),
      plainExtra: `${also} ${en("quit.plainMore.one")}`, recoveryExtra: undefined, describedBy: "quit-text quit-text-plain" }],
    ["leave with a code and a folder", { kind: "leave", plainFolders: [folderA], recovery: true }, {
      title: en("recovery.unsecuredTitle"), main: en("recovery.unsecuredText"), plainExtra: also, recoveryExtra: undefined,
      describedBy: "quit-text quit-text-plain" }],
    ["leave with a code only", { kind: "leave", plainFolders: [], recovery: true }, {
      title: en("recovery.unsecuredTitle"), main: en("recovery.unsecuredText"), plainExtra: undefined, recoveryExtra: undefined }],
    ["save with a code", { kind: "save", changed: false, plainFolders: [], recovery: true }, {
      title: en("quit.unsavedTitle"), main: en("quit.unsavedText"), plainExtra: undefined,
      recoveryExtra: en("recovery.unsecuredNote"), describedBy: "quit-text quit-text-recovery" }],
    ["save of a changed job with a folder and a code", { kind: "save", changed: true, plainFolders: [folderA], recovery: true }, {
      title: en("quit.changedTitle"), main: en("quit.changedText"), plainExtra: also,
      recoveryExtra: en("recovery.unsecuredNote"), describedBy: "quit-text quit-text-plain quit-text-recovery" }],
  ])("%s", (_name, kind, expected) => {
    expect(quitDialogText(kind, "en")).toMatchObject(expected);
  });

  it("writes the texts in the given language", () => {
    const text = quitDialogText({ kind: "leave", plainFolders: [folderA, folderB], recovery: false }, "de");
    expect(text.title).toBe(translate("de", "quit.plainTitle"));
    expect(text.main).toContain(folderA);
    expect(text.main.endsWith(translate("de", "quit.plainMore.one"))).toBe(true);
  });
});

describe("pending work and the plain-folder list", () => {
  it.each<[boolean, string[], boolean, boolean]>([
    [false, [], false, false],
    [true, [], false, true],
    [false, [folderA], false, true],
    [false, [], true, true],
  ])("unsaved %s, folders %j, code %s → %s", (unsaved, plainFolders, recoveryUnsecured, pending) => {
    expect(hasPendingWork({ unsaved, plainFolders, recoveryUnsecured })).toBe(pending);
  });

  it("adds a path once, never an empty one, and removes it", () => {
    expect(withPlainFolder([folderA], folderA, true)).toEqual([folderA]);
    expect(withPlainFolder([folderA], folderB, true)).toEqual([folderA, folderB]);
    expect(withPlainFolder([folderA], "", true)).toEqual([folderA]);
    expect(withPlainFolder([folderA, folderB], folderA, false)).toEqual([folderB]);
  });

  it("keeps folders whose check fails or says they exist, in order", async () => {
    const exists = async (path: string) => {
      if (path === folderB) throw "NOT_ALLOWED";
      return path !== folderA;
    };
    expect(await keepExistingFolders([folderA, folderB, folderC], exists)).toEqual([folderB, folderC]);
  });

  it("drops only checked paths that are gone and keeps paths added meanwhile", () => {
    expect(mergeCheckedFolders([folderA, folderB, folderC], [folderA, folderB], [folderB])).toEqual([folderB, folderC]);
  });
});

describe("frame decisions", () => {
  it.each<[string, Parameters<typeof explorerOpenRequest>[0], object]>([
    ["archive once its folder is deleted", { encryptedChosen: true, packagingDone: true, encryptionSkipped: false, plainFolderDeleted: true, archivePath: "/a.kovault", folder: "/f" }, { kind: "archive", path: "/a.kovault" }],
    ["folder while it still exists", { encryptedChosen: true, packagingDone: true, encryptionSkipped: false, plainFolderDeleted: false, archivePath: "/a.kovault", folder: "/f" }, { kind: "folder", path: "/f" }],
    ["folder when encryption was skipped", { encryptedChosen: true, packagingDone: true, encryptionSkipped: true, plainFolderDeleted: true, archivePath: "/a.kovault", folder: "/f" }, { kind: "folder", path: "/f" }],
  ])("explorer opens the %s", (_name, finished, expected) => {
    expect(explorerOpenRequest(finished)).toEqual(expected);
  });

  it.each<[unknown, object | undefined]>([
    [{ kind: "folder", path: "/x", extra: 1 }, { kind: "folder", path: "/x" }],
    [{ kind: "archive", path: " /a.kovault" }, { kind: "archive", path: " /a.kovault" }],
    [{ kind: "file", path: "/x" }, undefined],
    [{ kind: "folder", path: "  " }, undefined],
    [null, undefined],
  ])("explorer request %j", (value, expected) => {
    expect(parseExplorerRequest(value)).toEqual(expected);
  });

  it.each<[string, object, string]>([
    ["welcome", { currentStep: "welcome", jobType: "backup" }, "stay"],
    ["running", { currentStep: "running", jobType: "backup", jobStatus: "running" }, "stay"],
    ["running, stopping", { currentStep: "running", jobType: "backup", jobStatus: "stopping" }, "stay"],
    ["running, stopped", { currentStep: "running", jobType: "backup", jobStatus: "cancelled" }, "confirm"],
    ["running, failed", { currentStep: "running", jobType: "backup", jobStatus: "failed" }, "confirm"],
    ["no job type", { currentStep: "jobType", jobType: null }, "home"],
    ["an unsaved job", { currentStep: "source", jobType: "backup" }, "confirm"],
    ["finished and saved unchanged", { currentStep: "finished", jobType: "backup", saved: true }, "home"],
    ["finished, saved, code unsecured", { currentStep: "finished", jobType: "backup", saved: true, recoveryUnsecured: true }, "confirm"],
  ])("logo button on %s", (_name, fields, decision) => {
    const { saved, ...rest } = fields as { saved?: boolean };
    const state = { ...initialFields(), sourceAccount: { ...defaultAccount(), imapHost: "h" }, ...rest } as ReturnType<typeof initialFields>;
    if (saved) state.savedJobKey = jobKey(state);
    expect(homeDecision(state)).toBe(decision);
  });

  it.each<[object, object, string | undefined]>([
    [{ steps: true, settings: true }, {}, "steps"],
    [{ settings: true, jobs: true, help: true }, {}, "settings"],
    [{ help: true }, {}, "help"],
    [{ homeConfirm: false }, {}, undefined],
    [{ steps: true }, { modalOpen: true }, undefined],
    [{ steps: true }, { composing: true }, undefined],
    [{ steps: true }, { defaultPrevented: true }, undefined],
  ])("Escape with %j and %j closes %s", (open, context, expected) => {
    expect(topOverlay(open, { modalOpen: false, defaultPrevented: false, composing: false, ...context })).toBe(expected);
  });
});
