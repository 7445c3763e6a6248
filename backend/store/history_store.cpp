/*
 * Stores history entries as rows that hold the entry's JSON text beside copies of the members used
 * as columns. Saving and importing share store_entry, which writes one row and then trims the
 * table to 50. The functions work on a connection whose mutex the caller holds; only the import
 * opens a transaction of its own.
 */
#include "store/history_store.hpp"

#include <string>

#include "common/rfc3339.hpp"
#include "store/record_json.hpp"

namespace korvanta {
namespace {

constexpr const char* kSaveFailed = "Failed to save history entry: ";

// Writes the row, the five copied members taken from `entry`, then prunes.
void store_entry(DbConnection& db, const RecordJson& entry, std::string_view id, std::string_view data) {
  std::string now = rfc3339_utc_now();
  // A row with the same id is replaced whole, so created_at becomes the time of the latest save.
  Statement insert(db,
                   "INSERT OR REPLACE INTO history (id, date, job_type, source_email, status, data, created_at) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                   kSaveFailed);
  insert.bind(1, id)
      .bind(2, string_member(entry, "date"))
      .bind(3, string_member(entry, "jobType"))
      .bind(4, string_member(entry, "sourceEmail"))
      .bind(5, string_member(entry, "status"))
      .bind(6, data)
      .bind(7, now)
      .step(kSaveFailed);
  // Dates are compared as text, so the order is by time only when they share one sortable form. An
  // entry dated before 50 others is deleted again right after its insert.
  db.exec("DELETE FROM history WHERE id NOT IN (SELECT id FROM history ORDER BY date DESC LIMIT 50)",
          "Failed to prune history: ");
}

}  // namespace

void upsert_history_entry(DbConnection& db, std::string_view entry_json) {
  RecordJson entry = parse_record_json(entry_json, "Invalid history JSON: ");
  store_entry(db, entry, string_member(entry, "id"), entry_json);
}

Json load_history(DbConnection& db) {
  return select_rows(db,
                     "SELECT id, date, job_type, source_email, status, data, created_at FROM history "
                     "ORDER BY date DESC LIMIT 50",
                     {"id", "date", "job_type", "source_email", "status", "data", "created_at"},
                     "Failed to query history: ");
}

void delete_history_entry(DbConnection& db, std::string_view id) {
  constexpr const char* prefix = "Failed to delete history entry: ";
  // An unknown id deletes nothing and is no error.
  Statement(db, "DELETE FROM history WHERE id = ?1", prefix).bind(1, id).step(prefix);
}

void clear_history(DbConnection& db) { db.exec("DELETE FROM history", "Failed to clear history: "); }

void migrate_history(DbConnection& db, std::string_view history_json) {
  // Parsed before the transaction begins, so invalid text never takes the write lock.
  RecordJson entries = parse_record_array(history_json, "Invalid history JSON: ");
  Transaction transaction(db, kSaveFailed);
  for (auto& entry : entries) {
    std::string id = string_member(entry, "id");
    if (id.empty()) {
      id = fresh_row_id("hist_");
      // The new id also goes into the entry, so the JSON dumped below agrees with the row's id
      // column. The check is needed because a member cannot be set on a text or number.
      if (entry.is_object()) entry["id"] = id;
    }
    store_entry(db, entry, id, entry.dump());
  }
  // A throw at any earlier entry skips this, and the rollback undoes the rows written and those
  // pruned.
  transaction.commit();
}

}  // namespace korvanta
