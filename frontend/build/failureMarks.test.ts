// @vitest-environment node
import { describe, expect, it } from "vitest";
import { failureMarksFromHeader } from "./failureMarks";

describe("the failure marks from the codes header", () => {
  it("reads codes, details and sentences by their names, with escapes and joined literals", () => {
    const header = [
      'inline constexpr std::string_view kDiskFullCode = "DISK_FULL";',
      "// inline constexpr std::string_view kOldCode = \"OLD\";",
      'inline constexpr std::string_view kDatesCause = "dates";',
      'inline constexpr std::string_view kVaultDamagedDetail = "damaged";',
      'inline constexpr std::string_view kWrongText = "Decryption failed \\u2014 \\"wrong\\"";',
      'inline constexpr std::string_view kLongText =\n    "The check is missing. "\n    "Please run it again.";',
    ].join("\n");
    expect(failureMarksFromHeader(header, "h.hpp")).toEqual({
      codes: { DiskFull: "DISK_FULL" },
      details: { Dates: "dates", VaultDamaged: "damaged" },
      sentences: { Wrong: 'Decryption failed \u2014 "wrong"', Long: "The check is missing. Please run it again." },
    });
  });

  it("fails, naming the file, when it declares no code", () => {
    expect(() => failureMarksFromHeader("#pragma once\n", "/repo/failure_codes.hpp")).toThrow("/repo/failure_codes.hpp declares no failure code");
  });
});
