import { describe, expect, it } from "vitest";
import {
  GMAIL_IMAP_HOST,
  cleanProviderPassword,
  domainProviders,
  isGmailAccount,
  mailProviders,
  providerById,
  providerDisplayName,
  providerForEmail,
  signupLink,
  signupLinks,
} from "./providers";

// Provider id and how many address domains point to it, in catalogue order.
const catalogue: [string, number][] = [
  ["gmail", 2], ["outlook", 7], ["microsoft365", 0], ["yahoo", 7], ["icloud", 3], ["protonmail", 3],
  ["zoho", 2], ["gmx", 3], ["webde", 1], ["ionos", 2], ["tonline", 2], ["freenet", 1], ["posteo", 5],
  ["mailboxorg", 1], ["strato", 1], ["gmx-at", 1], ["a1", 2], ["drei", 1], ["magenta-at", 2], ["chello", 1],
  ["gmx-ch", 1], ["bluewin", 1], ["infomaniak", 2], ["sunrise", 1], ["hostpoint", 1], ["aol", 1],
  ["comcast", 1], ["att", 2], ["btmail", 3], ["sky", 1], ["talktalk", 1], ["virginmedia", 1],
  ["orange-fr", 2], ["free-fr", 1], ["sfr", 5], ["laposte", 1], ["numericable", 8], ["libero", 1],
  ["virgilio", 1], ["tim", 2], ["aruba", 1], ["aruba-pec", 2], ["telefonica", 2], ["orange-es", 1],
  ["kpn", 2], ["ziggo", 7], ["xs4all", 1], ["jazztel", 1], ["vodafone-es", 1], ["telmex", 4],
  ["fibertel", 1], ["arnet", 1], ["etb", 1], ["yandex-tr", 2], ["turk-telekom", 1], ["qq", 2],
  ["netease163", 1], ["netease126", 1], ["sina", 2], ["sohu", 1], ["aliyun", 1], ["china-mobile-139", 1],
  ["china-telecom-189", 1], ["generic", 0], ["other", 0],
];

describe("mailProviders", () => {
  it("holds the 65 providers, each id once, in catalogue order", () => {
    const ids = mailProviders.map((p) => p.id);
    expect(ids).toEqual(catalogue.map(([id]) => id));
    expect(new Set(ids).size).toBe(65);
    for (const id of ids) expect(id).toMatch(/^[a-z0-9-]+$/);
  });

  it("maps 122 domains, as many per provider as the catalogue says", () => {
    expect(Object.keys(domainProviders)).toHaveLength(122);
    const perProvider = new Map<string, number>();
    for (const [domain, id] of Object.entries(domainProviders)) {
      expect(domain).toBe(domain.toLowerCase());
      perProvider.set(id, (perProvider.get(id) ?? 0) + 1);
    }
    expect(catalogue.map(([id]) => perProvider.get(id) ?? 0)).toEqual(catalogue.map(([, n]) => n));
  });

  it("uses port 993 with SSL/TLS except for TIM and the Proton bridge", () => {
    const exceptions = mailProviders
      .filter((p) => p.port !== 993 || p.tlsMode !== "SSL/TLS")
      .map((p) => [p.id, p.port, p.tlsMode, p.imapHost]);
    expect(exceptions).toEqual([
      ["protonmail", 1143, "SSL/TLS", "127.0.0.1"],
      ["tim", 143, "STARTTLS", "in.alice.it"],
    ]);
  });

  it("shares hosts where providers share servers and leaves the manual entries empty", () => {
    const host = (id: string) => providerById(id)?.imapHost;
    expect(host("outlook")).toBe(host("microsoft365"));
    expect(host("gmx-at")).toBe(host("gmx"));
    expect(host("gmx-ch")).toBe(host("gmx"));
    expect(host("xs4all")).toBe(host("kpn"));
    expect(host("jazztel")).toBe(GMAIL_IMAP_HOST);
    expect(host("gmail")).toBe(GMAIL_IMAP_HOST);
    expect([host("generic"), host("other")]).toEqual(["", ""]);
    expect(providerById("generic")?.countries).toBeUndefined();
    expect(Object.hasOwn(providerById("drei")!, "imapHost")).toBe(false);
  });

  it("offers browser sign-in only for the two Microsoft rows", () => {
    const oauth = mailProviders.filter((p) => p.supportsOAuth).map((p) => [p.id, p.supportsOAuth]);
    expect(oauth).toEqual([["outlook", "microsoft"], ["microsoft365", "microsoft"]]);
  });
});

describe("providerForEmail", () => {
  it.each([
    ["anna@gmail.com", "gmail"],
    ["Anna@GMX.DE  ", "gmx"],
    ["odd@name@web.de", "webde"],
    ["bob@mail.gmail.com", undefined],
    ["bob@com", undefined],
    ["no-at-sign", undefined],
    ["ends-with@", undefined],
    ["x@constructor", undefined],
  ])("%s gives %s", (address, id) => {
    expect(providerForEmail(address)).toBe(id);
  });
});

describe("Gmail accounts", () => {
  it.each([
    ["gmail", undefined, true],
    ["jazztel", GMAIL_IMAP_HOST, true],
    [undefined, "  IMAP.GMAIL.COM ", true],
    ["generic", "imap.gmx.net", false],
    [undefined, undefined, false],
    [null, null, false],
  ])("isGmailAccount(%s, %s) is %s", (id, host, expected) => {
    expect(isGmailAccount(id, host)).toBe(expected);
  });

  it("strips every blank from Gmail app passwords only", () => {
    const pasted = "abcd efgh\tijkl\nmnop";
    expect(cleanProviderPassword("gmail", "", pasted)).toBe("abcdefghijklmnop");
    expect(cleanProviderPassword("jazztel", GMAIL_IMAP_HOST, pasted)).toBe("abcdefghijklmnop");
    expect(cleanProviderPassword("generic", " imap.gmail.com", pasted)).toBe("abcdefghijklmnop");
    expect(cleanProviderPassword("yahoo", "imap.mail.yahoo.com", pasted)).toBe(pasted);
    expect(cleanProviderPassword(undefined, undefined, " keep me ")).toBe(" keep me ");
  });
});

describe("names and links", () => {
  it("shows the translated name for the manual entries only", () => {
    expect(providerDisplayName(providerById("generic")!, "en")).toBe("Enter manually");
    expect(providerDisplayName(providerById("other")!, "it")).toBe("Enter manually");
    expect(providerDisplayName(providerById("gmail")!, "zh")).toBe("Gmail");
  });

  it("has the twenty sign-up pages, all https, and none for others", () => {
    expect(Object.keys(signupLinks)).toEqual([
      "gmail", "outlook", "yahoo", "icloud", "protonmail", "zoho", "gmx", "webde", "ionos", "tonline",
      "freenet", "posteo", "mailboxorg", "gmx-at", "gmx-ch", "infomaniak", "aol", "laposte", "libero", "virgilio",
    ]);
    for (const url of Object.values(signupLinks)) expect(url).toMatch(/^https:\/\//);
    expect(signupLink("tim")).toBeUndefined();
    expect(signupLink("toString")).toBeUndefined();
  });
});
