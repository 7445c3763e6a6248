// The database of saved jobs and history as the back end found it at start: what stands in its way, and the
// two ways on (a new database after the old file was set aside, or quitting).
import { invoke } from "../../shell/invoke";

export type DatabaseDamage = "damaged" | "notAFile" | "folderNotAFolder" | "unusable";

export interface DatabaseProblem {
  damage: DatabaseDamage;
  path: string;
  detail: string;
}

const damages: readonly string[] = ["damaged", "notAFile", "folderNotAFolder", "unusable"];

/** The problem in an answer of `database_problem`; null when there is none or the answer has another shape. */
export function problemOf(answer: unknown): DatabaseProblem | null {
  if (answer === null || typeof answer !== "object") return null;
  const { damage, path, detail } = answer as Record<string, unknown>;
  if (typeof damage !== "string" || typeof path !== "string") return null;
  return { damage: (damages.includes(damage) ? damage : "unusable") as DatabaseDamage, path, detail: typeof detail === "string" ? detail : "" };
}

export async function databaseProblem(): Promise<DatabaseProblem | null> {
  return problemOf(await invoke<unknown>("database_problem"));
}

/** Starts a new database; answers the name the old file was kept under (null when nothing was in the way). */
export async function startNewDatabase(): Promise<string | null> {
  const answer = await invoke<unknown>("start_new_database");
  const keptAs = answer !== null && typeof answer === "object" ? (answer as Record<string, unknown>).keptAs : null;
  return typeof keptAs === "string" ? keptAs : null;
}
