// Turns the text of any failed back-end command into a message for the user in the interface language.
import { formatBytes } from "./format";
import { localizedText, type LocalizedText, translate } from "./i18n";
import { type AccountContext, classifyLoginError, loginErrorText } from "./loginErrors";
import type { VaultProblem } from "./types";

export type { AccountContext } from "./loginErrors";

/** The text of any thrown value: an error's message, a string as it is, nothing as the empty text. */
export function errorText(value: unknown): string {
  if (value instanceof Error) return value.message;
  if (typeof value === "string") return value;
  if (value === null || value === undefined) return "";
  return String(value);
}

/** The back end's machine codes (and their details) that the pages look for. */
export const failureCodes = {
  vault: "VAULT_UNAVAILABLE:",
  keystoreMissing: "keystore-missing",
  diskFull: "DISK_FULL:",
  writeFailed: "WRITE_FAILED:",
  recoveryNotWritten: "RECOVERY_NOT_WRITTEN:",
  busy: "BUSY",
  exists: "EXISTS",
  mixedFolder: "MIXED_EXPORT_FOLDER:",
  mixedFormats: "eml+mbox",
  certificateRefused: "CERTIFICATE_REFUSED:",
  certificateUntrusted: "untrusted",
  certificateOtherHost: "other-host",
  certificateDates: "dates",
} as const;

export function vaultProblem(value: unknown): VaultProblem | undefined {
  const text = errorText(value);
  const at = text.indexOf(failureCodes.vault);
  if (at < 0) return undefined;
  const detail = text.slice(at + failureCodes.vault.length).trimStart();
  return detail.startsWith(failureCodes.keystoreMissing) ? "keystore-missing" : "damaged";
}

export function vaultProblemKey(problem: VaultProblem | string | undefined): string {
  return problem === "keystore-missing" ? "errors.vaultKeystoreMissing" : "errors.vaultDamaged";
}

/** The operating systems' own no-space messages, for failures that carry no disk-full code. */
export const diskFullPattern = /no space left on device|not enough space on the disk|\(os error (?:28|112)\)|\bENOSPC\b/i;

/** Where the free bytes may stand after the disk-full code, most reliable form first. */
function freeBytesAfterCode(rest: string): number | undefined {
  const atEnd = /\|(\d+)\s*$/.exec(rest);
  if (atEnd) return Number(atEnd[1]);
  const withUnit = [...rest.matchAll(/(\d+)\s*(?:bytes?|B)\b/gi)].at(-1);
  if (withUnit) return Number(withUnit[1]);
  const afterFree = /free\D{0,16}(\d+)/i.exec(rest);
  if (afterFree) return Number(afterFree[1]);
  const trailing = /(\d+)\s*\)?\s*$/.exec(rest);
  return trailing ? Number(trailing[1]) : undefined;
}

export function diskFullText(text: string, locale: string): string | undefined {
  const at = text.indexOf(failureCodes.diskFull);
  if (at < 0 && !diskFullPattern.test(text)) return undefined;
  const free = at < 0 ? undefined : freeBytesAfterCode(text.slice(at + failureCodes.diskFull.length));
  if (free === undefined || !Number.isFinite(free) || free <= 0) return translate(locale, "errors.diskFullNoAmount");
  return translate(locale, "errors.diskFull").replace("{free}", () => formatBytes(free, locale));
}

/** Names the folder that could not be written; the operating system's detail after the last bar is left out. */
export function writeFailedText(text: string, locale: string): string | undefined {
  const at = text.indexOf(failureCodes.writeFailed);
  if (at < 0) return undefined;
  const rest = text.slice(at + failureCodes.writeFailed.length);
  const bar = rest.lastIndexOf("|");
  const folder = (bar < 0 ? rest : rest.slice(0, bar)).trim();
  return translate(locale, "errors.writeFailed", { folder });
}

/** Only the two file-system codes get a message; every other text is shown as it came. */
export function fileErrorText(text: string, locale: string): string {
  return diskFullText(text, locale) ?? writeFailedText(text, locale) ?? text;
}

