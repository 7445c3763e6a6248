// Finding the mail provider or IMAP server of an address the user typed: the built-in domain table, the back
// end's MX lookup, the mail autoconfiguration database, and the back end's guess, in this order; and the run of
// the account screens that shows its progress and fills the account form with what it found.
import { accountForNewEmail, appStore } from "../../core/appStore";
import { type DiscoveryResult, discoverProvider } from "../../core/backendCalls";
import { translate } from "../../core/i18n";
import { mailProviders, providerById, providerForEmail, type TlsMode } from "../../core/providers";
import type { AccountConfig } from "../../core/types";

/** The mail autoconfiguration database; the content security policy lets the main window connect to it. */
export const ISPDB_ORIGIN = "https://autoconfig.thunderbird.net";
export const DISCOVERY_TIMEOUT_MS = 15_000;
export const ISPDB_TIMEOUT_MS = 5_000;

export type ProviderDetection =
  | { kind: "preset"; providerId: string }
  | {
      kind: "server";
      imapHost: string;
      imapPort: number;
      encryption: string;
      method: "ispdb" | "imap_guess";
      matchedDomain?: string;
    }
  | { kind: "none" };

/** The IMAP server of one database answer; `providerId` when a provider of the catalogue has that host. */
export interface IspdbServer {
  imapHost: string;
  imapPort: number;
  encryption: TlsMode;
  providerId?: string;
}

export interface IspdbMatch extends IspdbServer {
  /** The domain whose database entry answered. */
  matchedDomain: string;
}

/** The back end's discovery, given up after 15 s; the back end's call is not cancelled and its late answer is lost. */
export function callDiscoverProvider(address: string, guess: boolean): Promise<DiscoveryResult> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error("Discovery timed out")), DISCOVERY_TIMEOUT_MS);
  });
  return Promise.race([discoverProvider(address, guess), timeout]).finally(() => clearTimeout(timer));
}

/** Rejects as soon as either back-end call rejects or times out; the database and the guess are then not tried. */
export async function detectProvider(address: string): Promise<ProviderDetection> {
  const fromMx = await callDiscoverProvider(address, false);
  if (fromMx.found && fromMx.providerId) return { kind: "preset", providerId: fromMx.providerId };
  const listed = await lookupIspdb(address, fromMx.mxHosts ?? []);
  if (listed?.providerId) return { kind: "preset", providerId: listed.providerId };
  if (listed) {
    const { imapHost, imapPort, encryption, matchedDomain } = listed;
    return { kind: "server", imapHost, imapPort, encryption, method: "ispdb", matchedDomain };
  }
  const guessed = await callDiscoverProvider(address, true);
  if (guessed.found && guessed.providerId) return { kind: "preset", providerId: guessed.providerId };
  if (guessed.found && guessed.imapHost) {
    return {
      kind: "server",
      imapHost: guessed.imapHost,
      imapPort: guessed.imapPort ?? 993,
      encryption: guessed.encryption ?? "SSL/TLS",
      method: "imap_guess",
    };
  }
  return { kind: "none" };
}

/** Asks the database for each candidate domain in turn, one request at a time; the first usable server wins. */
export async function lookupIspdb(address: string, mxHosts: readonly string[]): Promise<IspdbMatch | undefined> {
  const at = address.lastIndexOf("@");
  if (at < 0) return undefined;
  const addressDomain = address.slice(at + 1).trim().toLowerCase();
  for (const candidate of ispdbCandidateDomains(addressDomain, mxHosts)) {
    const server = await askIspdb(candidate, addressDomain);
    if (server) return { ...server, matchedDomain: candidate };
  }
  return undefined;
}

