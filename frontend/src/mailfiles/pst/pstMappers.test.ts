import { describe, expect, it } from "vitest";
import { mapContact } from "./pstContacts";
import { EventCollector, mapEvent, uidOfGlobalObjectId, type MappedEvent } from "./pstEvents";
import { smtpAddress, type ItemSource, type RecipientInfo, type Value } from "./pstItemSource";
import { mapNote } from "./pstNotes";
import { mapTask } from "./pstTasks";
import { itemFate } from "../outlook/itemClasses";
import { PSETID } from "../outlook/mapiIds";

interface Fake {
  props?: Record<number, Value>;
  named?: Record<string, Value>;
  body?: string;
  recipients?: Partial<RecipientInfo>[];
}

/** An item source over a table of properties; named ones keyed "set:lid". */
function source({ props = {}, named = {}, body = "", recipients = [] }: Fake, nodeId = 2097188): ItemSource {
  return {
    nodeId,
    prop: async (tag) => props[tag],
    named: async (lid, set) => named[`${set}:${lid}`],
    text: async () => body,
    rtfText: async () => "",
    htmlText: async () => "",
    categories: async () => [],
    recipients: async () => recipients.map((r) => ({ name: "", addressType: "SMTP", emailAddress: "", smtpAddress: "", type: 1, flags: 0, trackStatus: 0, ...r })),
    photo: async () => undefined,
  };
}

const A = (lid: number) => `${PSETID.appointment}:${lid}`;
const start = new Date(Date.UTC(2024, 4, 1, 0, 0));

describe("contacts", () => {
  it("labels an address by its slot and keeps one of two phones that differ in punctuation", async () => {
    const contact = await mapContact(source({
      named: { [`${PSETID.address}:${0x8093}`]: "ben@example.com", [`${PSETID.address}:${0x8092}`]: "SMTP" },
      props: { 0x3a08: "+49 (30) 1234-5", 0x3a1a: "+49 30 12345", 0x3a06: "Ben", 0x3a11: "Berg" },
    }), "Contacts");
    expect(contact.emails).toEqual([{ address: "ben@example.com", label: "E-mail 2" }]);
    expect(contact.phones).toEqual([{ number: "+49 (30) 1234-5", type: "work" }]);
    expect(contact).toMatchObject({ id: "c2097188", displayName: "Ben Berg", folder: "Contacts", firstName: "Ben" });
  });

  it("names a contact from its company when nothing else is there, and takes work address fallbacks", async () => {
    const contact = await mapContact(source({ props: { 0x3a16: "ACME" }, named: { [`${PSETID.address}:${0x8046}`]: "Berlin" } }), "C");
    expect(contact.displayName).toBe("ACME");
    expect(contact.addresses).toEqual([{ type: "work", city: "Berlin" }]);
  });
});

describe("events", () => {
  it("ends an all-day event stored ending at its start on the next day", async () => {
    const mapped = await mapEvent(source({ named: { [A(0x820d)]: start, [A(0x820e)]: start, [A(0x8215)]: true } }), "Calendar");
    expect(mapped?.event).toMatchObject({ start: "2024-05-01", end: "2024-05-02", allDay: true });
  });

  it("answers null without a start, and marks an unreadable pattern undecoded", async () => {
    expect(await mapEvent(source({}), "Calendar")).toBeNull();
    const mapped = await mapEvent(source({ named: { [A(0x820d)]: start, [A(0x8223)]: true, [A(0x8216)]: new Uint8Array([1, 2, 3]) } }), "Calendar");
    expect(mapped).toMatchObject({ undecoded: true, event: { recurrence: { undecoded: true } } });
  });

  it("takes attendees with roles and states, leaving out the organizer's own entry", async () => {
    const mapped = await mapEvent(source({
      named: { [A(0x820d)]: start },
      props: { 0x0042: "Anna", 0x0064: "SMTP", 0x0065: "anna@example.com" },
      recipients: [
        { name: "Anna", emailAddress: "anna@example.com", trackStatus: 1 },
        { name: "Ben", emailAddress: "ben@example.com", type: 2, trackStatus: 3 },
        { name: "Room", emailAddress: "room@example.com", type: 3 },
      ],
    }), "Calendar");
    expect(mapped?.event.attendees).toEqual([
      { name: "Ben", address: "ben@example.com", role: "optional", status: "accepted" },
      { name: "Room", address: "room@example.com", role: "resource" },
    ]);
    expect(mapped?.event).toMatchObject({ isMeeting: true, organizer: { name: "Anna", address: "anna@example.com" } });
  });

  it("reads the UID of a global object id and keys the event by its clean id", async () => {
    const vcal = new Uint8Array(60);
    vcal.set(new TextEncoder().encode("vCal-Uid"), 40);
    vcal[48] = 1;
    vcal.set(new TextEncoder().encode("abc@x\0"), 52);
    expect(uidOfGlobalObjectId(vcal, undefined)).toBe("abc@x");
    expect(uidOfGlobalObjectId(new Uint8Array([0xab, 1]), new Uint8Array([0xcd]))).toBe("CD");
    expect(uidOfGlobalObjectId(undefined, undefined)).toBeUndefined();
    const mapped = await mapEvent(source({ named: { [A(0x820d)]: start, [`${PSETID.meeting}:35`]: new Uint8Array([0xcd, 0x0e]) } }), "Calendar");
    expect(mapped?.key).toBe("cd0e");
  });
});

