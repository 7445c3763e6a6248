// The account form, its browser sign-in and the saved-account picker over the recording bridge.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { appStore, defaultAccount, initialFields } from "../../core/appStore";
import { translate } from "../../core/i18n";
import type { AccountConfig } from "../../core/types";
import type { SavedJob } from "../../features/savedJobs/savedJobs";
import { failWith, recordInvoke, type Handler } from "../../test/recordingInvoke";
import { AccountForm, providerChange, typedPort } from "./AccountForm";
import { oauthFailureText } from "./oauthSignIn";
import { SavedAccountPicker } from "./SavedAccountPicker";
import { savedAccountEntries } from "./savedAccounts";

vi.mock("../../shell/invoke", () => ({ invoke: vi.fn() }));
vi.mock("../../shell/window", () => ({ getCurrentWindow: () => ({ setFocus: vi.fn(async () => undefined) }) }));

const en = (key: string) => translate("en", key);

/** The form over a local account, as a screen holds it. */
function Form({ start, providerId: initialProvider = "generic", destination = false, error = "", connectionOk = null, onTest = () => undefined }: {
  start?: Partial<AccountConfig>;
  onTest?: () => void;
  providerId?: string;
  destination?: boolean;
  error?: string;
  connectionOk?: boolean | null;
}) {
  const [account, setAccount] = useState<AccountConfig>({ ...defaultAccount(), ...start });
  const [providerId, setProviderId] = useState(initialProvider);
  latest = account;
  return (
    <AccountForm label="Account" account={account} onChange={(update) => setAccount((old) => ({ ...old, ...update }))}
      providerId={providerId} onProviderChange={setProviderId} onTest={onTest}
      connectionOk={connectionOk} testing={false} error={error} destination={destination} />
  );
}

let latest: AccountConfig;

function savedJob(id: string, fields: Partial<SavedJob> = {}): SavedJob {
  const account = { email: `${id}@x.org`, imapHost: "imap.x.org", imapPort: 993, encryption: "SSL/TLS", username: `${id}@x.org` };
  return {
    id, name: `Job ${id}`, createdAt: "", updatedAt: "", jobType: "backup", sourceProvider: "generic", sourceAccount: account,
    destinationProvider: "generic", destinationAccount: { ...account, imapHost: "" },
    localDestination: { folderPath: "/m", format: "eml", packaging: "none" }, jobOptions: {} as never, optionsVersion: 2,
    credentialsSaved: true, ...fields,
  };
}

const profiles = (jobs: SavedJob[]): Handler => () => jobs.map((job) => ({ id: job.id, name: job.name, data: JSON.stringify(job) }));

beforeEach(() => appStore.setState({ ...initialFields(), locale: "en" }));
afterEach(() => vi.useRealTimers());

