// The source and destination screens over the recording bridge: the address discovery as the user sees
// it, what a new address clears, the connection test behind Next and the local destination.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, initialFields } from "../../core/appStore";
import { translate } from "../../core/i18n";
import type { AccountConfig, JobType } from "../../core/types";
import { SETTINGS_KEY } from "../../features/settings/settings";
import { recordInvoke, type Handler } from "../../test/recordingInvoke";
import { DestinationScreen } from "./DestinationScreen";
import { SourceScreen } from "./SourceScreen";
import { setFocusTarget } from "../frame/focusTarget";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/path", () => ({
  documentDir: vi.fn(async () => "/home/anna/Documents"),
  join: vi.fn(async (...parts: string[]) => parts.join("/")),
}));
vi.mock("../../shell/dialog", () => ({ open: vi.fn() }));

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);
const notFound = { found: false, providerId: null, imapHost: null, imapPort: null, encryption: null, method: null, mxHosts: [] };
const ISPDB_XML = `<clientConfig><emailProvider><incomingServer type="imap"><hostname>mail.example.org</hostname>
<port>993</port><socketType>SSL</socketType></incomingServer></emailProvider></clientConfig>`;

function start(jobType: JobType, fields: Partial<ReturnType<typeof initialFields>> = {}) {
  appStore.setState({ ...initialFields(), locale: "en", jobType, currentStep: "source", ...fields });
}

function withAccount(update: Partial<AccountConfig>): AccountConfig {
  return { ...initialFields().sourceAccount, ...update };
}

async function enterAddress(address: string) {
  fireEvent.change(screen.getByTestId("address-field"), { target: { value: address } });
  fireEvent.click(screen.getByTestId("address-continue"));
  await act(async () => {});
}

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
const lineStatuses = () =>
  Array.from(screen.getByTestId("discovery-lines").querySelectorAll("li"), (li) => li.getAttribute("data-status"));

let fetchMock: ReturnType<typeof vi.fn>;

