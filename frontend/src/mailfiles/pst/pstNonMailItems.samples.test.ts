// @vitest-environment node
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { bytesFile, nodeFile } from "../../test/nodeFile";
import { ENRON, OST, scanSample, TOP_FOLDER_ITEMS } from "../../test/pstSamples";
import { extractItems } from "../extractItems";
import { toICalendar } from "../../explorer/extract/formats/icalendar";
import { ExtractError, type ExtractResult } from "../outlook/itemRecords";

vi.setConfig({ testTimeout: 120_000, hookTimeout: 120_000 });

const RECURRING = ["repeats every monday for 10 weeks", "repeats for 3 days", "Occurs every August 13 effective 8/13/2021 from 10:00 AM to 10:30 AM"];

/** The appointment files readpst writes for the calendar folders of a file (run again when it crashes). */
function readpstCalendars(path: string): { folder: string; file: string }[] {
  for (let attempt = 1; ; attempt++) {
    const dir = mkdtempSync(join(tmpdir(), "readpst-"));
    try {
      const run = spawnSync("readpst", ["-e", "-q", "-o", dir, path]);
      if (run.status === 0) {
        const found = spawnSync("find", [dir, "-name", "*.ics"], { encoding: "utf8" }).stdout.trim().split("\n");
        return found.map((f) => ({ folder: f.split("/").at(-2)!, file: readFileSync(f, "utf8") }));
      }
      if (attempt === 3) throw new Error(String(run.stderr));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
}

const EXPAND = String.raw`
import datetime, json, sys
import icalendar, recurring_ical_events
data = json.load(sys.stdin)
start, end = datetime.datetime(2021, 1, 1, tzinfo=datetime.timezone.utc), datetime.datetime(2023, 1, 1, tzinfo=datetime.timezone.utc)
def instants(text, summary):
    cal = icalendar.Calendar.from_ical(text)
    out = []
    for e in recurring_ical_events.of(cal).between(start, end):
        if str(e.get("summary")) == summary:
            out.append(int(e.decoded("dtstart").timestamp()))
    return sorted(out)
ours = icalendar.Calendar.from_ical(data["ours"])
result = {"events": len([c for c in ours.walk("VEVENT")]), "expanded": {}}
for s in data["summaries"]:
    theirs = sorted(t for f in data["theirs"] for t in instants(f, s))
    result["expanded"][s] = {"ours": instants(data["ours"], s), "theirs": theirs}
print(json.dumps(result))`;

describe("the appointments of the OST sample", () => {
  let result: ExtractResult;
  beforeAll(async () => {
    result = await extractItems(nodeFile(OST));
  });

  it("takes the appointments of both calendars, as many as readpst writes, and no meeting mail", () => {
    const byFolder = (name: string) => result.events.filter((e) => e.folder.split("/").at(-1) === name).length;
    expect([byFolder("Calendar"), byFolder("United States holidays")]).toEqual([9, 160]);
    expect(result.events).toHaveLength(169);
    const written = readpstCalendars(OST);
    expect(written.filter((w) => w.folder === "Calendar")).toHaveLength(9);
    expect(written.filter((w) => w.folder === "United States holidays")).toHaveLength(160);
  });

  it("counts the e-mail messages the mail view lists", async () => {
    expect(result.counts.messages).toBe((await scanSample(OST)).messages.length);
    expect(result.counts.messages).toBe(14);
  });

  it("writes all-day dates and weekly rules with their zone, expanded to readpst's instants", () => {
    const ics = toICalendar(result.events, []);
    const threeDays = ics.slice(ics.indexOf("SUMMARY:all day event for 3 days") - 200).split("END:VEVENT")[0];
    expect(threeDays).toContain("DTSTART;VALUE=DATE:20210815");
    expect(threeDays).toContain("DTEND;VALUE=DATE:20210818");
    const monday = result.events.find((e) => e.summary === RECURRING[0])!;
    expect(monday.recurrence).toMatchObject({ rrule: "FREQ=WEEKLY;BYDAY=MO;COUNT=10", timezone: { id: "America/Los_Angeles" } });
    expect(ics).toContain("DTSTART;TZID=America/Los_Angeles:20210809T100000");
    const theirs = readpstCalendars(OST).filter((w) => w.folder === "Calendar").map((w) => w.file);
    const run = spawnSync("/usr/bin/python3", ["-c", EXPAND], { input: JSON.stringify({ ours: ics, theirs, summaries: RECURRING }), encoding: "utf8" });
    expect(run.stderr).toBe("");
    const expanded = JSON.parse(run.stdout);
    expect(expanded.events).toBe(169);
    for (const summary of RECURRING) {
      expect(expanded.expanded[summary].ours.length, summary).toBeGreaterThan(1);
      expect(expanded.expanded[summary].ours, summary).toEqual(expanded.expanded[summary].theirs);
    }
  });
});

describe("a PST whose personal-folders top holds mail itself", () => {
  it("counts the mail of the top as the mail of the file", async () => {
    const result = await extractItems(nodeFile(TOP_FOLDER_ITEMS));
    expect(result.counts.messages).toBe(6);
  });
});

describe("files the extract mode refuses", () => {
  const enron = readFileSync(ENRON);
  const patched = (patch: (b: Buffer) => void, name = "x.pst") => {
    const copy = Buffer.from(enron);
    patch(copy);
    return bytesFile(copy, name);
  };

  it.each([
    ["version 14", (b: Buffer) => b.writeUInt16LE(14, 10), "outlook-ansi"],
    ["encryption 2", (b: Buffer) => (b[513] = 2), "outlook-encrypted"],
    ["a .pst without its signature", (b: Buffer) => b.write("XXXX", 0), "read"],
  ])("fails %s with its reason", async (_, patch, reason) => {
    const failure = await extractItems(patched(patch)).catch((e) => e);
    expect(failure).toBeInstanceOf(ExtractError);
    expect(failure.reason).toBe(reason);
  });

  it("ends a scan aborted after opening with aborted, and reads nothing more", async () => {
    const file = nodeFile(OST);
    const controller = new AbortController();
    let readsAtAbort = -1;
    const failure = await extractItems(file, {
      signal: controller.signal,
      onProgress: (p) => {
        if (p.phase !== "open" || p.done !== 1) return;
        controller.abort();
        readsAtAbort = file.reads.length;
      },
    }).catch((e) => e);
    expect(failure).toBeInstanceOf(ExtractError);
    expect(failure.reason).toBe("aborted");
    expect(file.reads.length).toBe(readsAtAbort);
  });
});