describe("account form edge cases", () => {
  it("Enter in the password field tests the connection, and the error that comes back takes the focus", () => {
    recordInvoke();
    const onTest = vi.fn();
    const { rerender } = render(<Form onTest={onTest} />);
    const password = screen.getByLabelText(en("account.password"));
    fireEvent.keyDown(password, { key: "Enter", isComposing: true });
    expect(onTest).not.toHaveBeenCalled();
    fireEvent.keyDown(password, { key: "Enter" });
    expect(onTest).toHaveBeenCalledTimes(1);
    rerender(<Form onTest={onTest} connectionOk={false} error="Login was not accepted." />);
    expect(document.activeElement).toBe(screen.getByTestId("connection-error"));
  });

  it("announces a success that comes back and gives it the focus, but not one the form opens with", () => {
    recordInvoke();
    const complete = { email: "a@x.org", username: "a", imapHost: "h", password: "p" };
    const { rerender, unmount } = render(<Form start={complete} />);
    screen.getByLabelText(en("account.password")).focus();
    rerender(<Form start={complete} connectionOk={true} />);
    expect(screen.getByRole("status")).toHaveTextContent(en("account.connected"));
    expect(screen.getByTestId("connection-ok")).toHaveFocus();
    unmount();
    render(<Form start={complete} connectionOk={true} />);
    expect(screen.getByTestId("connection-ok")).not.toHaveFocus();
    // a field emptied and typed again shows the success again, but leaves the focus in the field
    const password = screen.getByLabelText(en("account.password"));
    password.focus();
    fireEvent.change(password, { target: { value: "" } });
    expect(screen.queryByTestId("connection-ok")).toBeNull();
    fireEvent.change(password, { target: { value: "q" } });
    expect(screen.getByTestId("connection-ok")).toBeInTheDocument();
    expect(password).toHaveFocus();
  });

  it("stores a pasted Gmail app password without blanks", () => {
    recordInvoke();
    render(<Form providerId="gmail" start={{ imapHost: "imap.gmail.com" }} />);
    fireEvent.change(screen.getByLabelText(en("account.password")), { target: { value: "abcd efgh ijkl mnop" } });
    expect(latest.password).toBe("abcdefghijklmnop");
  });

  it.each([
    ["another provider ends a sign-in and fills its server", "outlook", "gmail",
      { authMethod: "password", oauthAccessToken: undefined, password: "", imapHost: "imap.gmail.com", imapPort: 993,
        encryption: "SSL/TLS", skipCertCheck: false }],
    ["the same provider changes nothing", "outlook", "outlook", undefined],
    ["manual entry keeps the server", "gmail", "generic", { authMethod: "password", oauthAccessToken: undefined, password: "" }],
  ])("%s", (_name, from, to, expected) => {
    expect(providerChange(from, to)).toEqual(expected);
  });

  it.each([
    ["65535", 65535],
    ["70000", undefined],
    ["abc", 0],
    ["", 0],
  ])("a manually typed port %j gives %j", (text, port) => {
    expect(typedPort(text)).toBe(port);
  });

  it("keeps 65535, ignores 70000 and stores a non-number as 0 in the manual port field", () => {
    recordInvoke();
    render(<Form start={{ imapHost: "h" }} />);
    fireEvent.change(screen.getByLabelText(en("account.port")), { target: { value: "manual" } });
    const field = () => screen.getByLabelText(en("account.port")) as HTMLInputElement;
    expect(field()).toHaveFocus();
    fireEvent.change(field(), { target: { value: "65535" } });
    expect(latest.imapPort).toBe(65535);
    fireEvent.change(field(), { target: { value: "70000" } });
    expect(latest.imapPort).toBe(65535);
    fireEvent.change(field(), { target: { value: "abc" } });
    expect(latest.imapPort).toBe(0);
  });

  it("shows the four messages after the fields lose focus, without disabling the test", () => {
    recordInvoke();
    render(<Form />);
    for (const key of ["account.email", "account.username", "account.imapHost", "account.password"]) {
      fireEvent.blur(screen.getByLabelText(en(key)));
    }
    for (const key of ["validation.emailRequired", "validation.usernameRequired", "validation.imapHostRequired", "validation.passwordRequired"]) {
      expect(screen.getByText(en(key))).toBeInTheDocument();
    }
    expect(screen.getByTestId("test-connection")).toBeEnabled();
  });

  it("highlights the provider's guide for 2 s from the failure's How-to", () => {
    vi.useFakeTimers();
    recordInvoke();
    render(<Form providerId="gmail" start={{ imapHost: "imap.gmail.com" }} error="Wrong password" connectionOk={false} />);
    fireEvent.click(screen.getByTestId("connection-error-howto"));
    expect(screen.getByTestId("provider-help")).toHaveAttribute("data-highlighted", "true");
    act(() => vi.advanceTimersByTime(1999));
    expect(screen.getByTestId("provider-help")).toHaveAttribute("data-highlighted", "true");
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByTestId("provider-help")).not.toHaveAttribute("data-highlighted");
  });
});

describe("browser sign-in", () => {
  it.each([
    ["invalid_scope", "account.oauthScopeError"],
    ["OAuth error: access_denied", "access_denied"],
    ["Token parse error: bad reply (the server answered: invalid_scope)", "account.tokenExchangeFailed"],
    ["IMAP token error: empty access token", "account.tokenExchangeFailed"],
    ["OAuth error: the token exchange failed", "account.tokenExchangeFailed"],
    ["Timed out waiting for the browser", "Timed out waiting for the browser"],
  ])("the failure %j reads %j", (failure, shown) => {
    expect(oauthFailureText(failure, "en")).toBe(shown.startsWith("account.") ? en(shown) : shown);
  });

  it.each(["outlook", "microsoft365"])("fills a %s account from the sign-in and shows who is signed in", async (providerId) => {
    let finish: (value: unknown) => void = () => undefined;
    const calls = recordInvoke({ start_oauth: () => new Promise((resolve) => { finish = resolve; }) });
    render(<Form providerId={providerId} start={{ password: "old", imapHost: "wrong.example", imapPort: 143 }} />);
    const button = screen.getByTestId("oauth-sign-in");
    expect(button).toHaveTextContent(en("account.signInWithMicrosoft"));
    fireEvent.click(button);
    await act(async () => {});
    expect(button).toHaveTextContent(en("account.waitingForBrowser"));
    fireEvent.click(button);
    expect(calls.filter((call) => call.cmd === "start_oauth")).toEqual([
      { cmd: "start_oauth", args: { provider: "microsoft", locale: "en" } },
    ]);
    await act(async () => finish({ email: "anna@outlook.com", accessToken: "tok", refreshToken: "r", expiresAt: 1, provider: "microsoft" }));
    expect(latest).toMatchObject({
      email: "anna@outlook.com", username: "anna@outlook.com", authMethod: "oauth2", oauthAccessToken: "tok", password: "",
      imapHost: "outlook.office365.com", imapPort: 993, encryption: "SSL/TLS",
    });
    expect(screen.getByTestId("oauth-signed-in")).toHaveTextContent(`${en("account.connectedViaMicrosoftOAuth")} anna@outlook.com`);
    expect(screen.queryByLabelText(en("account.password"))).toBeNull();
    fireEvent.click(screen.getByTestId("oauth-disconnect"));
    expect(latest).toMatchObject({ authMethod: "password", oauthAccessToken: undefined, password: "" });
    expect(screen.getByLabelText(en("account.password"))).toBeInTheDocument();
  });

  it("shows the failure under the button and leaves the account as it was", async () => {
    recordInvoke({ start_oauth: failWith("OAuth error: access_denied") });
    render(<Form providerId="outlook" start={{ email: "a@outlook.com" }} />);
    fireEvent.click(screen.getByTestId("oauth-sign-in"));
    await act(async () => {});
    expect(screen.getByTestId("oauth-error")).toHaveTextContent("access_denied");
    expect(screen.getByTestId("oauth-sign-in")).toHaveTextContent(en("account.signInWithMicrosoft"));
    expect(latest).toEqual({ ...defaultAccount(), email: "a@outlook.com" });
  });
});

