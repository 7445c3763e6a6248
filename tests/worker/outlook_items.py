#!/usr/bin/env python3
"""Writes PST files of Outlook items (contacts, appointments, notes) for the extract tests and benchmarks,
with the PST writer of the hostile-file tests (frontend/src/test/make_hostile.py).

Usage: outlook_items.py contacts COUNT OUT_FILE   a PST of COUNT contacts in one contacts folder

As a module: `write_items(path, contacts, events, notes)` with items as the functions below make them.
"""
import struct
import sys
import uuid
from datetime import datetime, timezone
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "frontend/src/test"))
from make_hostile import ID_ROWS, Pst, filetime, folders, id_rows, property_context, table_context, utf16  # noqa: E402

APPOINTMENT_SET = uuid.UUID("00062002-0000-0000-C000-000000000046").bytes_le
# The appointment's named properties, in the order the name map gives them ids from 0x8000.
START, END, ALL_DAY, RECURRING, PATTERN, ZONE = 0x820D, 0x820E, 0x8215, 0x8223, 0x8216, 0x8233
NAMED = [START, END, ALL_DAY, RECURRING, PATTERN, ZONE]
PT_LONG, PT_BOOLEAN, PT_SYSTIME, PT_UNICODE, PT_BINARY = 0x03, 0x0B, 0x40, 0x1F, 0x102
# Minutes from 1601-01-01 to 1970-01-01.
EPOCH_MINUTES = 194_074_560


def seconds(iso):
    return int(datetime.fromisoformat(iso).replace(tzinfo=timezone.utc).timestamp())


def minutes(date):
    return seconds(f"{date}T00:00:00") // 60 + EPOCH_MINUTES


def named(lid):
    return 0x8000 + NAMED.index(lid)


def text(tag, value):
    return (tag, PT_UNICODE, utf16(value))


def contact(name, first="", company="", title="", phone="", notes=""):
    props = [text(0x001A, "IPM.Contact"), text(0x3001, name)]
    for tag, value in ((0x3A06, first), (0x3A16, company), (0x3A17, title), (0x3A08, phone), (0x1000, notes)):
        if value:
            props.append(text(tag, value))
    return props


def note(body):
    return [text(0x001A, "IPM.StickyNote"), text(0x1000, body)]


def weekly_pattern(first_date, minutes_after_midnight, weekdays_mask, count, last_date):
    """A weekly AppointmentRecurrencePattern ending after `count` occurrences."""
    return recurrence_pattern(0x200B, 1, 1, [weekdays_mask], first_date, minutes_after_midnight, count, last_date)


def recurrence_pattern(frequency, pattern_type, period, specific, first_date, minutes_after_midnight, count, last_date):
    out = struct.pack("<HHHHH", 0x3004, 0x3004, frequency, pattern_type, 0)
    out += struct.pack("<III", minutes(first_date), period, 0) + b"".join(struct.pack("<I", v) for v in specific)
    out += struct.pack("<IIIII", 0x2022, count, 0, 0, 0)
    out += struct.pack("<II", minutes(first_date), minutes(last_date))
    out += struct.pack("<IIII", 0x3006, 0x3009, minutes_after_midnight, minutes_after_midnight + 60)
    return out


def zone_struct(bias, standard_bias=0, daylight_bias=0):
    """A PidLidTimeZoneStruct without transitions (a zone without daylight time)."""
    return struct.pack("<iii", bias, standard_bias, daylight_bias) + bytes(36)


def appointment(subject, start=None, end=None, all_day=False, pattern=None, zone=None):
    props = [text(0x001A, "IPM.Appointment"), text(0x0037, subject)]
    if start:
        props.append((named(START), PT_SYSTIME, filetime(seconds(start))))
        props.append((named(END), PT_SYSTIME, filetime(seconds(end or start))))
    if all_day:
        props.append((named(ALL_DAY), PT_BOOLEAN, 1))
    if pattern is not None:
        props += [(named(RECURRING), PT_BOOLEAN, 1), (named(PATTERN), PT_BINARY, pattern)]
    if zone is not None:
        props.append((named(ZONE), PT_BINARY, zone))
    return props


def write_items(path, contacts=(), events=(), notes=()):
    pst = Pst()
    entries = b"".join(struct.pack("<IHH", lid, 3 << 1, i) for i, lid in enumerate(NAMED))
    pst.node(0x61, pst.block(property_context([(0x0002, PT_BINARY, APPOINTMENT_SET), (0x0003, PT_BINARY, entries)])))
    kinds = [("Contacts", "IPF.Contact", contacts), ("Calendar", "IPF.Appointment", events), ("Notes", "IPF.StickyNote", notes)]
    # The items are found as the folders' child nodes; their contents tables stay empty.
    empty = pst.block(table_context(rows_ref=id_rows([]), **ID_ROWS))
    nids = folders(pst, [(name, empty, 0, (0x3613, PT_UNICODE, utf16(cls))) for name, cls, _ in kinds])
    item = 0x10004
    for folder, (_, _, items) in zip(nids, kinds):
        for props in items:
            pst.node(item, pst.block(property_context(props)), 0, folder)
            item += 0x20
    pst.write(path)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "contacts":
        sys.exit(__doc__)
    count = int(sys.argv[2])
    people = (contact(f"Person {i}", first=f"Person{i}", company=f"Company {i % 97}", phone=f"+49 30 {i:07d}",
                      notes=f"Met at event {i}") for i in range(count))
    write_items(sys.argv[3], contacts=list(people))
