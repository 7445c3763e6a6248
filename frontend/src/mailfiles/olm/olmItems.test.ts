// @vitest-environment node
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { parseOlmXml } from "./olmXml";
import { toICalendar } from "../../explorer/extract/formats/icalendar";
import { itemElementName, itemTexts, personOf } from "./olmItemFields";
import { readOlmItems } from "./olmItems";
import { mapOlmEvent, mapOlmTask } from "./olmMappers";
import { ExtractError, type ExtractedItems } from "../outlook/itemRecords";
import { toVCard } from "../../explorer/extract/formats/vcard";

const work = mkdtempSync(join(tmpdir(), "olm-items-"));
beforeAll(() => execFileSync("/usr/bin/python3", [join(__dirname, "../../test/make_olm.py"), work]));
afterAll(() => rmSync(work, { recursive: true, force: true }));

function fileOf(name: string) {
  const bytes = new Uint8Array(readFileSync(join(work, name)));
  return { size: bytes.length, slice: (start = 0, end = bytes.length) => ({ arrayBuffer: async () => bytes.slice(start, end).buffer }) };
}

const python = (script: string, input: string) => execFileSync("/usr/bin/python3", ["-c", script], { input }).toString().trim();

describe("readOlmItems", () => {
  let items: ExtractedItems;
  beforeAll(async () => {
    items = await readOlmItems(fileOf("accounts.olm"));
  });

  it("counts messages in folders only, and reads every kind of item", () => {
    expect(items.messages).toBe(8);
    expect([items.contacts.length, items.events.length, items.tasks.length, items.notes.length]).toEqual([3, 2, 3, 1]);
    expect(items.warnings).toEqual([{ code: "recurrence-undecoded", count: 1 }, { code: "events-without-time", count: 1 }]);
  });

  it("maps contacts: one address per spelling, one number per digits, categories by position, photos by their bytes", () => {
    const [anna, ben, firm] = items.contacts;
    expect(anna).toMatchObject({
      id: "c1", displayName: "Anna Berg", company: "Berg & Söhne", folder: "", birthday: "1980-04-12", notes: "Met at the fair.",
      emails: [{ address: "anna@example.org", label: "E-mail 1" }, { address: "anna.berg@work.example", label: "E-mail 2" }],
      phones: [{ number: "+49 228 1234", type: "work" }, { number: "+49 170 5555", type: "cell" }],
      addresses: [{ type: "home", street: "Weg 1", city: "Bonn", postalCode: "53111", country: "Germany" }],
      categories: ["Friends"],
    });
    expect(anna!.photo!.mime).toBe("image/png");
    expect(ben!.displayName).toBe("Ben Kaya");
    expect(ben!.photo).toBeUndefined();
    expect(firm).toMatchObject({ displayName: "Nur Firma GmbH", photo: { mime: "image/gif" } });
  });

  it("gives a zoned relative-monthly event its rule and Berlin's VTIMEZONE, and written files parse in Python", () => {
    const meeting = items.events.find((e) => e.summary === "Team meeting")!;
    expect(meeting).toMatchObject({
      uid: "team-meeting-1", isMeeting: true, reminderMinutes: 15, categories: ["Work"],
      attendees: [{ name: "Kaya, Ben", address: "ben@example.org" }], organizer: { name: "Anna Berg", address: "anna@example.org" },
      recurrence: { rrule: "FREQ=MONTHLY;BYDAY=2TU;UNTIL=20241231T225959Z", timezone: { id: "Europe/Berlin", offset: 60 } },
    });
    expect(items.events.find((e) => e.summary === "Birthday")).toMatchObject({ allDay: true, start: "2024-04-12", end: "2024-04-13", recurrence: { undecoded: true } });
    const calendar = toICalendar(items.events, items.tasks);
    expect(calendar).toContain("DTSTART;TZID=Europe/Berlin:20240312T100000\r\n");
    expect(python(`import sys, icalendar
cal = icalendar.Calendar.from_ical(sys.stdin.read())
print(len(cal.walk("VEVENT")), len(cal.walk("VTODO")), len(cal.walk("VTIMEZONE")))`, calendar)).toBe("2 3 1");
    expect(python(`import sys, vobject
print(len(list(vobject.readComponents(sys.stdin.read()))))`, toVCard(items.contacts))).toBe("3");
  });

  it("reads task percentages as fractions only when written with a point", () => {
    expect(items.tasks.map((t) => [t.title, t.percentComplete, t.completed])).toEqual([
      ["Half done", 50, false], ["Barely started", 1, false], ["Finished", 100, true],
    ]);
    expect(items.tasks[0]).toMatchObject({ due: "2024-05-10", priority: "high" });
    expect(items.notes[0]).toMatchObject({ title: "Shopping list", body: "Shopping list\nmilk", color: "yellow", modified: "2024-02-01T08:00:00Z" });
  });

  it("puts the account in front of every folder path when there are several", async () => {
    const two = await readOlmItems(fileOf("two-accounts.olm"));
    expect(new Set(two.events.map((e) => e.folder))).toEqual(new Set(["ben@example.org"]));
  });

  it("fails with read for files that are no OLM archive, and stops on abort", async () => {
    const notZip = { size: 100, slice: () => ({ arrayBuffer: async () => new ArrayBuffer(100) }) };
    await expect(readOlmItems(notZip)).rejects.toMatchObject({ reason: "read", message: "ZIP: no end record" });
    const controller = new AbortController();
    controller.abort();
    await expect(readOlmItems(fileOf("accounts.olm"), { signal: controller.signal })).rejects.toBeInstanceOf(ExtractError);
  });
});

