// The built-in catalogue of mail providers: IMAP settings per provider, the address domains that point to
// them and the sign-up pages. Constant data and pure lookups only.
import { translate } from "./i18n";

export type TlsMode = "SSL/TLS" | "STARTTLS";
export type OAuthSignIn = "google" | "microsoft";

export interface MailProvider {
  readonly id: string;
  readonly displayName: string;
  /** Absent where the provider publishes no IMAP host we could confirm; the user types it in. */
  readonly imapHost?: string;
  readonly port: number;
  readonly tlsMode: TlsMode;
  readonly notes: string;
  readonly notesDe?: string;
  readonly countries?: readonly string[];
  readonly supportsOAuth?: OAuthSignIn;
}

export const GMAIL_IMAP_HOST = "imap.gmail.com";
const MICROSOFT_IMAP_HOST = "outlook.office365.com";
const GMX_IMAP_HOST = "imap.gmx.net";
const KPN_IMAP_HOST = "imap.kpnmail.nl";
const SFR_IMAP_HOST = "imap.sfr.fr";
export const ARUBA_PEC_IMAP_HOST = "imaps.pec.aruba.it";

type Row = Omit<MailProvider, "port" | "tlsMode"> & Partial<Pick<MailProvider, "port" | "tlsMode">>;

function row(fields: Row): MailProvider {
  const { id, displayName, imapHost, port = 993, tlsMode = "SSL/TLS", ...rest } = fields;
  const host = imapHost === undefined ? {} : { imapHost };
  return Object.freeze({ id, displayName, ...host, port, tlsMode, ...rest });
}

const fullAddress = "Use your full email address as username.";
const fullAddressDe = "Verwende deine vollständige E-Mail-Adresse als Benutzernamen.";
const brandAddress = (brand: string) => `Use your full ${brand} email address as username.`;
const brandAddressDe = (brand: string) => `Verwende deine vollständige ${brand}-E-Mail-Adresse als Benutzernamen.`;

