// A back-end failure's text read once: the code it carries with its detail (the folder and free bytes of a
// full disk, the cause of a refused certificate), or the back end's own sentence it is. The codes, details
// and sentences are those of backend/common/failure_codes.hpp, which the page build hands over as
// __KORVANTA_FAILURE_MARKS__ (build/failureMarks.ts); this is the one module that looks for them in a text.

/** The header's names of its codes (kDiskFullCode → "DiskFull"), details and sentences; the contract test holds them to the header. */
export const codeNames = [
  "DiskFull", "WriteFailed", "ReadFailed", "NotFound", "NotAllowed", "TooLarge", "TooManyFiles", "UnsupportedZip",
  "NoMailFiles", "WindowFailed", "PrintFailed", "Busy", "Exists", "CertificateRejected", "VaultUnavailable",
  "MixedExportFolder", "RecoveryMissing", "RecoveryWrong", "RecoveryDamaged", "RecoveryStale", "RecoveryNotWritten", "ServerLost",
] as const;
export const detailNames = [
  "VaultDamaged", "KeystoreMissing", "MixedFormats", "MixedArchives",
  "CertificateUntrusted", "CertificateOtherHost", "CertificateDates", "CertificateOther",
] as const;
export const sentenceNames = [
  "ArchiveDamaged", "WrongPassword", "NotAnArchive", "NewerVersion", "BundleWrongPassword", "CreateOutputFolder",
  "TlsHandshakeFailed", "StartTlsFailed", "TlsInitFailed", "ConnectionRefused", "ConnectionTimedOut", "GreetingFailed",
  "AuthenticationFailed",
  "SignInNeedsEncryption",
  "DateFilterInvalid", "PasswordTooShort", "NotFromSession", "CheckMissing", "CheckOutdated",
  "NotBundleFile", "InvalidBundle", "BundleVersion", "BundleTooLarge", "FileNotRead",
] as const;

export type CodeName = (typeof codeNames)[number];
export type DetailName = (typeof detailNames)[number];
export type SentenceName = (typeof sentenceNames)[number];

/** The marks by their names, as the page build read them from the header. */
export const failureMarks = __KORVANTA_FAILURE_MARKS__ as {
  codes: Readonly<Record<CodeName, string>>;
  details: Readonly<Record<DetailName, string>>;
  sentences: Readonly<Record<SentenceName, string>>;
};
/** The codes as the back end writes them, by name: `codes.DiskFull` is "DISK_FULL". */
export const codes = failureMarks.codes;
export const details = failureMarks.details;

/** A code of the header, as the back end writes it ("DISK_FULL"). */
export type FailureCode = string;

export interface CodedFailure {
  code: FailureCode;
  /** What stands before the code: a step or a wrapper's words, empty when the text begins with it. */
  before: string;
  /** What follows the code (after its ":", when it has one) as it stands; empty when nothing follows. */
  detail: string;
  /** DISK_FULL, WRITE_FAILED, READ_FAILED: the folder or file before the last "|" (the whole detail when it has none). */
  folder: string;
  /** DISK_FULL: the free bytes after the last "|". */
  freeBytes?: number;
  /** CERTIFICATE_REFUSED: the cause before the first "|". */
  cause: string;
}

export interface SentenceFailure {
  code?: undefined;
  /** The text as it came. */
  sentence: string;
  /** The back end's sentence the text holds, when it holds one. */
  form?: SentenceName;
}

export type ParsedFailure = CodedFailure | SentenceFailure;

const codeAlternatives = Object.values(failureMarks.codes)
  .sort((a, b) => b.length - a.length)
  .join("|");
/** The first code that stands as a whole word, with the ":" that opens its detail. */
const codeInText = new RegExp(`(?<![A-Za-z0-9_])(${codeAlternatives})(?![A-Za-z0-9_])(:?)`);

function coded(code: FailureCode, before: string, detail: string): CodedFailure {
  const failure: CodedFailure = { code, before, detail, folder: "", cause: "" };
  if (code === codes.DiskFull || code === codes.WriteFailed || code === codes.ReadFailed) {
    const bar = detail.lastIndexOf("|");
    failure.folder = (bar < 0 ? detail : detail.slice(0, bar)).trim();
    const free = bar < 0 ? null : /^(\d+)\s*$/.exec(detail.slice(bar + 1));
    if (code === codes.DiskFull && free) failure.freeBytes = Number(free[1]);
  }
  if (code === codes.CertificateRejected) failure.cause = detail.split("|", 1)[0]!.trim();
  return failure;
}

/** The back end's sentence a failure's text holds (also beside a code): the first one, the longer of two at one place. */
export function sentenceOf(text: string): SentenceName | undefined {
  let found: { name: SentenceName; at: number; length: number } | undefined;
  for (const name of sentenceNames) {
    const sentence = failureMarks.sentences[name];
    const at = text.indexOf(sentence);
    if (at < 0) continue;
    if (!found || at < found.at || (at === found.at && sentence.length > found.length)) found = { name, at, length: sentence.length };
  }
  return found?.name;
}


/** Whether the failure is its code alone (a thrown value's text may begin with "Error: " when `thrown`). */
export function isCodeAlone(failure: ParsedFailure, code: FailureCode, thrown = false): boolean {
  if (failure.code !== code || failure.detail.trim() !== "") return false;
  return failure.before.trim() === "" || (thrown && /^\s*Error:\s*$/.test(failure.before));
}

/** The code and details a failure's text carries, else the text as a sentence (named when it is the back end's). */
export function parseFailure(text: string): ParsedFailure {
  const found = codeInText.exec(text);
  if (found) return coded(found[1]!, text.slice(0, found.index), text.slice(found.index + found[0].length));
  const form = sentenceOf(text);
  return form === undefined ? { sentence: text } : { sentence: text, form };
}