async function askIspdb(candidate: string, addressDomain: string): Promise<IspdbServer | undefined> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), ISPDB_TIMEOUT_MS);
  try {
    const response = await fetch(`${ISPDB_ORIGIN}/v1.1/${encodeURIComponent(candidate)}`, {
      signal: controller.signal,
    });
    if (!response.ok) return undefined;
    return parseIspdbXml(await response.text(), addressDomain);
  } catch {
    // unreachable, aborted after 5 s or an unreadable body: the next domain is asked
    return undefined;
  } finally {
    clearTimeout(timer);
  }
}

/** The address domain, then the registrable domain of each mail exchanger; only names with a dot, each once. */
export function ispdbCandidateDomains(addressDomain: string, mxHosts: readonly string[]): string[] {
  const domains: string[] = [];
  for (const domain of [addressDomain.toLowerCase(), ...mxHosts.map(registrableDomain)]) {
    if (domain !== "" && domain.includes(".") && !domains.includes(domain)) domains.push(domain);
  }
  return domains;
}

/** Public suffixes of two labels, under which a registrable domain has three labels. */
const secondLevelSuffixes: ReadonlySet<string> = new Set([
  "co.uk", "org.uk", "ac.uk", "me.uk",
  "com.au", "net.au", "org.au",
  "co.nz", "com.br", "co.jp", "ne.jp", "co.za", "com.mx", "com.ar", "com.tr", "com.cn", "co.in",
]);

export function registrableDomain(host: string): string {
  let name = host.toLowerCase();
  if (name.endsWith(".")) name = name.slice(0, -1);
  const labels = name.split(".").filter((label) => label !== "");
  if (labels.length <= 2) return labels.join(".");
  const keep = secondLevelSuffixes.has(labels.slice(-2).join(".")) ? 3 : 2;
  return labels.slice(-keep).join(".");
}

// Read with text patterns, not as XML: answers that are not well formed still give what matches.
const imapServerBlock = /<incomingServer\s+type=(?:"imap"|'imap')[^>]*>([\s\S]*?)<\/incomingServer>/gi;
const socketTypes: Readonly<Record<string, TlsMode>> = { SSL: "SSL/TLS", STARTTLS: "STARTTLS" };

function elementText(block: string, name: string): string | undefined {
  const match = new RegExp(`<${name}>([^<]*)</${name}>`, "i").exec(block);
  return match ? match[1].trim() : undefined;
}

function serverOfBlock(block: string, addressDomain: string): IspdbServer | undefined {
  const host = (elementText(block, "hostname") ?? "").replace(/%EMAILDOMAIN%/gi, () => addressDomain).toLowerCase();
  const portText = elementText(block, "port") ?? "";
  const port = /^\d+$/.test(portText) ? Number(portText) : 0;
  const socketType = (elementText(block, "socketType") ?? "").toUpperCase();
  const encryption = Object.hasOwn(socketTypes, socketType) ? socketTypes[socketType] : undefined;
  if (host === "" || host.includes("%") || port < 1 || port > 65535 || !encryption) return undefined;
  return { imapHost: host, imapPort: port, encryption };
}

/** The IMAP server to use from one database answer: the first usable SSL/TLS entry, else the first usable one. */
export function parseIspdbXml(xml: string, addressDomain: string): IspdbServer | undefined {
  const servers: IspdbServer[] = [];
  for (const match of xml.matchAll(imapServerBlock)) {
    const server = serverOfBlock(match[1], addressDomain);
    if (server) servers.push(server);
  }
  const chosen = servers.find((server) => server.encryption === "SSL/TLS") ?? servers[0];
  if (!chosen) return undefined;
  const provider = mailProviders.find((p) => (p.imapHost ?? "").toLowerCase() === chosen.imapHost);
  return provider ? { ...chosen, providerId: provider.id } : chosen;
}

export type DiscoverySide = "source" | "destination";
export type DiscoveryMode = "email" | "discovering" | "manual";
export type DiscoveryStepStatus = "pending" | "running" | "done" | "fail";

export interface DiscoveryStep {
  label: string;
  status: DiscoveryStepStatus;
}

