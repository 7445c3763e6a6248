// Lists the page storage kept before the database existed: each is moved into the database once, and
// only into an empty table; the storage key is dropped afterwards, and kept for the next start on failure.
import { loadListRows, migrateListRows } from "./backendCalls";
import { errorText } from "./backendErrors";

export interface LegacyList {
  key: string;
  loadCommand: string;
  migrateCommand: string;
  argument: string;
}

export async function moveLegacyList(list: LegacyList): Promise<void> {
  try {
    const stored = localStorage.getItem(list.key);
    if (!stored) return;
    const rows = await loadListRows(list.loadCommand);
    if (!Array.isArray(rows) || rows.length === 0) await migrateListRows(list.migrateCommand, list.argument, stored);
    localStorage.removeItem(list.key);
  } catch (error) {
    console.warn(`The older list under ${list.key} was not moved yet:`, errorText(error));
  }
}
