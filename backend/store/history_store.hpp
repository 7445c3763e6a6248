#pragma once
#include <string_view>

#include "common/json.hpp"
#include "store/database.hpp"

namespace korvanta {

// The job history in the table `history`, kept to the 50 entries with the greatest date.

// Stores one entry (JSON text, kept unchanged as the row's data) under its id, replacing a row
// of that id whole, then prunes the table to the 50 greatest dates.
void upsert_history_entry(DbConnection& db, std::string_view entry_json);

// At most 50 rows as {id, date, job_type, source_email, status, data, created_at}, the greatest
// date first.
Json load_history(DbConnection& db);

void delete_history_entry(DbConnection& db, std::string_view id);
void clear_history(DbConnection& db);

// Imports a JSON array of entries in one transaction: all of them or, on a failure, none. Each
// element is stored compactly with sorted keys; one without a non-empty text id gets a fresh id
// (written into its record too when it is an object), so that none replaces another.
void migrate_history(DbConnection& db, std::string_view history_json);

}  // namespace korvanta
