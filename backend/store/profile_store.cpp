/*
 * Keeps the saved jobs' rows through prepared statements, each carrying the prefix for its failure
 * text. An import parses the whole text before it opens its transaction, then sends each object
 * through the same upsert as a single save. The commit comes after the last one, so a throw midway
 * leaves the table as it was.
 */
#include "store/profile_store.hpp"

#include "common/rfc3339.hpp"
#include "store/record_json.hpp"

namespace korvanta {

void upsert_profile(DbConnection& db, std::string_view id, std::string_view name, std::string_view data) {
  constexpr const char* prefix = "Failed to save profile: ";
  // One timestamp goes to both columns, so a new row starts with created_at equal to updated_at.
  std::string now = rfc3339_utc_now();
  Statement stmt(db,
                 "INSERT INTO profiles (id, name, data, created_at, updated_at) VALUES (?1, ?2, ?3, ?4, ?5) "
                 "ON CONFLICT(id) DO UPDATE SET name = ?2, data = ?3, updated_at = ?5",
                 prefix);
  stmt.bind(1, id).bind(2, name).bind(3, data).bind(4, now).bind(5, now).step(prefix);
}

Json load_profiles(DbConnection& db) {
  return select_rows(db, "SELECT id, name, data, created_at, updated_at FROM profiles ORDER BY updated_at DESC",
                     {"id", "name", "data", "created_at", "updated_at"}, "Failed to query profiles: ");
}

void delete_profile(DbConnection& db, std::string_view id) {
  constexpr const char* prefix = "Failed to delete profile: ";
  Statement(db, "DELETE FROM profiles WHERE id = ?1", prefix).bind(1, id).step(prefix);
}

void migrate_profiles(DbConnection& db, std::string_view profiles_json) {
  RecordJson profiles = parse_record_array(profiles_json, "Invalid profiles JSON: ");
  Transaction transaction(db, "Failed to save profile: ");
  for (auto& profile : profiles) {
    if (!profile.is_object()) continue;
    std::string id = string_member(profile, "id");
    // Must come before dump(), so that the id inside the stored record is the row's id.
    if (id.empty()) profile["id"] = id = fresh_row_id(kSavedJobIdPrefix);
    upsert_profile(db, id, string_member(profile, "name"), profile.dump());
  }
  transaction.commit();
}

}  // namespace korvanta
