// The kept runs as the history tab reads them: each row's data parsed, the rows that cannot be read named.
import type { JobReport, JobType } from "../../core/types";
import { loadHistoryRows } from "../../core/backendCalls";
import { readRows } from "../../core/storedRows";

export interface HistoryEntry {
  id: string;
  date: string;
  jobType: JobType;
  sourceEmail: string;
  /** A migration's destination account; empty for a local job. */
  destinationEmail?: string;
  status: "completed" | "failed" | "cancelled" | "interrupted";
  messageCount: number;
  transferredBytes: number;
  reportJson?: string;
  [key: string]: unknown;
}

export interface HistoryRead {
  entries: HistoryEntry[];
  /** The date and address (else the id) of each row whose data is no entry. */
  unreadable: string[];
}

interface HistoryRow {
  id?: unknown;
  date?: unknown;
  source_email?: unknown;
  data?: unknown;
}

function entryOf(parsed: object): HistoryEntry | undefined {
  const entry = parsed as HistoryEntry;
  return typeof entry.id === "string" ? entry : undefined;
}

function rowLabel(row: HistoryRow): string {
  const parts = [row.date, row.source_email].filter((part): part is string => typeof part === "string" && part !== "");
  if (parts.length > 0) return parts.join(" ");
  return typeof row.id === "string" ? row.id : "?";
}

/** Who the run was about: a migration's source and destination, a local job's source alone. */
export function entryAccounts(entry: HistoryEntry): string {
  const destination = typeof entry.destinationEmail === "string" ? entry.destinationEmail : "";
  return entry.jobType === "migration" && destination !== "" ? `${entry.sourceEmail} \u2192 ${destination}` : entry.sourceEmail;
}

/** The history in the database's order (newest first). Fails when the database cannot be asked. */
export async function readHistory(): Promise<HistoryRead> {
  const { records, unreadable } = readRows(await loadHistoryRows(), entryOf, rowLabel);
  return { entries: records, unreadable };
}

/** The entry's stored report, or none when it has none; a report that is not JSON fails. */
export function parseReport(entry: HistoryEntry): JobReport | undefined {
  if (typeof entry.reportJson !== "string" || entry.reportJson === "") return undefined;
  const parsed: unknown = JSON.parse(entry.reportJson);
  if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) throw new Error("the report is no record");
  return parsed as JobReport;
}
