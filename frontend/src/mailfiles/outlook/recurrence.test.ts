// @vitest-environment node
import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import { buildRrule, parseRecurrenceBlob, recurrenceToIcal, shiftRuleDays, type RecurrenceRule } from "./recurrence";

const EPOCH_MINUTES = 194_074_560;
const minutesOf = (iso: string) => Date.parse(iso) / 60_000 + EPOCH_MINUTES;

interface BlobFields {
  frequency: number;
  patternType: number;
  period: number;
  specific?: number[];
  firstDateTime?: string;
  endType?: number;
  occurrences?: number;
  firstDow?: number;
  deleted?: string[];
  modified?: string[];
  start?: string;
  endDate?: number;
  startOffset?: number;
  calendarType?: number;
}

// An appointment recurrence pattern as the file stores it.
function blob(f: BlobFields): Uint8Array {
  const out: number[] = [];
  const u16 = (v: number) => out.push(v & 0xff, (v >> 8) & 0xff);
  const u32 = (v: number) => {
    u16(v % 0x10000);
    u16(Math.floor(v / 0x10000));
  };
  u16(0x3004), u16(0x3004), u16(f.frequency), u16(f.patternType), u16(f.calendarType ?? 0);
  u32(minutesOf(f.firstDateTime ?? "2024-01-01T00:00:00Z")), u32(f.period), u32(0);
  for (const v of f.specific ?? []) u32(v);
  u32(f.endType ?? 0x2023), u32(f.occurrences ?? 0), u32(f.firstDow ?? 0);
  for (const list of [f.deleted ?? [], f.modified ?? []]) {
    u32(list.length);
    for (const d of list) u32(minutesOf(`${d}T00:00:00Z`));
  }
  u32(minutesOf(`${f.start ?? "2024-01-01"}T00:00:00Z`)), u32(f.endDate ?? 1_525_252_319);
  u32(0x3006), u32(0x3009), u32(f.startOffset ?? 540), u32(600);
  return new Uint8Array(out);
}

const MON = 1 << 1;
const WED = 1 << 3;
const FRI = 1 << 5;
const WEEKDAYS = 0b0111110;

// The first occurrences of a rule as Python's dateutil expands it.
function firstFive(rrule: string, start: string, count = 5): string[] {
  const script = `import sys
from dateutil.rrule import rrulestr
from datetime import datetime
rule = rrulestr(sys.argv[1], dtstart=datetime.fromisoformat(sys.argv[2]))
print(",".join(d.date().isoformat() for d in list(rule[:int(sys.argv[3])])))`;
  return execFileSync("/usr/bin/python3", ["-c", script, rrule, start, String(count)]).toString().trim().split(",");
}

const movedDate = (date: string, days: number) => new Date(Date.parse(`${date}T00:00:00Z`) + days * 86_400_000).toISOString().slice(0, 10);

