// What the source and destination screens share: the screen mode, the address discovery, the connection
// test, the discovery lines, the provider tiles and the notice about a saved password that was not read.
import { CheckCircle2, Circle, Loader2, XCircle } from "lucide-react";
import { useCallback, useEffect, useMemo, useState } from "react";
import { appStore } from "../../core/appStore";
import { errorText, mapBackendError } from "../../core/backendErrors";
import { testDestinationConnection, testSourceConnection } from "../../core/backendCalls";
import { translate } from "../../core/i18n";
import type { MailProvider } from "../../core/providers";
import type { AccountConfig } from "../../core/types";
import {
  applyProviderPreset,
  type DiscoverySide,
  type DiscoveryStep,
  type DiscoveryView,
  runAddressDiscovery,
  sideActions,
} from "../../features/providers/providerDiscovery";
import { VaultProblemNotice } from "../../features/savedJobs/VaultReset";
import { ACCOUNT_HOST_ID, AccountForm } from "./AccountForm";
import { ProviderBadge } from "./ProviderBadge";
import { offeredProviders, providerTiles, tileName } from "./providerChoice";
import type { SavedAccountEntry } from "./savedAccounts";

export type ScreenMode = "email" | "discovering" | "manual" | "connected";

/** Signing in through the browser needs its token, else a password. */
export function hasSecret(account: AccountConfig): boolean {
  return account.authMethod === "oauth2" ? (account.oauthAccessToken ?? "") !== "" : account.password !== "";
}

export function initialMode(account: AccountConfig, side: DiscoverySide): ScreenMode {
  if (account.imapHost === "") return "email";
  const secret = side === "destination" ? hasSecret(account) : account.password !== "";
  return secret ? "connected" : "manual";
}

/** Host and user name are set and the account has what its sign-in needs. */
export function readyToTest(account: AccountConfig): boolean {
  return account.imapHost.trim() !== "" && account.username.trim() !== "" && hasSecret(account);
}

function useSide(side: DiscoverySide) {
  const account = appStore((s) => (side === "source" ? s.sourceAccount : s.destinationAccount));
  const providerId = appStore((s) => (side === "source" ? s.sourceProvider : s.destinationProvider));
  const connectionOk = appStore((s) => (side === "source" ? s.sourceConnectionOk : s.destinationConnectionOk));
  return { account, providerId, connectionOk };
}

/** The state and actions of one account screen. */
export function useAccountScreen(side: DiscoverySide) {
  const locale = appStore((s) => s.locale);
  const { account, providerId, connectionOk } = useSide(side);
  const [mode, setMode] = useState<ScreenMode>(() => initialMode(account, side));
  const [steps, setSteps] = useState<DiscoveryStep[]>([]);
  const [error, setError] = useState("");
  // The discovery's own failure, "provider not detected": it holds until the user enters or chooses a server.
  const [notDetected, setNotDetected] = useState("");
  const [note, setNote] = useState("");
  const [address, setAddress] = useState(account.email);
  const [testing, setTesting] = useState(false);
  const [formKey, setFormKey] = useState(0);
  const actions = useMemo(() => sideActions(side), [side]);

  const view: DiscoveryView = useMemo(() => ({ setMode, setSteps, setError: setNotDetected, setNote }), []);
  const discover = () => void runAddressDiscovery(side, address, view);

  const setAccount = useCallback(
    (update: Partial<AccountConfig>) => {
      actions.setAccount(update);
      setNotDetected("");
    },
    [actions],
  );

  /** Runs the side's connection test; true when it passed. */
  const test = async (): Promise<boolean> => {
    setTesting(true);
    setError("");
    // a test under way has no result yet: the one it gives is shown and announced anew
    actions.setConnectionOk(null);
    const context = { providerId, imapHost: account.imapHost };
    try {
      const run = side === "source" ? testSourceConnection : testDestinationConnection;
      const result = await run(actions.account());
      actions.setConnectionOk(result.ok);
      if (!result.ok) setError(mapBackendError(result.message, locale, context));
      else if (side === "source") setMode("connected");
      return result.ok;
    } catch (failure) {
      actions.setConnectionOk(false);
      setError(mapBackendError(errorText(failure), locale, context));
      return false;
    } finally {
      setTesting(false);
    }
  };

  const chooseTile = (id: string) => {
    applyProviderPreset(side, id, address.trim() || account.email);
    setError("");
    setNotDetected("");
    setMode("manual");
  };

  const savedApplied = (entry: SavedAccountEntry) => {
    setMode("manual");
    setAddress(entry.email);
    setError("");
    setNotDetected("");
    setNote("");
    setFormKey((key) => key + 1);
  };

  return {
    side, locale, account, providerId, connectionOk, mode, setMode, steps, error, notDetected, note, address, setAddress,
    testing, formKey, discover, setAccount, setProvider: actions.setProvider, test, chooseTile, savedApplied,
  };
}

export type AccountScreenState = ReturnType<typeof useAccountScreen>;

const stepIcons = {
  done: <CheckCircle2 size={16} className="text-green-600" aria-hidden="true" />,
  running: <Loader2 size={16} className="animate-spin text-brand-600" aria-hidden="true" />,
  pending: <Circle size={16} className="text-gray-400" aria-hidden="true" />,
  fail: <XCircle size={16} className="text-red-600" aria-hidden="true" />,
};

export function DiscoveryLines({ steps }: { steps: readonly DiscoveryStep[] }) {
  return (
    <ul data-testid="discovery-lines" className="card flex flex-col gap-2">
      {steps.map((step) => (
        <li key={step.label} data-status={step.status} className="flex items-center gap-2 text-sm">
          {stepIcons[step.status]}
          <span>{step.label}</span>
        </li>
      ))}
    </ul>
  );
}

