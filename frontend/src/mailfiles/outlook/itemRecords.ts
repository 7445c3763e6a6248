// The plain records the extract mode makes of Outlook contacts, appointments, tasks and notes, which
// every exporter and the extract view consume.
import type { TimeZoneRule } from "./timeZones";

export type ExtractReason = "read" | "outlook-ansi" | "outlook-encrypted" | "aborted";

export class ExtractError extends Error {
  readonly reason: ExtractReason;

  constructor(reason: ExtractReason, detail?: string) {
    super(detail ?? reason);
    this.name = "ExtractError";
    this.reason = reason;
  }
}

export interface ExtractProgress {
  phase: "open" | "scan" | "done";
  done: number;
  total?: number;
}

export type WarningCode =
  | "recurrence-undecoded"
  | "recurrence-exceptions-dropped"
  | "events-without-time"
  | "meeting-answers-skipped"
  | "contacts-in-system-folders-skipped"
  | "items-unreadable"
  | "contacts-without-name";

/** A note on a read file: what was passed over or read in part, and how often. */
export interface ExtractWarning {
  code: WarningCode;
  count: number;
}

/** The warnings of the counted codes, in their order, those above 0 only. */
export function warningsOf(counts: readonly [WarningCode, number][]): ExtractWarning[] {
  return counts.filter(([, count]) => count > 0).map(([code, count]) => ({ code, count }));
}

export interface ContactEmail {
  address: string;
  label: string;
}

export type PhoneType = "work" | "home" | "cell" | "fax" | "pager" | "main" | "other";

export interface ContactPhone {
  number: string;
  type: PhoneType;
}

export interface ContactAddress {
  type: "work" | "home" | "other";
  street?: string;
  city?: string;
  region?: string;
  postalCode?: string;
  country?: string;
}

export interface ContactRecord {
  id: string;
  displayName: string;
  emails: ContactEmail[];
  phones: ContactPhone[];
  addresses: ContactAddress[];
  urls: string[];
  categories: string[];
  folder: string;
  firstName?: string;
  middleName?: string;
  lastName?: string;
  prefix?: string;
  suffix?: string;
  nickname?: string;
  company?: string;
  department?: string;
  jobTitle?: string;
  birthday?: string;
  anniversary?: string;
  notes?: string;
  photo?: { mime: string; bytes: Uint8Array };
}

export interface EventPerson {
  name?: string;
  address?: string;
}

export interface Attendee extends EventPerson {
  role?: "required" | "optional" | "resource";
  status?: "accepted" | "declined" | "tentative" | "needs-action";
}

export type EventRecurrence = { rrule: string; exdates?: string[]; timezone?: TimeZoneRule } | { undecoded: true };

export interface EventRecord {
  id: string;
  summary: string;
  start: string;
  end: string;
  allDay: boolean;
  attendees: Attendee[];
  categories: string[];
  folder: string;
  isMeeting: boolean;
  uid?: string;
  location?: string;
  description?: string;
  organizer?: EventPerson;
  recurrence?: EventRecurrence;
  reminderMinutes?: number;
  busyStatus?: "free" | "tentative" | "busy" | "oof";
  created?: string;
  modified?: string;
}

export interface TaskRecord {
  id: string;
  title: string;
  completed: boolean;
  categories: string[];
  folder: string;
  description?: string;
  due?: string;
  start?: string;
  percentComplete?: number;
  priority?: "high" | "normal" | "low";
}

export interface NoteRecord {
  id: string;
  title: string;
  body: string;
  categories: string[];
  folder: string;
  color?: string;
  created?: string;
  modified?: string;
}

export interface ExtractResult {
  file: { name: string; size: number; format: "pst" | "ost" | "olm" };
  counts: { messages: number; contacts: number; events: number; tasks: number; notes: number };
  contacts: ContactRecord[];
  events: EventRecord[];
  tasks: TaskRecord[];
  notes: NoteRecord[];
  warnings: ExtractWarning[];
}

/** What a reader of one file kind answers: the records and its warnings, events not yet sorted. */
export interface ExtractedItems {
  messages: number;
  contacts: ContactRecord[];
  events: EventRecord[];
  tasks: TaskRecord[];
  notes: NoteRecord[];
  warnings: ExtractWarning[];
}

export interface ExtractOptions {
  signal?: AbortSignal;
  onProgress?: (progress: ExtractProgress) => void;
}