describe("parseRecurrenceBlob and buildRrule", () => {
  it.each([
    ["every two weeks on Monday and Wednesday", { frequency: 0x200b, patternType: 1, period: 2, specific: [MON | WED], firstDow: 1 }, "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;WKST=MO", "2024-01-01", ["2024-01-01", "2024-01-03", "2024-01-15", "2024-01-17", "2024-01-29"]],
    ["daily on weekdays, stored weekly", { frequency: 0x200a, patternType: 1, period: 1, specific: [WEEKDAYS] }, "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", "2024-01-05", ["2024-01-05", "2024-01-08", "2024-01-09", "2024-01-10", "2024-01-11"]],
    ["every third day", { frequency: 0x200a, patternType: 0, period: 3 * 1440 }, "FREQ=DAILY;INTERVAL=3", "2024-01-01", ["2024-01-01", "2024-01-04", "2024-01-07", "2024-01-10", "2024-01-13"]],
    ["monthly on day 31", { frequency: 0x200c, patternType: 2, period: 1, specific: [31] }, "FREQ=MONTHLY;BYMONTHDAY=-1", "2024-01-31", ["2024-01-31", "2024-02-29", "2024-03-31", "2024-04-30", "2024-05-31"]],
    ["monthly on day 30", { frequency: 0x200c, patternType: 2, period: 1, specific: [30] }, "FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1", "2024-01-30", ["2024-01-30", "2024-02-29", "2024-03-30", "2024-04-30", "2024-05-30"]],
    ["yearly on 30 January", { frequency: 0x200d, patternType: 2, period: 12, specific: [30], firstDateTime: "2024-01-30T00:00:00Z" }, "FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=30", "2024-01-30", ["2024-01-30", "2025-01-30", "2026-01-30", "2027-01-30", "2028-01-30"]],
    ["every other year", { frequency: 0x200d, patternType: 2, period: 24, specific: [13], firstDateTime: "2024-08-13T00:00:00Z" }, "FREQ=YEARLY;INTERVAL=2;BYMONTH=8;BYMONTHDAY=13", "2024-08-13", ["2024-08-13", "2026-08-13", "2028-08-13", "2030-08-13", "2032-08-13"]],
    ["the fifth Friday", { frequency: 0x200c, patternType: 3, period: 1, specific: [FRI, 5] }, "FREQ=MONTHLY;BYDAY=-1FR", "2024-01-26", ["2024-01-26", "2024-02-23", "2024-03-29", "2024-04-26", "2024-05-31"]],
    ["the last weekday", { frequency: 0x200c, patternType: 3, period: 1, specific: [WEEKDAYS, 5] }, "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "2024-01-31", ["2024-01-31", "2024-02-29", "2024-03-29", "2024-04-30", "2024-05-31"]],
    ["ten Mondays", { frequency: 0x200b, patternType: 1, period: 1, specific: [MON], endType: 0x2022, occurrences: 10 }, "FREQ=WEEKLY;BYDAY=MO;COUNT=10", "2024-01-01", ["2024-01-01", "2024-01-08", "2024-01-15", "2024-01-22", "2024-01-29"]],
  ])("%s", (_case, fields, rrule, start, dates) => {
    const decoded = parseRecurrenceBlob(blob(fields))!;
    expect(buildRrule(decoded.rule)).toBe(rrule);
    expect(firstFive(rrule, start)).toEqual(dates);
  });

  it.each([
    ["a yearly period of 18 months", { frequency: 0x200d, patternType: 2, period: 18, specific: [1] }],
    ["pattern type 4", { frequency: 0x200c, patternType: 4, period: 1, specific: [1] }],
    ["a lunar calendar", { frequency: 0x200c, patternType: 2, period: 1, specific: [1], calendarType: 6 }],
    ["weekly without days", { frequency: 0x200b, patternType: 1, period: 1, specific: [0] }],
  ])("%s is undecoded", (_case, fields) => {
    expect(parseRecurrenceBlob(blob(fields))).toBeNull();
  });

  it("rejects short blobs and date counts past the end", () => {
    const whole = blob({ frequency: 0x200a, patternType: 0, period: 1440 });
    for (const cut of [0, 21, 30, whole.length - 20]) expect(parseRecurrenceBlob(whole.slice(0, cut))).toBeNull();
    const lying = whole.slice();
    new DataView(lying.buffer).setUint32(34, 99_999, true);
    expect(parseRecurrenceBlob(lying)).toBeNull();
  });

  it("ends: the no-end date gives no UNTIL, a count of 0 no COUNT, an end date UNTIL", () => {
    const base = { frequency: 0x200a, patternType: 0, period: 1440 };
    expect(buildRrule(parseRecurrenceBlob(blob({ ...base, endType: 0x2021 }))!.rule)).toBe("FREQ=DAILY");
    expect(buildRrule(parseRecurrenceBlob(blob({ ...base, endType: 0x2022, occurrences: 0 }))!.rule)).toBe("FREQ=DAILY");
    const until = parseRecurrenceBlob(blob({ ...base, endType: 0x2021, endDate: minutesOf("2024-03-10T00:00:00Z") }))!;
    expect(recurrenceToIcal(until, true, (l) => l).rrule).toBe("FREQ=DAILY;UNTIL=20240310");
    expect(recurrenceToIcal(until, false, (l) => l - 3_600_000).rrule).toBe("FREQ=DAILY;UNTIL=20240310T225959Z");
  });

  it("excludes deleted dates that were not moved, at the start time, sorted once each", () => {
    const decoded = parseRecurrenceBlob(
      blob({ frequency: 0x200a, patternType: 0, period: 1440, deleted: ["2024-01-05", "2024-01-03", "2024-01-04"], modified: ["2024-01-04", "2024-01-04"] }),
    )!;
    expect(decoded).toMatchObject({ deleted: ["2024-01-05", "2024-01-03"], modified: 1, startMinutes: 540 });
    expect(recurrenceToIcal(decoded, false, (l) => l - 3_600_000).exdates).toEqual(["2024-01-03T08:00:00Z", "2024-01-05T08:00:00Z"]);
    expect(recurrenceToIcal(decoded, true, (l) => l).exdates).toEqual(["2024-01-03", "2024-01-05"]);
    const noOffset = parseRecurrenceBlob(blob({ frequency: 0x200a, patternType: 0, period: 1440, startOffset: 2880 }))!;
    expect(noOffset.startMinutes).toBeUndefined();
  });
});

describe("shiftRuleDays", () => {
  const never = { kind: "never" } as const;
  it.each<[string, RecurrenceRule, number, string, string]>([
    ["Monday and Wednesday every two weeks, a day back", { freq: "WEEKLY", interval: 2, weekdays: [1, 3], firstDow: 1, end: never }, -1, "2024-01-01", "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,SU;WKST=SU"],
    ["Saturday, a day on", { freq: "WEEKLY", interval: 1, weekdays: [6], firstDow: 0, end: never }, 1, "2024-01-06", "FREQ=WEEKLY;BYDAY=SU"],
    ["the first of the month, a day back", { freq: "MONTHLY", interval: 1, monthDay: 1, end: never }, -1, "2024-01-01", "FREQ=MONTHLY;BYMONTHDAY=-1"],
    ["the month's last day, a day back", { freq: "MONTHLY", interval: 1, monthDay: 31, end: never }, -1, "2024-01-31", "FREQ=MONTHLY;BYMONTHDAY=-2"],
    ["the month's last day, a day on", { freq: "MONTHLY", interval: 2, monthDay: 31, end: never }, 1, "2024-01-31", "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=1"],
    ["the 27th, a day on", { freq: "MONTHLY", interval: 1, monthDay: 27, end: never }, 1, "2024-01-27", "FREQ=MONTHLY;BYMONTHDAY=28"],
    ["1 March every year, a day back", { freq: "YEARLY", interval: 1, month: 3, monthDay: 1, end: never }, -1, "2024-03-01", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1"],
    ["31 December every year, a day on", { freq: "YEARLY", interval: 1, month: 12, monthDay: 31, end: never }, 1, "2023-12-31", "FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=1"],
  ])("%s falls on the moved days", (_case, rule, days, start, rrule) => {
    const moved = shiftRuleDays(rule, days)!;
    expect(buildRrule(moved)).toBe(rrule);
    const local = firstFive(buildRrule(rule), start, 14);
    expect(firstFive(rrule, movedDate(start, days), 14)).toEqual(local.map((d) => movedDate(d, days)));
  });

  it.each<[string, RecurrenceRule, number]>([
    ["the 28th, a day on (1 March after a short February)", { freq: "MONTHLY", interval: 1, monthDay: 28, end: never }, 1],
    ["the 30th or the month's end, a day back", { freq: "MONTHLY", interval: 1, monthDay: 30, end: never }, -1],
    ["the first Monday, a day back", { freq: "MONTHLY", interval: 1, nth: { n: 1, days: [1] }, end: never }, -1],
    ["28 February every year, a day on", { freq: "YEARLY", interval: 1, month: 2, monthDay: 28, end: never }, 1],
    ["the 15th, two days on", { freq: "MONTHLY", interval: 1, monthDay: 15, end: never }, 2],
  ])("%s has no moved rule", (_case, rule, days) => {
    expect(shiftRuleDays(rule, days)).toBeNull();
  });

  it("leaves daily rules and a shift of no day alone", () => {
    const daily: RecurrenceRule = { freq: "DAILY", interval: 2, end: never };
    expect(shiftRuleDays(daily, -1)).toBe(daily);
    const nth: RecurrenceRule = { freq: "MONTHLY", interval: 1, nth: { n: 1, days: [1] }, end: never };
    expect(shiftRuleDays(nth, 0)).toBe(nth);
  });
});
