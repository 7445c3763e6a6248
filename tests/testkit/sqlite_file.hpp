#pragma once
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace korvanta::testkit {

// A direct connection to a database file, for looking at what the program stored.
class SqliteFile {
 public:
  explicit SqliteFile(const std::filesystem::path& file);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  // Every row of the statement's result, each column as text ("NULL" for null).
  std::vector<std::vector<std::string>> rows(const std::string& sql);
  // Runs statements; a failure fails the test.
  void exec(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace korvanta::testkit
