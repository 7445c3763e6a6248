// @vitest-environment node
import { Attachment, Email } from "@tutao/oxmsg";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { checkCompoundFile } from "./compoundFile";
import { MAIL_FIXTURES } from "../../test/mailFixtures";

const real = ["ansi-cp932.msg", "ansi-cp1252.msg", "ole-object-attachment.msg"].map((n) => readFileSync(join(MAIL_FIXTURES, n)));
const SAMPLE = join(__dirname, "../../../node_modules/msg-parser/test/Top level email.msg");
const sample = readFileSync(SAMPLE);
const dir = mkdtempSync(join(tmpdir(), "cfb-"));
afterAll(() => rmSync(dir, { recursive: true, force: true }));

/** The sample with one kind of damage (src/test/damage_msg.py). */
function damagedMsg(kind: string): Uint8Array {
  const out = join(dir, `${kind}.msg`);
  execFileSync("/usr/bin/python3", [join(__dirname, "../../test/damage_msg.py"), SAMPLE, out, kind]);
  return readFileSync(out);
}

function written(): Uint8Array {
  const email = new Email().subject("Report").bodyText("x".repeat(10_000));
  email.attach(new Attachment(new Uint8Array(9_000).fill(7), "big.bin"));
  email.attach(new Attachment(new Uint8Array(100).fill(1), "small.bin"));
  return email.msg();
}

describe("the compound-file check", () => {
  it("passes the MSG files of other programs and our writer's", () => {
    for (const bytes of [...real, sample, written()]) expect(() => checkCompoundFile(bytes)).not.toThrow();
  });

  it.each([
    ["miniLoop", "a mini-FAT chain loops or shares its sectors"],
    ["streamSize", "a stream larger than the file"],
    ["directoryCircle", "directory entries in a circle"],
    ["sectorShift", "sectors of 2^10 bytes"],
    ["directoryLoop", "a sector chain loops or shares its sectors"],
    ["fatBeyondFile", "a sector number beyond the end of the file"],
    ["fatCount", "more FAT sectors than the file holds"],
    ["difatCount", "more DIFAT sectors than the file holds"],
    ["sharedStream", "a mini-FAT chain loops or shares its sectors"],
    ["truncated", "a sector number beyond the end of the file"],
  ] as const)("refuses a file with damage %s: %s", (kind, text) => {
    expect(() => checkCompoundFile(damagedMsg(kind))).toThrow(`The MSG file is damaged: ${text}`);
  }, 30_000);
});