/** What a discovery run shows on its account screen. */
export interface DiscoveryView {
  setMode(mode: DiscoveryMode): void;
  setSteps(steps: DiscoveryStep[]): void;
  /** Handed to the account form as its connection error; "" clears it. */
  setError(text: string): void;
  /** The small line above the account form; "" clears it. */
  setNote(text: string): void;
}

export interface SideActions {
  account(): AccountConfig;
  setAccount(update: Partial<AccountConfig>): void;
  setProvider(id: string): void;
  setConnectionOk(ok: boolean | null): void;
}

/** The store actions of one side's account. */
export function sideActions(side: DiscoverySide): SideActions {
  const store = appStore.getState();
  return side === "source"
    ? {
        account: () => appStore.getState().sourceAccount,
        setAccount: store.setSourceAccount,
        setProvider: store.setSourceProvider,
        setConnectionOk: store.setSourceConnectionOk,
      }
    : {
        account: () => appStore.getState().destinationAccount,
        setAccount: store.setDestinationAccount,
        setProvider: store.setDestinationProvider,
        setConnectionOk: store.setDestinationConnectionOk,
      };
}

/** Chooses the provider for the side and fills its account with the address and the provider's server. */
export function applyProviderPreset(side: DiscoverySide, providerId: string, address: string): void {
  const actions = sideActions(side);
  actions.setProvider(providerId);
  if (side === "source") appStore.getState().setPreflightResult(null);
  actions.setConnectionOk(null);
  const provider = providerById(providerId);
  const server = provider
    ? { imapHost: provider.imapHost ?? "", imapPort: provider.port, encryption: provider.tlsMode }
    : {};
  actions.setAccount({ email: address, username: address, ...server });
}

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** The run behind Continue (or Enter) in the address field of the source or destination screen. */
export async function runAddressDiscovery(side: DiscoverySide, addressText: string, view: DiscoveryView): Promise<void> {
  const address = addressText.trim();
  if (address === "" || !address.includes("@")) return;
  const actions = sideActions(side);
  const locale = appStore.getState().locale;
  const text = (key: string, vars?: Record<string, string>) =>
    translate(locale, `${side === "source" ? "source" : "dest"}.${key}`, vars);
  const labels = [text("checkEmailAddress"), text("lookupMxRecords"), text("detectImapServer")];
  const show = (...statuses: DiscoveryStepStatus[]) =>
    view.setSteps(labels.map((label, i) => ({ label, status: statuses[i] })));
  const finish = async (ms: number) => {
    await pause(ms);
    view.setMode("manual");
  };

  actions.setAccount(accountForNewEmail(actions.account(), address));
  actions.setProvider("generic");
  view.setError("");
  view.setNote("");
  show("running", "pending", "pending");
  view.setMode("discovering");
  await pause(400);

  const known = providerForEmail(address);
  if (known) {
    applyProviderPreset(side, known, address);
    show("done", "done", "done");
    return finish(600);
  }
  show("done", "running", "pending");
  let detection: ProviderDetection | undefined;
  try {
    detection = await detectProvider(address);
  } catch {
    detection = undefined; // a failed or late back-end call shows as "not detected", like finding nothing
  }
  if (detection?.kind === "preset") {
    applyProviderPreset(side, detection.providerId, address);
    show("done", "done", "done");
    return finish(500);
  }
  if (detection?.kind === "server") {
    show("done", "done", "done");
    actions.setAccount({ imapHost: detection.imapHost, imapPort: detection.imapPort, encryption: detection.encryption });
    actions.setProvider("generic");
    if (detection.method === "ispdb") view.setNote(text("serverFromIspdb", { domain: detection.matchedDomain ?? "" }));
    return finish(500);
  }
  show("done", detection ? "done" : "fail", "fail");
  await pause(1000);
  actions.setProvider("generic");
  if (side === "source") actions.setAccount({ imapHost: "", imapPort: 993, encryption: "SSL/TLS" });
  view.setError(text("providerNotDetected"));
  view.setMode("manual");
}
