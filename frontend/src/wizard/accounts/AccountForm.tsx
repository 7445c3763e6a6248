// The IMAP account form of the account screens: provider choice, the provider's guide or notes, the browser
// sign-in, the account fields with their checks, and the connection test.
import { ArrowLeft, CheckCircle2, Loader2, XCircle } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";
import { appStore } from "../../core/appStore";
import { errorText } from "../../core/backendErrors";
import { startOauth } from "../../core/backendCalls";
import { labelled, translate } from "../../core/i18n";
import { PasswordField } from "../../core/PasswordField";
import { providerGuide, guideTexts } from "../../core/providerGuides";
import {
  cleanProviderPassword,
  mailProviders,
  type MailProvider,
  providerById,
  providerDisplayName,
  signupLink,
} from "../../core/providers";
import { SearchableSelect, type SelectOption } from "../../core/SearchableSelect";
import type { AccountConfig } from "../../core/types";
import { providerNote } from "../../features/providers/providerNotes";
import { openUrl } from "../../shell/opener";
import { getCurrentWindow } from "../../shell/window";
import { onEnter } from "../../core/keys";
import { useFocusOnShow, useMessageShown } from "../frame/keepInView";
import { LargeViewNote } from "../frame/LargeViewNote";
import { isSignedIn, oauthFailureText, oauthKind, signedInAccount, signedOutAccount } from "./oauthSignIn";
import { ProviderBadge } from "./ProviderBadge";
import { offeredProviders } from "./providerChoice";

export interface AccountFormProps {
  label: string;
  account: AccountConfig;
  onChange: (update: Partial<AccountConfig>) => void;
  providerId: string;
  onProviderChange: (id: string) => void;
  onTest: () => void;
  connectionOk: boolean | null;
  testing: boolean;
  error: string;
  destination?: boolean;
}

const HIGHLIGHT_MS = 2000;
const MANUAL_ENTRIES = new Set(["generic", "other"]);
export const ACCOUNT_HOST_ID = "account-host";

type Field = "email" | "imapHost" | "username" | "password";

const emailPattern = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** The message key of each field that is not valid; the password counts only without a sign-in. */
export function fieldProblems(account: AccountConfig, signedIn: boolean): Partial<Record<Field, string>> {
  const problems: Partial<Record<Field, string>> = {};
  if (!emailPattern.test(account.email.trim())) problems.email = "validation.emailRequired";
  if (account.imapHost.trim() === "") problems.imapHost = "validation.imapHostRequired";
  if (account.username.trim() === "") problems.username = "validation.usernameRequired";
  if (!signedIn && account.password === "") problems.password = "validation.passwordRequired";
  return problems;
}

/** The port typed into the manual field: non-numbers count as 0, values outside 0 to 65535 are ignored. */
export function typedPort(text: string): number | undefined {
  const value = Number(text);
  const port = text.trim() === "" || Number.isNaN(value) ? 0 : Math.trunc(value);
  return port >= 0 && port <= 65535 ? port : undefined;
}

/** What choosing a provider changes in the account; nothing when it is the provider already chosen. */
export function providerChange(current: string, next: string): Partial<AccountConfig> | undefined {
  if (current === next) return undefined;
  const update: Partial<AccountConfig> = { ...signedOutAccount };
  const provider = providerById(next);
  if (provider?.imapHost && !MANUAL_ENTRIES.has(next)) {
    Object.assign(update, {
      imapHost: provider.imapHost,
      imapPort: provider.port,
      encryption: provider.tlsMode,
      skipCertCheck: false,
    });
  }
  return update;
}

function providerOption(provider: MailProvider, locale: string): SelectOption {
  return {
    value: provider.id,
    label: providerDisplayName(provider, locale),
    description: provider.imapHost,
    icon: <ProviderBadge providerId={provider.id} />,
  };
}

function ProviderHelp({ providerId, locale, highlighted, boxRef }: {
  providerId: string;
  locale: string;
  highlighted: boolean;
  boxRef: React.RefObject<HTMLDivElement | null>;
}) {
  const found = providerGuide(providerId);
  if (!found) return null;
  const texts = guideTexts(found);
  return (
    <div
      ref={boxRef}
      data-testid="provider-help"
      data-highlighted={highlighted ? "true" : undefined}
      className={`notice notice-info flex-col items-start ${highlighted ? "ring-2 ring-brand-500" : ""}`}
    >
      <p className="font-medium">{translate(locale, texts.titleKey)}</p>
      <ol className="list-decimal pl-5 text-sm">
        {texts.stepKeys.map((key) => <li key={key}>{translate(locale, key)}</li>)}
      </ol>
      <div className="flex flex-wrap gap-3 text-sm">
        {texts.links.map((link) => (
          <button key={link.url} type="button" className="text-brand-600 underline" onClick={() => void openUrl(link.url)}>
            {translate(locale, link.labelKey)}
          </button>
        ))}
      </div>
    </div>
  );
}

