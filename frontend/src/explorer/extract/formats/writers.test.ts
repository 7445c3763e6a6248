// @vitest-environment node
import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import { toContactsCsv } from "./contactsCsv";
import { foldLine } from "./contentLines";
import { cyrb53, toICalendar } from "./icalendar";
import { toNotesZip } from "./notesZip";
import type { ContactRecord, EventRecord, NoteRecord, TaskRecord } from "../../../mailfiles/outlook/itemRecords";
import { parseTimeZoneStruct } from "../../../mailfiles/outlook/timeZones";
import { toVCard } from "./vcard";

const contact = (fields: Partial<ContactRecord>): ContactRecord => ({
  id: "c1", displayName: "", emails: [], phones: [], addresses: [], urls: [], categories: [], folder: "Contacts", ...fields,
});
const event = (fields: Partial<EventRecord>): EventRecord => ({
  id: "e1", summary: "Meeting", start: "2024-05-01T10:00:00Z", end: "2024-05-01T11:00:00Z", allDay: false, attendees: [],
  categories: [], folder: "Calendar", isMeeting: false, ...fields,
});

const python = (script: string, input: string | Uint8Array) => execFileSync("/usr/bin/python3", ["-c", script], { input }).toString().trim();

const csvRows = (text: string) => python(`import csv, sys, json
print(json.dumps(list(csv.reader(sys.stdin.read().lstrip("\\ufeff").splitlines(True)))))`, text);

describe("contacts as CSV", () => {
  const anna = contact({
    displayName: "Anna Berg", firstName: "Anna", lastName: "Berg", company: 'Berg, "Söhne"',
    phones: [{ number: "1", type: "work" }, { number: "2", type: "work" }, { number: "3", type: "work" }],
    emails: [{ address: "a@b.c", label: "E-mail 1" }],
    addresses: [{ type: "home", street: "Weg 1", city: "Bonn", postalCode: "53111" }],
  });

  it("writes Outlook's 52 columns, three work phones into the business and other columns, quoting doubled", () => {
    const text = toContactsCsv([anna], "outlook");
    expect(text.startsWith("\ufeffTitle,First Name,")).toBe(true);
    expect(text.endsWith("\r\n")).toBe(true);
    expect(text.split("\r\n")).toHaveLength(3);
    const [header, row] = JSON.parse(csvRows(text)) as string[][];
    expect(header).toHaveLength(52);
    const cell = (name: string) => row![header!.indexOf(name)];
    expect([cell("Business Phone"), cell("Business Phone 2"), cell("Other Phone")]).toEqual(["1", "2", "3"]);
    expect(cell("Company")).toBe('Berg, "Söhne"');
    expect(text).toContain('"Berg, ""Söhne"""');
    expect([cell("E-mail Address"), cell("E-mail Type"), cell("Home Street")]).toEqual(["a@b.c", "SMTP", "Weg 1"]);
  });

  it("sizes Google's column groups by the largest counts and formats addresses on lines", () => {
    const ben = contact({ displayName: "Ben", emails: [{ address: "x@y.z", label: "" }, { address: "q@y.z", label: "" }], categories: ["A", "B"] });
    const [header, annaRow, benRow] = JSON.parse(csvRows(toContactsCsv([anna, ben], "google"))) as string[][];
    expect(header!.filter((h) => h.startsWith("E-mail "))).toEqual(["E-mail 1 - Type", "E-mail 1 - Value", "E-mail 2 - Type", "E-mail 2 - Value"]);
    expect(header!.filter((h) => h.endsWith(" - Value") && h.startsWith("Phone"))).toHaveLength(3);
    expect(annaRow![header!.indexOf("Address 1 - Formatted")]).toBe("Weg 1\n53111 Bonn");
    expect(benRow![header!.indexOf("Group Membership")]).toBe("A ::: B");
    expect(benRow![header!.indexOf("E-mail 1 - Type")]).toBe("*");
    const empty = JSON.parse(csvRows(toContactsCsv([], "google"))) as string[][];
    expect(empty).toHaveLength(1);
    expect(empty[0]!.filter((h) => h.startsWith("Address 1 - "))).toHaveLength(9);
  });
});

