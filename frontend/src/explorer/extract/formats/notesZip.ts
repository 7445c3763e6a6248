// Sticky notes as a ZIP of text files, one per note.
import { zipSync, type Zippable } from "fflate";
import type { NoteRecord } from "../../../mailfiles/outlook/itemRecords";

// Windows takes a device name followed by blanks or by any extension for the device itself.
const RESERVED = /^(con|prn|aux|nul|com[0-9]|lpt[0-9])(?= *(?:\.|$))/i;

function baseName(note: NoteRecord): string {
  const source = note.title || note.body.split(/\r\n|\r|\n/)[0] || "";
  const cleaned = [...source.replace(/[\\/:*?"<>|\u0000-\u001f\u007f]+/g, "_").replace(/\s+/g, " ").trim()]
    .slice(0, 80)
    .join("")
    .replace(/^[. _]+/, "")
    .replace(/[. ]+$/, "");
  const name = cleaned || "Note";
  return name.replace(RESERVED, "$1_");
}

function uniqueName(base: string, taken: Set<string>): string {
  let name = `${base}.txt`;
  for (let n = 2; taken.has(name.toLowerCase()); n++) name = `${base} (${n}).txt`;
  taken.add(name.toLowerCase());
  return name;
}

function content(note: NoteRecord): string {
  const body = note.body.replace(/\r\n|\r|\n/g, "\r\n");
  const time = note.modified ?? note.created;
  return time ? `${time}\r\n\r\n${body}` : body;
}

// A ZIP entry holds a zone-less wall time, which the writer takes from the local clock: the year it
// may hold is tested on that local time, so no note's odd date can fail the whole export.
function entryTime(note: NoteRecord, exportTime: Date): Date {
  const stored = Date.parse(note.modified ?? note.created ?? "");
  if (!Number.isFinite(stored)) return exportTime;
  const local = new Date(stored);
  const year = local.getFullYear();
  return year >= 1980 && year <= 2099 ? local : exportTime;
}

// Entries say they were made on Unix, as a regular file readable by all: unzip reads the names of
// entries made on MS-DOS in the DOS code page, UTF-8 flag or not.
const UNIX = 3;
const REGULAR_FILE = 0o100644 * 0x10000;

export function toNotesZip(notes: NoteRecord[], exportTime = new Date()): Uint8Array {
  const taken = new Set<string>();
  const files: Zippable = {};
  const utf8 = new TextEncoder();
  for (const note of notes) {
    files[uniqueName(baseName(note), taken)] = [utf8.encode(content(note)), { level: 6, mtime: entryTime(note, exportTime), os: UNIX, attrs: REGULAR_FILE }];
  }
  return zipSync(files, { level: 6 });
}
