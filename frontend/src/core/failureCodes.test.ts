import { describe, expect, it } from "vitest";
import { isCodeAlone, parseFailure } from "./failureCodes";

describe("parseFailure", () => {
  it.each([
    ["DISK_FULL:/media/usb/backup|123456789", { code: "DISK_FULL", before: "", folder: "/media/usb/backup", freeBytes: 123456789 }],
    ["DISK_FULL:/a|b/c|0", { code: "DISK_FULL", folder: "/a|b/c", freeBytes: 0 }],
    ['Could not save messages of "INBOX": DISK_FULL:/out|4096', { code: "DISK_FULL", before: 'Could not save messages of "INBOX": ', folder: "/out", freeBytes: 4096 }],
    ["WRITE_FAILED: /media/usb/Backup |Permission denied (os error 13)", { code: "WRITE_FAILED", folder: "/media/usb/Backup", detail: " /media/usb/Backup |Permission denied (os error 13)" }],
    ["READ_FAILED:/b/.manifest.json|not a regular file (a named pipe)", { code: "READ_FAILED", folder: "/b/.manifest.json" }],
    ["CERTIFICATE_REFUSED:other-host|TLS handshake failed with x: bad", { code: "CERTIFICATE_REFUSED", cause: "other-host" }],
    ["VAULT_UNAVAILABLE:keystore-missing", { code: "VAULT_UNAVAILABLE", detail: "keystore-missing" }],
    ["read: NOT_FOUND", { code: "NOT_FOUND", before: "read: ", detail: "" }],
    ["NOT_ALLOWED and NOT_FOUND", { code: "NOT_ALLOWED", detail: " and NOT_FOUND" }],
  ])("reads the code and its details of %j", (text, parsed) => {
    expect(parseFailure(text)).toMatchObject(parsed);
  });

  it.each(["DISK_FULL:/x (free: 3000000 on volume)", "DISK_FULL: only 2048 bytes left on /x", "DISK_FULL:/x|2048 bytes", "DISK_FULL:/x"])(
    "reads free bytes only from the one form the back end writes, not from %j",
    (text) => {
      expect(parseFailure(text)).not.toHaveProperty("freeBytes");
    },
  );

  it.each([
    ["Create output folder: Not a directory", "CreateOutputFolder"],
    ["Wrong password or corrupted file.", "BundleWrongPassword"],
    ["Decryption failed — wrong password or corrupted file.", "WrongPassword"],
    ["TLS handshake failed with 127.0.0.1:993: wrong version number", "TlsHandshakeFailed"],
    ["Test thread failed: connection refused: Server x refused the connection", "ConnectionRefused"],
    ["XNOT_ALLOWED", undefined],
    ["NOT_ALLOWED_X", undefined],
    ["* 3 EXISTSx", undefined],
    ["something broke", undefined],
  ])("takes %j as a sentence, the back end's %s", (text, form) => {
    expect(parseFailure(text)).toEqual(form === undefined ? { sentence: text } : { sentence: text, form });
  });

  it.each([
    ["EXISTS", false, true],
    [" EXISTS ", false, true],
    ["Error: EXISTS", false, false],
    ["Error: EXISTS", true, true],
    ["EXISTS: /out.zip", false, false],
    ["* 3 EXISTS", false, false],
  ])("holds %j as the code alone (thrown: %s): %s", (text, thrown, alone) => {
    expect(isCodeAlone(parseFailure(text), "EXISTS", thrown)).toBe(alone);
  });
});
