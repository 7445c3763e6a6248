/*
 * Wraps SQLite for the stores: opening and checking the file, statements, transactions, row
 * queries and row ids. open_database returns the connection together with its mutex, and the other
 * database helpers expect a caller that already holds that mutex, since the connection is opened
 * with SQLITE_OPEN_NOMUTEX. Failures become StoreError through one helper, which joins the
 * caller's prefix with the detail and, where known, SQLite's result code. Handles, statements and
 * open transactions are released by destructors, so a throw at any step cleans up behind itself.
 */
#include "store/database.hpp"

#include <openssl/rand.h>
#include <sqlite3.h>

#include <chrono>
#include <utility>

#include "common/app_paths.hpp"
#include "store/store_error.hpp"

namespace korvanta {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profiles ("
    " id TEXT PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " data TEXT NOT NULL,"
    " created_at TEXT NOT NULL,"
    " updated_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS history ("
    " id TEXT PRIMARY KEY,"
    " date TEXT NOT NULL,"
    " job_type TEXT NOT NULL,"
    " source_email TEXT NOT NULL,"
    " status TEXT NOT NULL,"
    " data TEXT NOT NULL,"
    " created_at TEXT NOT NULL);";

// Being noreturn lets Statement::step end in a call to it without a return value.
[[noreturn]] void fail(std::string_view prefix, const std::string& detail, int code = 0) {
  throw StoreError(std::string(prefix) + detail, code);
}

// The library's own check of the file's structure (quick: no index is compared with its table), so
// that a cut or damaged file shows at start rather than in the middle of a later command.
void check_structure(DbConnection& connection) {
  constexpr const char* prefix = "Failed to check the database: ";
  Statement check(connection, "PRAGMA quick_check(1)", prefix);
  // The argument 1 stops the check at the first problem, so one row holds the verdict. Any verdict
  // but "ok" is thrown with SQLITE_CORRUPT, which open_app_database reports as Damaged.
  std::string verdict = check.step(prefix) ? check.text(0, prefix) : "no answer";
  if (verdict != "ok") fail(prefix, verdict, SQLITE_CORRUPT);
}

}  // namespace

std::shared_ptr<DbState> open_database(const std::filesystem::path& file) {
  sqlite3* handle = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
  auto state = std::make_shared<DbState>();
  // Owned before rc is looked at, because SQLite usually hands out a handle even when opening
  // fails, and that handle must be closed too. Without memory for one the handle is null, hence
  // the sqlite3_errstr branch below.
  state->locked = std::make_shared<DbState::Locked>(handle);
  auto& connection = state->locked->connection;
  if (rc != SQLITE_OK) fail("Failed to open database: ", handle ? connection.error_text() : sqlite3_errstr(rc), rc);
  sqlite3_extended_result_codes(handle, 1);
  // A lock held by another connection is waited for up to 5000 ms before a statement fails as
  // busy.
  sqlite3_busy_timeout(handle, 5000);
  // Checked before anything is written, and until it passes a close does not move the write-ahead
  // log into the file: a damaged file and its log stay as they were found.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  check_structure(connection);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  connection.exec("PRAGMA journal_mode=WAL;", "Failed to set WAL mode: ");
  connection.exec(kSchema, "Failed to create tables: ");
  return state;
}

DbConnection::~DbConnection() { sqlite3_close_v2(handle_); }

std::string DbConnection::error_text() { return sqlite3_errmsg(handle_); }

void DbConnection::exec(const char* sql, std::string_view failure_prefix) {
  char* message = nullptr;
  if (sqlite3_exec(handle_, sql, nullptr, nullptr, &message) == SQLITE_OK) return;
  // Read before sqlite3_free, which releases the message this text is copied from.
  std::string detail = message ? message : error_text();
  sqlite3_free(message);
  fail(failure_prefix, detail, sqlite3_extended_errcode(handle_));
}

Statement::Statement(DbConnection& db, const char* sql, std::string_view failure_prefix)
    : db_(db), prefix_(failure_prefix) {
  // When this throws, the destructor does not run, but a failed prepare leaves stmt_ null, so
  // there is nothing to finalize.
  if (sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK)
    fail(failure_prefix, db.error_text(), sqlite3_extended_errcode(db.handle()));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::string_view text) {
  // Indexes start at 1. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be
  // bound.
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
    fail(prefix_, db_.error_text());
  return *this;
}

bool Statement::step(std::string_view failure_prefix) {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(failure_prefix, db_.error_text(), rc);
}

std::string Statement::text(int column, std::string_view failure_prefix) {
  // The type is checked first because sqlite3_column_text would convert a number to text, and a
  // NULL column would give a null pointer.
  if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT)
    fail(failure_prefix, std::string("column ") + sqlite3_column_name(stmt_, column) + " is not text");
  auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // Built from the byte count, so a zero byte inside the text does not cut it short.
  return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

Json select_rows(DbConnection& db, const char* sql, std::initializer_list<const char*> columns,
                 std::string_view query_failure) {
  Statement stmt(db, sql, "Failed to prepare query: ");
  Json rows = Json::array();
  // While no row has been read, a failure belongs to the query itself; after that it is a failed
  // read.
  while (stmt.step(rows.empty() ? query_failure : "Failed to read row: ")) {
    Json row = Json::object();
    int index = 0;
    // Names are matched to columns by position, so the list must follow the order of the SELECT.
    for (const char* column : columns) row[column] = stmt.text(index++, "Failed to read row: ");
    rows.push_back(std::move(row));
  }
  return rows;
}

Transaction::Transaction(DbConnection& db, std::string_view failure_prefix) : db_(db), prefix_(failure_prefix) {
  // IMMEDIATE takes the write lock here, so a busy database fails at the start and not at a later
  // statement.
  db_.exec("BEGIN IMMEDIATE", prefix_);
}

Transaction::~Transaction() {
  // The result is ignored because a destructor must not throw.
  if (open_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
  db_.exec("COMMIT", prefix_);
  // Reached only when COMMIT succeeded; if it throws, open_ stays true and the destructor rolls
  // back.
  open_ = false;
}

std::filesystem::path database_file() {
  auto file = app_data_dir() / "korvanta.db";
  // A relative name must not be read as a URI ("file:…"), which the connection accepts.
  return file.is_relative() ? "." / file : file;
}

namespace {

constexpr char kRowIdDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kRowIdRandomDigits = 6;

}  // namespace

std::string fresh_row_id(std::string_view prefix) {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  std::string id = std::string(prefix) + std::to_string(ms) + "_";
  for (std::size_t drawn = 0; drawn < kRowIdRandomDigits;) {
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1) throw StoreError("Random generator failed");
    // Bytes 0 to 251 hit each digit seven times, for example 251 % 36 = 35 gives "z"; keeping 252
    // to 255 would favour 0 to 3. A skipped byte does not count as drawn.
    if (byte >= 252) continue;  // 252 = 7 × 36 keeps the choice uniform
    id += kRowIdDigits[byte % 36];
    ++drawn;
  }
  return id;
}

// With the prefix "hist_", "hist_1700000000000_a1b2c3" passes: the part up to the next "_" is all
// digits and six characters of the digit set follow. Upper-case letters or a seventh character
// fail.
bool is_row_id(std::string_view prefix, std::string_view id) {
  if (!id.starts_with(prefix)) return false;
  id.remove_prefix(prefix.size());
  std::size_t cut = id.find('_');
  std::string_view time = id.substr(0, cut);
  // A missing "_" has to be refused before cut + 1 is used below, since npos + 1 wraps to 0.
  if (cut == std::string_view::npos || time.empty() || time.size() > 20 ||
      time.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  std::string_view random = id.substr(cut + 1);
  return random.size() == kRowIdRandomDigits && random.find_first_not_of(kRowIdDigits) == std::string_view::npos;
}

}  // namespace korvanta
