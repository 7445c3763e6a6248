#pragma once
// The texts of the verification report in its six languages (English, German, French, Spanish,
// Turkish, Chinese): constants of the program, chosen by the job's two-letter language code.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvanta {

struct ReportTexts {
  std::string_view file_word;  // first part of the report's file name (plain ASCII)
  std::string_view title;
  std::string_view created;
  std::string_view app_version;
  std::string_view job;
  std::string_view source;
  std::string_view destination;
  std::string_view format;
  std::string_view result;
  std::string_view folder;
  std::string_view col_expected;
  std::string_view col_present;
  std::string_view col_missing;
  std::string_view col_new;
  std::string_view all_checked;  // "{n}": every count but 1
  std::string_view one_checked;
  std::string_view missing_many;
  std::string_view missing_one;
  std::string_view not_fully_checked;
  std::string_view hash_mismatch;
  std::string_view arrived_many;
  std::string_view arrived_one;
  std::string_view gone_during_run;
  std::string_view elsewhere;
  std::string_view surplus_many;
  std::string_view surplus_one;
  std::string_view renumbered_saved;  // "{folder}" and "{target}"
  std::string_view new_from_date;     // "{date}"
  std::string_view checksums;         // "{checked}", "{ok}" and "{bad}"
  std::string_view checksums_not_applicable;
  std::string_view mbox_not_hashed;
  std::string_view counts_compared;
  std::string_view tool_missing;
  std::string_view missing_heading;
  std::string_view no_subject;
  std::string_view and_more;
  std::string_view not_checked;
  std::string_view reason_list_failed;
  std::string_view reason_uidvalidity_changed;
  std::string_view reason_uidvalidity_changed_earlier;
  std::string_view reason_count_failed;
  std::string_view reason_entry_refused;
  std::string_view reason_other;
};

// The table of "de", "fr", "es", "tr" or "zh" (exact, case-sensitive); English for every other
// code, "en", "", "de-DE" and "DE" included.
template <class Texts>
const Texts& in_language(std::string_view language, const Texts& en, const Texts& de, const Texts& fr,
                         const Texts& es, const Texts& tr, const Texts& zh) {
  if (language == "de") return de;
  if (language == "fr") return fr;
  if (language == "es") return es;
  if (language == "tr") return tr;
  if (language == "zh") return zh;
  return en;
}

// The texts of the language (in_language's choice).
const ReportTexts& report_texts(std::string_view language);

// The text with every "{n}" replaced by the count's decimal digits.
std::string fill_count(std::string_view text, std::uint64_t count);

// Every occurrence of `placeholder` replaced by `value`.
std::string fill_placeholder(std::string_view text, std::string_view placeholder, std::string_view value);

// The sentence for a reason code of a folder or a check: "list_failed", "count_failed",
// "uidvalidity_changed", "uidvalidity_changed_earlier", "entry_refused"; reason_other for any other code.
std::string_view reason_text(const ReportTexts& texts, std::string_view code);

}  // namespace korvanta
