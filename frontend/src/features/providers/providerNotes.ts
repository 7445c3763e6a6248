// The short setup note shown under the provider choice, in the interface language. English and German
// notes are fields of the provider rows; French, Spanish, Turkish and Chinese notes are built here from two
// sentence templates per language and a set of free texts.
import type { MailProvider } from "../../core/providers";
import { ARUBA_PEC_IMAP_HOST, GMAIL_IMAP_HOST } from "../../core/providers";

interface NoteTemplates {
  /** "Use your full [name] email address as username." */
  full(name?: string): string;
  /** "Use your full @domain address as username." */
  domain(addressDomain: string): string;
}

type TemplateArgument = { full: string | undefined } | { domain: string };

/** The rows whose note comes from a template, in table order, with their argument. */
const templateRows: readonly [string, TemplateArgument][] = [
  ["ionos", { full: undefined }],
  ["strato", { full: undefined }],
  ["a1", { full: "A1" }],
  ["drei", { full: "Drei" }],
  ["sunrise", { full: "Sunrise" }],
  ["att", { full: "AT&T" }],
  ["talktalk", { full: "TalkTalk" }],
  ["virginmedia", { full: "Virgin Media" }],
  ["orange-fr", { full: "Orange" }],
  ["sfr", { full: "SFR" }],
  ["laposte", { full: "La Poste" }],
  ["libero", { full: "Libero" }],
  ["virgilio", { full: "Virgilio" }],
  ["tim", { full: "TIM/Alice" }],
  ["telefonica", { full: "Movistar" }],
  ["kpn", { full: "KPN" }],
  ["ziggo", { full: "Ziggo" }],
  ["turk-telekom", { full: "Türk Telekom" }],
  ["orange-es", { full: "orange.es" }],
  ["vodafone-es", { full: "vodafone.es" }],
  ["chello", { domain: "@chello.at" }],
  ["arnet", { domain: "@arnet.com.ar" }],
  ["etb", { domain: "@etb.net.co" }],
];

export function buildLocaleHints(
  templates: NoteTemplates,
  freeTexts: Readonly<Record<string, string>>,
): ReadonlyMap<string, string> {
  const hints = new Map<string, string>();
  for (const [id, argument] of templateRows) {
    hints.set(id, "domain" in argument ? templates.domain(argument.domain) : templates.full(argument.full));
  }
  for (const [id, text] of Object.entries(freeTexts)) hints.set(id, text);
  return hints;
}

const NBSP = "\u00a0";
const NB_HYPHEN = "\u2011";

const french: NoteTemplates = {
  full: (name) => `Utilisez votre adresse e${NB_HYPHEN}mail ${name ? `${name} ` : ""}complète comme nom d’utilisateur.`,
  domain: (d) => `Utilisez votre adresse ${d} complète comme nom d’utilisateur.`,
};

const spanish: NoteTemplates = {
  full: (name) => `Use su dirección de correo ${name ? `${name} ` : ""}completa como nombre de usuario.`,
  domain: (d) => `Use su dirección ${d} completa como nombre de usuario.`,
};

const turkish: NoteTemplates = {
  full: (name) => `Kullanıcı adı olarak ${name ? `${name} ` : ""}e-posta adresinizin tamamını kullanın.`,
  domain: (d) => `Kullanıcı adı olarak ${d} adresinizin tamamını kullanın.`,
};

const chinese: NoteTemplates = {
  full: (name) => `请使用完整的${name ? ` ${name} ` : ""}邮箱地址作为用户名。`,
  domain: (d) => `请使用完整的 ${d} 邮箱地址作为用户名。`,
};

const frFull = french.full();
const trFull = turkish.full();
const zhFull = chinese.full();

