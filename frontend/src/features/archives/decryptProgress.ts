// Reading and wording what the back end reports while it decrypts an archive: the progress payloads and
// the entries it did not unpack.
import { formatNumber, pluralText } from "../../core/format";
import { fillPlaceholders, translate } from "../../core/i18n";

export interface DecryptProgressInfo {
  bytesDone: number;
  bytesTotal: number;
  files: number;
}

export interface SkippedFiles {
  count: number;
  names: string[];
}

const MAX_NAMES = 10;

const countOrZero = (value: unknown): number =>
  typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : 0;

/** A payload of "decrypt-progress", or undefined when it has no numeric byte counts. */
export function parseDecryptProgress(payload: unknown): DecryptProgressInfo | undefined {
  if (payload === null || typeof payload !== "object") return undefined;
  const { bytesDone, bytesTotal, files } = payload as Record<string, unknown>;
  if (typeof bytesDone !== "number" || typeof bytesTotal !== "number") return undefined;
  return { bytesDone: countOrZero(bytesDone), bytesTotal: countOrZero(bytesTotal), files: Math.floor(countOrZero(files)) };
}

export function decryptPercent(progress: DecryptProgressInfo | null | undefined): number | undefined {
  if (!progress || progress.bytesTotal === 0) return undefined;
  return Math.min(100, Math.max(0, Math.floor((progress.bytesDone / progress.bytesTotal) * 100)));
}

/** "51 % · 12 files", the line under the bar; empty without progress. */
export function decryptProgressText(progress: DecryptProgressInfo | null | undefined, locale: string): string {
  if (!progress) return "";
  const percent = decryptPercent(progress);
  const parts = percent === undefined ? [] : [`${formatNumber(percent, locale)} %`];
  parts.push(pluralText("settings.decryptFiles", progress.files, locale));
  return parts.join(" \u00b7 ");
}

/** The bar's accessible name: "Decrypting: 51 % · 12 files", or "Decrypting..." without progress. */
export function decryptProgressLabel(progress: DecryptProgressInfo | null | undefined, locale: string): string {
  const busy = translate(locale, "settings.decrypting");
  const text = decryptProgressText(progress, locale);
  return text === "" ? busy : `${busy.replace(/[.\u2026]+$/u, "").trimEnd()}: ${text}`;
}

/** The skipped entries of the command's result (its JSON text or the parsed value); empty when there are none. */
export function parseSkippedFiles(result: unknown): SkippedFiles {
  let value = result;
  if (typeof value === "string") {
    try {
      value = JSON.parse(value);
    } catch {
      return { count: 0, names: [] }; // not JSON: nothing readable was skipped
    }
  }
  const skipped = value !== null && typeof value === "object" ? (value as { skipped?: unknown }).skipped : undefined;
  if (skipped === null || typeof skipped !== "object") return { count: 0, names: [] };
  const record = skipped as { count?: unknown; names?: unknown };
  const list = Array.isArray(skipped) ? skipped : record.names;
  const names = Array.isArray(list) ? list.filter((name): name is string => typeof name === "string") : [];
  const count = Array.isArray(skipped) ? undefined : record.count;
  return {
    count: typeof count === "number" && Number.isFinite(count) ? Math.max(0, Math.floor(count)) : names.length,
    names,
  };
}

/** The sentence about the skipped entries (`key` says why they were skipped): up to ten names, and how many
 * more there were. */
export function skippedFilesText(skipped: SkippedFiles, locale: string, key = "settings.decryptSkipped"): string {
  if (skipped.count === 0) return "";
  const names = skipped.names.slice(0, MAX_NAMES);
  const sentence = fillPlaceholders(pluralText(key, skipped.count, locale), { names: names.join(", ") });
  if (names.length === 0) return sentence.replace(/[ \u00a0\u202f]*[:\uff1a] *$/u, "");
  if (skipped.count <= names.length) return sentence;
  const more = translate(locale, "settings.decryptSkippedMore", { n: formatNumber(skipped.count - names.length, locale) });
  return `${sentence} ${more}`;
}
