import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, initialFields } from "../../core/appStore";
import type { DiscoveryResult } from "../../core/backendCalls";
import { translate } from "../../core/i18n";
import type { PreflightResult } from "../../core/types";
import { invoke } from "../../shell/invoke";
import {
  detectProvider,
  type DiscoveryStep,
  type DiscoveryView,
  ISPDB_ORIGIN,
  ispdbCandidateDomains,
  lookupIspdb,
  parseIspdbXml,
  registrableDomain,
  runAddressDiscovery,
} from "./providerDiscovery";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
const backend = vi.mocked(invoke);

const notFound: DiscoveryResult = {
  found: false, providerId: null, imapHost: null, imapPort: null, encryption: null, method: null, mxHosts: [],
};

/** Answers the back end's discover_provider per guess flag; other commands are not expected. */
function backendAnswers(first: Partial<DiscoveryResult> | Promise<never>, guess: Partial<DiscoveryResult> = {}) {
  backend.mockImplementation(async (cmd: string, args?: Record<string, unknown>) => {
    expect(cmd).toBe("discover_provider");
    if (args?.guess) return { ...notFound, ...guess };
    return first instanceof Promise ? first : { ...notFound, ...first };
  });
}

function xmlResponse(body: string, status = 200) {
  return { ok: status >= 200 && status < 300, status, text: async () => body } as Response;
}

const imapEntry = (host: string, port: string | number, socket: string, attributes = "") =>
  `<incomingServer type="imap"${attributes}><hostname>${host}</hostname><port>${port}</port>` +
  `<socketType>${socket}</socketType><username>%EMAILADDRESS%</username></incomingServer>`;

const config = (...entries: string[]) =>
  `<?xml version="1.0"?><clientConfig version="1.1"><emailProvider id="x">${entries.join("")}</emailProvider></clientConfig>`;

let fetchMock: ReturnType<typeof vi.fn>;

