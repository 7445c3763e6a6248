#pragma once
// Opening the program's own database at start, and what is done when it cannot be used: the reason
// is kept for the page, which offers to go on with a new database after the old one is set aside.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/json.hpp"
#include "store/database.hpp"

namespace korvanta {

// What stands in the way of the database.
enum class DatabaseDamage {
  Damaged,           // the file is no database, or its content is cut or broken
  NotAFile,          // a folder, a pipe or the like stands in the file's place
  FolderNotAFolder,  // the program's data folder is no folder
  Unusable,          // the file cannot be opened or changed for another reason (rights, disk)
};

struct DatabaseProblem {
  DatabaseDamage damage;
  std::filesystem::path path;  // the file or folder concerned
  std::string detail;          // the library's or the system's words
};

// {"damage": "damaged" | "notAFile" | "folderNotAFolder" | "unusable", "path": …, "detail": …}
Json problem_json(const DatabaseProblem& problem);

// "Failed to initialise SQLite database: " and the detail, as start-up reports it.
std::string problem_text(const DatabaseProblem& problem);

using DatabaseOpening = std::variant<std::shared_ptr<DbState>, DatabaseProblem>;

// Opens "korvanta.db" in the app data folder (created when missing). Touches nothing that is in the
// way: a data folder that is no folder, or anything but a regular file in the file's place, is a
// problem before the library opens it (so a pipe cannot hold the start up).
DatabaseOpening open_app_database();

struct FreshStart {
  std::optional<std::filesystem::path> kept_as;  // the new name of what was set aside
  DatabaseOpening opening;
};

// Sets aside what the problem names (with the database's journal files beside it) under a name of
// its own, never deleting anything, then opens the database anew. A failure to set it aside is the
// opening's problem, with the first problem's damage and path.
FreshStart start_over(const DatabaseProblem& problem);

}  // namespace korvanta
