#pragma once
#include <string>
#include <string_view>

#include "common/json.hpp"
#include "store/database.hpp"

namespace korvanta {

// The saved jobs in the table `profiles`. The record itself is opaque text with an id and a name.

// The prefix of the saved jobs' ids that the program makes (fresh_row_id's form; the page makes
// its own the same way).
inline constexpr std::string_view kSavedJobIdPrefix = "profile_";

// Inserts the row, or for an existing id replaces name and data and moves updated_at; the first
// created_at stays.
void upsert_profile(DbConnection& db, std::string_view id, std::string_view name, std::string_view data);

// Every row as {id, name, data, created_at, updated_at}, the latest update first.
Json load_profiles(DbConnection& db);

void delete_profile(DbConnection& db, std::string_view id);

// Imports a JSON array of saved jobs in one transaction: all of them or, on a failure, none.
// Each object is stored compactly with sorted keys; one without a non-empty text id gets a fresh
// id (also written into its record). Elements that are no object hold no saved job and are skipped.
void migrate_profiles(DbConnection& db, std::string_view profiles_json);

}  // namespace korvanta
