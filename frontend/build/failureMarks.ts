// The marks the back end writes into a failure's text (its codes, their details and the sentences the
// page tells apart) are spelled once, in backend/common/failure_codes.hpp; the page build reads them from
// there and hands them to the pages as the constant __KORVANTA_FAILURE_MARKS__, as it does the version.
import { readFileSync } from "node:fs";

export interface FailureMarks {
  /** Codes by their name in the header without "k" and "Code": `DiskFull` → "DISK_FULL". */
  codes: Record<string, string>;
  /** Details after a code ("…Detail", "…Cause"), by their name without "k" and the suffix. */
  details: Record<string, string>;
  /** Sentences ("…Text"), by their name without "k" and "Text". */
  sentences: Record<string, string>;
}

const declaration = /inline\s+constexpr\s+std::string_view\s+k([A-Za-z0-9]+?)(Code|Detail|Cause|Text)\s*=\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+);/g;

/** A C++ string literal's text: the escapes the header uses ("\\", "\"", "\u…") read. */
function literalText(literals: string): string {
  return [...literals.matchAll(/"((?:[^"\\\n]|\\.)*)"/g)]
    .map((match) => match[1]!.replace(/\\u([0-9a-fA-F]{4})|\\(.)/g, (_all, hex: string | undefined, other: string) => (hex ? String.fromCharCode(parseInt(hex, 16)) : other)))
    .join("");
}

/** The marks the header's text declares; fails, naming the file, when it declares none. */
export function failureMarksFromHeader(text: string, path: string): FailureMarks {
  const marks: FailureMarks = { codes: {}, details: {}, sentences: {} };
  const uncommented = text.replace(/\/\/[^\n]*/g, "");
  for (const [, name, suffix, literals] of uncommented.matchAll(declaration)) {
    const group = suffix === "Code" ? marks.codes : suffix === "Text" ? marks.sentences : marks.details;
    group[name!] = literalText(literals!);
  }
  if (Object.keys(marks.codes).length === 0) throw new Error(`${path} declares no failure code; the page build takes them from there.`);
  return marks;
}

/** The build constant for Vite's `define`, read from the header at `path`. */
export function failureMarksDefine(path: string): Record<string, string> {
  return { __KORVANTA_FAILURE_MARKS__: JSON.stringify(failureMarksFromHeader(readFileSync(path, "utf8"), path)) };
}
