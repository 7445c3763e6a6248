import { describe, expect, it } from "vitest";
import {
  type AccountContext,
  diskFullText,
  errorText,
  exportFailedText,
  fileErrorText,
  mapBackendError,
  vaultProblem,
  vaultProblemKey,
  writeFailedText,
} from "./backendErrors";
import { formatBytes } from "./format";
import { languages, translate } from "./i18n";
import { classifyLoginError } from "./loginErrors";

const en = (key: string) => translate("en", key);
const diskFull = (free: string) => en("errors.diskFull").replace("{free}", free);
const writeFailed = (folder: string) => en("errors.writeFailed").replace("{folder}", folder);

const gmail: AccountContext = { providerId: "gmail", imapHost: "imap.gmail.com" };
const outlook: AccountContext = { providerId: "outlook", imapHost: "outlook.office365.com" };
const qq: AccountContext = { providerId: "qq", imapHost: "imap.qq.com" };

describe("mapBackendError", () => {
  it.each<[string, string, AccountContext?]>([
    // machine codes, in their fixed order
    ["DISK_FULL:/x|123456789", diskFull("123.5 MB")],
    // 0 is the free space the system would not tell, left out like one the back end did not write
    ["DISK_FULL:/x|0", en("errors.diskFullNoAmount")],
    ["DISK_FULL:/x|1", diskFull("1 B")],
    ["DISK_FULL:/x|512", diskFull("512 B")],
    ["DISK_FULL:/x|", en("errors.diskFullNoAmount")],
    ["DISK_FULL:/backup/2024|5000000 \n", diskFull("5.0 MB")],
    ["DISK_FULL: only 2048 bytes left on /x", en("errors.diskFullNoAmount")],
    ["DISK_FULL:/x (free: 3000000 on volume)", en("errors.diskFullNoAmount")],
    ["Write message: failed (os error 112)", en("errors.diskFullNoAmount")],
    ["There is not enough space on the disk.", en("errors.diskFullNoAmount")],
    ["write: ENOSPC", en("errors.diskFullNoAmount")],
    ["DISK_FULL:/x|1000000 VAULT_UNAVAILABLE:damaged WRITE_FAILED:/y|z", en("errors.diskFullNoAmount")],
    ["VAULT_UNAVAILABLE: keystore-missing", en("errors.vaultKeystoreMissing")],
    ["VAULT_UNAVAILABLE:", en("errors.vaultDamaged")],
    ["Read vault: VAULT_UNAVAILABLE:damaged", en("errors.vaultDamaged")],
    ["WRITE_FAILED:/a|b|c", writeFailed("/a|b")],
    ["WRITE_FAILED: /media/usb/Backup |Permission denied (os error 13)", writeFailed("/media/usb/Backup")],
    ["WRITE_FAILED:/plain/folder", writeFailed("/plain/folder")],
    ["RECOVERY_NOT_WRITTEN:Write recovery file: read-only", en("recovery.notWritten")],
    ["BUSY", en("errors.busy")],
    ["  BUSY \n", en("errors.busy")],
    ["Error: BUSY", en("errors.busy")],
    ["MIXED_EXPORT_FOLDER:eml+mbox", en("errors.plainFolderMixedFormats")],
    ["MIXED_EXPORT_FOLDER:archives", en("errors.plainFolderHoldsArchives")],
    // back-end sentences with dictionary texts
    ["Invalid date filter: expected a date as YYYY-MM-DD between 1970 and 2100.", en("errors.dateFilterInvalid")],
    ["The password must have at least 8 characters.", en("errors.passwordTooShort")],
    ["This folder was not written by Korvanta in this session; it was not deleted", en("errors.folderNotFromSession")],
    ["The selected folders do not match the last check. Please run the check (step 3) again. authentication failed", en("errors.runCheckAgain")],
    ["Not an exported profile file (.korvanta).", en("errors.importFileInvalid")],
    ["Unsupported export version: 1. Please re-export from the latest app.", en("errors.importFileInvalid")],
    ["The file is too large for a profile export (limit 5 MB).", en("errors.importFileTooLarge")],
    ["Could not read the file: No such file or directory", en("errors.fileNotRead")],
    // sign-in failures, aware of the provider
    ["authentication failed: NO [AUTHENTICATIONFAILED] Invalid credentials", en("loginError.provider.gmail"), gmail],
    ["authentication failed: NO LOGIN failed", en("loginError.authFailed"), outlook],
    ["authentication failed: NO LOGIN failed", en("loginError.appPasswordRequired"), qq],
    ["authentication failed: NO LOGIN failed", en("loginError.authFailed")],
    ["authentication failed: NO", en("loginError.provider.gmx"), { providerId: "gmx-at", imapHost: "imap.gmx.net" }],
    ["authentication failed: NO", en("loginError.provider.gmail"), { providerId: "", imapHost: " IMAP.gmail.com " }],
    ["authentication failed: NO", en("loginError.provider.gmail"), { providerId: "jazztel", imapHost: "imap.gmail.com" }],
    ["NO [ALERT] Application-specific password required", en("loginError.provider.gmail"), gmail],
    ["NO [ALERT] Please log in via your web browser", en("loginError.appPasswordRequired")],
    ["authentication failed: NO [UNAVAILABLE] Too many login attempts", en("loginError.locked"), gmail],
    ["connection timed out: Could not reach imap.example.org within timeout", en("loginError.unreachable")],
    ["DNS lookup failed for imap.example.invalid", en("loginError.unreachable")],
    ["TLS handshake failed with imap.example.org: certificate verify failed", en("loginError.tls")],
    ["hostname verification failed: certificate mismatch", en("loginError.tls")],
    [
      "The server accepts the sign-in only over an encrypted connection (choose STARTTLS or SSL/TLS): No Response: Plaintext authentication disallowed. Run STARTTLS first",
      en("loginError.encryptionRequired"),
    ],
    // a certificate the check refused, by the cause the back end names
    ["CERTIFICATE_REFUSED:untrusted|TLS handshake failed with 127.0.0.1:993: certificate verify failed: self-signed certificate", en("loginError.certificateUntrusted")],
    ["CERTIFICATE_REFUSED:other-host|STARTTLS upgrade failed: certificate verify failed: hostname mismatch", en("loginError.certificateOtherHost")],
    ["CERTIFICATE_REFUSED:dates|TLS handshake failed with x:993: certificate verify failed: certificate has expired", en("loginError.certificateDates")],
    ["CERTIFICATE_REFUSED:other|TLS handshake failed with x:993: certificate verify failed: certificate revoked", en("loginError.certificateRefused")],
    ["Source: CERTIFICATE_REFUSED:untrusted|authentication failed", en("loginError.certificateUntrusted")],
    ["BAD User is authenticated but not connected; IMAP access is disabled", en("loginError.imapDisabled"), outlook],
    ["NO AUTHENTICATE failed. Basic authentication is disabled", en("loginError.oauthRequired"), outlook],
    ["NO [CONTACTADMIN] contact your administrator", en("loginError.adminPolicy")],
    // JSON bodies, phrase texts and the fallback
    ['{"error":{"code":403,"message":"The caller does not have permission"}}', "The caller does not have permission"],
    ['{"message": "Value {x} invalid"}', en("errors.unexpected")],
    ["hostname verification failed", en("errors.certificateNotVerified")],
    ["Server said: SSL/TLS required on this port", "The secure connection was rejected. Try switching between SSL/TLS and STARTTLS in the encryption settings."],
    ["NO [OVERQUOTA] Quota Exceeded", "The destination mailbox is full. Please free up space there or increase the storage limit."],
    ["Job stopped by user. Already copied/saved messages are kept.", "Job stopped by user. Already copied/saved messages are kept."],
    ["Something failed badly", en("errors.unexpected")],
    ["Unexpected token {", en("errors.unexpected")],
    ["", ""],
  ])("%j", (text, expected, context) => {
    expect(mapBackendError(text, "en", context)).toBe(expected);
  });

  it("answers in the interface language, English where a language has no text", () => {
    expect(mapBackendError("QUOTA EXCEEDED", "de")).toBe(
      "Das Zielpostfach ist voll. Schaffe dort Speicherplatz oder erhöhe das Speicherlimit.",
    );
    expect(mapBackendError("Something failed", "zh")).toBe(translate("zh", "errors.unexpected"));
    expect(mapBackendError("Something failed", "it")).toBe(en("errors.unexpected"));
    expect(mapBackendError("DISK_FULL:/x|123456789", "fr")).toContain("123,5");
  });

  it("uses the English table as the default language", () => {
    expect(mapBackendError("BUSY")).toBe(en("errors.busy"));
  });
});

