// The help centre's articles in their order, their categories, and the site's page for each article.
import type { LocaleCode } from "../../core/i18n";
import { sitePageLink } from "../../features/settings/helpLinks";

export type HelpCategory = "getting-started" | "migration" | "backup" | "results" | "settings" | "troubleshooting";
export type HelpLinkKey = "sourceSafety" | "freeUpStorage" | "migrate" | "backup" | "openBackup" | "signIn";

export interface HelpArticle {
  id: string;
  /** The dictionary keys are `helpArticle.<key>.title` and `helpArticle.<key>.content`. */
  key: string;
  category: HelpCategory;
  link?: HelpLinkKey;
}

export const helpArticles: readonly HelpArticle[] = [
  { id: "first-steps", key: "firstSteps", category: "getting-started" },
  { id: "source-safe", key: "sourceSafe", category: "getting-started", link: "sourceSafety" },
  { id: "choosing-job-type", key: "choosingJobType", category: "getting-started", link: "freeUpStorage" },
  { id: "migration-setup", key: "migrationSetup", category: "migration", link: "migrate" },
  { id: "backup-archive", key: "backupArchive", category: "backup", link: "backup" },
  { id: "recovery-code", key: "recoveryCode", category: "backup", link: "openBackup" },
  { id: "explorer", key: "explorer", category: "backup", link: "openBackup" },
  { id: "open-backup", key: "openBackup", category: "backup", link: "openBackup" },
  { id: "verification-report", key: "verificationReport", category: "results" },
  { id: "job-stopped", key: "jobStopped", category: "results" },
  { id: "saved-jobs", key: "savedJobs", category: "settings" },
  { id: "large-view", key: "largeView", category: "settings" },
  { id: "sign-in-help", key: "signInHelp", category: "troubleshooting", link: "signIn" },
  { id: "slow-transfer", key: "slowTransfer", category: "troubleshooting" },
  { id: "support", key: "support", category: "troubleshooting" },
];

export const helpCategories: readonly { id: HelpCategory; nameKey: string }[] = [
  { id: "getting-started", nameKey: "helpCategory.gettingStarted" },
  { id: "migration", nameKey: "helpCategory.migration" },
  { id: "backup", nameKey: "helpCategory.backup" },
  { id: "results", nameKey: "helpCategory.results" },
  { id: "settings", nameKey: "helpCategory.settings" },
  { id: "troubleshooting", nameKey: "helpCategory.troubleshooting" },
];

export const titleKey = (article: HelpArticle) => `helpArticle.${article.key}.title`;
export const contentKey = (article: HelpArticle) => `helpArticle.${article.key}.content`;

const pagePaths: Record<HelpLinkKey, Record<LocaleCode, string>> = {
  sourceSafety: { de: "quelle-bleibt-unveraendert", en: "source-stays-unchanged", fr: "source-reste-inchangee", es: "fuente-sin-cambios", tr: "kaynak-degismez", zh: "yuantou-anquan" },
  freeUpStorage: { de: "speicherplatz-freigeben", en: "free-up-storage", fr: "boite-mail-pleine", es: "buzon-de-correo-lleno", tr: "depolama-bosalt", zh: "shifang-kongjian" },
  migrate: { de: "emails-umziehen", en: "migrate-emails", fr: "migrer-emails", es: "migrar-correos", tr: "e-posta-tasima", zh: "youjian-qianyi" },
  backup: { de: "emails-sichern", en: "backup-emails", fr: "sauvegarder-emails", es: "respaldar-correos", tr: "e-posta-yedekleme", zh: "youjian-beifen" },
  openBackup: { de: "email-backup-oeffnen", en: "open-email-backup", fr: "ouvrir-sauvegarde-emails", es: "abrir-respaldo-de-correos", tr: "e-posta-yedegi-acma", zh: "youjian-beifen-dakai" },
  signIn: { de: "anmeldehilfe", en: "sign-in-help", fr: "aide-connexion", es: "ayuda-inicio-sesion", tr: "giris-yardimi", zh: "qq-youxiang-shouquanma" },
};

/** The article's page in the language, else the English page with the text that says it is in English. */
export function articleLink(link: HelpLinkKey, locale: string): { url: string; textKey: string } {
  const paths = pagePaths[link];
  if (Object.hasOwn(paths, locale)) return { url: sitePageLink(locale, paths[locale as LocaleCode]), textKey: "help.moreOnWebsite" };
  return { url: sitePageLink("en", paths.en), textKey: "help.moreOnWebsiteEn" };
}
