// The mail view's notices for files it could not open, and its size formats.
import { describe, expect, it } from "vitest";
import { translate } from "../../core/i18n";
import type { AddFailure } from "../../worker/protocol";
import { exportFileKind, openFailureNotice } from "./openNotices";
import { fileLimitText, messageSizeText } from "./viewerFormats";

const en = (key: string) => translate("en", key);
const bytes = (text: string) => new TextEncoder().encode(text);

describe("openFailureNotice", () => {
  it.each<[AddFailure, string, string, string]>([
    ["outlook-ansi", "old.pst", "viewer.outlookAnsiTitle", "old.pst: This file is from Outlook 97 to 2002"],
    ["outlook-encrypted", "x.ost", "viewer.outlookEncryptedTitle", "x.ost: This file is protected with high encryption."],
    ["read", "a.mbox", "viewer.noticeReadErrorTitle", "a.mbox: Could not be read."],
    ["unsupported", "a.doc", "viewer.noticeUnsupportedTitle", "a.doc: File type not supported"],
    ["unsupported", "people.vcf", "viewer.contactsFileTitle", "people.vcf: This is already a contacts file (VCF)."],
    ["unsupported", "dates.ICAL", "viewer.calendarFileTitle", "dates.ICAL: This is already a calendar file (ICS)."],
    ["unsupported", "list.csv", "viewer.contactsFileTitle", "list.csv: This is already a contacts file (CSV)."],
  ])("%s %s", (reason, name, title, start) => {
    const notice = openFailureNotice({ reason, name }, "en");
    expect(notice).toMatchObject({ kind: "error", title: en(title) });
    expect(notice!.text.startsWith(start)).toBe(true);
  });

  it("names the size and the limit of a file too large in decimal units, and says nothing of a closed one", () => {
    expect(openFailureNotice({ reason: "too-large", name: "big.mbox", size: 1_234_567_890, limit: 1e9 }, "en")?.text).toBe(
      "big.mbox is 1.24 GB. Korvanta opens files up to 1 GB here.",
    );
    expect(openFailureNotice({ reason: "closed", name: "x.eml" }, "en")).toBeNull();
  });

  it("tells contacts and calendars by their first bytes when the name does not", () => {
    expect(exportFileKind("export", bytes("\ufeff \r\nbegin:vcard\r\nVERSION:3.0"))).toEqual({ kind: "contacts", format: "VCF" });
    expect(exportFileKind("export", bytes("BEGIN:VCALENDAR"))).toEqual({ kind: "calendar", format: "ICS" });
    expect(exportFileKind("export", bytes("From a@b"))).toBeNull();
    expect(exportFileKind("a.vcs")).toEqual({ kind: "calendar", format: "ICS" });
  });
});

describe("sizes", () => {
  it.each([
    [0, "0 B"],
    [1023, "1,023 B"],
    [1024, "1 KB"],
    [1_048_575, "1,024 KB"],
    [1_572_864, "1.5 MB"],
    [3 * 1024 ** 3, "3 GB"],
  ])("a message of %i bytes: %s", (size, text) => {
    expect(messageSizeText(size, "en")).toBe(text);
  });

  it.each([
    [999, "999 B"],
    [1_001, "1.01 KB"],
    [1_500_000, "1.5 MB"],
    [1_000_000_001, "1.01 GB"],
  ])("a limit of %i bytes: %s", (size, text) => {
    expect(fileLimitText(size, "en")).toBe(text);
  });

  it("writes numbers and units in the language's form", () => {
    expect(messageSizeText(1_572_864, "de")).toBe("1,5 MB");
    expect([messageSizeText(640, "fr"), messageSizeText(1024, "fr"), messageSizeText(2_306_867, "fr"), fileLimitText(5e6, "fr")])
      .toEqual(["640 o", "1 Ko", "2,2 Mo", "5 Mo"]);
  });
});
