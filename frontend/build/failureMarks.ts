// The marks the back end writes into a failure's text (its codes, their details and the sentences the
// page tells apart) are spelled once, in backend/common/failure_codes.hpp; the page build reads them from
// there and hands them to the pages as the constant __KORVANTA_FAILURE_MARKS__, as it does the version.
import { readFileSync } from "node:fs";
import { cppLiterals } from "./cppLiterals.ts";

export interface FailureMarks {
  /** Codes by their name in the header without "k" and "Code": `DiskFull` → "DISK_FULL". */
  codes: Record<string, string>;
  /** Details after a code ("…Detail", "…Cause"), by their name without "k" and the suffix. */
  details: Record<string, string>;
  /** Sentences ("…Text"), by their name without "k" and "Text". */
  sentences: Record<string, string>;
}

/** A declaration's opening, up to its first literal: `inline constexpr std::string_view kDiskFullCode = `. */
const declaration = /inline\s+constexpr\s+std::string_view\s+k([A-Za-z0-9]+?)(Code|Detail|Cause|Text)\s*=\s*/g;

/** The marks the header's text declares; fails, naming the file, when it declares none. */
export function failureMarksFromHeader(text: string, path: string): FailureMarks {
  const marks: FailureMarks = { codes: {}, details: {}, sentences: {} };
  const literals = new Map(cppLiterals(text).map((literal) => [literal.start, literal.text]));
  for (const opening of text.matchAll(declaration)) {
    const [whole, name, suffix] = opening;
    const literal = literals.get(opening.index + whole.length);
    if (literal === undefined) continue;
    const group = suffix === "Code" ? marks.codes : suffix === "Text" ? marks.sentences : marks.details;
    group[name!] = literal;
  }
  if (Object.keys(marks.codes).length === 0) throw new Error(`${path} declares no failure code; the page build takes them from there.`);
  return marks;
}

/** The build constant for Vite's `define`, read from the header at `path`. */
export function failureMarksDefine(path: string): Record<string, string> {
  return { __KORVANTA_FAILURE_MARKS__: JSON.stringify(failureMarksFromHeader(readFileSync(path, "utf8"), path)) };
}
