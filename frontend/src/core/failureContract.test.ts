// Every code, detail and sentence the pages look for in a back-end failure text is one the back end writes.
// They stand in one back-end header, backend/common/failure_codes.hpp, and nowhere else in the back end;
// the page build hands them to the page by the names they have there (core/failureCodes.ts), and every
// table of the pages is keyed by them. So the page's names must be the header's, each table's marks must
// be the header's texts of those names, and each of the header's texts must be what a back-end source
// writes through its name. Renaming or rewording a mark on either side fails here instead of turning into
// a generic message for the user. What the pages still match by phrase are the words of mail servers, the
// TLS layer and the operating system; they are listed as such.
import { readdirSync, readFileSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";
import { stringLiterals } from "../../build/cppLiterals";
import { failureMarksFromHeader } from "../../build/failureMarks";
import { codeKeys as explorerCodeKeys } from "../explorer/page/explorerErrors";
import { kindSentences } from "../features/archives/decryptFailure";
import { recoveryFailureKeys, unansweredCodes } from "../features/archives/recoveryCode";
import { phaseNames } from "../wizard/running/runFigures";
import { certificateKeys, codeTexts, errorPhraseTexts, sentenceKeys } from "./backendErrors";
import { codeNames, detailNames, failureMarks, sentenceNames } from "./failureCodes";
import { loginErrorPhrases, loginErrorSentences } from "./loginErrors";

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

const sources = backendSources(backendRoot);
const literals = sources.flatMap((file) => stringLiterals(readFileSync(file, "utf8")));
const lowerLiterals = literals.map((text) => text.toLowerCase());
const headerText = readFileSync(codesHeader, "utf8");
const header = failureMarksFromHeader(headerText, codesHeader);
const headerCodes = Object.values(header.codes);
const headerDetails = Object.values(header.details);

/** Where the back end spells a header code as a word of a protocol (IMAP, SQL), which stays as it is. */
const protocolWords: readonly { file: string; code: string }[] = [
  { file: "mail/response_data.cpp", code: "EXISTS" },
  { file: "store/database.cpp", code: "EXISTS" },
];

/** Whether the code stands in the text as a whole word, as the pages look for it. */
function spells(text: string, code: string): boolean {
  return new RegExp(`(?<![A-Z_])${code}(?![A-Z_])`).test(text);
}

/** The header's constant of a mark's name and group ("DiskFull", "Code" → kDiskFullCode). */
function constantOf(name: string, suffix: string): string {
  return `k${name}${suffix}`;
}

/** The constants of the header (for details: "Detail" or "Cause", as it declares them). */
const headerConstants = [...headerText.matchAll(/std::string_view\s+(k[A-Za-z0-9]+)\s*=/g)].map((match) => match[1]!);

/** The back end's sources outside the header that name a constant. */
const otherSources = sources.filter((file) => file !== codesHeader).map((file) => readFileSync(file, "utf8"));

/** Where the pages key a table by the header's codes, details or sentences: every key must be one of its marks. */
const codeTables: readonly { where: string; keys: readonly string[]; marks: readonly string[] }[] = [
  { where: "core/backendErrors.ts codeTexts", keys: Object.keys(codeTexts), marks: headerCodes },
  { where: "core/backendErrors.ts certificateKeys", keys: Object.keys(certificateKeys), marks: headerDetails },
  { where: "explorer/page/explorerErrors.ts", keys: Object.keys(explorerCodeKeys), marks: headerCodes },
  { where: "features/archives/recoveryCode.ts", keys: [...Object.keys(recoveryFailureKeys), ...unansweredCodes], marks: headerCodes },
  { where: "core/backendErrors.ts sentenceKeys", keys: Object.keys(sentenceKeys), marks: Object.keys(header.sentences) },
  { where: "core/loginErrors.ts loginErrorSentences", keys: Object.keys(loginErrorSentences), marks: Object.keys(header.sentences) },
  { where: "features/archives/decryptFailure.ts", keys: Object.keys(kindSentences), marks: Object.keys(header.sentences) },
];

/**
 * Words of the operating system, mail servers and the TLS layer that back-end texts hold as well, so the
 * page's phrases find them there too: "connection refused" and "connection timed out" (ECONNREFUSED,
 * ETIMEDOUT), "could not connect" (the copy tool), "authentication failed" (servers, and the back end's
 * prefix before a server's answer), "invalid credentials" (servers; also the start of the export file's
 * "Invalid credentials data"), "ssl/tls" (servers; also the name of an encryption setting), "certificate"
 * and "dns" (TLS layer and resolver words inside longer back-end texts).
 */
const sharedWords = [
  "connection refused", "connection timed out", "could not connect", "authentication failed", "invalid credentials",
  "ssl/tls", "certificate", "dns",
];

/** Words of mail servers, the TLS layer and the operating system that the mapping recognises. */
const serverPhrases: readonly string[] = [
  ...loginErrorPhrases.flatMap(([, phrases]) => phrases),
  ...errorPhraseTexts.map(([phrase]) => phrase),
];

describe("the marks the pages look for in back-end failures", () => {
  it.each([
    ["codes", codeNames, header.codes],
    ["details", detailNames, header.details],
    ["sentences", sentenceNames, header.sentences],
  ] as const)("names the header's %s as the header does, every one", (_group, names, marks) => {
    expect([...names].sort()).toEqual(Object.keys(marks).sort());
  });

  it("has the header's texts under those names, as the page build hands them over", () => {
    expect(failureMarks).toEqual(header);
  });

  it.each(codeTables)("$where: every key is a mark of the header", ({ keys, marks }) => {
    expect(keys.filter((key) => !marks.includes(key))).toEqual([]);
  });

  it("writes every code and sentence of the header through its name in a source of the back end", () => {
    const groups: [Record<string, string>, string][] = [[header.codes, "Code"], [header.sentences, "Text"]];
    const unwritten = groups.flatMap(([marks, suffix]) =>
      Object.keys(marks).map((name) => constantOf(name, suffix)).filter((constant) => !otherSources.some((source) => source.includes(constant))),
    );
    expect(unwritten).toEqual([]);
    expect(headerConstants.length).toBe(Object.keys(header.codes).length + headerDetails.length + Object.keys(header.sentences).length);
  });

  it("spells each code and sentence in the codes header alone", () => {
    const spelled = sources
      .filter((file) => file !== codesHeader)
      .flatMap((file) => {
        const name = relative(backendRoot, file);
        const codes = headerCodes.filter((code) => !protocolWords.some((word) => word.file === name && word.code === code));
        return stringLiterals(readFileSync(file, "utf8")).flatMap((text) => [
          ...codes.filter((code) => spells(text, code)).map((code) => `${name}: ${code}`),
          ...Object.values(header.sentences).filter((sentence) => text.includes(sentence.trim())).map((sentence) => `${name}: ${sentence}`),
        ]);
      });
    expect(spelled).toEqual([]);
  });

  it("matches by phrase only the words of servers, the TLS layer and the system, not the back end's own sentences", () => {
    const own = serverPhrases.filter((phrase) => !sharedWords.includes(phrase) && lowerLiterals.some((text) => text.includes(phrase)));
    const inSentences = serverPhrases.filter(
      (phrase) => !sharedWords.includes(phrase) && Object.values(header.sentences).some((sentence) => sentence.toLowerCase().includes(phrase)),
    );
    expect({ own, inSentences }).toEqual({ own: [], inSentences: [] });
  });

  it("has the servers' phrases in lower case, as the page compares the lower-cased text", () => {
    expect(serverPhrases.filter((phrase) => phrase !== phrase.toLowerCase())).toEqual([]);
  });

  it("finds the copy tool's phase names in the back end", () => {
    expect(Object.values(phaseNames).filter((name) => !literals.some((text) => text.includes(name)))).toEqual([]);
  });
});
