import { describe, expect, it } from "vitest";
import type { LocaleCode } from "../i18n";
import { translations } from "./index";

// One name per thing: wherever the English text names it, each language uses its agreed term.
type Term = { english: RegExp; names: Partial<Record<LocaleCode, RegExp>> };

const glossary: Term[] = [
  {
    english: /recovery code/i,
    names: {
      de: /Wiederherstellungscode/i,
      fr: /code de récupération/i,
      es: /código de recuperación/i,
      tr: /kurtarma kod/i,
      zh: /恢复码/,
    },
  },
  {
    english: /recovery file/i,
    names: {
      de: /Wiederherstellungsdatei/i,
      fr: /fichier de récupération/i,
      es: /fichero de recuperación/i,
      tr: /kurtarma dosya/i,
      zh: /恢复文件/,
    },
  },
  {
    english: /verification report/i,
    names: {
      de: /Prüfbericht/i,
      fr: /rapport de vérification/i,
      es: /informe de verificación/i,
      tr: /doğrulama rapor/i,
      zh: /校验报告/,
    },
  },
  {
    english: /\bencrypted archive/i,
    names: {
      de: /verschlüsselte[nrs]? Archiv/i,
      fr: /archives? chiffrée/i,
      es: /paquetes? cifrados?/i,
      tr: /şifreli (bir )?arşiv/i,
      zh: /加密归档/,
    },
  },
  {
    english: /unencrypted folder/i,
    names: {
      de: /unverschlüsselte[nr]? Ordner/i,
      fr: /dossiers? non chiffré/i,
      es: /carpetas? sin cifrar/i,
      tr: /şifrelenmemiş/i,
      zh: /未加密的?文件夹/,
    },
  },
  { english: /app password/i, names: { de: /App-Passw/i } },
  { english: /\bjobs?\b/i, names: { de: /Auftr/i, fr: /opération/i, es: /tarea/i, tr: /[iİ]şlem/, zh: /任务/ } },
  { english: /\be-?mails?\b/i, names: { de: /E\u2011Mail/i } },
  {
    english: /mailbox(?!\.org)/i,
    names: { de: /postf/i, fr: /boîte/i, es: /buzón|buzones/i, tr: /posta kutu/i, zh: /邮箱/ },
  },
  {
    english: /(Open|Read) & Search/,
    names: { de: /Öffnen & Suchen/, fr: /Ouvrir et rechercher/i, es: /Abrir y buscar/i, tr: /Aç ve Ara/, zh: /打开与搜索/ },
  },
  // packing emails into a file, not the way a ZIP file compresses them
  { english: /\bpack(ed|aging)?\b(?! in a way)/i, names: { fr: /empaquet/i } },
  { english: /\bunpack/i, names: { fr: /extra(i|y|ct)/i, es: /extr[aá]/i } },
  { english: /\bbackups?\b/i, names: { de: /Sicherung/i, fr: /sauvegard/i, es: /copias? de seguridad/i, zh: /备份/ } },
  {
    english: /test run|dry run/i,
    names: { de: /Testlauf/i, fr: /simulation/i, es: /prueba/i, tr: /deneme/i, zh: /试运行/ },
  },
  {
    english: /\bprovider/i,
    names: { de: /Anbieter/i, fr: /fournisseur/i, es: /proveedor/i, tr: /sağlayıcı/i, zh: /服务商/ },
  },
  {
    english: /password/i,
    names: { de: /passw/i, fr: /mots? de passe/i, es: /contraseña/i, tr: /parola|şifre/i, zh: /密码/ },
  },
  { english: /\bfolders?\b/i, names: { de: /ordner/i, fr: /dossier/i, es: /carpeta/i, tr: /klasör/i, zh: /文件夹/ } },
  { english: /\bsign(ed)?[ -]in\b/i, names: { de: /meld/i } },
  { english: /\bcontacts\b/i, names: { de: /Kontakt/i, es: /contacto/i } },
  { english: /\bevents?\b/i, names: { de: /Termin/i, fr: /rendez-vous/i, es: /cita/i, tr: /randevu/i } },
  { english: /\btasks?\b/i, names: { de: /Aufgabe/i } },
  { english: /\battachments?\b/i, names: { de: /Anh/i, fr: /pièce/i, es: /adjunto/i, tr: /ek/i, zh: /附件/ } },
  { english: /\bchecksums?\b/i, names: { de: /Prüfsumme/i, fr: /somme/i, es: /suma/i, tr: /sağlama/i, zh: /校验和/ } },
  {
    english: /\bclipboard/i,
    names: { de: /Zwischenablage/i, fr: /presse-papiers/i, es: /portapapeles/i, tr: /pano/i, zh: /剪贴板/ },
  },
  { english: /\bdestination\b/i, names: { de: /Ziel/i, es: /destino/i, tr: /hedef/i, zh: /目标/ } },
  { english: /\bsource\b/i, names: { de: /Quell/i, fr: /source/i, zh: /源/ } },
];

const withoutPlaceholders = (text: string) => text.replace(/\{[A-Za-z]+\}/g, "");

const cases = glossary.flatMap(({ english, names }) =>
  (Object.entries(names) as [LocaleCode, RegExp][]).map(([code, name]) => ({ code, english, name })),
);

// Wordings that read wrong to a native speaker, with what each language says instead.
const avoided: [LocaleCode, RegExp, string][] = [
  ["fr", /manqu\w* dans/i, "« absent de »"],
  ["fr", /regroup/i, "« empaqueter »"],
  ["es", /\barchivos?\b/i, "«fichero» for a file, «paquete» for an archive"],
  ["es", /yo mismo/i, "«a mano»"],
  ["es", /Google Contactos/, "«Contactos de Google»"],
  ["de", /Konto von Arbeit/, "„Arbeits- oder Schulkonto“"],
  ["zh", /你/, "您"],
  ["zh", /页眉|返回密码/, "顶栏, 返回输入密码"],
  ["zh", /(?<!…)…(?!…)/, "……"],
  ["tr", /Taşıdığınız posta kutusu/, "Taşınacağınız posta kutusu"],
];
const linuxOnly = /macOS|Windows|Finder/;

describe("wording", () => {
  it.each(avoided)("%s avoids %s (writes %s)", (code, wrong) => {
    const table = translations[code];
    expect(Object.keys(table).filter((key) => wrong.test(table[key]))).toEqual([]);
  });

  it.each(Object.keys(translations) as LocaleCode[])("%s names the keystore of a Linux desktop", (code) => {
    expect(translations[code]["errors.vaultKeystoreMissing"]).not.toMatch(linuxOnly);
  });
});

describe("terms", () => {
  it.each(cases)("$code names $english as $name", ({ code, english, name }) => {
    const en = translations.en;
    const table = translations[code];
    const keys = Object.keys(en).filter((key) => english.test(withoutPlaceholders(en[key])));
    expect(keys.length).toBeGreaterThan(0);
    expect(keys.filter((key) => !name.test(table[key]))).toEqual([]);
  });
});
