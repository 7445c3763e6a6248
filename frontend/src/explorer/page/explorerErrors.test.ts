// The explorer's failure texts by code and operation, the decryption's own texts, and the path names it shows.
import { describe, expect, it } from "vitest";
import { translate } from "../../core/i18n";
import { decryptErrorText, explorerErrorText, type ExplorerOperation } from "./explorerErrors";
import { baseName, parentFolder } from "../../core/pathNames";

const en = (key: string) => translate("en", key);

describe("explorerErrorText", () => {
  it.each<[string, ExplorerOperation, string]>([
    ["NOT_ALLOWED", "save", "explorer.err.saveNotAllowed"],
    ["NOT_ALLOWED", "unpack", "explorer.err.zipNotAllowed"],
    ["NOT_ALLOWED: /etc/x", "open", "explorer.err.notAllowed"],
    ["TOO_LARGE", "save", "explorer.err.saveTooLarge"],
    ["TOO_LARGE", "unpack", "explorer.err.unpackTooLarge"],
    ["TOO_LARGE", "open", "explorer.err.generic"],
    ["TOO_MANY_FILES", "unpack", "explorer.err.tooManyFilesZip"],
    ["TOO_MANY_FILES", "open", "explorer.err.tooManyFiles"],
    ["read: NOT_FOUND", "print", "explorer.err.notFound"],
    ["READ_FAILED", "open", "errors.fileNotRead"],
    ["WRITE_FAILED", "save", "explorer.err.writeFailed"],
    ["UNSUPPORTED_ZIP", "unpack", "explorer.err.unsupportedZip"],
    ["NO_MAIL_FILES", "unpack", "explorer.err.noMailInZip"],
    ["PRINT_FAILED", "print", "explorer.err.printFailed"],
    ["NOT_ALLOWED and NOT_FOUND", "open", "explorer.err.notAllowed"],
    ["XNOT_ALLOWED", "open", "explorer.err.generic"],
    ["NOT_ALLOWED_X", "save", "explorer.err.saveFailed"],
    ["something broke", "save", "explorer.err.saveFailed"],
    ["something broke", "print", "explorer.err.printFailed"],
    ["something broke", "unpack", "explorer.err.generic"],
  ])("%s on %s", (text, operation, key) => {
    expect(explorerErrorText(text, operation, "en")).toBe(en(key));
  });

  it("gives the disk-full sentence for every operation, with the free room", () => {
    const text = explorerErrorText("DISK_FULL:/m|1048576", "save", "en");
    expect(text).toBe(translate("en", "errors.diskFull").replace("{free}", "1.0 MB"));
    expect(explorerErrorText(new Error("write: No space left on device"), "open", "en")).toBe(en("errors.diskFullNoAmount"));
  });

  it("keeps a text the back-end mapping translates", () => {
    expect(explorerErrorText("Login failed: [AUTHENTICATIONFAILED] x", "open", "en")).not.toBe(en("explorer.err.generic"));
  });
});

describe("decryptErrorText", () => {
  it.each([
    ["Decryption failed — wrong password or corrupted file.", "settings.wrongPasswordOrCorrupted"],
    ["Wrong password or corrupted file.", "settings.wrongPasswordOrCorrupted"],
    ["Decryption failed — the password does not fit", "errors.unexpected"],
    ["Archive damaged or incomplete: tar: a header's checksum does not match", "decrypt.damaged"],
    ["Read archive: tar: a header's checksum does not match", "explorer.err.generic"],
    ["Create output folder: permission denied", "explorer.err.writeFailed"],
    ["Unsupported vault version 2. Update Korvanta.", "decrypt.newerVersion"],
    ["Not a valid .kovault file", "explorer.err.notAnArchive"],
    ["NOT_FOUND", "explorer.err.notFound"],
  ])("%s", (text, key) => {
    expect(decryptErrorText(text, "en")).toBe(en(key));
  });
});

describe("path names", () => {
  it.each([
    ["/a/b/", "b", "/a/b"],
    ["/x.kovault", "x.kovault", "/"],
    ["/a/b.mbox", "b.mbox", "/a"],
    ["b.eml", "b.eml", ""],
    ["C:\\Mail\\a.pst", "a.pst", "C:\\Mail"],
    ["C:\\a.pst", "a.pst", "C:\\"],
    ["C:", "", ""],
    ["C:/Mail/a b.eml", "a b.eml", "C:/Mail"],
    ["\\\\server\\share\\x.zip", "x.zip", "\\\\server\\share"],
    ["/odd\\name.eml", "odd\\name.eml", "/"],
  ])("%s", (path, name, parent) => {
    expect(baseName(path)).toBe(name);
    expect(parentFolder(path)).toBe(parent);
  });
});
