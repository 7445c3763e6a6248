#include "archives/archive_lock.hpp"

#include <chrono>

#include "common/folder_handle.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {

Expected<FileLock> lock_archive_output(const std::filesystem::path& archive) {
  std::filesystem::path folder = archive.parent_path().empty() ? std::filesystem::path(".") : archive.parent_path();
  auto dir = FolderHandle::open_chosen(folder);
  if (!dir) return Failure(dir.failure().kind, "Create archive file: " + dir.failure().text);
  std::string name = full_lowercase(utf8_lossy(archive.filename().native())) + ".lock";
  auto lock = FileLock::take(*dir, name, std::chrono::milliseconds::zero(), FileLock::Afterwards::Goes);
  if (lock) return lock;
  if (lock.failure().kind == FailureKind::Busy) return Failure(FailureKind::Busy, "");
  Failure failure = lock.failure();
  if (failure.kind != FailureKind::DiskFull) failure.text = "Create archive file: " + failure.text;
  return failure;
}

}  // namespace korvanta