/** The back end's cause words of a refused certificate; any other cause gets the general text. */
const certificateKeys: Readonly<Record<string, string>> = {
  [failureCodes.certificateUntrusted]: "loginError.certificateUntrusted",
  [failureCodes.certificateOtherHost]: "loginError.certificateOtherHost",
  [failureCodes.certificateDates]: "loginError.certificateDates",
};

/** A certificate the TLS check refused: the back end sends the cause before the first bar, the details after it. */
export function certificateText(text: string, locale: string): string | undefined {
  const at = text.indexOf(failureCodes.certificateRefused);
  if (at < 0) return undefined;
  const cause = text.slice(at + failureCodes.certificateRefused.length).split("|", 1)[0]!.trim();
  return translate(locale, Object.hasOwn(certificateKeys, cause) ? certificateKeys[cause]! : "loginError.certificateRefused");
}

/** Back-end sentences that have a dictionary text; the first phrase found in the lower-cased text wins. */
export const errorPhraseKeys: readonly (readonly [string, string])[] = [
  ["invalid date filter", "errors.dateFilterInvalid"],
  ["password must have at least", "errors.passwordTooShort"],
  ["not written by korvanta in this session", "errors.folderNotFromSession"],
  ["please run the check", "errors.runCheckAgain"],
  ["not an exported profile file", "errors.importFileInvalid"],
  ["invalid export file", "errors.importFileInvalid"],
  ["unsupported export version", "errors.importFileInvalid"],
  ["too large for a profile export", "errors.importFileTooLarge"],
  ["could not read the file", "errors.fileNotRead"],
];

/** Phrases with their own texts in the six languages. */
export const errorPhraseTexts: readonly (readonly [string, LocalizedText])[] = [
  ["ssl/tls", {
    de: "Die sichere Verbindung wurde abgelehnt. Versuche, in den Verschlüsselungseinstellungen zwischen SSL/TLS und STARTTLS zu wechseln.",
    en: "The secure connection was rejected. Try switching between SSL/TLS and STARTTLS in the encryption settings.",
    fr: "La connexion sécurisée a été refusée. Essayez de basculer entre SSL/TLS et STARTTLS dans les paramètres de chiffrement.",
    es: "La conexión segura fue rechazada. Prueba a cambiar entre SSL/TLS y STARTTLS en los ajustes de cifrado.",
    tr: "Güvenli bağlantı reddedildi. Şifreleme ayarlarında SSL/TLS ile STARTTLS arasında geçiş yapmayı deneyin.",
    zh: "安全连接被拒绝。请尝试在加密设置中切换 SSL/TLS 和 STARTTLS。",
  }],
  ["hostname verification failed", {
    de: "Das Sicherheitszertifikat des Mailservers konnte nicht überprüft werden. Das kann auf ein Netzwerkproblem oder eine veraltete Serverkonfiguration hindeuten. Nutzt du einen eigenen Mailserver mit selbst ausgestelltem Zertifikat, kannst du beim Konto „Zertifikat nicht prüfen“ wählen.",
    en: "The security certificate of the mail server could not be verified. This can indicate a network problem or an outdated server configuration. If you use your own mail server with a self-signed certificate, you can choose “Don’t check the certificate” for that account.",
    fr: "Le certificat de sécurité du serveur de messagerie n’a pas pu être vérifié. Cela peut indiquer un problème réseau ou une configuration serveur obsolète. Si vous utilisez votre propre serveur de messagerie avec un certificat auto-signé, vous pouvez cocher « Ne pas vérifier le certificat » pour ce compte.",
    es: "No se pudo verificar el certificado de seguridad del servidor de correo. Esto puede indicar un problema de red o una configuración del servidor obsoleta. Si usas tu propio servidor de correo con un certificado autofirmado, puedes marcar «No comprobar el certificado» en esa cuenta.",
    tr: "Posta sunucusunun güvenlik sertifikası doğrulanamadı. Bu, bir ağ sorunu veya güncel olmayan bir sunucu yapılandırması olabilir. Kendinden imzalı sertifikası olan kendi posta sunucunuzu kullanıyorsanız, o hesap için “Sertifikayı denetleme” seçeneğini işaretleyebilirsiniz.",
    zh: "无法验证邮件服务器的安全证书。这可能表示网络问题或服务器配置过时。如果你使用的是带自签名证书的自有邮件服务器，可以为该账户勾选“不验证证书”。",
  }],
  ["quota exceeded", {
    de: "Das Zielpostfach ist voll. Schaffe dort Speicherplatz oder erhöhe das Speicherlimit.",
    en: "The destination mailbox is full. Please free up space there or increase the storage limit.",
    fr: "La boîte de destination est pleine. Libérez de l’espace ou augmentez la limite de stockage.",
    es: "El buzón de destino está lleno. Libera espacio o aumenta el límite de almacenamiento.",
    tr: "Hedef posta kutusu dolu. Lütfen yer açın veya depolama sınırını artırın.",
    zh: "目标邮箱已满。请释放空间或增加存储上限。",
  }],
];

