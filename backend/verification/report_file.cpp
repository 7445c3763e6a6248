#include "verification/report_file.hpp"

#include <sys/stat.h>

#include <fmt/format.h>

#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/utf8.hpp"
#include "texts/report_texts.hpp"

namespace korvanta {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReportExtension = ".txt";
constexpr std::size_t kStampBytes = 15;

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// "<stem>.txt", or for a later report of the same minute "<stem>-2.txt", "<stem>-3.txt", … : the
// first name no earlier report of the folder has. An entry of another kind (a link) ends the search
// at its name, where writing the report is then refused.
std::string free_report_name(const FolderHandle& dir, const std::string& stem) {
  std::string name = stem + std::string(kReportExtension);
  struct stat st;
  for (unsigned n = 2; dir.status(name, st) && S_ISREG(st.st_mode); ++n)
    name = stem + "-" + std::to_string(n) + std::string(kReportExtension);
  return name;
}

// Whether the text ends in a stamp of the form "2025-03-09-1405".
bool ends_in_stamp(std::string_view text) {
  if (text.size() < kStampBytes) return false;
  std::string_view stamp = text.substr(text.size() - kStampBytes);
  for (std::size_t i = 0; i < stamp.size(); ++i)
    if ((i == 4 || i == 7 || i == 10) ? stamp[i] != '-' : (stamp[i] < '0' || stamp[i] > '9')) return false;
  return true;
}

// The stem without a later report's number ("-2" … "-9999" after a stamp), and that number.
std::pair<std::string_view, unsigned> numbered_stem(std::string_view stem) {
  std::size_t dash = stem.rfind('-');
  if (dash == std::string_view::npos || !ends_in_stamp(stem.substr(0, dash)) || stem.size() - dash - 1 > 4 ||
      dash + 1 == stem.size())
    return {stem, 0};
  unsigned n = 0;
  for (char c : stem.substr(dash + 1)) {
    if (c < '0' || c > '9') return {stem, 0};
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return n >= 2 ? std::pair{stem.substr(0, dash), n} : std::pair{stem, 0u};
}

}  // namespace

Expected<std::filesystem::path> write_verification_report(VerificationResult& result,
                                                          const std::filesystem::path& folder,
                                                          const ReportContext& context) {
  std::string text = build_verification_report(result, context);
  std::error_code ec;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  auto dir = FolderHandle::open(folder, {}, IfMissing::Create);
  if (ec || !dir)
    return Failure{FailureKind::Other, "Could not create report folder: " + (ec ? ec.message() : dir.failure().text)};
  std::string name = free_report_name(
      *dir, std::string(report_texts(context.language).file_word) + "-" + local_time_text(context.time, "%Y-%m-%d-%H%M"));
  std::filesystem::path path = dir->path_of(name), failed;
  // Written aside and moved in; a link or other entry in the report's place is left alone.
  if (std::error_code write_error = dir->replace_file(name, "." + name + ".part", std::string(kByteOrderMark) + text,
                                                      Durability::Cached, &failed))
    return file_failure("Could not write verification report", failed, write_error);
  result.report_path = utf8_lossy(path.native());
  result.report_text = std::move(text);
  return path;
}

bool is_verification_report_name(std::string_view name) {
  for (std::string_view language : {"de", "en", "fr", "es", "tr", "zh"}) {
    std::string prefix = std::string(report_texts(language).file_word) + "-";
    if (name.starts_with(prefix)) return name.ends_with(kReportExtension);
  }
  return false;
}

std::optional<std::pair<std::string, std::filesystem::path>> parse_report_file_name(
    const std::filesystem::path& entry) {
  std::string name = utf8_lossy(entry.filename().native());
  if (name.size() < kReportExtension.size() || !name.ends_with(kReportExtension) || !is_verification_report_name(name))
    return std::nullopt;
  auto [stem, later] = numbered_stem(std::string_view(name.data(), name.size() - kReportExtension.size()));
  if (stem.size() > kStampBytes) {
    stem.remove_prefix(stem.size() - kStampBytes);
    if (is_continuation_byte(stem.front())) return std::nullopt;
  }
  // A later report of the same minute sorts after the earlier ones.
  std::string stamp(stem);
  if (later > 0) stamp += fmt::format("-{:04}", later);
  return std::make_pair(std::move(stamp), entry);
}

}  // namespace korvanta
