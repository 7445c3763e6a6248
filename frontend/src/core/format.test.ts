import { afterEach, describe, expect, it } from "vitest";
import { evaluateFormatCase, formatCases } from "../test/formatCases";
import { formatDate, fixedNumberFormat } from "./format";

describe("formatters", () => {
  it.each(formatCases.map((entry) => [entry.call, entry.value, entry.locale, entry.expected, entry] as const))(
    "%s(%j, %j) is %j",
    (_call, _value, _locale, expected, entry) => {
      expect(evaluateFormatCase(entry)).toBe(expected);
    },
  );

  it("writes exactly the requested decimals with the tag's grouping", () => {
    expect(fixedNumberFormat("de", 2).format(1234.5)).toBe("1.234,50");
    expect(fixedNumberFormat("es", 1).format(1234.56)).toBe("1234,6");
  });
});

describe("formatDate in the local time zone", () => {
  const originalZone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = originalZone;
  });

  it.each([
    ["Europe/Berlin", "2026-03-04T23:30:00Z", "March 5, 2026"],
    ["America/New_York", "2026-03-05T02:00:00Z", "March 4, 2026"],
    ["America/New_York", "2026-03-05", "March 4, 2026"],
    ["Asia/Tokyo", "2026-03-05", "March 5, 2026"],
    ["America/New_York", "2026-03-05T23:30:00", "March 5, 2026"],
    ["Europe/Berlin", Date.UTC(2026, 2, 4, 23, 30), "March 5, 2026"],
  ])("in %s, %j is %s", (zone, value, expected) => {
    process.env.TZ = zone;
    expect(formatDate(value, "en")).toBe(expected);
  });
});