describe("contacts as CSV cells a spreadsheet reads", () => {
  const risky = contact({
    displayName: "=1+2", firstName: "=1+2", company: '=HYPERLINK("http://evil.example","x")', jobTitle: "@SUM(A1)",
    notes: "=cmd|' /C notepad'!A1", phones: [{ number: "+49 30 1234", type: "work" }], categories: ["-x"],
  });

  it.each([
    ["outlook", { "First Name": "'=1+2", Company: `'=HYPERLINK("http://evil.example","x")`, "Job Title": "'@SUM(A1)", Notes: "'=cmd|' /C notepad'!A1", "Business Phone": "+49 30 1234", Categories: "-x" }],
    ["google", { Name: "'=1+2", "Organization 1 - Name": `'=HYPERLINK("http://evil.example","x")`, "Organization 1 - Title": "'@SUM(A1)", Notes: "'=cmd|' /C notepad'!A1", "Phone 1 - Value": "+49 30 1234", "Group Membership": "-x" }],
  ] as const)("%s: a cell begun with = or @ is text, a phone with + and the rest stay", (variant, cells) => {
    const [header, row] = JSON.parse(csvRows(toContactsCsv([risky], variant))) as string[][];
    expect(row).toHaveLength(header!.length);
    for (const [column, value] of Object.entries(cells)) expect([column, row![header!.indexOf(column)]]).toEqual([column, value]);
  });
});

describe("vCard and iCalendar", () => {
  it.each([
    ["a 100-character ASCII line", "x".repeat(100), [75, 25]],
    ["30 three-octet characters", "€".repeat(30), [25, 5]],
    ["a short line", "SUMMARY:x", [9]],
  ])("folds %s", (_case, line, pieces) => {
    const folded = foldLine(line);
    expect(folded.endsWith("\r\n")).toBe(true);
    expect(folded.slice(0, -2).split("\r\n ").map((p) => [...p].length)).toEqual(pieces);
  });

  it("gives a contact with nothing the name Unknown, and writes cards vobject reads", () => {
    const cards = toVCard([contact({}), contact({ displayName: "Berg, Anna", notes: "line 1\nline 2; x", categories: ["Work", " "], photo: { mime: "image/png", bytes: new Uint8Array(3000).fill(7) } })]);
    expect(cards).toContain("FN:Unknown\r\n");
    const read = python(`import sys, vobject
cards = list(vobject.readComponents(sys.stdin.read()))
print(len(cards), "|", cards[1].fn.value, "|", cards[1].note.value, "|", len(cards[1].photo.value))`, cards);
    expect(read).toBe("2 | Berg, Anna | line 1\nline 2; x | 3000");
  });

  it("hashes with cyrb53", () => {
    expect(cyrb53("").toString(16).padStart(14, "0")).toBe("0bdcb81aee8d83");
    expect(cyrb53("a").toString(16).padStart(14, "0")).toBe("1c2ba782c97901");
  });

  const zone = parseTimeZoneStruct((() => {
    const bytes = new Uint8Array(66);
    const data = new DataView(bytes.buffer);
    data.setInt32(0, -60, true);
    data.setInt32(8, -60, true);
    [0, 10, 0, 5, 3, 0].forEach((v, i) => data.setUint16(14 + 2 * i, v, true));
    [0, 3, 0, 5, 2, 0].forEach((v, i) => data.setUint16(32 + 2 * i, v, true));
    return bytes;
  })())!;

  const events = [
    event({ id: "e1", summary: "All day", start: "2024-05-01", end: "2024-05-01", allDay: true, reminderMinutes: 90 }),
    event({ id: "e2", summary: "Weekly", recurrence: { rrule: "FREQ=WEEKLY;BYDAY=MO;COUNT=10", exdates: ["2024-05-13T08:00:00Z"], timezone: zone }, start: "2024-05-06T08:00:00Z", end: "2024-05-06T09:00:00Z", reminderMinutes: 120 }),
    event({ id: "e3", uid: "fixed-uid", reminderMinutes: 2880, busyStatus: "free", organizer: { name: "Chef", address: "chef@x.de" }, attendees: [{ name: "Berg, Anna", address: "anna@x.de", role: "required", status: "accepted" }, { name: "Room", address: "room@x.de", role: "resource" }, { name: "No address", role: "optional" }] }),
    event({ id: "e4", reminderMinutes: 0, busyStatus: "tentative" }),
  ];
  const tasks: TaskRecord[] = [{ id: "t1", title: "Report", completed: true, categories: [], folder: "Tasks", due: "2024-05-10", start: "2024-05-01", priority: "high", percentComplete: 40 }];
  const calendar = toICalendar(events, tasks, { now: new Date(Date.UTC(2024, 4, 1, 12, 0, 0, 500)) });

  it("writes all-day, zoned, reminder, attendee and task lines", () => {
    for (const line of [
      "DTSTART;VALUE=DATE:20240501", "DTEND;VALUE=DATE:20240502", "TRIGGER:-PT90M", "TRIGGER:-PT2H", "TRIGGER:-P2D", "TRIGGER:PT0S",
      "DTSTART;TZID=Europe/Berlin:20240506T100000", "EXDATE;TZID=Europe/Berlin:20240513T100000", "RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=10",
      'ATTENDEE;CN="Berg, Anna";ROLE=REQ-PARTICIPANT;PARTSTAT=ACCEPTED:mailto:anna@x.de',
      "ATTENDEE;CN=Room;CUTYPE=RESOURCE;ROLE=NON-PARTICIPANT:mailto:room@x.de", "ORGANIZER;CN=Chef:mailto:chef@x.de",
      "TRANSP:TRANSPARENT", "STATUS:TENTATIVE", "UID:fixed-uid", "DTSTAMP:20240501T120000Z",
      "STATUS:COMPLETED", "PERCENT-COMPLETE:100", "PRIORITY:1", "DUE;VALUE=DATE:20240510",
    ]) {
      expect(calendar.replace(/\r\n /g, "")).toContain(`${line}\r\n`);
    }
    expect(calendar.match(/BEGIN:VTIMEZONE/g)).toHaveLength(1);
    expect(calendar).not.toContain("No address");
  });

  it("is read by Python's icalendar, and the zoned weekly event expands to Berlin's local Mondays", () => {
    const read = python(`import sys, icalendar, recurring_ical_events, datetime
cal = icalendar.Calendar.from_ical(sys.stdin.read())
weekly = recurring_ical_events.of(cal).between(datetime.date(2024, 5, 1), datetime.date(2024, 6, 1))
print(len(cal.walk("VEVENT")), len(cal.walk("VTODO")), sorted(str(e["DTSTART"].dt) for e in weekly if str(e["SUMMARY"]) == "Weekly")[:3])`, calendar);
    expect(read).toBe("4 1 ['2024-05-06 10:00:00+02:00', '2024-05-20 10:00:00+02:00', '2024-05-27 10:00:00+02:00']");
  });
});