export function ProviderTiles({ providers, manualKey, onChoose }: {
  providers: readonly MailProvider[];
  manualKey: string;
  onChoose: (id: string) => void;
}) {
  const locale = appStore((s) => s.locale);
  return (
    <div className="grid grid-cols-2 gap-2 sm:grid-cols-3" data-testid="provider-tiles">
      {[...providers.map((p) => ({ id: p.id, name: tileName(p.displayName) })), { id: "generic", name: translate(locale, manualKey) }].map(
        (tile) => (
          <button key={tile.id} type="button" data-testid={`provider-tile-${tile.id}`} className="task-tile flex items-center gap-2" onClick={() => onChoose(tile.id)}>
            <ProviderBadge providerId={tile.id} size={28} />
            <span>{tile.name}</span>
          </button>
        ),
      )}
    </div>
  );
}

/** The saved password of this side could not be read and nothing took its place. */
export function PasswordNotRead({ side, account }: { side: DiscoverySide; account: AccountConfig }) {
  const locale = appStore((s) => s.locale);
  const notice = appStore((s) => s.credentialNotice);
  if (!notice[side] || account.password !== "" || account.authMethod === "oauth2") return null;
  return (
    <div data-testid="password-not-read" className="notice notice-warning flex-col items-start">
      <p>{translate(locale, "profile.passwordNotRead", { email: account.email })}</p>
      {notice.vault && <VaultProblemNotice locale={locale} problem={notice.vault} />}
    </div>
  );
}

/** The address step: the field, Continue and the link to enter the server by hand. */
export function AddressStep({ screen, prefix }: { screen: AccountScreenState; prefix: "source" | "dest" }) {
  const { locale, address, setAddress, discover } = screen;
  const promptKey = prefix === "source" ? "source.enterEmail" : "dest.enterDestEmail";
  const placeholderKey = prefix === "source" ? "source.emailPlaceholder" : "dest.destEmailPlaceholder";
  return (
    <div className="card flex flex-col gap-3">
      <label htmlFor={`${prefix}-address`} className="text-sm text-gray-700">{translate(locale, promptKey)}</label>
      <input
        id={`${prefix}-address`}
        data-testid="address-field"
        type="email"
        autoFocus
        autoCapitalize="off"
        autoCorrect="off"
        spellCheck={false}
        className="input-field"
        value={address}
        placeholder={translate(locale, placeholderKey)}
        onChange={(event) => setAddress(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === "Enter" && !event.nativeEvent.isComposing) discover();
        }}
      />
      <button type="button" data-testid="address-continue" className="btn-primary self-start" disabled={!address.includes("@")} onClick={discover}>
        {translate(locale, `${prefix}.continue`)}
      </button>
      <button
        type="button"
        data-testid="enter-manually"
        className="self-start text-sm text-brand-600 underline"
        onClick={() => {
          screen.setProvider("generic");
          screen.setMode("manual");
        }}
      >
        {translate(locale, `${prefix}.skip`)}
      </button>
    </div>
  );
}

/**
 * The form modes of an account screen: the provider tiles while no provider is chosen, the discovery note,
 * the notice about an unread saved password, the form, and the screen's own error.
 */
export function AccountFormStep({ screen, label, prefix }: {
  screen: AccountScreenState;
  label: string;
  prefix: "source" | "dest";
}) {
  const { locale, side, account, providerId, connectionOk, testing, error, notDetected } = screen;
  const country = appStore((s) => s.country);
  const countryOverride = appStore((s) => s.countryOverride);
  const destination = side === "destination";
  const generic = providerId === "generic";
  // Not detected, the server is the field to fill in next; the error is read out beside it.
  useEffect(() => {
    if (notDetected !== "") document.getElementById(ACCOUNT_HOST_ID)?.focus();
  }, [notDetected]);
  return (
    <>
      {generic && (
        <>
          <p className="text-sm font-medium">{translate(locale, destination ? "dest.destMailboxLabel" : "source.selectProvider")}</p>
          <ProviderTiles
            providers={providerTiles(offeredProviders(locale, country, countryOverride, destination))}
            manualKey={`${prefix}.manual`}
            onChoose={screen.chooseTile}
          />
        </>
      )}
      {screen.note !== "" && <p className="notice notice-info" data-testid="discovery-note">{screen.note}</p>}
      <PasswordNotRead side={side} account={account} />
      <AccountForm
        key={screen.formKey}
        label={label}
        account={account}
        onChange={screen.setAccount}
        providerId={providerId}
        onProviderChange={screen.setProvider}
        onTest={() => void screen.test()}
        connectionOk={connectionOk}
        testing={testing}
        error={error}
        destination={destination}
      />
      {generic && notDetected !== "" && (
        <p className="notice notice-error" role="alert" data-testid="screen-error">{notDetected}</p>
      )}
    </>
  );
}

/** Back and the screen's Next button with its spinner while the test runs. */
export function ScreenButtons({ locale, onBack, next }: {
  locale: string;
  onBack: () => void;
  next?: { textKey: string; enabled: boolean; busy: boolean; onClick: () => void };
}) {
  return (
    <div className="wizard-actions flex justify-between">
      <button type="button" data-testid="nav-back" className="btn-secondary" onClick={onBack}>{translate(locale, "nav.back")}</button>
      {next && (
        <button type="button" data-testid="nav-next" className="btn-primary" disabled={!next.enabled} onClick={next.onClick}>
          {next.busy && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
          {translate(locale, next.textKey)}
        </button>
      )}
    </div>
  );
}