export const mailProviders: readonly MailProvider[] = Object.freeze([
  row({
    id: "gmail", displayName: "Gmail", imapHost: GMAIL_IMAP_HOST, countries: ["GLOBAL"],
    notes: "Google requires an app password for e-mail programs (2-Step Verification must be on).",
    notesDe: "Google verlangt für E-Mail-Programme ein App-Passwort (die Bestätigung in zwei Schritten muss aktiv sein).",
  }),
  row({
    id: "outlook", displayName: "Microsoft (Privat)", imapHost: MICROSOFT_IMAP_HOST, countries: ["GLOBAL"],
    supportsOAuth: "microsoft",
    notes: "For Outlook.com, Hotmail and Live addresses. Sign in with Microsoft in the browser.",
    notesDe: "Für Outlook.com-, Hotmail- und Live-Adressen. Melde dich im Browser mit Microsoft an.",
  }),
  row({
    id: "microsoft365", displayName: "Microsoft 365", imapHost: MICROSOFT_IMAP_HOST, countries: ["GLOBAL"],
    supportsOAuth: "microsoft",
    notes: "For work or school accounts. Your IT may have to approve the sign-in.",
    notesDe: "Für Arbeits- und Schulkonten. Eventuell muss deine IT die Anmeldung freigeben.",
  }),
  row({
    id: "yahoo", displayName: "Yahoo Mail", imapHost: "imap.mail.yahoo.com", countries: ["GLOBAL"],
    notes: "Yahoo requires an app password for e-mail programs.",
    notesDe: "Yahoo verlangt für E-Mail-Programme ein App-Passwort.",
  }),
  row({
    id: "icloud", displayName: "iCloud Mail", imapHost: "imap.mail.me.com", countries: ["GLOBAL"],
    notes: "iCloud requires an app-specific password; two-factor authentication must be on.",
    notesDe: "iCloud verlangt ein app-spezifisches Passwort; die Zwei-Faktor-Authentifizierung muss aktiv sein.",
  }),
  row({
    id: "protonmail", displayName: "ProtonMail (Bridge)", imapHost: "127.0.0.1", port: 1143,
    countries: ["GLOBAL", "CH"],
    notes: "Works only through Proton Mail Bridge running on this computer (paid plan).",
    notesDe: "Funktioniert nur über Proton Mail Bridge auf diesem Computer (kostenpflichtiger Tarif).",
  }),
  row({
    id: "zoho", displayName: "Zoho Mail", imapHost: "imap.zoho.com", countries: ["GLOBAL"],
    notes: "Turn on IMAP access in the Zoho Mail settings first.",
    notesDe: "Schalte zuerst den IMAP-Zugriff in den Einstellungen von Zoho Mail ein.",
  }),
  row({
    id: "gmx", displayName: "GMX.de", imapHost: GMX_IMAP_HOST, countries: ["DE"],
    notes: "Allow POP3/IMAP access in the GMX settings and use an app password.",
    notesDe: "Erlaube den POP3/IMAP-Zugriff in den GMX-Einstellungen und verwende ein App-Passwort.",
  }),
  row({
    id: "webde", displayName: "WEB.DE", imapHost: "imap.web.de", countries: ["DE", "AT", "CH"],
    notes: "Allow POP3/IMAP access in the WEB.DE settings and use an app password.",
    notesDe: "Erlaube den POP3/IMAP-Zugriff in den WEB.DE-Einstellungen und verwende ein App-Passwort.",
  }),
  row({
    id: "ionos", displayName: "IONOS (1&1)", imapHost: "imap.1und1.de", countries: ["DE"],
    notes: fullAddress, notesDe: fullAddressDe,
  }),
  row({
    id: "tonline", displayName: "T-Online (Telekom)", imapHost: "secureimap.t-online.de", countries: ["DE"],
    notes: "E-mail programs need the separate password for e-mail programs, not the Telekom login password.",
    notesDe: "E-Mail-Programme brauchen das eigene Passwort für E-Mail-Programme, nicht das Telekom-Login-Passwort.",
  }),
  row({
    id: "freenet", displayName: "Freenet", imapHost: "mx.freenet.de", countries: ["DE"],
    notes: "Turn on POP3, IMAP and SMTP in the freenet Mail settings first.",
    notesDe: "Aktiviere zuerst POP3, IMAP und SMTP in den Einstellungen von freenet Mail.",
  }),
  row({
    id: "posteo", displayName: "Posteo", imapHost: "posteo.de", countries: ["DE", "AT", "CH"],
    notes: "The user name is your Posteo address.",
    notesDe: "Der Benutzername ist deine Posteo-Adresse.",
  }),
  row({
    id: "mailboxorg", displayName: "mailbox.org", imapHost: "imap.mailbox.org", countries: ["DE", "AT", "CH"],
    notes: "With two-factor sign-in you need a mail app password.",
    notesDe: "Mit Zwei-Faktor-Anmeldung brauchst du ein Passwort für Mail-Apps.",
  }),
  row({
    id: "strato", displayName: "Strato", imapHost: "imap.strato.de", countries: ["DE"],
    notes: fullAddress, notesDe: fullAddressDe,
  }),
  row({
    id: "gmx-at", displayName: "GMX.at", imapHost: GMX_IMAP_HOST, countries: ["AT"],
    notes: "Allow POP3/IMAP access in the GMX settings and use an app password.",
    notesDe: "Erlaube den POP3/IMAP-Zugriff in den GMX-Einstellungen und verwende ein App-Passwort.",
  }),
  row({
    id: "a1", displayName: "A1 (a1.net)", imapHost: "securemail.a1.net", countries: ["AT"],
    notes: brandAddress("A1"), notesDe: brandAddressDe("A1"),
  }),
  row({
    id: "drei", displayName: "Drei (drei.at)", countries: ["AT"],
    notes: brandAddress("Drei"), notesDe: brandAddressDe("Drei"),
  }),
  row({
    id: "magenta-at", displayName: "Magenta (Kabelplus)", countries: ["AT"],
    notes: "Username is your mailbox number (not email). First mailbox ends with 'a00'.",
    notesDe: "Der Benutzername ist deine Postfachnummer (nicht die E-Mail-Adresse). Das erste Postfach endet auf „a00“.",
  }),
  row({
    id: "chello", displayName: "Chello (UPC legacy)", countries: ["AT"],
    notes: brandAddress("@chello.at"), notesDe: brandAddressDe("@chello.at"),
  }),
  row({
    id: "gmx-ch", displayName: "GMX.ch", imapHost: GMX_IMAP_HOST, countries: ["CH"],
    notes: "Allow POP3/IMAP access in the GMX settings and use an app password.",
    notesDe: "Erlaube den POP3/IMAP-Zugriff in den GMX-Einstellungen und verwende ein App-Passwort.",
  }),
  row({
    id: "bluewin", displayName: "Bluewin (Swisscom)", imapHost: "imaps.bluewin.ch", countries: ["CH"],
    notes: "Use your e-mail password, not the password of your Swisscom login.",
    notesDe: "Verwende dein E-Mail-Passwort, nicht das Passwort deines Swisscom-Logins.",
  }),
  row({
    id: "infomaniak", displayName: "Infomaniak (ik.me)", imapHost: "mail.infomaniak.com", countries: ["CH"],
    notes: "Use a device password created in the Infomaniak Manager for this address.",
    notesDe: "Verwende ein Gerätepasswort, das du im Infomaniak Manager für diese Adresse erstellt hast.",
  }),
  row({
    id: "sunrise", displayName: "Sunrise", imapHost: "imap.sunrise.ch", countries: ["CH"],
    notes: brandAddress("Sunrise"),
  }),
  row({
    id: "hostpoint", displayName: "Hostpoint", imapHost: "imap.mail.hostpoint.ch", countries: ["CH"],
    notes: "Switzerland's largest web host. Use your full email address as username.",
  }),
  row({
    id: "aol", displayName: "AOL Mail", imapHost: "imap.aol.com", countries: ["US"],
    notes: "Generate an app password in your AOL account security settings.",
  }),
  row({
    id: "comcast", displayName: "Comcast / Xfinity", imapHost: "imap.comcast.net", countries: ["US"],
    notes: "Enable third-party access in your Xfinity email settings. Use your full email address as username.",
  }),
  row({
    id: "att", displayName: "AT&T Mail", imapHost: "imap.mail.att.net", countries: ["US"],
    notes: brandAddress("AT&T"),
  }),
  row({
    id: "btmail", displayName: "BT Mail", imapHost: "mail.btinternet.com", countries: ["GB"],
    notes: "Use your full BT email address (@btinternet.com or @btopenworld.com) as username.",
  }),
  row({
    id: "sky", displayName: "Sky (UK)", imapHost: "imap.tools.sky.com", countries: ["GB"],
    notes: "Sky Yahoo Mail needs an app password from your Yahoo account security settings.",
    notesDe: "Sky Yahoo Mail braucht ein App-Passwort aus den Sicherheitseinstellungen deines Yahoo-Kontos.",
  }),
  row({
    id: "talktalk", displayName: "TalkTalk", imapHost: "imap.talktalk.net", countries: ["GB"],
    notes: brandAddress("TalkTalk"),
  }),
  row({
    id: "virginmedia", displayName: "Virgin Media", imapHost: "imap.virginmedia.com", countries: ["GB"],
    notes: brandAddress("Virgin Media"),
  }),
  row({
    id: "orange-fr", displayName: "Orange (France)", imapHost: "imap.orange.fr", countries: ["FR"],
    notes: "Use your full Orange address (@orange.fr or @wanadoo.fr) as username. " +
      "Orange recommends a dedicated password for mail apps (Espace client > Connexion et sécurité).",
    notesDe: "Verwende deine vollständige Orange-Adresse (@orange.fr oder @wanadoo.fr) als Benutzernamen. " +
      "Orange empfiehlt ein eigenes Passwort für Mail-Apps (Espace client > Connexion et sécurité).",
  }),
  row({
    id: "free-fr", displayName: "Free (France)", imapHost: "imap.free.fr", countries: ["FR"],
    notes: "Use your full Free email address (with @free.fr) as username.",
    notesDe: "Verwende deine vollständige Free-E-Mail-Adresse (mit @free.fr) als Benutzernamen.",
  }),
  row({
    id: "sfr", displayName: "SFR", imapHost: SFR_IMAP_HOST, countries: ["FR"],
    notes: brandAddress("SFR"), notesDe: brandAddressDe("SFR"),
  }),
  row({
    id: "laposte", displayName: "La Poste", imapHost: "imap.laposte.net", countries: ["FR"],
    notes: brandAddress("La Poste"), notesDe: brandAddressDe("La-Poste"),
  }),
  row({
    id: "numericable", displayName: "Numericable / Noos (SFR)", imapHost: SFR_IMAP_HOST, countries: ["FR"],
    notes: "For @numericable.fr and @noos.fr and other former Numericable addresses. " + fullAddress,
    notesDe: "Für @numericable.fr und @noos.fr sowie andere frühere Numericable-Adressen. " + fullAddressDe,
  }),
  row({
    id: "libero", displayName: "Libero", imapHost: "imapmail.libero.it", countries: ["IT"],
    notes: brandAddress("Libero"),
  }),
  row({
    id: "virgilio", displayName: "Virgilio", imapHost: "in.virgilio.it", countries: ["IT"],
    notes: brandAddress("Virgilio"),
  }),
  row({
    id: "tim", displayName: "TIM (Alice)", imapHost: "in.alice.it", port: 143, tlsMode: "STARTTLS",
    countries: ["IT"], notes: brandAddress("TIM/Alice"),
  }),
  row({
    id: "aruba", displayName: "Aruba.it", imapHost: "imaps.aruba.it", countries: ["IT"],
    notes: `For standard Aruba mail. For certified mail (PEC) use ${ARUBA_PEC_IMAP_HOST} instead.`,
  }),
  row({
    id: "aruba-pec", displayName: "Aruba PEC", imapHost: ARUBA_PEC_IMAP_HOST, countries: ["IT"],
    notes: "For PEC (Posta Elettronica Certificata) addresses only.",
  }),
  row({
    id: "telefonica", displayName: "Telefonica (Movistar)", imapHost: "imap.movistar.es", countries: ["ES"],
    notes: brandAddress("Movistar"),
  }),
  row({
    id: "orange-es", displayName: "Orange (Spain)", imapHost: "imap.orange.es", countries: ["ES"],
    notes: brandAddress("orange.es"),
  }),
  row({
    id: "kpn", displayName: "KPN", imapHost: KPN_IMAP_HOST, countries: ["NL"],
    notes: brandAddress("KPN"),
  }),
  row({
    id: "ziggo", displayName: "Ziggo", imapHost: "imap.ziggo.nl", countries: ["NL"],
    notes: brandAddress("Ziggo"),
  }),
  row({
    id: "xs4all", displayName: "XS4ALL", imapHost: KPN_IMAP_HOST, countries: ["NL"],
    notes: "XS4ALL has been absorbed by KPN. Existing accounts still work with these settings.",
  }),
  row({
    id: "jazztel", displayName: "Jazztel", imapHost: GMAIL_IMAP_HOST, countries: ["ES"],
    notes: `Jazztel email runs on Google servers (${GMAIL_IMAP_HOST}). ` +
      "Sign in as with a Gmail account; Google usually requires an app password.",
  }),
  row({
    id: "vodafone-es", displayName: "Vodafone (Spain)", imapHost: "imap.vodafone.es", countries: ["ES"],
    notes: brandAddress("vodafone.es"),
  }),
  row({
    id: "telmex", displayName: "Telmex / Prodigy", countries: ["MX"],
    notes: "Works for @prodigy.net.mx, @telmexmail.com and all Telmex email domains.",
  }),
  row({
    id: "fibertel", displayName: "Fibertel", countries: ["AR"],
    notes: "Use your full @fibertel.com.ar email address. Port 25 is blocked by Fibertel.",
  }),
  row({
    id: "arnet", displayName: "Arnet", countries: ["AR"],
    notes: brandAddress("@arnet.com.ar"),
  }),
  row({
    id: "etb", displayName: "ETB Colombia", countries: ["CO"],
    notes: brandAddress("@etb.net.co"),
  }),
  row({
    id: "yandex-tr", displayName: "Yandex Mail", imapHost: "imap.yandex.com", countries: ["TR"],
    notes: "Enable IMAP in Yandex settings first. Mail clients need an app password, which you create in your Yandex ID.",
  }),
  row({
    id: "turk-telekom", displayName: "Türk Telekom", imapHost: "imap.ttmail.com", countries: ["TR"],
    notes: brandAddress("Türk Telekom"),
  }),
  row({
    id: "qq", displayName: "QQ邮箱", imapHost: "imap.qq.com", countries: ["CN"],
    notes: "Turn on the IMAP service in QQ Mail and use the authorization code (授权码) as password.",
    notesDe: "Schalte in QQ Mail den IMAP-Dienst ein und verwende den Autorisierungscode (授权码) als Passwort.",
  }),
  row({
    id: "netease163", displayName: "网易163", imapHost: "imap.163.com", countries: ["CN"],
    notes: "Turn on IMAP in 163 Mail and use the authorization code (授权码) as password.",
    notesDe: "Schalte in 163 Mail IMAP ein und verwende den Autorisierungscode (授权码) als Passwort.",
  }),
  row({
    id: "netease126", displayName: "126邮箱", imapHost: "imap.126.com", countries: ["CN"],
    notes: "Turn on IMAP in 126 Mail and use the authorization code (授权码) as password.",
    notesDe: "Schalte in 126 Mail IMAP ein und verwende den Autorisierungscode (授权码) als Passwort.",
  }),
  row({
    id: "sina", displayName: "新浪邮箱", imapHost: "imap.sina.com", countries: ["CN"],
    notes: "Turn on IMAP in Sina Mail and use the authorization code (授权码) as password.",
    notesDe: "Schalte in Sina Mail IMAP ein und verwende den Autorisierungscode (授权码) als Passwort.",
  }),
  row({
    id: "sohu", displayName: "搜狐邮箱", imapHost: "imap.sohu.com", countries: ["CN"],
    notes: "Enable IMAP and generate an authorization code (授权码) in Sohu Mail settings.",
  }),
  row({
    id: "aliyun", displayName: "Alibaba Mail / 阿里邮箱", imapHost: "imap.aliyun.com", countries: ["CN"],
    notes: "Turn on POP/IMAP in the Aliyun Mail settings and sign in with your full address.",
    notesDe: "Schalte POP/IMAP in den Einstellungen von Aliyun Mail ein und melde dich mit deiner vollständigen Adresse an.",
  }),
  row({
    id: "china-mobile-139", displayName: "139邮箱", imapHost: "imap.139.com", countries: ["CN"],
    notes: "Generate an authorization code (授权码) in 139 Mail settings. Requires China Mobile number.",
  }),
  row({
    id: "china-telecom-189", displayName: "189邮箱", imapHost: "imap.189.cn", countries: ["CN"],
    notes: "Generate an authorization code (授权码) in 189 Mail settings. Requires China Telecom number.",
  }),
  row({
    id: "generic", displayName: "Manuell eingeben", imapHost: "",
    notes: "Enter your IMAP server, port and encryption manually. Check your provider's help pages for the correct settings.",
    notesDe: "Gib IMAP-Server, Port und Verschlüsselung selbst ein. Die richtigen Angaben findest du auf den Hilfeseiten deines Anbieters.",
  }),
  row({
    id: "other", displayName: "Manuell eingeben", imapHost: "",
    notes: "Enter your IMAP server details manually.",
    notesDe: "Gib die Daten deines IMAP-Servers selbst ein.",
  }),
]);