describe("saved-account picker", () => {
  const current = (): AccountConfig => appStore.getState().sourceAccount;

  it.each([
    ["a job with saved passwords", [savedJob("a")], undefined, ["a:source"]],
    ["a job without saved passwords", [savedJob("a", { credentialsSaved: false })], undefined, []],
    ["the destination of a move", [savedJob("a", { jobType: "migration", destinationAccount: { ...savedJob("b").sourceAccount } })], undefined,
      ["a:source", "a:destination"]],
    ["an account equal to the other side's", [savedJob("a"), savedJob("b")],
      { ...defaultAccount(), email: "A@x.org ", username: "a@x.org", imapHost: "IMAP.x.org", imapPort: 993 }, ["b:source"]],
  ])("offers %s as %j", (_name, jobs, exclude, keys) => {
    expect(savedAccountEntries(jobs, exclude as AccountConfig | undefined).map((entry) => entry.key)).toEqual(keys);
  });

  async function choose(label: string) {
    const picker = screen.getByTestId("saved-account-picker");
    fireEvent.click(picker.querySelector('[aria-haspopup="listbox"]')!);
    fireEvent.click(screen.getByRole("option", { name: new RegExp(label) }));
  }

  it("keeps only the second password of two quick uses", async () => {
    const answers: Record<string, (value: string) => void> = {};
    recordInvoke({
      db_load_profiles: profiles([savedJob("a"), savedJob("b")]),
      load_credential: (args) => new Promise((resolve) => { answers[String(args.profileId)] = resolve; }),
    });
    const applied = vi.fn();
    render(<SavedAccountPicker side="source" onApplied={applied} />);
    await screen.findByTestId("saved-account-picker");
    await choose("Job a");
    fireEvent.click(screen.getByTestId("saved-account-use"));
    await choose("Job b");
    fireEvent.click(screen.getByTestId("saved-account-use"));
    await act(async () => answers.b("secret-b"));
    await act(async () => answers.a("secret-a"));
    expect(current()).toMatchObject({ email: "b@x.org", password: "secret-b" });
    expect(screen.getByTestId("saved-account-status")).toHaveTextContent(translate("en", "saved.applied", { email: "b@x.org" }));
    expect(applied).toHaveBeenCalledTimes(2);
  });

  it("applies a saved sign-in without a password and asks to sign in again", async () => {
    const calls = recordInvoke({
      db_load_profiles: profiles([savedJob("m", {
        sourceProvider: "outlook",
        sourceAccount: { email: "m@outlook.com", imapHost: "outlook.office365.com", imapPort: 993, encryption: "SSL/TLS", username: "m@outlook.com", authMethod: "oauth2" },
        credentialsSaved: false,
      })]),
    });
    appStore.setState({ credentialNotice: { source: true, destination: false } });
    render(<SavedAccountPicker side="source" onApplied={() => undefined} />);
    await screen.findByTestId("saved-account-picker");
    await choose("Job m");
    expect(screen.getByTestId("saved-signin-note")).toHaveTextContent(en("saved.signInFirst"));
    fireEvent.click(screen.getByTestId("saved-account-use"));
    await act(async () => {});
    expect(current()).toMatchObject({ email: "m@outlook.com", authMethod: "oauth2", password: "", oauthAccessToken: undefined });
    expect(appStore.getState().sourceProvider).toBe("outlook");
    expect(appStore.getState().credentialNotice.source).toBe(false);
    expect(calls.map((call) => call.cmd)).not.toContain("load_credential");
    expect(screen.getByTestId("saved-account-status")).toHaveTextContent(translate("en", "saved.appliedSignIn", { email: "m@outlook.com" }));
  });

  it("marks a password the vault could not give as not read, with the vault's problem", async () => {
    recordInvoke({
      db_load_profiles: profiles([savedJob("a")]),
      load_credential: failWith("VAULT_UNAVAILABLE: damaged"),
    });
    render(<SavedAccountPicker side="source" onApplied={() => undefined} />);
    await screen.findByTestId("saved-account-picker");
    await choose("Job a");
    fireEvent.click(screen.getByTestId("saved-account-use"));
    await act(async () => {});
    expect(current().password).toBe("");
    expect(appStore.getState().credentialNotice).toMatchObject({ source: true, vault: "damaged" });
    expect(screen.getByTestId("saved-account-status")).toHaveTextContent("");
  });
});
