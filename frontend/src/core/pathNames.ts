// The name and the parent folder of a path the windows show, for Unix paths and Windows-style ones.
import { translate } from "./i18n";

/** A drive letter and a colon followed by a separator or the end, or two backslashes at the start. */
const windowsStart = /^(?:[A-Za-z]:(?:[\\/]|$)|\\\\)/;
const bareDrive = /^[A-Za-z]:$/;

function separators(path: string): RegExp {
  return windowsStart.test(path) ? /[\\/]/ : /\//;
}

function lastSeparator(path: string): number {
  const pattern = separators(path);
  for (let i = path.length - 1; i >= 0; i--) if (pattern.test(path[i]!)) return i;
  return -1;
}

/** The text after the last separator, trailing separators left out; a bare drive ("C:") gives "". */
export function baseName(path: string): string {
  const pattern = separators(path);
  let end = path.length;
  while (end > 0 && pattern.test(path[end - 1]!)) end--;
  const trimmed = path.slice(0, end);
  if (bareDrive.test(trimmed)) return "";
  return trimmed.slice(lastSeparator(trimmed) + 1);
}

/** The text before the last separator, which it keeps when the rest would be empty or a bare drive ("/", "C:\"). */
export function parentFolder(path: string): string {
  const at = lastSeparator(path);
  if (at < 0) return "";
  const before = path.slice(0, at);
  return before === "" || bareDrive.test(before) ? path.slice(0, at + 1) : before;
}

/** "Saved “b.eml” in /a." for the file just written at the path. */
export function savedFileText(path: string, locale: string): string {
  return translate(locale, "dialog.savedFile", { name: baseName(path), folder: parentFolder(path) });
}