describe("the events of a file", () => {
  const mapped = (id: string, key?: string, undecoded = false): MappedEvent => ({
    event: { id, summary: id, start: "2024-05-01", end: "2024-05-02", allDay: true, attendees: [], categories: [], folder: "Calendar", isMeeting: false },
    undecoded, exceptionsDropped: false, ...(key ? { key } : {}),
  });

  it("folds a meeting request into the appointment of the same clean global object id, counting each pattern once", () => {
    const events = new EventCollector();
    events.add(mapped("request", "aa", true), "IPM.Schedule.Meeting.Request");
    events.add(mapped("appointment", "aa", true), "IPM.Appointment");
    events.add(mapped("other request", "bb"), "IPM.Schedule.Meeting.Request");
    events.add(mapped("its copy", "bb"), "IPM.Schedule.Meeting.Request");
    expect(events.finish().map((e) => e.id)).toEqual(["appointment", "other request"]);
    expect(events.undecoded).toBe(1);
  });

  it.each([
    ["event", "IPM.Schedule.Meeting.Resp.Pos", "answer"],
    ["event", "IPM.Schedule.Meeting.Request", "take"],
    ["event", "IPM.OLE.CLASS.{00061055-0000-0000-C000-000000000046}", "take"],
    ["event", "IPM.Note", "skip"],
    ["task", "IPM.Task", "take"],
    ["task", "IPM.TaskRequest", "skip"],
    ["contact", "IPM.Contact", "take"],
    ["note", "IPM.StickyNote", "take"],
  ] as const)("in a %s folder an item of class %s is a %s", (kind, cls, fate) => {
    expect(itemFate(kind, cls)).toBe(fate);
  });
});

describe("tasks, notes and addresses", () => {
  it("turns a fraction into a percentage and a colour number into its name", async () => {
    expect(await mapTask(source({ named: { [`${PSETID.task}:${0x8102}`]: 0.5 }, props: { 0x0017: 2 } }), "Tasks")).toMatchObject({ percentComplete: 50, completed: false, priority: "high" });
    expect(await mapTask(source({ named: { [`${PSETID.task}:${0x8101}`]: 2 } }), "Tasks")).toMatchObject({ percentComplete: 100, completed: true });
    const note = await mapNote(source({ named: { [`${PSETID.note}:${0x8b00}`]: 3 }, body: "\n  Shopping\nmilk" }), "Notes");
    expect(note).toMatchObject({ color: "yellow", title: "Shopping", body: "Shopping\nmilk", id: "n2097188" });
  });

  it.each([
    ["SMTP", "a@b.c", [], "a@b.c"],
    ["", " a@b.c ", [], "a@b.c"],
    ["EX", "/o=x/cn=a", ["nope", "c@d.e"], "c@d.e"],
    ["SMTP", "a b@c.d", [], ""],
  ])("smtpAddress(%j, %j, …) is %j", (type, address, candidates, expected) => {
    expect(smtpAddress(type, address, ...candidates)).toBe(expected);
  });
});
