// How long ago a saved job was last changed, in whole minutes, hours or days.
import { translate } from "../../core/i18n";

const MINUTE = 60_000;

export function timeSinceText(updatedAt: string, now: number, locale: string): string {
  const elapsed = Math.max(0, now - new Date(updatedAt).getTime());
  if (!Number.isFinite(elapsed) || elapsed < MINUTE) return translate(locale, "jobs.justNow");
  const minutes = Math.floor(elapsed / MINUTE);
  const [unit, count] = minutes < 60 ? ["minutes", minutes] : minutes < 24 * 60 ? ["hours", Math.floor(minutes / 60)] : ["days", Math.floor(minutes / (24 * 60))];
  return `${translate(locale, `jobs.${unit}AgoPrefix`)}${count}${translate(locale, `jobs.${unit}AgoSuffix`)}`;
}
