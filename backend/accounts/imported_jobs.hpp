#pragma once
// The saved jobs of an imported bundle, placed beside the ones there are: a record whose id is
// taken, or is not one the program makes, gets a new one, and the bundle's passwords follow their
// records' ids, so that an import never changes a saved job or its passwords.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/expected.hpp"
#include "common/json.hpp"

namespace korvanta {

// Nesting deeper than a saved-job record needs refuses the text.
inline constexpr int kImportedRecordDepth = 32;

// The records' text as a JSON array; "Invalid export file." for anything else.
Expected<Json> read_imported_records(std::string_view text);

struct PlacedJobs {
  Json records;                                    // each record under the id it is saved with
  std::map<std::string, std::string> credentials;  // entry key → password, under those ids
};

// Places the records: one whose id `may_keep` refuses, or that was met earlier in the bundle,
// gets `fresh_id()` (drawn again while that one is refused or met). A password goes with the record
// whose id, followed by "_", begins its entry key (the longest such id) and only with the first
// record of that id; one that belongs to no record is left out. Records that are no object or have
// no text id stay as they are.
PlacedJobs place_imported_jobs(Json records, const std::map<std::string, std::string>& credentials,
                               const std::function<bool(const std::string& id)>& may_keep,
                               const std::function<std::string()>& fresh_id);

}  // namespace korvanta
