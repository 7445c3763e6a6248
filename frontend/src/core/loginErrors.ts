// Sign-in failures: which kind of failure a server's or the IMAP client's text describes, and the message
// for it, aware of the account's provider.
import { type SentenceName, sentenceOf } from "./failureCodes";
import { hasKey, translate } from "./i18n";
import { providerGuide } from "./providerGuides";
import { isGmailAccount } from "./providers";

export type LoginErrorClass =
  | "appPasswordRequired"
  | "imapDisabled"
  | "oauthRequired"
  | "adminPolicy"
  | "locked"
  | "tls"
  | "encryptionRequired"
  | "unreachable"
  | "authFailed";

/** The back end's own sentences of the sign-in, by the class each one opens. */
export const loginErrorSentences: Partial<Record<SentenceName, LoginErrorClass>> = {
  TlsHandshakeFailed: "tls",
  StartTlsFailed: "tls",
  TlsInitFailed: "tls",
  ConnectionRefused: "unreachable",
  ConnectionTimedOut: "unreachable",
  GreetingFailed: "unreachable",
  AuthenticationFailed: "authFailed",
  SignInNeedsEncryption: "encryptionRequired",
};

/**
 * Words of mail servers, the TLS layer and the operating system, matched against the lower-cased failure
 * text; the first class with a matching phrase (or the back end's sentence) wins.
 */
export const loginErrorPhrases: readonly (readonly [LoginErrorClass, readonly string[]])[] = [
  ["appPasswordRequired", [
    "application-specific password", "application specific password", "app password required",
    "please log in via your web browser", "web login required",
  ]],
  ["imapDisabled", ["not enabled for imap", "imap access is disabled", "imap is disabled", "imap access disabled"]],
  ["oauthRequired", ["modern auth", "basic authentication is disabled", "basic auth is disabled"]],
  ["adminPolicy", ["[contactadmin]", "contact your administrator", "approval required", "admin approval"]],
  ["locked", [
    "[unavailable]", "too many login", "too many failed", "too many attempts", "too many simultaneous",
    "too many connections", "throttl", "account is locked", "temporarily blocked", "temporarily unavailable",
  ]],
  ["encryptionRequired", []],
  ["tls", [
    "certificate",
    "unsupported or unrecognized ssl", "ssl routines", "wrong version number",
  ]],
  ["unreachable", [
    "connection refused", "connection timed out", "could not connect",
    "server disconnected", "nodename nor servname", "name or service not known", "no such host",
    "network is unreachable", "dns",
  ]],
  ["authFailed", [
    "authenticationfailed", "authentication failed", "authentication failure", "invalid credentials",
    "login failed", "incorrect username or password", "no login", "authenticate failed", "[auth]",
    "bad credentials",
  ]],
];

export interface AccountContext {
  providerId?: string | null;
  imapHost?: string | null;
}

/** The class of a sign-in failure: by the back end's sentence the text holds, or by the words in it. */
export function classifyLoginError(text: string): LoginErrorClass | undefined {
  const lower = text.toLowerCase();
  const form = sentenceOf(text);
  const bySentence = form && loginErrorSentences[form];
  return loginErrorPhrases.find(([cls, phrases]) => cls === bySentence || phrases.some((phrase) => lower.includes(phrase)))?.[0];
}

const PROVIDER_SPECIFIC_CLASSES: ReadonlySet<LoginErrorClass> = new Set([
  "authFailed", "appPasswordRequired", "imapDisabled",
]);

/** The message for a sign-in failure of the given class on the account described by `context`. */
export function loginErrorText(cls: LoginErrorClass, locale: string, context?: AccountContext): string {
  // Jazztel and manually entered accounts on Gmail's host get Gmail's treatment.
  const providerId = isGmailAccount(context?.providerId, context?.imapHost) ? "gmail" : context?.providerId;
  const guide = providerGuide(providerId);
  if (guide && PROVIDER_SPECIFIC_CLASSES.has(cls)) {
    const key = `loginError.provider.${guide.id}`;
    if (hasKey(key)) return translate(locale, key);
  }
  if (cls === "authFailed" && guide?.help.appPassword) return translate(locale, "loginError.appPasswordRequired");
  return translate(locale, `loginError.${cls}`);
}