const frenchFreeTexts: Record<string, string> = {
  "magenta-at": `Le nom d’utilisateur est votre numéro de boîte (pas l’adresse e${NB_HYPHEN}mail). La première boîte se termine par « a00 ».`,
  hostpoint: `Le plus grand hébergeur web de Suisse. ${frFull}`,
  aol: "Générez un mot de passe d’application dans les paramètres de sécurité de votre compte AOL.",
  comcast: `Activez l’accès des applications tierces dans les paramètres e${NB_HYPHEN}mail de Xfinity. ${frFull}`,
  btmail: `Utilisez votre adresse e${NB_HYPHEN}mail BT complète (@btinternet.com ou @btopenworld.com) comme nom d’utilisateur.`,
  "free-fr": `Utilisez votre adresse e${NB_HYPHEN}mail Free complète (avec @free.fr) comme nom d’utilisateur.`,
  numericable: `Pour @numericable.fr et @noos.fr et les autres anciennes adresses Numericable. ${frFull}`,
  "orange-fr": "Utilisez votre adresse Orange complète (@orange.fr ou @wanadoo.fr) comme nom d’utilisateur. " +
    "Orange recommande un mot de passe dédié aux applications de messagerie (Espace client > Connexion et sécurité).",
  aruba: `Pour la messagerie Aruba standard. Pour le courrier certifié (PEC), utilisez plutôt ${ARUBA_PEC_IMAP_HOST}.`,
  "aruba-pec": "Uniquement pour les adresses PEC (Posta Elettronica Certificata).",
  xs4all: "XS4ALL a été intégré à KPN. Les comptes existants fonctionnent toujours avec ces paramètres.",
  jazztel: `La messagerie Jazztel fonctionne sur les serveurs de Google (${GMAIL_IMAP_HOST}). Connectez-vous comme ` +
    `avec un compte Gmail${NBSP}; Google exige généralement un mot de passe d’application.`,
  telmex: `Fonctionne pour @prodigy.net.mx, @telmexmail.com et tous les domaines e${NB_HYPHEN}mail de Telmex.`,
  fibertel: `Utilisez votre adresse e${NB_HYPHEN}mail @fibertel.com.ar complète. Le port 25 est bloqué par Fibertel.`,
  "yandex-tr": "Activez d’abord l’IMAP dans les paramètres de Yandex. Les logiciels de messagerie ont besoin d’un " +
    "mot de passe d’application, que vous créez dans votre Yandex ID.",
  sohu: "Activez l’IMAP et générez un code d’autorisation (授权码) dans les paramètres de Sohu Mail.",
  "china-mobile-139": "Générez un code d’autorisation (授权码) dans les paramètres de 139 Mail. Nécessite un numéro China Mobile.",
  "china-telecom-189": "Générez un code d’autorisation (授权码) dans les paramètres de 189 Mail. Nécessite un numéro China Telecom.",
  generic: "Saisissez vous-même le serveur IMAP, le port et le chiffrement. Les bons paramètres figurent dans les " +
    "pages d’aide de votre fournisseur.",
  other: "Saisissez vous-même les informations de votre serveur IMAP.",
};

const esFullTu = "Usa tu dirección de correo completa como nombre de usuario.";

