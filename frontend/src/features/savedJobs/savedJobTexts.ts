// Notices about single saved jobs or kept runs that could not be read or carried, naming them.
import { formatNumber } from "../../core/format";
import { localizedText, type LocalizedText } from "../../core/i18n";

interface CountedText {
  one: LocalizedText;
  other: LocalizedText;
}

const notices = {
  exportLeftOut: {
    one: {
      de: "1 gespeicherter Auftrag konnte nicht gelesen werden und fehlt im Export: {names}",
      en: "1 saved job could not be read and was left out of the export: {names}",
      fr: "1 opération enregistrée n’a pas pu être lue et est absente de l’export\u00a0: {names}",
      es: "No se ha podido leer 1 tarea guardada y no está en la exportación: {names}",
      tr: "1 kayıtlı işlem okunamadı ve dışa aktarmaya alınmadı: {names}",
      zh: "1 个已保存的任务无法读取，未包含在导出中：{names}",
    },
    other: {
      de: "{n} gespeicherte Aufträge konnten nicht gelesen werden und fehlen im Export: {names}",
      en: "{n} saved jobs could not be read and were left out of the export: {names}",
      fr: "{n} opérations enregistrées n’ont pas pu être lues et sont absentes de l’export\u00a0: {names}",
      es: "No se han podido leer {n} tareas guardadas y no están en la exportación: {names}",
      tr: "{n} kayıtlı işlem okunamadı ve dışa aktarmaya alınmadı: {names}",
      zh: "{n} 个已保存的任务无法读取，未包含在导出中：{names}",
    },
  },
  importNotSaved: {
    one: {
      de: "1 der importierten Aufträge konnte nicht gespeichert werden: {names}",
      en: "1 of the imported jobs could not be saved: {names}",
      fr: "1 des opérations importées n’a pas pu être enregistrée\u00a0: {names}",
      es: "No se ha podido guardar 1 de las tareas importadas: {names}",
      tr: "İçe aktarılan işlemlerden 1 tanesi kaydedilemedi: {names}",
      zh: "导入的任务中有 1 个无法保存：{names}",
    },
    other: {
      de: "{n} der importierten Aufträge konnten nicht gespeichert werden: {names}",
      en: "{n} of the imported jobs could not be saved: {names}",
      fr: "{n} des opérations importées n’ont pas pu être enregistrées\u00a0: {names}",
      es: "No se han podido guardar {n} de las tareas importadas: {names}",
      tr: "İçe aktarılan işlemlerden {n} tanesi kaydedilemedi: {names}",
      zh: "导入的任务中有 {n} 个无法保存：{names}",
    },
  },
  listUnreadable: {
    one: {
      de: "1 gespeicherter Auftrag konnte nicht gelesen werden: {names}",
      en: "1 saved job could not be read: {names}",
      fr: "1 opération enregistrée n’a pas pu être lue\u00a0: {names}",
      es: "No se ha podido leer 1 tarea guardada: {names}",
      tr: "1 kayıtlı işlem okunamadı: {names}",
      zh: "1 个已保存的任务无法读取：{names}",
    },
    other: {
      de: "{n} gespeicherte Aufträge konnten nicht gelesen werden: {names}",
      en: "{n} saved jobs could not be read: {names}",
      fr: "{n} opérations enregistrées n’ont pas pu être lues\u00a0: {names}",
      es: "No se han podido leer {n} tareas guardadas: {names}",
      tr: "{n} kayıtlı işlem okunamadı: {names}",
      zh: "{n} 个已保存的任务无法读取：{names}",
    },
  },
  historyUnreadable: {
    one: {
      de: "1 Eintrag des Verlaufs konnte nicht gelesen werden: {names}",
      en: "1 history entry could not be read: {names}",
      fr: "1 entrée de l’historique n’a pas pu être lue\u00a0: {names}",
      es: "No se ha podido leer 1 entrada del historial: {names}",
      tr: "Geçmişteki 1 kayıt okunamadı: {names}",
      zh: "1 条历史记录无法读取：{names}",
    },
    other: {
      de: "{n} Einträge des Verlaufs konnten nicht gelesen werden: {names}",
      en: "{n} history entries could not be read: {names}",
      fr: "{n} entrées de l’historique n’ont pas pu être lues\u00a0: {names}",
      es: "No se han podido leer {n} entradas del historial: {names}",
      tr: "Geçmişteki {n} kayıt okunamadı: {names}",
      zh: "{n} 条历史记录无法读取：{names}",
    },
  },
} satisfies Record<string, CountedText>;

export type SavedJobsNotice = keyof typeof notices;

/** The notice for the named jobs, counted in the language's number format. */
export function savedJobsNoticeText(notice: SavedJobsNotice, names: readonly string[], locale: string): string {
  const form = names.length === 1 ? notices[notice].one : notices[notice].other;
  const text = localizedText(form, locale);
  return text.replace("{n}", () => formatNumber(names.length, locale)).replace("{names}", () => names.join(", "));
}
