#include "verification/report_file.hpp"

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

}  // namespace

Expected<std::filesystem::path> write_verification_report(VerificationResult& result,
                                                          const std::filesystem::path& folder,
                                                          const ReportContext& context) {
  std::string text = build_verification_report(result, context);
  std::error_code ec;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  auto dir = FolderHandle::open(folder, {}, true);
  if (ec || !dir)
    return Failure{FailureKind::Other, "Could not create report folder: " + (ec ? ec.message() : dir.failure().text)};
  std::string name = std::string(report_texts(context.language).file_word) + "-" +
                     local_time_text(context.time, "%Y-%m-%d-%H%M") + std::string(kReportExtension);
  std::filesystem::path path = dir->path_of(name), failed;
  // Written aside and moved in; a link or other entry in the report's place is left alone.
  if (std::error_code write_error =
          dir->replace_file(name, "." + name + ".part", std::string(kByteOrderMark) + text, false, &failed))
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
  std::string_view stem(name.data(), name.size() - kReportExtension.size());
  if (stem.size() > kStampBytes) {
    stem.remove_prefix(stem.size() - kStampBytes);
    if (is_continuation_byte(stem.front())) return std::nullopt;
  }
  return std::make_pair(std::string(stem), entry);
}

}  // namespace korvanta