export const genericErrorText: LocalizedText = {
  de: "Ein unerwarteter Fehler ist aufgetreten. Bitte versuche es erneut. Falls das Problem bestehen bleibt, kopiere die Details über den Debug-Log.",
  en: "An unexpected error occurred. Please try again. If the problem persists, copy the details from the debug log.",
  fr: "Une erreur inattendue s’est produite. Réessayez. Si le problème persiste, copiez les détails depuis le journal de débogage.",
  es: "Ha ocurrido un error inesperado. Inténtalo de nuevo. Si el problema persiste, copia los detalles del registro de depuración.",
  tr: "Beklenmeyen bir hata oluştu. Lütfen tekrar dene. Sorun devam ederse hata ayıklama günlüğünden detayları kopyala.",
  zh: "发生了意外错误。请重试。如果问题持续存在，请从调试日志中复制详细信息。",
};

/** A plain `"message": "…"` member of a JSON error body, unless its value looks like a template. */
function jsonMessage(text: string): string | undefined {
  const value = /"message"\s*:\s*"([^"]*)"/.exec(text)?.[1];
  return value && !value.includes("{") ? value : undefined;
}

const busyPattern = new RegExp(`^\\s*(?:Error:\\s*)?${failureCodes.busy}\\s*$`);

type Mapping = (text: string, locale: string, context?: AccountContext) => string | undefined;

/** The tests in their fixed order; the first that yields a text decides. */
const mappings: readonly Mapping[] = [
  diskFullText,
  (text, locale) => {
    const problem = vaultProblem(text);
    return problem && translate(locale, vaultProblemKey(problem));
  },
  writeFailedText,
  (text, locale) => (text.includes(failureCodes.recoveryNotWritten) ? translate(locale, "recovery.notWritten") : undefined),
  (text, locale) => (busyPattern.test(text) ? translate(locale, "errors.busy") : undefined),
  (text, locale) => {
    if (!text.includes(failureCodes.mixedFolder)) return undefined;
    const key = text.includes(failureCodes.mixedFormats) ? "errors.plainFolderMixedFormats" : "errors.plainFolderHoldsArchives";
    return translate(locale, key);
  },
  certificateText,
  (text, locale) => {
    const lower = text.toLowerCase();
    const entry = errorPhraseKeys.find(([phrase]) => lower.includes(phrase));
    return entry && translate(locale, entry[1]);
  },
  (text, locale, context) => {
    const cls = classifyLoginError(text);
    return cls && loginErrorText(cls, locale, context);
  },
  jsonMessage,
  (text, locale) => {
    const lower = text.toLowerCase();
    const entry = errorPhraseTexts.find(([phrase]) => lower.includes(phrase));
    return entry && localizedText(entry[1], locale);
  },
];

/** The user-facing message for a back-end failure; `context` names the account's provider for sign-in failures. */
export function mapBackendError(text: string, locale = "en", context?: AccountContext): string {
  for (const mapping of mappings) {
    const message = mapping(text, locale, context);
    if (message !== undefined) return message;
  }
  const lower = text.toLowerCase();
  const looksLikeFailure = lower.includes("error") || lower.includes("failed") || text.includes("{");
  return looksLikeFailure ? localizedText(genericErrorText, locale) : text;
}

export function exportFailedText(value: unknown, locale: string): string {
  return `${translate(locale, "alert.exportFailed")}: ${mapBackendError(errorText(value), locale)}`;
}