beforeEach(() => {
  fetchMock = vi.fn(async () => new Response("", { status: 404 }));
  vi.stubGlobal("fetch", fetchMock);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("address discovery on the account screens", () => {
  beforeEach(() => vi.useFakeTimers());

  it("takes a built-in domain in 400 + 600 ms with the provider's server and no back-end call", async () => {
    const calls = recordInvoke();
    start("backup");
    render(<SourceScreen />);
    await enterAddress("anna@gmail.com");
    expect(lineStatuses()).toEqual(["running", "pending", "pending"]);
    await advance(400);
    expect(lineStatuses()).toEqual(["done", "done", "done"]);
    await advance(599);
    expect(screen.queryByTestId("account-form")).toBeNull();
    await advance(1);
    expect(screen.getByTestId("account-form")).toBeInTheDocument();
    expect(appStore.getState().sourceProvider).toBe("gmail");
    expect(appStore.getState().sourceAccount).toMatchObject({ username: "anna@gmail.com", imapHost: "imap.gmail.com", imapPort: 993 });
    expect(calls.map((call) => call.cmd)).not.toContain("discover_provider");
  });

  it("shows the database's server with the note naming the domain", async () => {
    recordInvoke({ discover_provider: () => notFound });
    fetchMock.mockImplementation(async (url: string) =>
      url.endsWith("/example.org") ? new Response(ISPDB_XML) : new Response("", { status: 404 }),
    );
    start("backup");
    render(<SourceScreen />);
    await enterAddress("anna@example.org");
    await advance(400);
    expect(lineStatuses()).toEqual(["done", "done", "done"]);
    await advance(500);
    expect(screen.getByTestId("discovery-note")).toHaveTextContent(en("source.serverFromIspdb", { domain: "example.org" }));
    expect(appStore.getState().sourceAccount).toMatchObject({ imapHost: "mail.example.org", imapPort: 993, encryption: "SSL/TLS" });
  });

  it.each([
    ["source", { imapHost: "", imapPort: 993, encryption: "SSL/TLS" }],
    ["destination", { imapHost: "imap.old.example", imapPort: 143, encryption: "STARTTLS" }],
  ] as const)("finding nothing ends 1000 ms later with the not-detected text; the %s's server is then %o", async (side, server) => {
    recordInvoke({ discover_provider: () => notFound });
    start("migration", { currentStep: side });
    render(side === "source" ? <SourceScreen /> : <DestinationScreen />);
    // a server entered earlier, while the screen shows the address field
    const before = withAccount({ imapHost: "imap.old.example", imapPort: 143, encryption: "STARTTLS" });
    act(() => appStore.setState(side === "source" ? { sourceAccount: before } : { destinationAccount: before }));
    await enterAddress("anna@unknown.example");
    await advance(400);
    await advance(0);
    expect(lineStatuses()).toEqual(["done", "done", "fail"]);
    await advance(999);
    expect(screen.queryByTestId("account-form")).toBeNull();
    await advance(1);
    const prefix = side === "source" ? "source" : "dest";
    expect(screen.getByTestId("screen-error")).toHaveTextContent(en(`${prefix}.providerNotDetected`));
    const account = side === "source" ? appStore.getState().sourceAccount : appStore.getState().destinationAccount;
    expect(account).toMatchObject(server);
    // the server is what to enter next; once the user enters it the text no longer holds
    const host = screen.getByLabelText(en("account.imapHost"));
    expect(host).toHaveFocus();
    fireEvent.change(host, { target: { value: "imap.unknown.example" } });
    expect(screen.queryByTestId("screen-error")).toBeNull();
  });

  it("another address clears the password, sign-in and certificate exception of the old one", async () => {
    recordInvoke();
    start("backup", {
      sourceAccount: withAccount({
        email: "old@gmail.com", username: "old@gmail.com", password: "pw", authMethod: "oauth2",
        oauthAccessToken: "tok", skipCertCheck: true,
      }),
    });
    render(<SourceScreen />);
    await enterAddress("new@gmail.com");
    await advance(1000);
    const account = appStore.getState().sourceAccount;
    expect(account).toMatchObject({ email: "new@gmail.com", username: "new@gmail.com", password: "", authMethod: "password" });
    expect(account.oauthAccessToken).toBeUndefined();
    expect(account.skipCertCheck).toBe(false);
  });
});

describe("a loaded job without its password", () => {
  it("says the password is missing instead of Connected, and Next waits for it", () => {
    recordInvoke();
    const account = withAccount({ email: "anna@x.org", username: "anna@x.org", imapHost: "imap.x.org", password: "" });
    start("backup", { sourceAccount: account, sourceConnectionOk: true });
    render(<SourceScreen />);
    expect(screen.queryByText(en("account.connected"))).toBeNull();
    expect(screen.getByTestId("field-error-account-password")).toHaveTextContent(en("validation.passwordRequired"));
    expect(screen.getByTestId("nav-next")).toBeDisabled();
    fireEvent.change(screen.getByLabelText(en("account.password")), { target: { value: "pw" } });
    expect(screen.queryByTestId("field-error-account-password")).toBeNull();
    expect(screen.getByTestId("nav-next")).toBeEnabled();
  });

  it("a new manual entry shows no errors before the fields are visited", () => {
    recordInvoke();
    start("backup", { sourceProvider: "generic" });
    render(<SourceScreen />);
    fireEvent.click(screen.getByTestId("enter-manually"));
    expect(screen.queryByText(en("validation.passwordRequired"))).toBeNull();
  });
});

describe("a loaded saved job on the source screen", () => {
  it.each([
    ["saved without its password", "", "account-password"],
    ["saved with its password", "app-pass", "heading"],
  ])("starts at the first field it leaves to the user (%s)", async (_name, password, expected) => {
    recordInvoke();
    start("backup", { sourceProvider: "generic", sourceAccount: withAccount({ email: "a@x.org", username: "a@x.org", imapHost: "imap.x.org", password }) });
    setFocusTarget("loadedJob");
    render(<SourceScreen />);
    await act(async () => new Promise((done) => requestAnimationFrame(() => done(undefined))));
    const focused = document.activeElement as HTMLElement;
    expect(focused.tagName === "H1" ? "heading" : focused.id).toBe(expected);
  });
});

describe("saved credentials on an account screen", () => {
  // The certificate exception stays only when the account on the screen had it for the same host; the saved
  // job's own exception is never taken.
  it.each([
    ["no exception anywhere", {}, {}, false],
    ["the saved job's exception alone", { skipCertCheck: true }, {}, false],
    ["the screen's exception for the same host", {}, { skipCertCheck: true, imapHost: " IMAP.Gmail.com " }, true],
    ["the screen's exception for another host", { skipCertCheck: true }, { skipCertCheck: true, imapHost: "imap.other.example" }, false],
  ])("switch the screen to the form with the saved address, the saved job's provider and settings (%s)", async (_name, exception, current, skipped) => {
    const saved = {
      id: "p1", name: "Old job", createdAt: "", updatedAt: "", jobType: "backup", sourceProvider: "gmail",
      sourceAccount: { email: "anna@gmail.com", imapHost: "imap.gmail.com", imapPort: 993, encryption: "SSL/TLS", username: "anna@gmail.com", ...exception },
      destinationProvider: "generic", destinationAccount: { email: "", imapHost: "", imapPort: 993, encryption: "SSL/TLS", username: "" },
      localDestination: { folderPath: "", format: "eml", packaging: "none" }, jobOptions: {}, optionsVersion: 2, credentialsSaved: true,
    };
    recordInvoke({
      db_load_profiles: () => [{ id: "p1", name: "Old job", data: JSON.stringify(saved) }],
      load_credential: () => "app-pass",
    });
    start("backup", { sourceAccount: withAccount(current) });
    render(<SourceScreen />);
    const picker = await screen.findByTestId("saved-account-picker");
    fireEvent.click(picker.querySelector('[aria-haspopup="listbox"]')!);
    fireEvent.click(screen.getByRole("option", { name: /Old job/ }));
    fireEvent.click(screen.getByTestId("saved-account-use"));
    await act(async () => {});
    expect(screen.getByTestId("account-form")).toBeInTheDocument();
    expect(screen.getByLabelText(en("account.email"))).toHaveValue("anna@gmail.com");
    expect(appStore.getState().sourceProvider).toBe("gmail");
    expect(appStore.getState().sourceAccount.password).toBe("app-pass");
    expect(appStore.getState().sourceAccount.skipCertCheck).toBe(skipped);
    expect(screen.getByTestId("skip-cert-check")).toHaveProperty("checked", skipped);
  });
});

describe("the address typed into the form", () => {
  function typeEmail(value: string) {
    fireEvent.change(screen.getByLabelText(en("account.email")), { target: { value } });
  }

  it("always becomes the source's user name", () => {
    recordInvoke();
    start("backup", { sourceAccount: withAccount({ imapHost: "h", email: "a@x.org", username: "someone" }) });
    render(<SourceScreen />);
    typeEmail("b@x.org");
    expect(appStore.getState().sourceAccount.username).toBe("b@x.org");
  });

  it.each([
    ["an empty user name", "", "b@x.org"],
    ["the old address", "a@x.org", "b@x.org"],
    ["another user name", "someone", "someone"],
  ])("becomes the destination's user name only over %s", (_name, username, expected) => {
    recordInvoke();
    start("migration", {
      currentStep: "destination",
      destinationAccount: withAccount({ imapHost: "h", email: "a@x.org", username }),
    });
    render(<DestinationScreen />);
    typeEmail("b@x.org");
    expect(appStore.getState().destinationAccount.username).toBe(expected);
  });
});

describe("Next on the account screens", () => {
  const ready = withAccount({ email: "a@x.org", username: "a@x.org", imapHost: "imap.x.org", password: "pw" });

  it("tests the source once and moves on when it passed", async () => {
    const calls = recordInvoke({ test_source_connection: () => ({ ok: true, message: "" }) });
    start("backup", { sourceAccount: ready });
    render(<SourceScreen />);
    expect(screen.getByTestId("nav-next")).toHaveTextContent(en("nav.testAndNext"));
    fireEvent.click(screen.getByTestId("nav-next"));
    await act(async () => {});
    expect(calls.filter((call) => call.cmd === "test_source_connection")).toEqual([
      { cmd: "test_source_connection", args: { account: ready } },
    ]);
    expect(appStore.getState().currentStep).toBe("destination");
    expect(appStore.getState().sourceConnectionOk).toBe(true);
  });

  it("shows the mapped failure with the provider's help and stays", async () => {
    const failing: Handler = () => ({ ok: false, message: "Login failed: [AUTHENTICATIONFAILED] Invalid credentials" });
    recordInvoke({ test_source_connection: failing });
    start("backup", { sourceAccount: { ...ready, imapHost: "imap.gmail.com" }, sourceProvider: "gmail" });
    render(<SourceScreen />);
    fireEvent.click(screen.getByTestId("nav-next"));
    await act(async () => {});
    expect(screen.getByTestId("connection-error")).toHaveTextContent(en("loginError.provider.gmail"));
    expect(screen.getByTestId("connection-error-howto")).toBeInTheDocument();
    expect(appStore.getState().currentStep).toBe("source");
    expect(appStore.getState().sourceConnectionOk).toBe(false);
  });

  it("is disabled until host, user name and the password (or a sign-in's token) are there", () => {
    recordInvoke();
    start("backup", { sourceAccount: { ...ready, password: "" }, sourceProvider: "outlook" });
    render(<SourceScreen />);
    expect(screen.getByTestId("nav-next")).toBeDisabled();
    act(() => appStore.getState().setSourceAccount({ authMethod: "oauth2", oauthAccessToken: "tok" }));
    expect(screen.getByTestId("nav-next")).toBeEnabled();
  });

  it("moves a local destination to the check without a test, clearing the old result", async () => {
    const calls = recordInvoke();
    start("backup", {
      currentStep: "destination",
      sourceAccount: ready,
      localDestination: { folderPath: "/mail", format: "eml", packaging: "none" },
      preflightResult: {} as never,
    });
    render(<DestinationScreen />);
    await act(async () => {});
    expect(screen.getByTestId("final-path")).toHaveTextContent(en("dest.finalPath", { path: "/mail/backup-a@x.org-eml" }));
    fireEvent.click(screen.getByTestId("nav-next"));
    expect(appStore.getState().currentStep).toBe("preflight");
    expect(appStore.getState().preflightResult).toBeNull();
    expect(calls.map((call) => call.cmd)).not.toContain("test_destination_connection");
  });

  it("starts a local destination in Korvanta under the documents folder and remembers a chosen folder", async () => {
    recordInvoke();
    start("archive", { currentStep: "destination", sourceAccount: ready });
    render(<DestinationScreen />);
    await act(async () => {});
    expect(appStore.getState().localDestination.folderPath).toBe("/home/anna/Documents/Korvanta");
    fireEvent.change(document.getElementById("local-folder-path")!, { target: { value: "/backups" } });
    expect(JSON.parse(localStorage.getItem(SETTINGS_KEY) ?? "{}").lastLocalFolder).toBe("/backups");
  });

  it("fills a destination tile's server", () => {
    recordInvoke();
    start("migration", { currentStep: "destination", destinationAccount: withAccount({ imapHost: "x" }), destinationProvider: "generic" });
    render(<DestinationScreen />);
    fireEvent.click(screen.getByTestId("provider-tile-gmail"));
    expect(appStore.getState().destinationProvider).toBe("gmail");
    expect(appStore.getState().destinationAccount).toMatchObject({ imapHost: "imap.gmail.com", imapPort: 993, encryption: "SSL/TLS" });
  });
});
