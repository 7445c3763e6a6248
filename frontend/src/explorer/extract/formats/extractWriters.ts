// The writers of the extract mode's files, as the window and the command-line runner use them.
import type { ExtractWriters } from "../exportFiles";
import { toContactsCsv } from "./contactsCsv";
import { toICalendar } from "./icalendar";
import { toNotesZip } from "./notesZip";
import { toVCard } from "./vcard";

export const extractWriters: ExtractWriters = { toVCard, toContactsCsv, toICalendar, toNotesZip };