describe("refused certificates", () => {
  const causes = ["untrusted", "other-host", "dates", "other"];
  it.each(languages.map((l) => l.code))("%s names the box that skips the check for every cause, each cause in its own words", (locale) => {
    const box = translate(locale, "account.skipCertCheck");
    const texts = causes.map((cause) => mapBackendError(`CERTIFICATE_REFUSED:${cause}|x`, locale));
    expect(texts.filter((text) => !text.includes(box))).toEqual([]);
    expect(new Set(texts).size).toBe(causes.length);
    expect(texts).not.toContain(translate(locale, "loginError.tls"));
  });
});

describe("file error texts", () => {
  it("maps only the two file-system codes and leaves other lines as they came", () => {
    expect(fileErrorText("DISK_FULL:/x|", "en")).toBe(`${en("errors.diskFullNoAmount")} Folder: /x`);
    expect(fileErrorText("DISK_FULL:/x|0", "fr")).toBe(`${translate("fr", "errors.diskFullNoAmount")} ${translate("fr", "errors.diskFullFolder", { folder: "/x" })}`);
    expect(fileErrorText("DISK_FULL:/media/usb|2048", "de")).toBe(
      `${translate("de", "errors.diskFull").replace("{free}", formatBytes(2048, "de"))} Ordner: /media/usb`,
    );
    expect(fileErrorText("WRITE_FAILED:/x|denied", "en")).toBe(writeFailed("/x"));
    expect(fileErrorText("authentication failed", "en")).toBe("authentication failed");
    expect(fileErrorText("WRITE_FAILED", "en")).toBe("WRITE_FAILED");
  });

  it("finds nothing in texts without the codes", () => {
    expect(diskFullText("all fine", "en")).toBeUndefined();
    expect(writeFailedText("WRITE_FAILED", "en")).toBeUndefined();
  });
});