/** Whole address domains (lower case) and the provider that serves them. */
export const domainProviders: Readonly<Record<string, string>> = Object.freeze({
  "gmail.com": "gmail", "googlemail.com": "gmail",
  "outlook.com": "outlook", "hotmail.com": "outlook", "live.com": "outlook", "msn.com": "outlook",
  "outlook.de": "outlook", "hotmail.de": "outlook", "live.de": "outlook",
  "yahoo.com": "yahoo", "yahoo.de": "yahoo", "yahoo.co.uk": "yahoo", "yahoo.fr": "yahoo", "yahoo.es": "yahoo",
  "yahoo.it": "yahoo", "ymail.com": "yahoo",
  "icloud.com": "icloud", "me.com": "icloud", "mac.com": "icloud",
  "protonmail.com": "protonmail", "proton.me": "protonmail", "pm.me": "protonmail",
  "zohomail.com": "zoho", "zoho.com": "zoho",
  "gmx.de": "gmx", "gmx.net": "gmx", "gmx.org": "gmx",
  "web.de": "webde",
  "online.de": "ionos", "onlinehome.de": "ionos",
  "t-online.de": "tonline", "magenta.de": "tonline",
  "freenet.de": "freenet",
  "posteo.de": "posteo", "posteo.net": "posteo", "posteo.at": "posteo", "posteo.ch": "posteo", "posteo.eu": "posteo",
  "mailbox.org": "mailboxorg",
  "strato.de": "strato",
  "gmx.at": "gmx-at",
  "a1.net": "a1", "aon.at": "a1",
  "drei.at": "drei",
  "kabelplus.at": "magenta-at", "magenta.at": "magenta-at",
  "chello.at": "chello",
  "gmx.ch": "gmx-ch",
  "bluewin.ch": "bluewin",
  "ik.me": "infomaniak", "etik.com": "infomaniak",
  "sunrise.ch": "sunrise",
  "hostpoint.ch": "hostpoint",
  "aol.com": "aol",
  "comcast.net": "comcast",
  "att.net": "att", "sbcglobal.net": "att",
  "btinternet.com": "btmail", "btopenworld.com": "btmail", "talk21.com": "btmail",
  "sky.com": "sky",
  "talktalk.net": "talktalk",
  "virginmedia.com": "virginmedia",
  "orange.fr": "orange-fr", "wanadoo.fr": "orange-fr",
  "free.fr": "free-fr",
  "sfr.fr": "sfr", "neuf.fr": "sfr", "cegetel.net": "sfr", "club-internet.fr": "sfr", "9online.fr": "sfr",
  "laposte.net": "laposte",
  "numericable.fr": "numericable", "numericable.com": "numericable", "noos.fr": "numericable",
  "estvideo.fr": "numericable", "modulonet.fr": "numericable", "mageos.com": "numericable",
  "cario.fr": "numericable", "akeonet.com": "numericable",
  "libero.it": "libero",
  "virgilio.it": "virgilio",
  "alice.it": "tim", "tim.it": "tim",
  "aruba.it": "aruba",
  "pec.it": "aruba-pec", "arubapec.it": "aruba-pec",
  "telefonica.net": "telefonica", "movistar.es": "telefonica",
  "orange.es": "orange-es",
  "kpnmail.nl": "kpn", "planet.nl": "kpn",
  "ziggo.nl": "ziggo", "home.nl": "ziggo", "chello.nl": "ziggo", "upcmail.nl": "ziggo", "casema.nl": "ziggo",
  "quicknet.nl": "ziggo", "zeelandnet.nl": "ziggo",
  "xs4all.nl": "xs4all",
  "jazztel.es": "jazztel",
  "vodafone.es": "vodafone-es",
  "prodigy.net.mx": "telmex", "telmexmail.com": "telmex", "infinitummail.com": "telmex",
  "correoinfinitum.com": "telmex",
  "fibertel.com.ar": "fibertel",
  "arnet.com.ar": "arnet",
  "etb.net.co": "etb",
  "yandex.com.tr": "yandex-tr", "yandex.com": "yandex-tr",
  "ttmail.com": "turk-telekom",
  "qq.com": "qq", "foxmail.com": "qq",
  "163.com": "netease163",
  "126.com": "netease126",
  "sina.com": "sina", "sina.cn": "sina",
  "sohu.com": "sohu",
  "aliyun.com": "aliyun",
  "139.com": "china-mobile-139",
  "189.cn": "china-telecom-189",
});