const spanishFreeTexts: Record<string, string> = {
  "magenta-at": "El nombre de usuario es tu número de buzón (no el correo). El primer buzón termina en «a00».",
  hostpoint: `El mayor proveedor de alojamiento web de Suiza. ${esFullTu}`,
  aol: "Genera una contraseña de aplicación en los ajustes de seguridad de tu cuenta de AOL.",
  comcast: `Activa el acceso de terceros en los ajustes de correo de Xfinity. ${esFullTu}`,
  btmail: "Usa tu dirección de correo BT completa (@btinternet.com o @btopenworld.com) como nombre de usuario.",
  "free-fr": "Usa tu dirección de correo Free completa (con @free.fr) como nombre de usuario.",
  numericable: `Para @numericable.fr y @noos.fr y otras antiguas direcciones de Numericable. ${esFullTu}`,
  "orange-fr": "Usa tu dirección Orange completa (@orange.fr o @wanadoo.fr) como nombre de usuario. Orange " +
    "recomienda una contraseña propia para las aplicaciones de correo (Espace client > Connexion et sécurité).",
  aruba: `Para el correo estándar de Aruba. Para el correo certificado (PEC) usa en su lugar ${ARUBA_PEC_IMAP_HOST}.`,
  "aruba-pec": "Solo para direcciones PEC (Posta Elettronica Certificata).",
  xs4all: "XS4ALL ha sido absorbido por KPN. Las cuentas existentes siguen funcionando con estos ajustes.",
  jazztel: `El correo de Jazztel funciona en servidores de Google (${GMAIL_IMAP_HOST}). Inicia sesión como con ` +
    "una cuenta de Gmail; Google suele exigir una contraseña de aplicación.",
  telmex: "Funciona para @prodigy.net.mx, @telmexmail.com y todos los dominios de correo de Telmex.",
  fibertel: "Usa tu dirección de correo @fibertel.com.ar completa. Fibertel bloquea el puerto 25.",
  "yandex-tr": "Activa primero IMAP en los ajustes de Yandex. Los programas de correo necesitan una contraseña " +
    "de aplicación, que creas en tu Yandex ID.",
  sohu: "Activa IMAP y genera un código de autorización (授权码) en los ajustes de Sohu Mail.",
  "china-mobile-139": "Genera un código de autorización (授权码) en los ajustes de 139 Mail. Requiere un número de China Mobile.",
  "china-telecom-189": "Genera un código de autorización (授权码) en los ajustes de 189 Mail. Requiere un número de China Telecom.",
  generic: "Introduce manualmente el servidor IMAP, el puerto y el cifrado. Consulta las páginas de ayuda de tu " +
    "proveedor para conocer los ajustes correctos.",
  other: "Introduce manualmente los datos de tu servidor IMAP.",
};

const turkishFreeTexts: Record<string, string> = {
  "magenta-at": "Kullanıcı adı posta kutusu numaranızdır (e-posta adresi değil). İlk posta kutusu “a00” ile biter.",
  hostpoint: `İsviçre'nin en büyük web barındırma şirketi. ${trFull}`,
  aol: "AOL hesabınızın güvenlik ayarlarında bir uygulama şifresi oluşturun.",
  comcast: `Xfinity e-posta ayarlarında üçüncü taraf erişimini etkinleştirin. ${trFull}`,
  btmail: "Kullanıcı adı olarak BT e-posta adresinizin tamamını (@btinternet.com veya @btopenworld.com) kullanın.",
  "free-fr": "Kullanıcı adı olarak Free e-posta adresinizin tamamını (@free.fr ile) kullanın.",
  numericable: `@numericable.fr, @noos.fr ve diğer eski Numericable adresleri için. ${trFull}`,
  "orange-fr": "Kullanıcı adı olarak Orange adresinizin tamamını (@orange.fr veya @wanadoo.fr) kullanın. Orange, " +
    "posta uygulamaları için ayrı bir parola önerir (Espace client > Connexion et sécurité).",
  aruba: `Standart Aruba postası için. Sertifikalı posta (PEC) için bunun yerine ${ARUBA_PEC_IMAP_HOST} kullanın.`,
  "aruba-pec": "Yalnızca PEC (Posta Elettronica Certificata) adresleri için.",
  xs4all: "XS4ALL, KPN bünyesine katıldı. Mevcut hesaplar bu ayarlarla çalışmaya devam eder.",
  jazztel: `Jazztel e-postası Google sunucularında çalışır (${GMAIL_IMAP_HOST}). Bir Gmail hesabındaki gibi ` +
    "oturum açın; Google genellikle bir uygulama şifresi ister.",
  telmex: "@prodigy.net.mx, @telmexmail.com ve tüm Telmex e-posta alan adları için geçerlidir.",
  fibertel: "@fibertel.com.ar e-posta adresinizin tamamını kullanın. Fibertel 25 numaralı bağlantı noktasını engeller.",
  "yandex-tr": "Önce Yandex ayarlarında IMAP'i etkinleştirin. Posta programları, Yandex ID'nizde oluşturacağınız " +
    "bir uygulama şifresine ihtiyaç duyar.",
  sohu: "Sohu Mail ayarlarında IMAP'i etkinleştirin ve bir yetkilendirme kodu (授权码) oluşturun.",
  "china-mobile-139": "139 Mail ayarlarında bir yetkilendirme kodu (授权码) oluşturun. China Mobile numarası gerekir.",
  "china-telecom-189": "189 Mail ayarlarında bir yetkilendirme kodu (授权码) oluşturun. China Telecom numarası gerekir.",
  generic: "IMAP sunucusunu, bağlantı noktasını ve şifrelemeyi elle girin. Doğru ayarlar için sağlayıcınızın " +
    "yardım sayfalarına bakın.",
  other: "IMAP sunucu bilgilerinizi elle girin.",
};

