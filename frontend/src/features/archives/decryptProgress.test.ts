import { describe, expect, it } from "vitest";
import { translate } from "../../core/i18n";
import { decryptFailureText } from "./DecryptArchiveDialog";
import {
  decryptPercent,
  decryptProgressLabel,
  decryptProgressText,
  parseDecryptProgress,
  parseSkippedFiles,
  skippedFilesText,
} from "./decryptProgress";

describe("progress payloads", () => {
  it.each<[string, unknown, object | undefined]>([
    ["a whole payload", { bytesDone: 512, bytesTotal: 1000, files: 3.7 }, { bytesDone: 512, bytesTotal: 1000, files: 3 }],
    ["a negative file count", { bytesDone: 1, bytesTotal: 2, files: -4 }, { bytesDone: 1, bytesTotal: 2, files: 0 }],
    ["an infinite file count", { bytesDone: 1, bytesTotal: 2, files: Infinity }, { bytesDone: 1, bytesTotal: 2, files: 0 }],
    ["a text file count", { bytesDone: 1, bytesTotal: 2, files: "5" }, { bytesDone: 1, bytesTotal: 2, files: 0 }],
    ["no file count", { bytesDone: 1, bytesTotal: 2 }, { bytesDone: 1, bytesTotal: 2, files: 0 }],
    ["a negative byte count", { bytesDone: -1, bytesTotal: NaN }, { bytesDone: 0, bytesTotal: 0, files: 0 }],
    ["no bytesDone", { bytesTotal: 2, files: 1 }, undefined],
    ["a text bytesTotal", { bytesDone: 1, bytesTotal: "2" }, undefined],
    ["null", null, undefined],
  ])("%s", (_name, payload, expected) => {
    expect(parseDecryptProgress(payload)).toEqual(expected);
  });
});

describe("decryptProgressText", () => {
  it.each<[string, Parameters<typeof decryptProgressText>[0], string, number | undefined, string]>([
    ["no progress", null, "en", undefined, ""],
    ["512 of 1,000", { bytesDone: 512, bytesTotal: 1000, files: 12 }, "en", 51, "51 % · 12 files"],
    ["999 of 1,000", { bytesDone: 999, bytesTotal: 1000, files: 1 }, "en", 99, "99 % · 1 file"],
    ["done", { bytesDone: 1000, bytesTotal: 1000, files: 1234 }, "de", 100, "100 % · 1.234 Dateien"],
    ["more than the total", { bytesDone: 2000, bytesTotal: 1000, files: 0 }, "en", 100, "100 % · 0 files"],
    ["no total: only the file count", { bytesDone: 50, bytesTotal: 0, files: 2 }, "fr", undefined, "2 fichiers"],
  ])("%s", (_name, progress, locale, percent, text) => {
    expect(decryptPercent(progress)).toBe(percent);
    expect(decryptProgressText(progress, locale)).toBe(text);
  });

  it("names the bar after the busy text without its dots", () => {
    const progress = { bytesDone: 1, bytesTotal: 2, files: 1 };
    expect(decryptProgressLabel(progress, "en")).toBe("Decrypting: 50 % · 1 file");
    expect(decryptProgressLabel(progress, "de")).toBe("Wird entschlüsselt: 50 % · 1 Datei");
    expect(decryptProgressLabel(null, "en")).toBe("Decrypting...");
  });
});

describe("skipped entries", () => {
  const ten = Array.from({ length: 10 }, (_, i) => `f${i}.txt`);

  it.each<[string, unknown, object]>([
    ["the command's JSON text", JSON.stringify({ version: 1, skipped: { count: 3, names: ["a", "b"] }, outputDir: "/o" }), { count: 3, names: ["a", "b"] }],
    ["a list of names", { skipped: ["a", 4, "b"] }, { count: 2, names: ["a", "b"] }],
    ["a count that is no number", { skipped: { count: "x", names: ["a"] } }, { count: 1, names: ["a"] }],
    ["a fractional, negative count", { skipped: { count: -2.5 } }, { count: 0, names: [] }],
    ["no skipped record", { outputDir: "/o" }, { count: 0, names: [] }],
    ["a text that is no JSON", "{", { count: 0, names: [] }],
  ])("reads %s", (_name, result, expected) => {
    expect(parseSkippedFiles(result)).toEqual(expected);
  });

  it.each<[string, number, string[], string, string]>([
    ["nothing", 0, [], "en", ""],
    ["one entry", 1, ["a/x.pdf"], "en", "1 file was not unpacked (not a mail file): a/x.pdf"],
    ["12 entries with ten names", 12, ten, "en", `12 files were not unpacked (not mail files): ${ten.join(", ")} … and 2 more`],
    ["3 entries without names", 3, [], "en", "3 files were not unpacked (not mail files)"],
    ["3 entries without names in French", 3, [], "fr", "3 fichiers n’ont pas été extraits (ce ne sont pas des fichiers d’e\u2011mails)"],
    ["3 entries without names in Chinese", 3, [], "zh", translate("zh", "settings.decryptSkipped").replace("{n}", "3").replace("：{names}", "")],
    ["2 of 2 names", 2, ["a", "b"], "en", "2 files were not unpacked (not mail files): a, b"],
  ])("words %s", (_name, count, names, locale, text) => {
    expect(skippedFilesText({ count, names }, locale)).toBe(text);
  });
});

describe("failure messages", () => {
  it.each<[string, string]>([
    ["Decryption failed — wrong password or corrupted file.", "Wrong password or corrupted file."],
    ["DISK_FULL:/out|", translate("en", "errors.diskFullNoAmount")],
    ["DISK_FULL:/out|0", translate("en", "errors.diskFullNoAmount")],
    ["Not a valid .kovault file: bad header", translate("en", "decrypt.notAnArchive")],
  ])("%s", (failure, message) => {
    expect(decryptFailureText(failure, "en")).toBe(message);
  });
});