function SignIn({ kind, account, provider, locale, onChange }: {
  kind: "google" | "microsoft";
  account: AccountConfig;
  provider: MailProvider | undefined;
  locale: string;
  onChange: (update: Partial<AccountConfig>) => void;
}) {
  const [waiting, setWaiting] = useState(false);
  const [failure, setFailure] = useState("");
  const busy = useRef(false);
  const google = kind === "google";
  if (isSignedIn(provider, account)) {
    return (
      <div data-testid="oauth-signed-in" className="flex flex-col gap-2">
        <p className="text-sm">
          {translate(locale, google ? "account.connectedViaGoogleOAuth" : "account.connectedViaMicrosoftOAuth")} {account.email}{" "}
          <button type="button" data-testid="oauth-disconnect" className="text-brand-600 underline" onClick={() => onChange(signedOutAccount)}>
            {translate(locale, "account.disconnect")}
          </button>
        </p>
        <div className="notice notice-success flex-col items-start text-sm">
          <p>{translate(locale, "account.oauthAutoConfigured")}</p>
          <p>
            {labelled(locale, translate(locale, google ? "account.oauthImapGoogle" : "account.oauthImapMicrosoft"), `${account.imapHost} · ${account.imapPort} · ${account.encryption}`)}
          </p>
        </div>
      </div>
    );
  }
  const signIn = async () => {
    if (busy.current) return;
    busy.current = true;
    setFailure("");
    setWaiting(true);
    try {
      const result = await startOauth(kind, locale);
      onChange(signedInAccount(result, provider));
      await getCurrentWindow().setFocus().catch(() => undefined); // raising the window is only a courtesy
    } catch (error) {
      setFailure(oauthFailureText(errorText(error), locale));
    } finally {
      busy.current = false;
      setWaiting(false);
    }
  };
  const color = waiting ? "#6B7280" : google ? "#4285f4" : "#0078d4";
  const idle = google ? "account.signInWithGoogle" : "account.signInWithMicrosoft";
  return (
    <div className="flex flex-col gap-1">
      <button
        type="button"
        data-testid="oauth-sign-in"
        aria-busy={waiting}
        className="btn-primary justify-center text-white"
        style={{ background: color }}
        onClick={() => void signIn()}
      >
        {waiting && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
        {translate(locale, waiting ? "account.waitingForBrowser" : idle)}
      </button>
      {failure !== "" && <p data-testid="oauth-error" className="text-xs text-red-600">{failure}</p>}
    </div>
  );
}

function FieldBox({ id, labelKey, locale, problem, wide, children }: {
  id: string;
  labelKey: string;
  locale: string;
  problem?: string;
  /** Spans both columns of the form on wide screens. */
  wide?: boolean;
  children: ReactNode;
}) {
  return (
    <div className={wide ? "flex flex-col gap-1 md:col-span-2" : "flex flex-col gap-1"}>
      <label htmlFor={id} className="form-label">{translate(locale, labelKey)}</label>
      {children}
      {problem && <p className="field-error" data-testid={`field-error-${id}`}>{translate(locale, problem)}</p>}
    </div>
  );
}

const textInputProps = { autoCapitalize: "off", autoCorrect: "off", spellCheck: false } as const;

function PortField({ account, locale, onChange }: {
  account: AccountConfig;
  locale: string;
  onChange: (update: Partial<AccountConfig>) => void;
}) {
  const [manual, setManual] = useState(false);
  const port = Number(account.imapPort);
  if (manual) {
    return (
      <div className="flex gap-1">
        <input
          id="account-port"
          type="number"
          min={1}
          max={65535}
          autoFocus
          className="input-field"
          value={String(account.imapPort)}
          onChange={(event) => {
            const typed = typedPort(event.target.value);
            if (typed !== undefined) onChange({ imapPort: typed });
          }}
        />
        <button type="button" className="btn-secondary" aria-label={translate(locale, "a11y.backToPortList")} onClick={() => setManual(false)}>
          <ArrowLeft size={16} aria-hidden="true" />
        </button>
      </div>
    );
  }
  const custom = Number.isInteger(port) && port > 0 && port !== 993 && port !== 143;
  return (
    <select
      id="account-port"
      className="input-field"
      value={String(account.imapPort)}
      onChange={(event) => {
        if (event.target.value === "manual") setManual(true);
        else onChange({ imapPort: Number(event.target.value) });
      }}
    >
      <option value="993">993 – IMAP SSL/TLS (Standard)</option>
      <option value="143">143 – IMAP STARTTLS</option>
      {custom && <option value={String(port)}>{port} – {translate(locale, "account.portCustom")}</option>}
      <option value="manual">{translate(locale, "account.portEnterManually")}</option>
    </select>
  );
}

function AccountFields({ account, providerId, locale, destination, onChange, onSubmit }: {
  account: AccountConfig;
  providerId: string;
  locale: string;
  destination: boolean;
  onChange: (update: Partial<AccountConfig>) => void;
  /** Enter in the password field: the form's connection test. */
  onSubmit: () => void;
}) {
  const problems = fieldProblems(account, false);
  // An account that names its server already (a loaded job, a saved account) says at once what it lacks.
  const [touched, setTouched] = useState<ReadonlySet<Field>>(
    () => new Set(account.imapHost.trim() === "" ? [] : (Object.keys(problems) as Field[])),
  );
  const touch = (field: Field) => () => setTouched((old) => new Set(old).add(field));
  const shown = (field: Field) => (touched.has(field) ? problems[field] : undefined);
  const typeEmail = (email: string) => {
    const follows = !destination || account.username === "" || account.username === account.email;
    onChange(follows ? { email, username: email } : { email });
  };
  return (
    <div className="grid gap-3 md:grid-cols-2">
      <FieldBox id="account-email" labelKey="account.email" locale={locale} problem={shown("email")}>
        <input id="account-email" type="email" className="input-field" {...textInputProps} value={account.email}
          placeholder={translate(locale, "placeholder.email")} onBlur={touch("email")} onChange={(e) => typeEmail(e.target.value)} />
      </FieldBox>
      <FieldBox id="account-username" labelKey="account.username" locale={locale} problem={shown("username")}>
        <input id="account-username" className="input-field" {...textInputProps} value={account.username}
          placeholder={translate(locale, "placeholder.username")} onBlur={touch("username")}
          onChange={(e) => onChange({ username: e.target.value })} />
      </FieldBox>
      <FieldBox id={ACCOUNT_HOST_ID} labelKey="account.imapHost" locale={locale} problem={shown("imapHost")} wide>
        <input id={ACCOUNT_HOST_ID} className="input-field" {...textInputProps} value={account.imapHost}
          placeholder={translate(locale, "placeholder.imapHost")} onBlur={touch("imapHost")}
          onChange={(e) => onChange({ imapHost: e.target.value })} />
      </FieldBox>
      {/* the port and encryption choices name their ports in words: side by side only where the form is wide
          enough for both whole, else one under the other */}
      <div className="@container md:col-span-2">
        <div className="grid gap-3 @3xl:grid-cols-2">
          <FieldBox id="account-port" labelKey="account.port" locale={locale} >
            <PortField account={account} locale={locale} onChange={onChange} />
          </FieldBox>
          <FieldBox id="account-encryption" labelKey="account.encryption" locale={locale} >
            <select id="account-encryption" className="input-field" value={account.encryption}
              onChange={(e) => onChange({ encryption: e.target.value })}>
              <option value="SSL/TLS">SSL/TLS – {translate(locale, "account.encryptionSslDesc")}</option>
              <option value="STARTTLS">STARTTLS – {translate(locale, "account.encryptionStarttlsDesc")}</option>
              <option value="None">{translate(locale, "account.encryptionNone")} – {translate(locale, "account.encryptionNoneDesc")}</option>
            </select>
          </FieldBox>
        </div>
      </div>
      {account.encryption !== "None" && (
        <label className="flex items-start gap-2 text-sm md:col-span-2">
          <input type="checkbox" data-testid="skip-cert-check" checked={account.skipCertCheck === true}
            onChange={(e) => onChange({ skipCertCheck: e.target.checked })} />
          <span>
            {translate(locale, "account.skipCertCheck")}
            <span className="block text-xs text-gray-500">{translate(locale, "account.skipCertCheckHint")}</span>
          </span>
        </label>
      )}
      <FieldBox id="account-password" labelKey="account.password" locale={locale} problem={shown("password")}>
        <PasswordField id="account-password" value={account.password} locale={locale} placeholderKey="placeholder.password"
          toggleKeys={["a11y.showPassword", "a11y.hidePassword"]} onBlur={touch("password")} onKeyDown={onEnter(onSubmit)}
          onChange={(value) => onChange({ password: cleanProviderPassword(providerId, account.imapHost, value) })} />
      </FieldBox>
    </div>
  );
}

function TestResult({ connectionOk, incomplete, error, guide, locale, onHowTo }: {
  connectionOk: boolean | null;
  /** A field was emptied since the test: its success is not shown. */
  incomplete: boolean;
  error: string;
  guide: boolean;
  locale: string;
  onHowTo: () => void;
}) {
  const errorBox = useFocusOnShow<HTMLDivElement>(connectionOk === false ? error : "");
  // the focus comes with the test's answer, not when a field is filled in again
  const success = useMessageShown<HTMLParagraphElement>(connectionOk === true);
  if (connectionOk === true && incomplete) return null;
  if (connectionOk === true) {
    return (
      <p ref={success} tabIndex={-1} role="status" data-testid="connection-ok" className="flex items-center gap-1 text-sm text-green-700">
        <CheckCircle2 size={16} aria-hidden="true" />{translate(locale, "account.connected")}
      </p>
    );
  }
  if (connectionOk !== false) return null;
  if (error === "") {
    return <p className="flex items-center gap-1 text-sm text-red-600"><XCircle size={16} aria-hidden="true" />{translate(locale, "account.failed")}</p>;
  }
  return (
    <div ref={errorBox} tabIndex={-1} data-testid="connection-error" role="alert" className="notice notice-error flex-col items-start">
      <p>{error}</p>
      {guide && (
        <button type="button" data-testid="connection-error-howto" className="text-sm underline" onClick={onHowTo}>
          {translate(locale, "account.howTo")}
        </button>
      )}
    </div>
  );
}

export function AccountForm(props: AccountFormProps) {
  const { label, account, onChange, providerId, onProviderChange, onTest, connectionOk, testing, error } = props;
  const destination = props.destination === true;
  const locale = appStore((s) => s.locale);
  const country = appStore((s) => s.country);
  const countryOverride = appStore((s) => s.countryOverride);
  const [highlighted, setHighlighted] = useState(false);
  const helpRef = useRef<HTMLDivElement>(null);
  const provider = providerById(providerId);
  const kind = oauthKind(provider);
  const signedIn = isSignedIn(provider, account);
  const complete = Object.keys(fieldProblems(account, signedIn)).length === 0;

  useEffect(() => {
    if (kind === undefined && account.authMethod === "oauth2") onChange({ authMethod: "password", oauthAccessToken: undefined });
  }, [kind, account.authMethod, onChange]);

  useEffect(() => {
    if (!highlighted) return;
    const timer = setTimeout(() => setHighlighted(false), HIGHLIGHT_MS);
    return () => clearTimeout(timer);
  }, [highlighted]);

  const offered = offeredProviders(locale, country, countryOverride, destination).filter((p) => p.id !== "other");
  const extras = mailProviders.filter((p) => !MANUAL_ENTRIES.has(p.id));
  const chooseProvider = (id: string) => {
    const update = providerChange(providerId, id);
    if (!update) return;
    onChange(update);
    onProviderChange(id);
  };
  const guide = providerGuide(providerId) !== undefined;
  const note = provider && !kind && !guide ? providerNote(provider, locale) : undefined;
  const signup = destination ? signupLink(providerId) : undefined;
  const howTo = () => {
    helpRef.current?.scrollIntoView?.({ block: "center", behavior: "smooth" });
    setHighlighted(true);
  };

  return (
    <section className="card flex flex-col gap-4" aria-label={label} data-testid="account-form">
      <LargeViewNote textKey="help.provider" />
      <h2 className="text-lg font-semibold">{label}</h2>
      <div className="flex flex-col gap-1">
        <SearchableSelect
          id="account-provider"
          label={translate(locale, "account.provider")}
          options={offered.map((p) => providerOption(p, locale))}
          searchableExtras={extras.map((p) => providerOption(p, locale))}
          value={providerId}
          onChange={chooseProvider}
          placeholder={translate(locale, "placeholder.select")}
          searchPlaceholder={translate(locale, "account.searchProvider")}
        />
      </div>
      {!signedIn && <ProviderHelp providerId={providerId} locale={locale} highlighted={highlighted} boxRef={helpRef} />}
      {note && <p className="text-sm text-gray-600" data-testid="provider-notes">{note}</p>}
      {signup && (
        <p className="text-sm">
          {translate(locale, "account.noAccountYet")}{" "}
          <button type="button" className="text-brand-600 underline" onClick={() => void openUrl(signup)}>
            {translate(locale, "account.createOne")}
          </button>
        </p>
      )}
      {kind && <SignIn kind={kind} account={account} provider={provider} locale={locale} onChange={onChange} />}
      {!signedIn && (
        <AccountFields account={account} providerId={providerId} locale={locale} destination={destination} onChange={onChange}
          onSubmit={() => { if (!testing) onTest(); }} />
      )}
      <div className="flex flex-col gap-2">
        <button type="button" data-testid="test-connection" className="btn-secondary self-start" disabled={testing} onClick={onTest}>
          {testing && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
          {translate(locale, testing ? "account.testing" : "account.testConnection")}
        </button>
        {/* a connection that passed counts only while the account still has all it needs to connect again */}
        <TestResult connectionOk={connectionOk} incomplete={!complete} error={error} guide={guide} locale={locale} onHowTo={howTo} />
      </div>
    </section>
  );
}