describe("OLM item rules", () => {
  it("finds the root and item names and every item's text", () => {
    const text = '\ufeff<?xml version="1.0"?><!-- c --><!DOCTYPE x [<!ENTITY a ">">]><tasks elementCount="2"><task a="1"/><task>b</task><taskList/></tasks>';
    expect(itemElementName(text)).toEqual({ root: "tasks", item: "task" });
    expect(itemTexts(text, "task")).toEqual(['<task a="1"/>', "<task>b</task>"]);
    expect(itemElementName("<only/>")).toBeNull();
  });

  it.each([
    ['"Berg, Anna" <anna@example.org>', { name: "Berg, Anna", address: "anna@example.org" }],
    ["anna@example.org", { address: "anna@example.org" }],
    ["Anna <not an address>", { name: "Anna" }],
    ["  ", undefined],
  ])("personOf(%j)", (text, expected) => {
    expect(personOf(text)).toEqual(expected);
  });

  it("dates an all-day event in its zone when the item gives one, 14 hours east of UTC too", () => {
    const kiritimati = "BEGIN:VTIMEZONE\nTZID:Line Islands Standard Time\nBEGIN:STANDARD\nDTSTART:16010101T000000\nTZOFFSETFROM:+1400\nTZOFFSETTO:+1400\nEND:STANDARD\nEND:VTIMEZONE";
    const event = (zone: string) =>
      mapOlmEvent(parseOlmXml(`<e><OPFCalendarEventGetIsAllDayEvent>1</OPFCalendarEventGetIsAllDayEvent><OPFCalendarEventCopyStartTime>2026-01-09T10:00:00Z</OPFCalendarEventCopyStartTime><OPFCalendarEventCopyEndTime>2026-01-10T10:00:00Z</OPFCalendarEventCopyEndTime>${zone}</e>`).children[0]!, "", "e1", [])!.event;
    expect(event(`<OPFCalendarEventGetStartTimeZoneICSData>${kiritimati}</OPFCalendarEventGetStartTimeZoneICSData>`)).toMatchObject({ start: "2026-01-10", end: "2026-01-11" });
    expect(event("")).toMatchObject({ start: "2026-01-09", end: "2026-01-10" });
  });

  it("leaves a recurrence end in 2001 or earlier out, and an absolute yearly rule without month undecoded", () => {
    const event = (recurrence: string) =>
      mapOlmEvent(parseOlmXml(`<e><OPFCalendarEventCopyStartTime>2024-01-01T10:00:00Z</OPFCalendarEventCopyStartTime>${recurrence}</e>`).children[0]!, "", "e1", [])!.event;
    const daily = (end: string) => `<OPFCalendarEventCopyRecurrence><OPFRecurrencePattern><OPFRecurrencePatternType>Daily</OPFRecurrencePatternType></OPFRecurrencePattern><OPFRecurrenceHasEndDate>1</OPFRecurrenceHasEndDate><OPFRecurrenceCopyEndDate>${end}</OPFRecurrenceCopyEndDate></OPFCalendarEventCopyRecurrence>`;
    expect(event(daily("2001-06-01T00:00:00Z")).recurrence).toEqual({ rrule: "FREQ=DAILY" });
    expect(event(daily("2024-06-01T00:00:00Z")).recurrence).toEqual({ rrule: "FREQ=DAILY;UNTIL=20240601T235959Z" });
    const yearly = "<OPFCalendarEventCopyRecurrence><OPFRecurrencePattern><OPFRecurrencePatternType>AbsoluteYearly</OPFRecurrencePatternType><OPFRecurrencePatternDayOfMonth>3</OPFRecurrencePatternDayOfMonth></OPFRecurrencePattern></OPFCalendarEventCopyRecurrence>";
    expect(event(yearly).recurrence).toEqual({ undecoded: true });
  });

  it("reads a task's completion date and priority words", () => {
    const task = mapOlmTask(parseOlmXml("<t><OPFTaskCopyName>x</OPFTaskCopyName><OPFTaskCopyPriority>lowest</OPFTaskCopyPriority><OPFTaskCopyCompletedDate>2024-01-02</OPFTaskCopyCompletedDate></t>").children[0]!, "", "t1", []);
    expect(task).toMatchObject({ priority: "low", completed: true, percentComplete: 100 });
  });
});
