/*
 * Builds the plain-text verification report line by line and joins the lines at the end.
 * ReportWriter keeps references to the result, the context and the language's text tables; its
 * text() calls the parts in the order they appear in the report, and each part appends to the
 * shared list of lines. Columns are measured in display width, not bytes, so that wide characters
 * line up. The padding and masking helpers at the end are also open to other code.
 */
#include "verification/report_document.hpp"

#include <algorithm>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "common/app_version.hpp"
#include "common/ascii.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"
#include "texts/report_texts.hpp"
#include "texts/text_forms.hpp"
#include "verification/job_type_name.hpp"

namespace korvanta {
namespace {

// A longer folder name is not cut: it just pushes the counts of its own row to the right.
constexpr std::size_t kMaxFirstColumn = 60;
constexpr std::size_t kMaxIssueLines = 50;
constexpr std::string_view kDash = " \u2013 ";

// Right-aligns a table cell. Text wider than `width` comes back whole, and the comparison before
// the subtraction keeps the unsigned difference from wrapping.
std::string pad_left(std::string_view text, std::size_t width) {
  std::size_t n = display_width(text);
  return std::string(n < width ? width - n : 0, ' ') + std::string(text);
}

std::string trim_end(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

// Meant for one call of text(): the collected lines are not cleared, so a second call would append
// the report to the first. The result and context must outlive the writer, which holds them by
// reference.
class ReportWriter {
 public:
  ReportWriter(const VerificationResult& v, const ReportContext& c)
      : v_(v), c_(c), t_(report_texts(c.language)), forms_(text_forms(c.language)) {}

  std::string text() {
    add(t_.title);
    add(std::string(display_width(t_.title), '='));
    header();
    add("");
    add(labelled(forms_, t_.result, result_sentence()));
    notes();
    add("");
    folder_table();
    add("");
    method_lines();
    missing_list();
    std::string out;
    for (const std::string& line : lines_) out.append(line).push_back('\n');
    return out;
  }

 private:
  void add(std::string_view line) { lines_.emplace_back(line); }

  void header() {
    std::vector<std::pair<std::string_view, std::string>> pairs = {
        {t_.created, local_time_text(c_.time, "%Y-%m-%d %H:%M")},
        {t_.app_version, std::string(kAppVersion)},
        {t_.job, std::string(job_type_name(c_.job_type, c_.language))},
        {t_.source, mask_email(c_.source)},
        {t_.destination, c_.destination},
    };
    // Added before the widths are measured, so that this label counts towards the column as well.
    if (!v_.format.empty()) pairs.emplace_back(t_.format, ascii_uppercase(v_.format));
    // the label column is as wide as the longest label with its mark, and the blank the form sets before a value
    std::size_t gap = display_width(labelled(forms_, "", "")) - display_width(label_mark(forms_, ""));
    std::size_t longest = 0;
    for (const auto& [label, value] : pairs) longest = std::max(longest, display_width(label_mark(forms_, label)));
    // With a longest marked label of 12 columns and a gap of 1, the values start after 13 columns.
    for (const auto& [label, value] : pairs) add(pad_right(label_mark(forms_, label), longest + gap) + value);
  }

  // Picks one sentence by status first, then by the counts. For "incomplete", missing messages
  // outrank failed checksums, and the larger of the verifier's and the copy tool's missing counts
  // is named: 3 and 5 give 5.
  std::string result_sentence() const {
    if (v_.status == "complete") return v_.expected == 1 ? std::string(t_.one_checked) : fill_count(t_.all_checked, v_.expected);
    if (v_.status != "incomplete") return std::string(t_.not_fully_checked);
    std::uint64_t tool = v_.tool_missing.value_or(0);
    std::optional<std::uint64_t> n;
    if (v_.missing > 0)
      n = std::max(v_.missing, tool);
    else if (tool > 0)
      n = tool;
    // Reached without a number only when neither count is above zero; the sentence then names the
    // failed checksums.
    if (!n) return fill_count(t_.hash_mismatch, v_.hash_failed);
    return *n == 1 ? std::string(t_.missing_one) : fill_count(t_.missing_many, *n);
  }

  void notes() {
    if (v_.note) {
      std::string reason(reason_text(t_, *v_.note));
      add("  " + (v_.note_detail.empty() ? reason : bracketed(forms_, reason, v_.note_detail)));
    }
    if (v_.new_during_run > 0)
      add(v_.new_during_run == 1 ? std::string(t_.arrived_one) : fill_count(t_.arrived_many, v_.new_during_run));
    if (v_.gone_during_run > 0) add(fill_count(t_.gone_during_run, v_.gone_during_run));
    if (v_.elsewhere > 0) add(fill_count(t_.elsewhere, v_.elsewhere));
    if (v_.surplus > 0) add(v_.surplus == 1 ? std::string(t_.surplus_one) : fill_count(t_.surplus_many, v_.surplus));
    for (const RenumberedFolder& r : v_.renumbered)
      add(fill_placeholder(fill_placeholder(t_.renumbered_saved, "{folder}", r.folder), "{target}", r.saved_to));
  }

  static std::string display_name(const FolderCheck& f) {
    if (!f.destination.empty() && f.destination != f.name) return f.name + " -> " + f.destination;
    return f.name;
  }

  void folder_table() {
    std::size_t first = display_width(t_.folder);
    for (const FolderCheck& f : v_.folders) first = std::max(first, display_width(display_name(f)));
    // The cap comes before the 2 blanks of spacing: a longest name of 20 columns gives a column of
    // 22, one of 70 gives 62.
    first = std::min(first, kMaxFirstColumn) + 2;
    const std::string_view headings[] = {t_.col_expected, t_.col_present, t_.col_missing, t_.col_new};
    std::size_t widths[4];
    std::string heading_row = pad_right(t_.folder, first);
    for (std::size_t i = 0; i < 4; ++i) {
      // A column is at least 8 wide, 6 for digits and 2 for spacing; a heading of 9 columns makes
      // it 11. The count rows below reuse these widths.
      widths[i] = std::max<std::size_t>(display_width(headings[i]), 6) + 2;
      heading_row += pad_left(headings[i], widths[i]);
    }
    add(trim_end(heading_row));
    for (const FolderCheck& f : v_.folders) {
      std::string row = pad_right(display_name(f), first);
      // An unchecked folder shows its reason in place of the four counts. For the three reasons
      // named below, present and expected are added as a pair such as 12/40.
      if (f.unchecked) {
        row += "  " + labelled(forms_, t_.not_checked, reason_text(t_, *f.unchecked));
        if (*f.unchecked == "uidvalidity_changed" || *f.unchecked == "uidvalidity_changed_earlier" ||
            *f.unchecked == "entry_refused")
          row = bracketed(forms_, row, std::to_string(f.present) + "/" + std::to_string(f.expected));
      } else {
        const std::uint64_t counts[] = {f.expected, f.present, f.missing, f.new_during_run};
        for (std::size_t i = 0; i < 4; ++i) row += pad_left(std::to_string(counts[i]), widths[i]);
      }
      add(trim_end(row));
    }
  }

  // A migration is described by its compared counts and returns early; other kinds report
  // checksums. At most kMaxIssueLines checksum issues are printed, while the totals above them
  // still cover the whole run.
  void method_lines() {
    if (v_.kind == "migration") {
      add(t_.counts_compared);
      add(t_.checksums_not_applicable);
      if (v_.tool_missing.value_or(0) > 0) add(fill_count(t_.tool_missing, *v_.tool_missing));
      return;
    }
    std::string checksums = fill_placeholder(t_.checksums, "{checked}", std::to_string(v_.hash_checked));
    checksums = fill_placeholder(checksums, "{ok}", std::to_string(v_.hash_verified));
    add(fill_placeholder(checksums, "{bad}", std::to_string(v_.hash_failed)));
    if (v_.mbox_counted > 0) add(fill_count(t_.mbox_not_hashed, v_.mbox_counted));
    for (std::size_t i = 0; i < v_.hash_issues.size() && i < kMaxIssueLines; ++i) add("  " + v_.hash_issues[i]);
  }

  // Adds nothing, not even the heading, when no folder lacks a message.
  void missing_list() {
    if (std::none_of(v_.folders.begin(), v_.folders.end(), [](const FolderCheck& f) { return f.missing > 0; })) return;
    add("");
    add(label_mark(forms_, t_.missing_heading));
    for (const FolderCheck& f : v_.folders) {
      if (f.missing == 0) continue;
      add("  " + bracketed(forms_, f.name, std::to_string(f.missing)));
      for (const MissingItem& item : f.missing_items) {
        // A subject made up of Unicode white space alone counts as blank and gets the placeholder
        // text.
        bool blank = trim_unicode_white_space(item.subject).empty();
        std::string line = "    UID " + std::to_string(item.uid) + std::string(kDash) +
                           (blank ? std::string(t_.no_subject) : item.subject);
        if (!item.date.empty()) line += std::string(kDash) + item.date;
        add(line);
      }
      // With 12 missing and 10 listed the line speaks of 2 more. A folder with no listed items has
      // just its count, and the size comparison also keeps the subtraction from wrapping.
      if (!f.missing_items.empty() && f.missing_items.size() < f.missing)
        add("    " + fill_count(t_.and_more, f.missing - f.missing_items.size()));
    }
  }

  const VerificationResult& v_;
  const ReportContext& c_;
  const ReportTexts& t_;
  const TextForms& forms_;
  std::vector<std::string> lines_;
};

}  // namespace

std::string build_verification_report(const VerificationResult& result, const ReportContext& context) {
  return ReportWriter(result, context).text();
}

std::string mask_email(std::string_view address) {
  std::size_t first = 0;
  // Steps over a whole code point, so a multi-byte first character is not split. An empty address
  // gives "***", and one without "@" its first character and "***".
  if (!address.empty()) next_code_point(address, first);
  std::string out = std::string(address.substr(0, first)) + "***";
  if (std::size_t at = address.find('@'); at != std::string_view::npos) out += address.substr(at);
  return out;
}

// Text that already fills `width` gets no blank at all, so callers include the spacing in the
// width they pass.
std::string pad_right(std::string_view text, std::size_t width) {
  std::size_t n = display_width(text);
  return std::string(text) + std::string(n < width ? width - n : 0, ' ');
}

}  // namespace korvanta
