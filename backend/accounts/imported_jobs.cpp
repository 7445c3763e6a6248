#include "accounts/imported_jobs.hpp"

#include <set>

#include "common/failure_codes.hpp"

namespace korvanta {
namespace {

struct TooDeep {};

// The id of a record, or "" when it has no text id.
std::string id_of(const Json& record) {
  if (!record.is_object()) return "";
  auto it = record.find("id");
  return it != record.end() && it->is_string() ? it->get<std::string>() : "";
}

// The record id, among the bundle's, that owns the entry key: the longest that is followed by "_".
const std::string* owner_of(const std::string& entry_key, const std::map<std::string, std::string>& moved) {
  for (std::size_t cut = entry_key.rfind('_'); cut != std::string::npos && cut > 0; cut = entry_key.rfind('_', cut - 1)) {
    auto it = moved.find(entry_key.substr(0, cut));
    if (it != moved.end()) return &it->first;
  }
  return nullptr;
}

}  // namespace

Expected<Json> read_imported_records(std::string_view text) {
  try {
    Json records = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
      if (depth > kImportedRecordDepth) throw TooDeep{};
      return true;
    });
    if (records.is_array()) return records;
  } catch (const Json::exception&) {
  } catch (const TooDeep&) {
  }
  return with_sentence(kInvalidBundleText, Failure(FailureKind::InvalidInput));
}

PlacedJobs place_imported_jobs(Json records, const std::map<std::string, std::string>& credentials,
                               const std::function<bool(const std::string& id)>& may_keep,
                               const std::function<std::string()>& fresh_id) {
  std::set<std::string> used;
  std::map<std::string, std::string> moved;  // a bundle id → the id its first record is saved with
  auto free = [&](const std::string& id) { return !id.empty() && !used.contains(id) && may_keep(id); };
  for (Json& record : records) {
    std::string id = id_of(record);
    if (id.empty()) continue;
    std::string placed = id;
    while (!free(placed)) placed = fresh_id();
    used.insert(placed);
    moved.emplace(id, placed);
    record["id"] = placed;
  }
  PlacedJobs out{std::move(records), {}};
  for (const auto& [entry_key, password] : credentials) {
    const std::string* owner = owner_of(entry_key, moved);
    if (owner) out.credentials[moved.at(*owner) + entry_key.substr(owner->size())] = password;
  }
  return out;
}

}  // namespace korvanta
