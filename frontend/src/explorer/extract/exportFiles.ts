// The files the extract view saves: for each kind of entry its exports, each with its writer, its
// type and the entries it holds, and a written export as the file name and bytes handed to the save.
import { exportFileName, KIND_ORDER, type ExportFile, type ExtractKind } from "./extractTexts";
import type { ContactRecord, EventRecord, ExtractResult, NoteRecord, TaskRecord } from "../../mailfiles/outlook/itemRecords";

/** The writers of the files the extract mode saves. */
export interface ExtractWriters {
  toVCard(contacts: ContactRecord[]): string;
  toContactsCsv(contacts: ContactRecord[], variant: "google" | "outlook"): string;
  toICalendar(events: EventRecord[], tasks: TaskRecord[]): string;
  toNotesZip(notes: NoteRecord[]): Uint8Array;
}

export interface ExportWriting {
  file: ExportFile;
  type: string;
  count: number;
  write(): string | Uint8Array;
}

const ICS = "text/calendar;charset=utf-8";

/** The exports of each kind; the events' one holds the tasks too when `withTasks` is set. */
export function exportsOf(result: ExtractResult, writers: ExtractWriters, withTasks: boolean): Record<ExtractKind, ExportWriting[]> {
  const { contacts, events, tasks, notes } = result;
  return {
    contacts: [
      { file: "vcf", type: "text/vcard;charset=utf-8", count: contacts.length, write: () => writers.toVCard(contacts) },
      { file: "csv-google", type: "text/csv;charset=utf-8", count: contacts.length, write: () => writers.toContactsCsv(contacts, "google") },
      { file: "csv-outlook", type: "text/csv;charset=utf-8", count: contacts.length, write: () => writers.toContactsCsv(contacts, "outlook") },
    ],
    events: [
      withTasks
        ? { file: "events-tasks", type: ICS, count: events.length + tasks.length, write: () => writers.toICalendar(events, tasks) }
        : { file: "events", type: ICS, count: events.length, write: () => writers.toICalendar(events, []) },
    ],
    tasks: [{ file: "tasks", type: ICS, count: tasks.length, write: () => writers.toICalendar([], tasks) }],
    notes: [{ file: "notes", type: "application/zip", count: notes.length, write: () => writers.toNotesZip(notes) }],
  };
}

/** Every export the view offers for a result: those of the kinds with entries, the events with and without the tasks. */
export function offeredExports(result: ExtractResult, writers: ExtractWriters): ExportWriting[] {
  const offered = KIND_ORDER.filter((kind) => result[kind].length > 0).flatMap((kind) => exportsOf(result, writers, false)[kind]);
  return result.events.length > 0 && result.tasks.length > 0 ? [...offered, ...exportsOf(result, writers, true).events] : offered;
}

/** An export written: the name proposed to the save and the bytes saved (texts as UTF-8). */
export function writtenExport(locale: string, sourceName: string, writing: ExportWriting): { name: string; bytes: Uint8Array } {
  const written = writing.write();
  const bytes = typeof written === "string" ? new TextEncoder().encode(written) : written;
  return { name: exportFileName(locale, sourceName, writing.file), bytes };
}
