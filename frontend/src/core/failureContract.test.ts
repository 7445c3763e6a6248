// Every code and phrase the pages look for in a back-end failure text must be one the back end writes.
// The codes, their details and the forms of an archive that cannot be opened stand in one back-end
// header, backend/common/failure_codes.hpp, and nowhere else in the back end: each code the pages look
// for must be one of its texts, so rewording one fails here instead of turning into a generic message
// for the user. Other phrases are found among the string literals of the back end's sources. The login
// classes and the phrase texts of the mapping are mostly the words of mail servers, the TLS layer and the
// operating system; they are listed as such, and only those the back end writes itself are checked.
import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { codes as explorerCodes } from "../explorer/page/explorerErrors";
import { kindMarks } from "../features/archives/decryptFailure";
import { recoveryFailureKeys, unansweredCodes } from "../features/archives/recoveryCode";
import { wrongBundlePassword } from "../features/savedJobs/savedJobsTransfer";
import { phaseNames } from "../wizard/running/runFigures";
import { errorPhraseKeys, errorPhraseTexts, failureCodes } from "./backendErrors";
import { loginErrorPhrases } from "./loginErrors";

const backendRoot = join(__dirname, "../../../backend");
const codesHeader = join(backendRoot, "common/failure_codes.hpp");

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

const sources = backendSources(backendRoot);
const literals = sources.flatMap((file) => stringLiterals(readFileSync(file, "utf8")));
const lowerLiterals = literals.map((text) => text.toLowerCase());
const headerTexts = stringLiterals(readFileSync(codesHeader, "utf8"));

/** The header's codes: the words in capitals that the pages look for after a failure's start. */
const headerCodes = headerTexts.filter((text) => /^[A-Z][A-Z_]+$/.test(text));

/** Where the back end spells a header code as a word of a protocol (IMAP, SQL), which stays as it is. */
const protocolWords: readonly { file: string; code: string }[] = [
  { file: "mail/response_data.cpp", code: "EXISTS" },
  { file: "store/database.cpp", code: "EXISTS" },
];

/** Whether the code stands in the text as a whole word, as the pages look for it. */
function spells(text: string, code: string): boolean {
  return new RegExp(`(?<![A-Z_])${code}(?![A-Z_])`).test(text);
}

/** The header code a mark names: the mark itself, or its code before the ":" that opens its detail. */
function inHeader(mark: string): boolean {
  return headerTexts.includes(mark.endsWith(":") ? mark.slice(0, -1) : mark);
}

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
  { where: "core/backendErrors.ts errorPhraseKeys", marks: errorPhraseKeys.map(([phrase]) => phrase), anyCase: true },
  { where: "core/loginErrors.ts (the back end's own words)", marks: ownLoginPhrases, anyCase: true },
  { where: "features/savedJobs/savedJobsTransfer.ts", marks: [wrongBundlePassword], anyCase: false },
  { where: "wizard/running/runFigures.ts", marks: Object.values(phaseNames), anyCase: false },
];

/** The codes and details the pages look for, each to be one text of the codes header. */
const codeMarks: readonly { where: string; marks: readonly string[] }[] = [
  { where: "core/backendErrors.ts codes", marks: Object.values(failureCodes) },
  { where: "features/archives/recoveryCode.ts", marks: [...recoveryFailureKeys.map(([code]) => code), ...unansweredCodes] },
  { where: "explorer/page/explorerErrors.ts", marks: explorerCodes.map(([code]) => code) },
];

/** Words of mail servers, the TLS layer and the operating system that the mapping recognises. */
const serverPhrases: readonly string[] = [
  ...loginErrorPhrases.flatMap(([, phrases]) => phrases).filter((phrase) => !ownLoginPhrases.includes(phrase)),
  ...errorPhraseTexts.map(([phrase]) => phrase),
];

describe("the marks the pages look for in back-end failures", () => {
  it.each(codeMarks)("$where: the codes header holds every one", ({ marks }) => {
    expect(marks.filter((mark) => !inHeader(mark))).toEqual([]);
  });

  it("finds the archive failures' marks in the codes header, in any case", () => {
    const texts = headerTexts.map((text) => text.toLowerCase());
    const marks = kindMarks.flatMap(([, list]) => list);
    expect(marks.filter((mark) => !texts.some((text) => text.includes(mark.toLowerCase())))).toEqual([]);
  });

  it("spells each code in the codes header alone", () => {
    const spelled = sources
      .filter((file) => file !== codesHeader)
      .flatMap((file) => {
        const name = relative(backendRoot, file);
        const codes = headerCodes.filter((code) => !protocolWords.some((word) => word.file === name && word.code === code));
        return stringLiterals(readFileSync(file, "utf8")).flatMap((text) =>
          codes.filter((code) => spells(text, code)).map((code) => `${name}: ${code}`),
        );
      });
    expect(spelled).toEqual([]);
  });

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
