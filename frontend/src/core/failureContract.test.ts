// Every code and phrase the pages look for in a back-end failure text must be one the back end writes:
// the test reads the string literals of the back end's sources and finds each mark in one of them, so a
// reworded engine text fails here instead of turning into a generic message for the user. The login
// classes and the phrase texts of the mapping are mostly the words of mail servers, the TLS layer and the
// operating system; they are listed as such, and only those the back end writes itself are checked.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { codes as explorerCodes } from "../explorer/page/explorerErrors";
import { kindMarks } from "../features/archives/decryptFailure";
import { recoveryFailureKeys, unansweredCodes } from "../features/archives/recoveryCode";
import { wrongBundlePassword } from "../features/savedJobs/savedJobsTransfer";
import { phaseNames } from "../wizard/running/runFigures";
import { errorPhraseKeys, errorPhraseTexts, failureCodes } from "./backendErrors";
import { loginErrorPhrases } from "./loginErrors";

const backendRoot = join(__dirname, "../../../backend");

/** Source files of the program itself: no tests, fuzz targets, benchmarks or test helpers. */
function backendSources(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return ["tests", "fuzz", "bench", "testkit"].includes(entry.name) ? [] : backendSources(path);
    return /\.(cpp|hpp)$/.test(entry.name) ? [path] : [];
  });
}

/** The string literals of a C++ source, adjacent ones joined; comments, character literals and digit separators skipped. */
export function stringLiterals(source: string): string[] {
  const literals: string[] = [];
  let joining = false;
  let i = 0;
  const add = (text: string) => {
    if (joining) literals[literals.length - 1] += text;
    else literals.push(text);
    joining = true;
  };
  while (i < source.length) {
    const c = source[i];
    if (c === "/" && (source[i + 1] === "/" || source[i + 1] === "*")) {
      const end = source[i + 1] === "/" ? source.indexOf("\n", i) : source.indexOf("*/", i + 2) + 1;
      if (end <= 0) break;
      i = end + 1;
    } else if (c === '"' && source[i - 1] === "R") {
      const open = source.indexOf("(", i);
      const close = source.indexOf(`)${source.slice(i + 1, open)}"`, open);
      add(source.slice(open + 1, close));
      i = close + open - i + 1;
    } else if (c === "'" && /[0-9A-Fa-f]/.test(source[i - 1] ?? "")) {
      i += 1;
    } else if (c === "'" || c === '"') {
      let end = i + 1;
      while (end < source.length && source[end] !== c && source[end] !== "\n") end += source[end] === "\\" ? 2 : 1;
      if (c === '"') add(source.slice(i + 1, end));
      else joining = false;
      i = end + 1;
    } else {
      if (!/\s/.test(c)) joining = false;
      i += 1;
    }
  }
  return literals;
}

const literals = backendSources(backendRoot).flatMap((file) => stringLiterals(readFileSync(file, "utf8")));
const lowerLiterals = literals.map((text) => text.toLowerCase());

/** Whether the back end writes the mark: exactly as it stands, or in any case for phrases the page lower-cases. */
function written(mark: string, anyCase: boolean): boolean {
  return anyCase ? lowerLiterals.some((text) => text.includes(mark.toLowerCase())) : literals.some((text) => text.includes(mark));
}

/** The login-class phrases the back end writes itself, in front of the servers' and the TLS layer's words. */
const ownLoginPhrases = [
  "tls handshake failed",
  "starttls upgrade failed",
  "tls init failed",
  "connection refused",
  "connection timed out",
  "failed to read imap greeting",
  "could not connect",
  "authentication failed",
];

/** Where the pages look, what they look for, and whether they compare it in any case. */
const backendMarks: readonly { where: string; marks: readonly string[]; anyCase: boolean }[] = [
  { where: "core/backendErrors.ts codes", marks: Object.values(failureCodes), anyCase: false },
  { where: "core/backendErrors.ts errorPhraseKeys", marks: errorPhraseKeys.map(([phrase]) => phrase), anyCase: true },
  { where: "core/loginErrors.ts (the back end's own words)", marks: ownLoginPhrases, anyCase: true },
  { where: "features/archives/decryptFailure.ts", marks: kindMarks.flatMap(([, marks]) => marks), anyCase: true },
  {
    where: "features/archives/recoveryCode.ts",
    marks: [...recoveryFailureKeys.map(([code]) => code), ...unansweredCodes],
    anyCase: false,
  },
  { where: "features/savedJobs/savedJobsTransfer.ts", marks: [wrongBundlePassword], anyCase: false },
  { where: "explorer/page/explorerErrors.ts", marks: explorerCodes.map(([code]) => code), anyCase: false },
  { where: "wizard/running/runFigures.ts", marks: Object.values(phaseNames), anyCase: false },
];

/** Words of mail servers, the TLS layer and the operating system that the mapping recognises. */
const serverPhrases: readonly string[] = [
  ...loginErrorPhrases.flatMap(([, phrases]) => phrases).filter((phrase) => !ownLoginPhrases.includes(phrase)),
  ...errorPhraseTexts.map(([phrase]) => phrase),
];

describe("the marks the pages look for in back-end failures", () => {
  it.each(backendMarks)("$where: the back end writes every one", ({ marks, anyCase }) => {
    expect(marks.filter((mark) => !written(mark, anyCase))).toEqual([]);
  });

  it("takes the back end's own login phrases from the login classes", () => {
    const phrases = loginErrorPhrases.flatMap(([, list]) => list);
    expect(ownLoginPhrases.filter((phrase) => !phrases.includes(phrase))).toEqual([]);
  });

  it("has the servers' phrases in lower case, as the page compares the lower-cased text", () => {
    expect(serverPhrases.filter((phrase) => phrase !== phrase.toLowerCase())).toEqual([]);
  });

  it("reads literals as the compiler joins them and skips comments", () => {
    const source = `// "in a comment"\nFailure("The password " "must have" 'x' /* "not" */ "!");\nauto c = '"' + 1'000;\nx("a\\"b", R"(q"u)");`;
    expect(stringLiterals(source)).toEqual(["The password must have", "!", 'a\\"b', 'q"u']);
  });
});
