#pragma once
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "common/json.hpp"
#include "store/store_error.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace korvanta {

// One open SQLite connection, opened without the library's own locking: only the holder of the
// mutex of `DbState` may use it.
class DbConnection {
 public:
  explicit DbConnection(sqlite3* handle) : handle_(handle) {}
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  sqlite3* handle() { return handle_; }
  // The library's text for the last failure on this connection.
  std::string error_text();
  // Runs SQL without parameters; a failure throws StoreError(failure_prefix + the error text).
  void exec(const char* sql, std::string_view failure_prefix);

 private:
  sqlite3* handle_;
};

// A prepared statement with numbered text parameters and text columns. Failures throw
// StoreError with the caller's prefix followed by the library's text.
class Statement {
 public:
  Statement(DbConnection& db, const char* sql, std::string_view failure_prefix);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, std::string_view text);
  // Runs to the next row: true when there is one, false when the statement is done.
  bool step(std::string_view failure_prefix);
  // The text of a column of the current row; any other type throws with the prefix.
  std::string text(int column, std::string_view failure_prefix);

 private:
  DbConnection& db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string prefix_;
};

// Runs a query without parameters and reads every row as an object of text columns, named as
// given. Failures: preparing "Failed to prepare query: ", the first step `query_failure`, any
// later step or a column that is not text "Failed to read row: ", each with the library's text.
Json select_rows(DbConnection& db, const char* sql, std::initializer_list<const char*> columns,
                 std::string_view query_failure);

// Groups statements so that they take effect all together or not at all: unless commit() was
// reached, the destructor rolls back.
class Transaction {
 public:
  Transaction(DbConnection& db, std::string_view failure_prefix);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  DbConnection& db_;
  std::string prefix_;
  bool open_ = true;
};

// The database of saved jobs and history: one connection behind one mutex for the whole run.
struct DbState {
  struct Locked {
    std::mutex mutex;
    DbConnection connection;
    explicit Locked(sqlite3* handle) : connection(handle) {}
  };
  std::shared_ptr<Locked> locked;

  // Runs `work` with the connection while holding the mutex.
  template <class Work>
  auto with_connection(Work&& work) {
    std::lock_guard lock(locked->mutex);
    return work(locked->connection);
  }
};

// "korvanta.db" in the app data folder.
std::filesystem::path database_file();

// Opens the database file (creating it when missing), sets the busy time-out, checks the file's
// structure, switches it to WAL and creates the two tables when missing. Throws StoreError with the
// failed step's text and the library's result code.
std::shared_ptr<DbState> open_database(const std::filesystem::path& file);

// A new row id for an imported record that had none: the prefix, the time in milliseconds since
// 1970, "_" and six random characters of 0-9 and a-z.
std::string fresh_row_id(std::string_view prefix);

// Whether `id` has the form fresh_row_id gives with the prefix.
bool is_row_id(std::string_view prefix, std::string_view id);

}  // namespace korvanta
