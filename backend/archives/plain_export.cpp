#include "archives/plain_export.hpp"

#include <system_error>

#include "archives/archive_test_hooks.hpp"
#include "common/failure_codes.hpp"
#include "common/folder_handle.hpp"
#include "common/path_parts.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

const char* const kNotChecked = "The archive has not been checked or has changed since; the folder was not deleted";

Expected<void> check_export_folder_name(const fs::path& source) {
  std::string name = utf8_lossy(last_path_name(source));
  std::error_code ec;
  bool named = name.starts_with("archive-") || name.starts_with("backup-");
  if (!named || !fs::is_directory(source, ec))
    return Failure(FailureKind::InvalidInput, "Not a Korvanta export folder");
  return {};
}

bool same_canonical(const fs::path& a, const fs::path& b) {
  std::error_code ec_a, ec_b;
  auto ca = fs::canonical(a, ec_a);
  auto cb = fs::canonical(b, ec_b);
  return !ec_a && !ec_b && same_path_any_separator(ca, cb);
}

Expected<void> check_written_in_this_run(SharedPathList& written_paths, const fs::path& source) {
  auto written = copy_path_list(written_paths);
  if (!written) return Failure(FailureKind::Other, "Export state unavailable");
  for (const auto& w : *written)
    if (same_path_any_separator(w, source) || same_canonical(w, source)) return {};
  return with_sentence(kNotFromSessionText, Failure(FailureKind::NotFromSession));
}

Expected<void> check_checked_and_unchanged(ArchiveCheckRecords& records, const fs::path& source,
                                           const fs::path& archive) {
  auto record = find_check_record(records, source, archive);
  if (!record) return record.failure();
  if (!*record) return Failure(FailureKind::Other, kNotChecked);
  // The folder must still hold exactly the files the check compared.
  auto files = compared_file_list(source, (*record)->manifest);
  if (!files || *files != (*record)->files) return Failure(FailureKind::Other, kNotChecked);
  return {};
}

}  // namespace

void scan_export_folder(const fs::path& folder, ExportFolderKinds& kinds) {
  std::error_code ec;
  fs::directory_iterator entries(folder, ec);
  if (ec) return;
  for (auto it = entries; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    std::error_code status_ec;
    if (it->symlink_status(status_ec).type() == fs::file_type::directory) {
      scan_export_folder(it->path(), kinds);
      continue;
    }
    std::string name = full_lowercase(utf8_lossy(it->path().filename().native()));
    if (name.ends_with(".eml"))
      kinds.eml = true;
    else if (name.ends_with(".mbox"))
      kinds.mbox = true;
    else if (name.ends_with(".zip") || name.ends_with(".kovault"))
      kinds.archives = true;
  }
}

Expected<void> check_export_folder_kind(const fs::path& folder) {
  ExportFolderKinds kinds;
  scan_export_folder(folder, kinds);
  if (kinds.eml && kinds.mbox) return Failure(FailureKind::MixedExportFolder, std::string(kMixedFormatsDetail));
  if (kinds.archives) return Failure(FailureKind::MixedExportFolder, std::string(kMixedArchivesDetail));
  return {};
}

Expected<void> check_plain_export_deletion(SharedPathList& written_paths, ArchiveCheckRecords& records,
                                           const fs::path& source, const fs::path& archive) {
  if (auto named = check_export_folder_name(source); !named) return named;
  if (auto written = check_written_in_this_run(written_paths, source); !written) return written;
  if (auto checked = check_checked_and_unchanged(records, source, archive); !checked) return checked;
  return check_export_folder_kind(source);
}

Expected<void> delete_export_folder(const fs::path& folder) {
  fs::path named = folder.has_filename() ? folder : folder.parent_path();
  auto above = FolderHandle::open_chosen(named.parent_path());
  if (!above) return Failure(FailureKind::Other, "Delete folder: " + above.failure().text);
  if (std::error_code ec = above->remove_all(named.filename(), archive_test_hooks().removing_folder))
    return Failure(FailureKind::Other, "Delete folder: " + ec.message());
  return {};
}

}  // namespace korvanta