beforeEach(() => {
  backend.mockReset();
  fetchMock = vi.fn(async () => xmlResponse("", 404));
  vi.stubGlobal("fetch", fetchMock);
  appStore.setState(initialFields());
  appStore.setState({ locale: "en" });
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("parseIspdbXml", () => {
  it.each([
    ["STARTTLS before SSL gives the SSL entry",
      config(imapEntry("imap.example.org", 143, "STARTTLS"), imapEntry("imaps.example.org", 993, "SSL")),
      { imapHost: "imaps.example.org", imapPort: 993, encryption: "SSL/TLS" }],
    ["only STARTTLS gives it",
      config(imapEntry("imap.example.org", 143, "STARTTLS")), { imapHost: "imap.example.org", imapPort: 143, encryption: "STARTTLS" }],
    ["a plain entry is never chosen", config(imapEntry("imap.example.org", 143, "plain")), undefined],
    ["the address domain fills %EMAILDOMAIN% in any letter case",
      config(imapEntry("imap.%emailDomain%", 993, "ssl")), { imapHost: "imap.kunde.test", imapPort: 993, encryption: "SSL/TLS" }],
    ["another placeholder drops the entry",
      config(imapEntry("%EMAILLOCALPART%.example.org", 993, "SSL"), imapEntry("imap.example.org", 143, "STARTTLS")),
      { imapHost: "imap.example.org", imapPort: 143, encryption: "STARTTLS" }],
    ["ports 0, 65536 and non-numbers drop their entries",
      config(imapEntry("a.example.org", 0, "SSL"), imapEntry("b.example.org", 65536, "SSL"),
        imapEntry("c.example.org", "99a", "SSL"), imapEntry("d.example.org", "9.5", "SSL"),
        imapEntry("e.example.org", "", "SSL"), imapEntry("f.example.org", 65535, "SSL")),
      { imapHost: "f.example.org", imapPort: 65535, encryption: "SSL/TLS" }],
    ["outgoing and POP3 servers are ignored",
      config('<incomingServer type="pop3"><hostname>pop.example.org</hostname><port>995</port><socketType>SSL</socketType></incomingServer>',
        '<outgoingServer type="smtp"><hostname>smtp.example.org</hostname><port>465</port><socketType>SSL</socketType></outgoingServer>',
        imapEntry("imap.example.org", 143, "STARTTLS")),
      { imapHost: "imap.example.org", imapPort: 143, encryption: "STARTTLS" }],
    ["single quotes, further attributes, tag case and blanks",
      "<INCOMINGSERVER TYPE='IMAP' x=\"1\"><HostName> Mail.Example.ORG </HostName><Port> 993 </Port>" +
        "<SocketType>SSL</SocketType></IncomingServer>",
      { imapHost: "mail.example.org", imapPort: 993, encryption: "SSL/TLS" }],
    ["type must be the first attribute", config(imapEntry("imap.example.org", 993, "SSL").replace('type="imap"', 'x="1" type="imap"')), undefined],
    ["an element with attributes is not read", config('<incomingServer type="imap"><hostname a="b">h.example.org</hostname><port>993</port><socketType>SSL</socketType></incomingServer>'), undefined],
    ["a cut-off answer gives what matches",
      config(imapEntry("imap.example.org", 993, "SSL")) .slice(0, -20) + '<incomingServer type="imap"><hostname>x',
      { imapHost: "imap.example.org", imapPort: 993, encryption: "SSL/TLS" }],
    ["a catalogue host gives its provider (the first record with it)",
      config(imapEntry("OUTLOOK.office365.com", 993, "SSL")),
      { imapHost: "outlook.office365.com", imapPort: 993, encryption: "SSL/TLS", providerId: "outlook" }],
    ["no entry at all", "<html>not found</html>", undefined],
  ])("%s", (_name, xml, expected) => {
    expect(parseIspdbXml(xml, "kunde.test")).toEqual(expected);
  });
});

describe("candidate domains", () => {
  it.each([
    ["mx1.mail.example.org", "example.org"],
    ["MX.Example.ORG.", "example.org"],
    ["mx.kunde.co.uk", "kunde.co.uk"],
    ["a.b.example.com.au", "example.com.au"],
    ["mx.kunde.ne.jp", "kunde.ne.jp"],
    ["mx.kunde.gov.uk", "gov.uk"],
    ["co.uk", "co.uk"],
    ["localhost", "localhost"],
    ["a..b..c", "b.c"],
    ["", ""],
  ])("registrableDomain(%s) is %s", (host, domain) => {
    expect(registrableDomain(host)).toBe(domain);
  });

  it("starts with the address domain and keeps each domain once, dotless names left out", () => {
    expect(ispdbCandidateDomains("Kunde.TEST", ["mx1.provider.co.uk", "mx2.provider.co.uk", "mx.kunde.test", "mx.other.net"]))
      .toEqual(["kunde.test", "provider.co.uk", "other.net"]);
    expect(ispdbCandidateDomains("intranet", ["mx.host.example"])).toEqual(["host.example"]);
    expect(ispdbCandidateDomains("intranet", ["localhost", ""])).toEqual([]);
  });
});

describe("lookupIspdb", () => {
  it("asks the database origin for each candidate in order with nothing but the path", async () => {
    fetchMock.mockImplementation(async (url: string) =>
      url.endsWith("/provider.example") ? xmlResponse(config(imapEntry("imap.%EMAILDOMAIN%", 993, "SSL"))) : xmlResponse("", 404));
    const found = await lookupIspdb("anna@Kunde.Test ", ["mx.provider.example", "mx.third.example"]);
    expect(found).toEqual({ imapHost: "imap.kunde.test", imapPort: 993, encryption: "SSL/TLS", matchedDomain: "provider.example" });
    expect(fetchMock.mock.calls.map((call) => call[0])).toEqual([
      `${ISPDB_ORIGIN}/v1.1/kunde.test`, `${ISPDB_ORIGIN}/v1.1/provider.example`,
    ]);
    const init = fetchMock.mock.calls[0][1] as RequestInit;
    expect(Object.keys(init)).toEqual(["signal"]);
  });

  it("encodes the domain as a URI component", async () => {
    await lookupIspdb("a@müller.de", []);
    expect(fetchMock.mock.calls[0][0]).toBe(`${ISPDB_ORIGIN}/v1.1/m%C3%BCller.de`);
  });

  it("passes over failures, unreadable bodies and a request that takes longer than 5 s", async () => {
    vi.useFakeTimers();
    fetchMock
      .mockImplementationOnce(async () => { throw new TypeError("Failed to fetch"); })
      .mockImplementationOnce(async () => ({ ok: true, status: 200, text: async () => { throw new Error("cut"); } }) as unknown as Response)
      .mockImplementationOnce((_url: string, init: RequestInit) =>
        new Promise((_resolve, reject) => init.signal?.addEventListener("abort", () => reject(new DOMException("aborted", "AbortError")))))
      .mockImplementationOnce(async () => xmlResponse(config(imapEntry("imap.d.example", 143, "STARTTLS"))));
    const result = lookupIspdb("a@a.example", ["mx.b.example", "mx.c.example", "mx.d.example"]);
    await vi.advanceTimersByTimeAsync(4999);
    expect(fetchMock).toHaveBeenCalledTimes(3);
    await vi.advanceTimersByTimeAsync(1);
    await expect(result).resolves.toMatchObject({ imapHost: "imap.d.example", matchedDomain: "d.example" });
    expect(vi.getTimerCount()).toBe(0);
  });

  it("needs an @", async () => {
    expect(await lookupIspdb("nobody", ["mx.example.org"])).toBeUndefined();
    expect(fetchMock).not.toHaveBeenCalled();
  });
});

describe("detectProvider", () => {
  const hoster = async (url: string) =>
    url.endsWith("/hoster.example") ? xmlResponse(config(imapEntry("imap.hoster.example", 993, "SSL"))) : xmlResponse("", 404);
  const gmx = async () => xmlResponse(config(imapEntry("imap.gmx.net", 993, "SSL")));
  it.each([
    { what: "takes the provider from the mail exchangers without asking the database",
      first: { found: true, providerId: "gmail", method: "mx_lookup", mxHosts: ["aspmx.l.google.com"] }, guess: {}, database: null,
      found: { kind: "preset", providerId: "gmail" }, guesses: [false], asksDatabase: false },
    { what: "asks the database for the address domain and the exchangers' domains before guessing",
      first: { mxHosts: ["mx.hoster.example"] }, guess: {}, database: hoster,
      found: { kind: "server", imapHost: "imap.hoster.example", imapPort: 993, encryption: "SSL/TLS", method: "ispdb", matchedDomain: "hoster.example" },
      guesses: [false], asksDatabase: true },
    { what: "turns a database host of the catalogue into a preset",
      first: {}, guess: {}, database: gmx, found: { kind: "preset", providerId: "gmx" }, guesses: [false], asksDatabase: true },
    { what: "guesses last, with port 993 and SSL/TLS when the answer lacks them",
      first: {}, guess: { found: true, imapHost: "mail.firma.test", method: "imap_guess" }, database: null,
      found: { kind: "server", imapHost: "mail.firma.test", imapPort: 993, encryption: "SSL/TLS", method: "imap_guess" }, guesses: [false, true],
      asksDatabase: true },
    { what: "finds nothing after the guess", first: {}, guess: {}, database: null, found: { kind: "none" }, guesses: [false, true],
      asksDatabase: true },
  ] as const)("$what", async ({ first, guess, database, found, guesses, asksDatabase }) => {
    backendAnswers(first as Partial<DiscoveryResult>, guess as Partial<DiscoveryResult>);
    if (database) fetchMock.mockImplementation(database);
    expect(await detectProvider("a@firma.test")).toEqual(found);
    expect(backend.mock.calls).toEqual(guesses.map((guessing) => ["discover_provider", { email: "a@firma.test", guess: guessing }]));
    expect(fetchMock.mock.calls.length > 0).toBe(asksDatabase);
  });

  it("rejects with the first call and tries nothing more", async () => {
    backendAnswers(Promise.reject("Invalid email"));
    await expect(detectProvider("a@firma.test")).rejects.toBe("Invalid email");
    expect(backend).toHaveBeenCalledTimes(1);
  });
});

/** Records what a run shows. */
function recordingView() {
  const seen = { modes: [] as string[], steps: [] as DiscoveryStep[], error: "", note: "" };
  const view: DiscoveryView = {
    setMode: (mode) => seen.modes.push(mode),
    setSteps: (steps) => { seen.steps = steps; },
    setError: (text) => { seen.error = text; },
    setNote: (text) => { seen.note = text; },
  };
  return { seen, view };
}

const statuses = (steps: DiscoveryStep[]) => steps.map((s) => s.status);

describe("runAddressDiscovery", () => {
  beforeEach(() => vi.useFakeTimers());

  it("takes a built-in domain without any call, all steps done after 400 ms", async () => {
    appStore.setState({ preflightResult: {} as PreflightResult, sourceConnectionOk: true });
    const { seen, view } = recordingView();
    const run = runAddressDiscovery("source", "  anna@gmail.com ", view);
    expect(seen.modes).toEqual(["discovering"]);
    expect(seen.steps).toEqual([
      { label: "Checking email address", status: "running" },
      { label: "Looking up MX records", status: "pending" },
      { label: "Detecting IMAP server", status: "pending" },
    ]);
    await vi.advanceTimersByTimeAsync(400);
    expect(statuses(seen.steps)).toEqual(["done", "done", "done"]);
    await vi.advanceTimersByTimeAsync(599);
    expect(seen.modes).toEqual(["discovering"]);
    await vi.advanceTimersByTimeAsync(1);
    await run;
    expect(seen.modes).toEqual(["discovering", "manual"]);
    const state = appStore.getState();
    expect(state.sourceProvider).toBe("gmail");
    expect(state.sourceAccount).toMatchObject({
      email: "anna@gmail.com", username: "anna@gmail.com", imapHost: "imap.gmail.com", imapPort: 993, encryption: "SSL/TLS",
    });
    expect(state.preflightResult).toBeNull();
    expect(state.sourceConnectionOk).toBeNull();
    expect(backend).not.toHaveBeenCalled();
    expect(fetchMock).not.toHaveBeenCalled();
  });

  it("does nothing without an @", async () => {
    const { seen, view } = recordingView();
    await runAddressDiscovery("source", "anna", view);
    expect(seen.modes).toEqual([]);
  });

  it("gives up a first call after 15 s and never asks the database", async () => {
    appStore.getState().setSourceAccount({ imapHost: "old.example", imapPort: 143, encryption: "STARTTLS" });
    backend.mockImplementation(() => new Promise((resolve) => setTimeout(() => resolve(notFound), 20_000)));
    const { seen, view } = recordingView();
    const run = runAddressDiscovery("source", "anna@firma.test", view);
    await vi.advanceTimersByTimeAsync(400);
    expect(statuses(seen.steps)).toEqual(["done", "running", "pending"]);
    await vi.advanceTimersByTimeAsync(14_999);
    expect(statuses(seen.steps)).toEqual(["done", "running", "pending"]);
    await vi.advanceTimersByTimeAsync(1);
    expect(statuses(seen.steps)).toEqual(["done", "fail", "fail"]);
    await vi.advanceTimersByTimeAsync(999);
    expect(seen.error).toBe("");
    await vi.advanceTimersByTimeAsync(1);
    await run;
    expect(seen.error).toBe(translate("en", "source.providerNotDetected"));
    expect(seen.modes).toEqual(["discovering", "manual"]);
    expect(appStore.getState().sourceAccount).toMatchObject({ imapHost: "", imapPort: 993, encryption: "SSL/TLS" });
    expect(fetchMock).not.toHaveBeenCalled();
    expect(backend).toHaveBeenCalledTimes(1);
  });

  it("fills the server from the database with its note", async () => {
    backendAnswers({ mxHosts: ["mx.hoster.example"] });
    fetchMock.mockImplementation(async (url: string) =>
      url.endsWith("/firma.test") ? xmlResponse(config(imapEntry("imap.hoster.example", 143, "STARTTLS"))) : xmlResponse("", 404));
    const { seen, view } = recordingView();
    const run = runAddressDiscovery("destination", "bob@firma.test", view);
    await vi.advanceTimersByTimeAsync(400);
    expect(statuses(seen.steps)).toEqual(["done", "done", "done"]);
    expect(seen.note).toBe(translate("en", "dest.serverFromIspdb", { domain: "firma.test" }));
    await vi.advanceTimersByTimeAsync(500);
    await run;
    expect(seen.modes).toEqual(["discovering", "manual"]);
    const state = appStore.getState();
    expect(state.destinationProvider).toBe("generic");
    expect(state.destinationAccount).toMatchObject({
      email: "bob@firma.test", username: "bob@firma.test", imapHost: "imap.hoster.example", imapPort: 143, encryption: "STARTTLS",
    });
  });

  it("shows a guessed server without a note", async () => {
    backendAnswers({}, { found: true, imapHost: "imap.firma.test", imapPort: 993, encryption: "SSL/TLS", method: "imap_guess" });
    const { seen, view } = recordingView();
    const run = runAddressDiscovery("source", "anna@firma.test", view);
    await vi.advanceTimersByTimeAsync(900);
    await run;
    expect(seen.note).toBe("");
    expect(appStore.getState().sourceAccount.imapHost).toBe("imap.firma.test");
  });

  it("presets the provider the mail exchangers name; the destination side keeps the source's check", async () => {
    backendAnswers({ found: true, providerId: "ionos", method: "mx_lookup", mxHosts: ["mx00.kundenserver.de"] });
    const check = { sourceReachable: true } as PreflightResult;
    appStore.setState({ preflightResult: check });
    const { seen, view } = recordingView();
    const run = runAddressDiscovery("destination", "bob@firma.test", view);
    await vi.advanceTimersByTimeAsync(900);
    await run;
    expect(seen.modes).toEqual(["discovering", "manual"]);
    const state = appStore.getState();
    expect(state.destinationProvider).toBe("ionos");
    expect(state.destinationAccount).toMatchObject({ imapHost: "imap.1und1.de", imapPort: 993, encryption: "SSL/TLS" });
  });

  it("leaves the destination's server alone when nothing is found", async () => {
    appStore.getState().setDestinationAccount({ imapHost: "imap.kept.example", imapPort: 143, encryption: "STARTTLS" });
    backendAnswers({});
    const { seen, view } = recordingView();
    const run = runAddressDiscovery("destination", "bob@firma.test", view);
    await vi.advanceTimersByTimeAsync(400);
    expect(statuses(seen.steps)).toEqual(["done", "done", "fail"]);
    await vi.advanceTimersByTimeAsync(1000);
    await run;
    expect(seen.error).toBe(translate("en", "dest.providerNotDetected"));
    expect(appStore.getState().destinationAccount).toMatchObject({ imapHost: "imap.kept.example", imapPort: 143, encryption: "STARTTLS" });
  });
});
