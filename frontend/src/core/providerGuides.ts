// Step-by-step sign-in guides for providers that need more than a user name and the usual password.
// The texts are dictionary keys: `providerHelp.<id>.title`, `providerHelp.<id>.<n>` and `providerHelp.link.<label>`.

export type GuideLinkLabel =
  | "twoStep"
  | "createAppPassword"
  | "providerHelp"
  | "adminConsent"
  | "accountSecurity"
  | "appleAccount"
  | "enableImap"
  | "webmail"
  | "installBridge";

export interface GuideLink {
  readonly label: GuideLinkLabel;
  readonly url: string;
}

export interface ProviderGuide {
  readonly steps: number;
  /** The provider wants a password for mail programs other than the usual sign-in password. */
  readonly appPassword: boolean;
  readonly links: readonly GuideLink[];
}

export interface FoundGuide {
  readonly id: string;
  readonly help: ProviderGuide;
}

function guide(steps: number, appPassword: boolean, ...links: [GuideLinkLabel, string][]): ProviderGuide {
  return Object.freeze({
    steps,
    appPassword,
    links: Object.freeze(links.map(([label, url]) => Object.freeze({ label, url }))),
  });
}

export const appPasswordGuides: Readonly<Record<string, ProviderGuide>> = Object.freeze({
  gmail: guide(4, true,
    ["twoStep", "https://myaccount.google.com/signinoptions/two-step-verification"],
    ["createAppPassword", "https://myaccount.google.com/apppasswords"],
    ["providerHelp", "https://support.google.com/accounts/answer/185833"]),
  outlook: guide(2, false,
    ["providerHelp", "https://support.microsoft.com/office/pop-imap-and-smtp-settings-for-outlook-com-d088b986-291d-42b8-9564-9c414e2aa040"]),
  microsoft365: guide(2, false,
    ["adminConsent", "https://learn.microsoft.com/entra/identity/enterprise-apps/user-admin-consent-overview"]),
  yahoo: guide(3, true,
    ["accountSecurity", "https://login.yahoo.com/account/security"],
    ["providerHelp", "https://help.yahoo.com/kb/SLN15241.html"]),
  icloud: guide(3, true,
    ["appleAccount", "https://account.apple.com/"],
    ["providerHelp", "https://support.apple.com/102654"]),
  gmx: guide(3, true,
    ["enableImap", "https://hilfe.gmx.net/pop-imap/einschalten.html"],
    ["createAppPassword", "https://hilfe.gmx.net/"]),
  webde: guide(3, true,
    ["enableImap", "https://hilfe.web.de/pop-imap/einschalten.html"],
    ["createAppPassword", "https://hilfe.web.de/"]),
  tonline: guide(3, true,
    ["webmail", "https://email.t-online.de/"],
    ["providerHelp", "https://www.telekom.de/hilfe"]),
  protonmail: guide(4, true,
    ["installBridge", "https://proton.me/mail/bridge"]),
  zoho: guide(3, false,
    ["enableImap", "https://www.zoho.com/mail/help/imap-access.html"]),
  posteo: guide(2, false,
    ["providerHelp", "https://posteo.de/hilfe"]),
  mailboxorg: guide(2, false,
    ["providerHelp", "https://kb.mailbox.org/de/privat/e-mail/e-mail-konfiguration/"]),
  freenet: guide(3, false,
    ["enableImap", "https://kundenservice.freenet.de/faq/e-mail-client-mail/pop3-imap-und-smtp-aktivieren/"]),
  bluewin: guide(2, true,
    ["providerHelp", "https://www.swisscom.ch/de/privatkunden/hilfe.html"]),
  infomaniak: guide(2, true,
    ["providerHelp", "https://www.infomaniak.com/en/support/faq"]),
  qq: guide(3, true,
    ["providerHelp", "https://service.mail.qq.com/"]),
  netease163: guide(3, true,
    ["webmail", "https://mail.163.com/"]),
  sina: guide(3, true,
    ["providerHelp", "https://help.sina.com.cn/"]),
  aliyun: guide(2, false,
    ["providerHelp", "https://help.aliyun.com/"]),
});

/** Providers that share another provider's guide. */
export const guideAliases: Readonly<Record<string, string>> = Object.freeze({
  "gmx-at": "gmx",
  "gmx-ch": "gmx",
  sky: "yahoo",
  "netease126": "netease163",
});

export function providerGuide(providerId: string | null | undefined): FoundGuide | undefined {
  if (!providerId) return undefined;
  const id = Object.hasOwn(guideAliases, providerId) ? guideAliases[providerId] : providerId;
  return Object.hasOwn(appPasswordGuides, id) ? { id, help: appPasswordGuides[id] } : undefined;
}

export interface GuideTexts {
  readonly titleKey: string;
  readonly stepKeys: readonly string[];
  readonly links: readonly { readonly labelKey: string; readonly url: string }[];
}

/** The dictionary keys of a guide in display order, formed from the id the guide was found under. */
export function guideTexts(found: FoundGuide): GuideTexts {
  return {
    titleKey: `providerHelp.${found.id}.title`,
    stepKeys: Array.from({ length: found.help.steps }, (_, i) => `providerHelp.${found.id}.${i + 1}`),
    links: found.help.links.map((link) => ({ labelKey: `providerHelp.link.${link.label}`, url: link.url })),
  };
}
