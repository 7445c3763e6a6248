/*
 * Builds the job type names of six languages while compiling and returns the table that
 * in_language picks for a code.
 */
#include "texts/job_type_labels.hpp"

#include "texts/page_texts.hpp"
#include "texts/report_texts.hpp"

namespace korvanta {
namespace {

using page_texts::page_text;

// Being consteval, the lookups cannot slip into run time. The three values fill JobTypeLabels by
// position: migration, backup, archive.
consteval JobTypeLabels in_words_of(std::string_view language) {
  return {page_text(language, "jobType.migration"), page_text(language, "jobType.backup"),
          page_text(language, "jobType.archive")};
}

// The window calls a migration "Transfer"; the English reports keep "Migration".
constexpr JobTypeLabels kEnglish{"Migration", page_text("en", "jobType.backup"), page_text("en", "jobType.archive")};
constexpr JobTypeLabels kGerman = in_words_of("de");
constexpr JobTypeLabels kFrench = in_words_of("fr");
constexpr JobTypeLabels kSpanish = in_words_of("es");
constexpr JobTypeLabels kTurkish = in_words_of("tr");
constexpr JobTypeLabels kChinese = in_words_of("zh");

}  // namespace

// The reference points to a constant table and stays valid for the whole run.
const JobTypeLabels& job_type_labels(std::string_view language) {
  return in_language(language, kEnglish, kGerman, kFrench, kSpanish, kTurkish, kChinese);
}

}  // namespace korvanta