describe("errorText and the vault", () => {
  it.each<[unknown, string]>([
    [new Error("boom"), "boom"],
    ["plain", "plain"],
    [undefined, ""],
    [null, ""],
    [42, "42"],
  ])("errorText(%s)", (value, text) => {
    expect(errorText(value)).toBe(text);
  });

  it.each<[unknown, string | undefined]>([
    [new Error("VAULT_UNAVAILABLE: keystore-missing"), "keystore-missing"],
    ["VAULT_UNAVAILABLE:keystore-missing-or-so", "keystore-missing"],
    ["VAULT_UNAVAILABLE:", "damaged"],
    ["VAULT_UNAVAILABLE:whatever", "damaged"],
    ["Password not found.", undefined],
  ])("vaultProblem(%s) is %s", (value, problem) => {
    expect(vaultProblem(value)).toBe(problem);
  });

  it("names the text key of each vault problem", () => {
    expect(vaultProblemKey("keystore-missing")).toBe("errors.vaultKeystoreMissing");
    expect(vaultProblemKey("damaged")).toBe("errors.vaultDamaged");
  });

  it("prefixes export failures", () => {
    expect(exportFailedText(new Error("BUSY"), "en")).toBe(`Export failed: ${en("errors.busy")}`);
  });
});

describe("classifyLoginError", () => {
  it("takes the first class whose phrase occurs", () => {
    expect(classifyLoginError("authentication failed: [UNAVAILABLE]")).toBe("locked");
    expect(classifyLoginError("Web login required; authentication failed")).toBe("appPasswordRequired");
    expect(classifyLoginError("all good")).toBeUndefined();
  });
});
