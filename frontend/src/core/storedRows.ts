// The rows of a list the database keeps (saved jobs, history): each row's `data` is the JSON text of one
// record; the rows whose data is none are named apart, so a list can say which ones it could not read.

export interface RowsRead<T> {
  records: T[];
  /** The label of each row whose data is no record. */
  unreadable: string[];
}

/** A row's data as a JSON object, or nothing when it is no text, no JSON or no object. */
function objectOfData(data: unknown): object | undefined {
  if (typeof data !== "string") return undefined;
  try {
    const parsed: unknown = JSON.parse(data);
    return parsed !== null && typeof parsed === "object" && !Array.isArray(parsed) ? parsed : undefined;
  } catch {
    return undefined; // not JSON: the row is named as unreadable
  }
}

/**
 * The records of the rows in their order: each row's data parsed and taken by `take` (which may refuse it),
 * the rows it does not give a record named by `label`. Anything but a list is no rows.
 */
export function readRows<Row extends { data?: unknown }, T>(
  rows: unknown,
  take: (parsed: object) => T | undefined,
  label: (row: Row) => string,
): RowsRead<T> {
  const read: RowsRead<T> = { records: [], unreadable: [] };
  for (const row of Array.isArray(rows) ? (rows as (Row | null)[]) : []) {
    const parsed = row !== null && typeof row === "object" ? objectOfData(row.data) : undefined;
    const record = parsed === undefined ? undefined : take(parsed);
    if (record !== undefined) read.records.push(record);
    else read.unreadable.push(label(row ?? ({} as Row)));
  }
  return read;
}
