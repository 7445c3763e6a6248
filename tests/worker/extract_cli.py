#!/usr/bin/env python3
"""What tools/worker-cli.mjs --extract writes of a PST of Outlook items, read by real readers: recurring
series whose zone cannot be read (none, or a struct too short) expanded by icalendar and
recurring_ical_events to exactly their occurrences, on the weekdays they name in their zone; an
all-day event of a zone 14 hours east of UTC on its own date; CSV cells a spreadsheet would run
written as text in both CSVs; the notes' names as unzip extracts them; the warnings as JSON."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
from datetime import datetime, timezone
from pathlib import Path
from zoneinfo import ZoneInfo

import icalendar
import recurring_ical_events

sys.path.insert(0, str(Path(__file__).resolve().parent))
from outlook_items import appointment, contact, note, recurrence_pattern, weekly_pattern, write_items, zone_struct  # noqa: E402

repo = Path(sys.argv[1])
SYDNEY, NEW_YORK = ZoneInfo("Australia/Sydney"), ZoneInfo("America/New_York")
MONDAY = 1 << 1
# A zone struct one byte short of the 48 its reading needs.
SHORT_SYDNEY, SHORT_NEW_YORK = zone_struct(-600, 0, -60)[:47], zone_struct(300, 0, -60)[:47]


def local(zone, *dates_and_time):
    *dates, time = dates_and_time
    return [datetime.fromisoformat(f"{d}T{time}").replace(tzinfo=zone) for d in dates]


def utc_text(moment):
    return moment.astimezone(timezone.utc).strftime("%Y-%m-%dT%H:%M:%S")


def series(subject, occurrences, pattern, zone=None):
    first = occurrences[0]
    return appointment(subject, utc_text(first), utc_text(first.replace(hour=first.hour + 1)), pattern=pattern, zone=zone)


SYDNEY_MONDAYS = local(SYDNEY, "2026-03-02", "2026-03-09", "2026-03-16", "2026-03-23", "08:00")
NEW_YORK_MONDAYS = local(NEW_YORK, "2026-01-05", "2026-01-12", "2026-01-19", "2026-01-26", "20:00")
SYDNEY_FIRSTS = local(SYDNEY, "2026-11-01", "2026-12-01", "2027-01-01", "08:00")
SYDNEY_FIRST_MONDAYS = local(SYDNEY, "2026-11-02", "2026-12-07", "2027-01-04", "08:00")
SERIES = {
    "Sydney weekly, no zone": (SYDNEY_MONDAYS, weekly_pattern("2026-03-02", 480, MONDAY, 4, "2026-03-23"), None),
    "Sydney weekly, short zone": (SYDNEY_MONDAYS, weekly_pattern("2026-03-02", 480, MONDAY, 4, "2026-03-23"), SHORT_SYDNEY),
    "New York weekly, no zone": (NEW_YORK_MONDAYS, weekly_pattern("2026-01-05", 1200, MONDAY, 4, "2026-01-26"), None),
    "New York weekly, short zone": (NEW_YORK_MONDAYS, weekly_pattern("2026-01-05", 1200, MONDAY, 4, "2026-01-26"), SHORT_NEW_YORK),
    "Sydney monthly on the 1st, no zone": (SYDNEY_FIRSTS, recurrence_pattern(0x200C, 2, 1, [1], "2026-11-01", 480, 3, "2027-01-01"), None),
    "Sydney first Monday, no zone": (SYDNEY_FIRST_MONDAYS, recurrence_pattern(0x200C, 3, 1, [MONDAY, 1], "2026-11-02", 480, 3, "2027-01-04"), None),
}
RISKY = contact("=1+2", first="=1+2", company='=HYPERLINK("http://evil.example","x")', title="@SUM(A1)",
                phone="+49 30 1234", notes="=cmd|' /C notepad'!A1")
CSV_CELLS = {
    "outlook": {"First Name": "'=1+2", "Company": "'=HYPERLINK(\"http://evil.example\",\"x\")", "Job Title": "'@SUM(A1)",
                "Business Phone": "+49 30 1234", "Notes": "'=cmd|' /C notepad'!A1"},
    "google": {"Name": "'=1+2", "Organization 1 - Name": "'=HYPERLINK(\"http://evil.example\",\"x\")",
               "Organization 1 - Title": "'@SUM(A1)", "Phone 1 - Value": "+49 30 1234", "Notes": "'=cmd|' /C notepad'!A1"},
}

failures = []
checks = 0


def check(what, got, expected):
    global checks
    checks += 1
    if got != expected:
        failures.append(f"{what}: {got!r} != {expected!r}")


def shown(moments, zone):
    return [m.astimezone(zone).strftime("%a %Y-%m-%d %H:%M") for m in moments]


with tempfile.TemporaryDirectory() as work:
    pst, out = Path(work) / "items.pst", Path(work) / "out"
    events = [series(subject, *case) for subject, case in SERIES.items()]
    events.append(appointment("Kiritimati all day", "2026-01-09T10:00:00", "2026-01-10T10:00:00", all_day=True, zone=zone_struct(-840)))
    events.append(appointment("no start"))
    write_items(pst, contacts=[RISKY], events=events, notes=[note("Grüße an Zoë\nthe body"), note("nul.txt")])
    run = subprocess.run(["node", str(repo / "tools/worker-cli.mjs"), "--extract", str(out), str(pst)],
                         check=True, capture_output=True, text=True)
    said = json.loads(run.stdout)["extract"]
    check("warnings", said["warnings"], [{"code": "events-without-time", "count": 1}])
    check("files", sorted(f["name"] for f in said["files"]),
          ["items-contacts-google.csv", "items-contacts-outlook.csv", "items-contacts.vcf", "items-events.ics", "items-notes.zip"])

    calendar = icalendar.Calendar.from_ical((out / "items-events.ics").read_bytes())
    expanded = recurring_ical_events.of(calendar).between(datetime(2025, 1, 1, tzinfo=timezone.utc), datetime(2028, 1, 1, tzinfo=timezone.utc))
    for subject, (occurrences, _, _) in SERIES.items():
        starts = sorted(e.decoded("dtstart") for e in expanded if str(e.get("summary")) == subject)
        zone = occurrences[0].tzinfo
        check(subject, shown(starts, zone), shown(occurrences, zone))
    all_day = next(e for e in calendar.walk("VEVENT") if str(e.get("summary")) == "Kiritimati all day")
    check("Kiritimati all-day date", (all_day.decoded("dtstart").isoformat(), all_day.decoded("dtend").isoformat()), ("2026-01-10", "2026-01-11"))

    for variant, cells in CSV_CELLS.items():
        header, row = list(csv.reader(io.StringIO((out / f"items-contacts-{variant}.csv").read_text("utf-8-sig"))))
        check(f"{variant} CSV row width", len(row), len(header))
        check(f"{variant} CSV cells", {column: row[header.index(column)] for column in cells}, cells)

    unpacked = Path(work) / "unzipped"
    subprocess.run(["unzip", "-q", str(out / "items-notes.zip"), "-d", str(unpacked)], check=True, env={**os.environ, "LC_ALL": "C.UTF-8"})
    check("notes unzipped", sorted(p.name for p in unpacked.iterdir()), ["Grüße an Zoë.txt", "nul_.txt.txt"])

for failure in failures:
    print(failure)
print(f"{checks - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