const chineseFreeTexts: Record<string, string> = {
  "magenta-at": "用户名是你的邮箱编号（不是邮箱地址）。第一个邮箱以“a00”结尾。",
  hostpoint: `瑞士最大的网站托管商。${zhFull}`,
  aol: "请在 AOL 账户的安全设置中生成应用专用密码。",
  comcast: `请在 Xfinity 邮箱设置中启用第三方访问。${zhFull}`,
  btmail: "请使用完整的 BT 邮箱地址（@btinternet.com 或 @btopenworld.com）作为用户名。",
  "free-fr": "请使用完整的 Free 邮箱地址（带 @free.fr）作为用户名。",
  numericable: `适用于 @numericable.fr、@noos.fr 及其他原 Numericable 地址。${zhFull}`,
  "orange-fr": "请使用完整的 Orange 地址（@orange.fr 或 @wanadoo.fr）作为用户名。Orange 建议为邮件应用设置专用密码" +
    "（Espace client > Connexion et sécurité）。",
  aruba: `适用于普通 Aruba 邮箱。认证邮件（PEC）请改用 ${ARUBA_PEC_IMAP_HOST}。`,
  "aruba-pec": "仅适用于 PEC（Posta Elettronica Certificata）地址。",
  xs4all: "XS4ALL 已并入 KPN。现有账户仍可使用这些设置。",
  jazztel: `Jazztel 邮箱运行在 Google 服务器上（${GMAIL_IMAP_HOST}）。请像 Gmail 账户一样登录；Google 通常要求使用应用专用密码。`,
  telmex: "适用于 @prodigy.net.mx、@telmexmail.com 及所有 Telmex 邮箱域名。",
  fibertel: "请使用完整的 @fibertel.com.ar 邮箱地址。Fibertel 封锁了 25 端口。",
  "yandex-tr": "请先在 Yandex 设置中启用 IMAP。邮件客户端需要应用专用密码，可在你的 Yandex ID 中创建。",
  sohu: "请在搜狐邮箱设置中启用 IMAP 并生成授权码。",
  "china-mobile-139": "请在 139 邮箱设置中生成授权码。需要中国移动手机号。",
  "china-telecom-189": "请在 189 邮箱设置中生成授权码。需要中国电信手机号。",
  generic: "请手动输入 IMAP 服务器、端口和加密方式。正确的设置请查看邮件服务商的帮助页面。",
  other: "请手动输入 IMAP 服务器信息。",
};

export const localeHints: Readonly<Record<string, ReadonlyMap<string, string>>> = Object.freeze({
  fr: buildLocaleHints(french, frenchFreeTexts),
  es: buildLocaleHints(spanish, spanishFreeTexts),
  tr: buildLocaleHints(turkish, turkishFreeTexts),
  zh: buildLocaleHints(chinese, chineseFreeTexts),
});

export function providerNote(provider: MailProvider, locale: string): string | undefined {
  const hint = Object.hasOwn(localeHints, locale) ? localeHints[locale].get(provider.id) : undefined;
  if (hint !== undefined) return hint;
  if (locale === "de") return provider.notesDe ?? provider.notes;
  return provider.notes;
}