/** Public pages where a new mailbox of the provider can be opened. */
export const signupLinks: Readonly<Record<string, string>> = Object.freeze({
  gmail: "https://accounts.google.com/signup",
  outlook: "https://signup.live.com/",
  yahoo: "https://login.yahoo.com/account/create",
  icloud: "https://www.icloud.com/mail",
  protonmail: "https://account.proton.me/signup",
  zoho: "https://www.zoho.com/mail/",
  gmx: "https://www.gmx.net/",
  webde: "https://web.de/",
  ionos: "https://www.ionos.de/",
  tonline: "https://www.t-online.de/",
  freenet: "https://email.freenet.de/",
  posteo: "https://posteo.de/",
  mailboxorg: "https://mailbox.org/",
  "gmx-at": "https://www.gmx.at/",
  "gmx-ch": "https://www.gmx.ch/",
  infomaniak: "https://www.infomaniak.com/",
  aol: "https://login.aol.com/account/create",
  laposte: "https://www.laposte.net/",
  libero: "https://mail.libero.it/",
  virgilio: "https://mail.virgilio.it/",
});

const MANUAL_ENTRIES = new Set(["generic", "other"]);

export function providerById(id: string): MailProvider | undefined {
  return mailProviders.find((provider) => provider.id === id);
}

export function providerForEmail(address: string): string | undefined {
  const at = address.lastIndexOf("@");
  if (at < 0) return undefined;
  const domain = address.slice(at + 1).toLowerCase().trim();
  return Object.hasOwn(domainProviders, domain) ? domainProviders[domain] : undefined;
}

export function providerDisplayName(provider: MailProvider, locale: string): string {
  return MANUAL_ENTRIES.has(provider.id) ? translate(locale, "account.providerManual") : provider.displayName;
}

export function isGmailAccount(providerId: string | null | undefined, imapHost: string | null | undefined): boolean {
  return providerId === "gmail" || (imapHost ?? "").trim().toLowerCase() === GMAIL_IMAP_HOST;
}

/** Gmail shows its app passwords in groups separated by blanks; the password itself has none. */
export function cleanProviderPassword(
  providerId: string | null | undefined,
  imapHost: string | null | undefined,
  password: string,
): string {
  return isGmailAccount(providerId, imapHost) ? password.replace(/\s/g, "") : password;
}

export function signupLink(providerId: string): string | undefined {
  return Object.hasOwn(signupLinks, providerId) ? signupLinks[providerId] : undefined;
}
