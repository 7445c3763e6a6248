/*
 * Keeps the wording of the HTML job report in six compile-time tables and picks one by language
 * code. Each table mixes texts written here with texts that page_text finds under a fixed key, so
 * a change in the page dictionary also changes the report. The lookups run while compiling and the
 * tables are constant afterwards, so nothing has to be set up before the first call. The choice
 * itself, with its fallback to English, is left to in_language, which other text tables of the
 * program use as well.
 */
#include "texts/job_report_labels.hpp"

#include "texts/page_texts.hpp"
#include "texts/report_texts.hpp"

namespace korvanta {
namespace {

// A text the page dictionary holds word for word is taken from it (tools/page_texts.py).
using page_texts::page_text;

// The initializers must stand in the order of the members of JobReportLabels, or the table does
// not compile. A label that is left out does compile and becomes an empty text, so a new label
// needs its line in all six tables. This is the only table with the 12-hour clock, and its date
// begins with the month: 5 March at 13:10 is written with 03/05 in front and 1:10 PM behind.
constexpr JobReportLabels kEnglish{
    .title = "Report",
    .status_ok = "Completed successfully",
    .status_warnings = "Completed with warnings",
    .status_errors = "Errors occurred",
    .source = page_text("en", "jobs.source"),
    .server = "Server",
    .destination = page_text("en", "jobs.destination"),
    .saved_to = page_text("en", "finished.savedTo"),
    .duration = "Duration",
    .messages = "Messages",
    .transferred = page_text("en", "finished.transferred"),
    .folders = page_text("en", "jobs.folders"),
    .start = page_text("en", "jobs.start"),
    .end = page_text("en", "jobs.end"),
    .warnings = page_text("en", "jobs.warnings"),
    .errors = page_text("en", "jobs.errors"),
    .read_only = "Source mailbox not modified — read-only access",
    .generated_with = "Generated with",
    .credentials = "Credentials were not shared with third parties.",
    .incremental = page_text("en", "jobs.incremental"),
    .site_path = "/en",
    .this_computer = "This computer",
    .time_form = {"%m/%d/%Y", true},
    .number_form = {",", ".", 4, "KB", "MB", "GB"},
};

// saved_to is written out here, while the English, French and Spanish tables look up
// finished.savedTo; putting the lookup in its place could change the printed words. The date has
// the day first and dots, so 5 March begins with 05.03. and 13:10 stays 13:10.
constexpr JobReportLabels kGerman{
    .title = "Bericht",
    .status_ok = "Erfolgreich abgeschlossen",
    .status_warnings = "Abgeschlossen mit Hinweisen",
    .status_errors = "Fehler aufgetreten",
    .source = page_text("de", "jobs.source"),
    .server = "Server",
    .destination = page_text("de", "jobs.destination"),
    .saved_to = "Gespeichert in",
    .duration = "Dauer",
    .messages = "Nachrichten",
    .transferred = page_text("de", "finished.transferred"),
    .folders = page_text("de", "jobs.folders"),
    .start = page_text("de", "jobs.start"),
    .end = page_text("de", "jobs.end"),
    .warnings = page_text("de", "jobs.warnings"),
    .errors = page_text("de", "jobs.errors"),
    .read_only = "Quellpostfach nicht verändert — nur Lesezugriff",
    .generated_with = "Erstellt mit",
    .credentials = "Zugangsdaten wurden nicht an Dritte übermittelt.",
    .incremental = page_text("de", "jobs.incremental"),
    .site_path = "",
    .this_computer = "Dieser Computer",
    .time_form = {"%d.%m.%Y", false},
    .number_form = {".", ",", 4, "KB", "MB", "GB"},
};

constexpr JobReportLabels kFrench{
    .title = "Rapport",
    .status_ok = "Terminé avec succès",
    .status_warnings = "Terminé avec avertissements",
    .status_errors = "Des erreurs se sont produites",
    .source = page_text("fr", "jobs.source"),
    .server = "Serveur",
    .destination = page_text("fr", "jobs.destination"),
    .saved_to = page_text("fr", "finished.savedTo"),
    .duration = "Durée",
    .messages = "Messages",
    .transferred = page_text("fr", "finished.transferred"),
    .folders = page_text("fr", "jobs.folders"),
    .start = page_text("fr", "jobs.start"),
    .end = page_text("fr", "jobs.end"),
    .warnings = page_text("fr", "jobs.warnings"),
    .errors = page_text("fr", "jobs.errors"),
    .read_only = "Boîte source non modifiée — accès en lecture seule",
    .generated_with = "Généré avec",
    .credentials = "Les identifiants n\u2019ont pas été partagés avec des tiers.",
    .incremental = "Incrémentiel",
    .site_path = "/fr",
    .this_computer = "Cet ordinateur",
    .time_form = {"%d/%m/%Y", false},
    .number_form = {"\u202f", ",", 4, "Ko", "Mo", "Go"},
};

// The language code is repeated in each lookup. When a table is copied for another language, every
// one of them must be changed, or single labels silently stay in the old language.
constexpr JobReportLabels kSpanish{
    .title = "Informe",
    .status_ok = "Completado con éxito",
    .status_warnings = "Completado con advertencias",
    .status_errors = "Se produjeron errores",
    .source = page_text("es", "jobs.source"),
    .server = "Servidor",
    .destination = page_text("es", "jobs.destination"),
    .saved_to = page_text("es", "finished.savedTo"),
    .duration = "Duración",
    .messages = "Mensajes",
    .transferred = page_text("es", "finished.transferred"),
    .folders = page_text("es", "jobs.folders"),
    .start = page_text("es", "jobs.start"),
    .end = page_text("es", "jobs.end"),
    .warnings = page_text("es", "jobs.warnings"),
    .errors = page_text("es", "jobs.errors"),
    .read_only = "Buzón de origen no modificado — acceso de solo lectura",
    .generated_with = "Generado con",
    .credentials = "Las credenciales no se compartieron con terceros.",
    .incremental = page_text("es", "jobs.incremental"),
    .site_path = "/es",
    .this_computer = "Este equipo",
    .time_form = {"%d/%m/%Y", false},
    .number_form = {".", ",", 5, "KB", "MB", "GB"},
};

// saved_to is written out, as in the German and Chinese tables. The date and clock follow the same
// form as the German ones.
constexpr JobReportLabels kTurkish{
    .title = "Rapor",
    .status_ok = "Başarıyla tamamlandı",
    .status_warnings = "Uyarılarla tamamlandı",
    .status_errors = "Hatalar oluştu",
    .source = page_text("tr", "jobs.source"),
    .server = "Sunucu",
    .destination = page_text("tr", "jobs.destination"),
    .saved_to = "Kaydedildi",
    .duration = "Süre",
    .messages = "Mesajlar",
    .transferred = page_text("tr", "finished.transferred"),
    .folders = page_text("tr", "jobs.folders"),
    .start = page_text("tr", "jobs.start"),
    .end = page_text("tr", "jobs.end"),
    .warnings = page_text("tr", "jobs.warnings"),
    .errors = page_text("tr", "jobs.errors"),
    .read_only = "Kaynak posta kutusu değiştirilmedi — salt okunur erişim",
    .generated_with = "Oluşturan",
    .credentials = "Kimlik bilgileri üçüncü taraflarla paylaşılmadı.",
    .incremental = page_text("tr", "jobs.incremental"),
    .site_path = "/tr",
    .this_computer = "Bu bilgisayar",
    .time_form = {"%d.%m.%Y", false},
    .number_form = {".", ",", 4, "KB", "MB", "GB"},
};

constexpr JobReportLabels kChinese{
    .title = "报告",
    .status_ok = "成功完成",
    .status_warnings = "完成\uff08有警告\uff09",
    .status_errors = "出现错误",
    .source = page_text("zh", "jobs.source"),
    .server = "服务器",
    .destination = page_text("zh", "jobs.destination"),
    .saved_to = "保存至",
    .duration = "耗时",
    .messages = "邮件",
    .transferred = page_text("zh", "finished.transferred"),
    .folders = page_text("zh", "jobs.folders"),
    .start = page_text("zh", "jobs.start"),
    .end = page_text("zh", "jobs.end"),
    .warnings = page_text("zh", "jobs.warnings"),
    .errors = page_text("zh", "jobs.errors"),
    .read_only = "源邮箱未被修改——仅读取访问",
    .generated_with = "生成工具：",
    .credentials = "凭据未与第三方共享。",
    .incremental = page_text("zh", "jobs.incremental"),
    .site_path = "/zh",
    .this_computer = "本机",
    .time_form = {"%Y/%m/%d", false},
    .number_form = {",", ".", 4, "KB", "MB", "GB"},
};

}  // namespace

// Returns a reference to one of the constant tables above, so the result stays valid for the whole
// run and nothing is copied.
const JobReportLabels& job_report_labels(std::string_view language) {
  // The six tables have the same type, so two swapped arguments would compile and give a reader
  // the wrong language. The order is fixed by in_language: en, de, fr, es, tr, zh.
  return in_language(language, kEnglish, kGerman, kFrench, kSpanish, kTurkish, kChinese);
}

}  // namespace korvanta
