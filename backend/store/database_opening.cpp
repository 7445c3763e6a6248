#include "store/database_opening.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "common/app_paths.hpp"
#include "common/file_io.hpp"
#include "common/owned_fd.hpp"
#include "common/regular_file.hpp"
#include "common/set_aside.hpp"

namespace korvanta {
namespace {

std::string_view damage_name(DatabaseDamage damage) {
  switch (damage) {
    case DatabaseDamage::Damaged:
      return "damaged";
    case DatabaseDamage::NotAFile:
      return "notAFile";
    case DatabaseDamage::FolderNotAFolder:
      return "folderNotAFolder";
    case DatabaseDamage::Unusable:
      return "unusable";
  }
  return "unusable";
}

// The kind of what stands at the path (links followed), or none when nothing is there.
std::optional<mode_t> kind_at(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_mode;
}

// The database file, made with mode 0600 when missing, and it and its journal files closed to
// other users when they are open to them: SQLite gives the journal files the database file's mode.
// A failure is left to the library's opening, which names it.
void close_to_others(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (*suffix ? 0 : O_CREAT);
    OwnedFd fd(::open((file.native() + suffix).c_str(), flags, 0600));
    struct stat st {};
    if (fd.get() >= 0 && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
      (void)::fchmod(fd.get(), st.st_mode & 0700);
  }
}

DatabaseDamage damage_of(const StoreError& error) {
  int primary = error.code() & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? DatabaseDamage::Damaged : DatabaseDamage::Unusable;
}

}  // namespace

Json problem_json(const DatabaseProblem& problem) {
  return Json{{"damage", damage_name(problem.damage)}, {"path", problem.path.string()}, {"detail", problem.detail}};
}

std::string problem_text(const DatabaseProblem& problem) {
  return "Failed to initialise SQLite database: " + problem.detail;
}

DatabaseOpening open_app_database() {
  std::filesystem::path folder = ensure_app_data_dir();
  if (auto mode = kind_at(folder); mode && !S_ISDIR(*mode))
    return DatabaseProblem{DatabaseDamage::FolderNotAFolder, folder, "the data folder is " + file_kind_text(*mode)};
  std::filesystem::path file = database_file();
  if (auto mode = kind_at(file); mode && !S_ISREG(*mode))
    return DatabaseProblem{DatabaseDamage::NotAFile, file, "the database file is " + file_kind_text(*mode)};
  close_to_others(file);
  try {
    return open_database(file);
  } catch (const StoreError& e) {
    return DatabaseProblem{damage_of(e), file, e.what()};
  }
}

FreshStart start_over(const DatabaseProblem& problem) {
  FreshStart fresh;
  if (entry_exists(problem.path)) {
    auto kept = set_aside(problem.path, {"-wal", "-shm", "-journal"});
    if (!kept) {
      fresh.opening = DatabaseProblem{problem.damage, problem.path, kept.failure().text};
      return fresh;
    }
    fresh.kept_as = *kept;
  }
  fresh.opening = open_app_database();
  return fresh;
}

}  // namespace korvanta
