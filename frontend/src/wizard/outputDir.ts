// The folder a backup is expected in before the back end names it.
import type { JobType } from "../core/types";

const unsafeCharacters = /[/\\:*?"<>| ]/g;

export function expectedOutputDir(
  known: string | null | undefined,
  folder: string,
  jobType: JobType | null,
  email: string,
  host: string,
  format?: string | null,
): string {
  if (known && known.trim() !== "") return known;
  if (folder === "") return "";
  const separator = folder.includes("\\") ? "\\" : "/";
  const base = folder.replace(/[\\/]+$/, "");
  const owner = (email || host || "unknown").replace(unsafeCharacters, "_");
  const suffix = format ? (format === "mbox" ? "-mbox" : "-eml") : "";
  return `${base}${separator}${jobType === "archive" ? "archive" : "backup"}-${owner}${suffix}`;
}