describe("notes as a ZIP", () => {
  const note = (title: string, body: string, modified?: string): NoteRecord => ({ id: title, title, body, categories: [], folder: "Notes", modified });

  const entries = (bytes: Uint8Array) => JSON.parse(python(`import sys, zipfile, io, json
z = zipfile.ZipFile(io.BytesIO(sys.stdin.buffer.read()))
print(json.dumps([[i.filename, i.flag_bits & 0x800, list(i.date_time), z.read(i).decode()] for i in z.infolist()]))`, bytes)) as [string, number, number[], string][];

  it("names files by title, once each, and keeps CR LF bodies", () => {
    const zip = toNotesZip([note("Plan", "a\nb", "2024-05-01T10:00:00Z"), note("plan", ""), note("con", ""), note("", ""), note("Grüße", "x")]);
    const read = entries(zip);
    expect(read.map((e) => e[0])).toEqual(["Plan.txt", "plan (2).txt", "con_.txt", "Note.txt", "Grüße.txt"]);
    expect(read[0]![3]).toBe("2024-05-01T10:00:00Z\r\n\r\na\r\nb");
    expect(read.map((e) => e[1])).toEqual([0, 0, 0, 0, 0x800]);
  });

  it("mends a device name with an extension or blanks as the bare one, and leaves longer names", () => {
    const names = ["nul.txt", "LPT1.tar.gz", "aux .log", "console", "com10", "nul_x"];
    expect(entries(toNotesZip(names.map((n) => note(n, "")))).map((e) => e[0])).toEqual([
      "nul_.txt.txt", "LPT1_.tar.gz.txt", "aux_ .log.txt", "console.txt", "com10.txt", "nul_x.txt",
    ]);
  });

  it("dates entries from the note when its local year fits a ZIP, else from the export", () => {
    const saved = process.env.TZ;
    process.env.TZ = "America/New_York";
    try {
      const exportTime = new Date(Date.UTC(2024, 4, 1, 16));
      const read = entries(toNotesZip([note("old", "x", "1980-01-01T02:00:00Z"), note("new", "y", "2023-06-01T14:00:00Z")], exportTime));
      expect(read.map((e) => e[2].slice(0, 4))).toEqual([[2024, 5, 1, 12], [2023, 6, 1, 10]]);
    } finally {
      process.env.TZ = saved;
    }
  });
});
