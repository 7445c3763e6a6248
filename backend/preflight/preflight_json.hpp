#pragma once
#include "common/json.hpp"
#include "preflight/preflight_snapshot.hpp"

namespace korvanta {

// The report as the page receives it: every key always present, in declaration order, absent
// values as null; a folder without special-use kind has no "specialUse" key.
Json to_json(const PreflightResult& result);
Json to_json(const FolderDetail& folder);

}  // namespace korvanta
