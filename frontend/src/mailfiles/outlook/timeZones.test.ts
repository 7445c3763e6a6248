import { describe, expect, it } from "vitest";
import { localToUtc, offsetAt, parseTimeZoneStruct, parseVtimezone, timeZoneToVtimezone, utcToLocal, type Transition } from "./timeZones";

// The stored zone structure: biases, then the standard and daylight SYSTEMTIME transitions.
function zoneStruct(bias: number, daylightBias: number, standard?: Transition, daylight?: Transition): Uint8Array {
  const bytes = new Uint8Array(66);
  const data = new DataView(bytes.buffer);
  data.setInt32(0, bias, true);
  data.setInt32(8, daylightBias, true);
  const put = (at: number, t?: Transition) => {
    if (!t) return;
    [0, t.month, t.weekday, t.week, Math.floor(t.minutes / 60), t.minutes % 60].forEach((v, i) => data.setUint16(at + 2 * i, v, true));
  };
  put(14, standard);
  put(32, daylight);
  return bytes;
}

const sunday = (month: number, week: number, minutes: number): Transition => ({ month, week, weekday: 0, minutes });
const berlin = parseTimeZoneStruct(zoneStruct(-60, -60, sunday(10, 5, 180), sunday(3, 5, 120)))!;
const sydney = parseTimeZoneStruct(zoneStruct(-600, -60, sunday(4, 1, 180), sunday(10, 1, 120)))!;

describe("time zones", () => {
  it.each([
    ["European rules at UTC+1", zoneStruct(-60, -60, sunday(10, 5, 180), sunday(3, 5, 120)), "Europe/Berlin"],
    ["US Pacific rules", zoneStruct(480, -60, sunday(11, 1, 120), sunday(3, 2, 120)), "America/Los_Angeles"],
    ["Sydney", zoneStruct(-600, -60, sunday(4, 1, 180), sunday(10, 1, 120)), "Australia/Sydney"],
    ["India without daylight time", zoneStruct(-330, 0), "Korvanta-UTC+0530"],
    ["UTC", zoneStruct(0, 0), "UTC"],
    ["European-style rules on other days", zoneStruct(-60, -60, sunday(10, 4, 180), sunday(3, 4, 120)), "Korvanta-UTC+0100-DST+0200"],
  ])("%s → %s", (_case, bytes, name) => {
    expect(parseTimeZoneStruct(bytes)!.id).toBe(name);
  });

  it("refuses short structures and offsets out of range", () => {
    expect(parseTimeZoneStruct(new Uint8Array(47))).toBeNull();
    expect(parseTimeZoneStruct(zoneStruct(-900, 0))).toBeNull();
  });

  it("writes Berlin's VTIMEZONE and reads it back", () => {
    const lines = timeZoneToVtimezone(berlin);
    expect(lines).toEqual([
      "BEGIN:VTIMEZONE", "TZID:Europe/Berlin",
      "BEGIN:DAYLIGHT", "DTSTART:19700329T020000", "TZOFFSETFROM:+0100", "TZOFFSETTO:+0200", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", "END:DAYLIGHT",
      "BEGIN:STANDARD", "DTSTART:19701025T030000", "TZOFFSETFROM:+0200", "TZOFFSETTO:+0100", "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", "END:STANDARD",
      "END:VTIMEZONE",
    ]);
    expect(parseVtimezone(lines.join("\r\n"))).toEqual(berlin);
  });

  it("takes an OLM zone's name when it is one, and refuses a VTIMEZONE without standard time", () => {
    const text = `BEGIN:VTIMEZONE\nTZID:W. Europe\nX-ENTOURAGE-CFTIMEZONE:Europe/Berlin\n${timeZoneToVtimezone(berlin).slice(2).join("\n")}`;
    expect(parseVtimezone(text)!.id).toBe("Europe/Berlin");
    expect(parseVtimezone(text.replace("Europe/Berlin", "not a zone!"))!.id).toBe("Europe/Berlin");
    expect(parseVtimezone("BEGIN:VTIMEZONE\nTZID:x\nEND:VTIMEZONE")).toBeNull();
    expect(parseVtimezone(undefined)).toBeNull();
  });

  it("converts across the transitions, north and south", () => {
    expect(offsetAt(berlin, Date.UTC(2024, 0, 15))).toBe(60);
    expect(offsetAt(berlin, Date.UTC(2024, 6, 15))).toBe(120);
    expect(offsetAt(sydney, Date.UTC(2024, 0, 15))).toBe(660);
    expect(offsetAt(sydney, Date.UTC(2024, 6, 15))).toBe(600);
    expect(utcToLocal(berlin, Date.UTC(2024, 6, 1, 10))).toBe(Date.UTC(2024, 6, 1, 12));
    // 2024-03-31 02:30 does not exist in Berlin; 2024-10-27 02:30 exists twice.
    expect(localToUtc(berlin, Date.UTC(2024, 2, 31, 2, 30))).toBe(Date.UTC(2024, 2, 31, 1, 30));
    expect(localToUtc(berlin, Date.UTC(2024, 9, 27, 2, 30))).toBe(Date.UTC(2024, 9, 27, 0, 30));
  });
});
