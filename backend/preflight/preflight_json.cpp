#include "preflight/preflight_json.hpp"

namespace korvanta {

Json to_json(const FolderDetail& f) {
  Json j = Json::object();
  j["name"] = f.name;
  j["displayName"] = f.display_name;
  j["messages"] = f.messages;
  j["sizeEstimate"] = f.size_estimate;
  j["sizeExact"] = f.size_exact;
  if (f.special_use) j["specialUse"] = *f.special_use;
  j["existingMessages"] = json_or_null(f.existing_messages);
  j["newMessages"] = json_or_null(f.new_messages);
  return j;
}

Json to_json(const PreflightResult& r) {
  Json details = Json::array();
  for (const auto& folder : r.folder_details) details.push_back(to_json(folder));
  Json j = Json::object();
  j["sourceReachable"] = r.source_reachable;
  j["destinationReachable"] = r.destination_reachable;
  j["sourceMailboxEstimatedBytes"] = r.source_mailbox_estimated_bytes;
  j["totalMessages"] = r.total_messages;
  j["folderCount"] = r.folder_count;
  j["folders"] = r.folders;
  j["folderDetails"] = std::move(details);
  j["warnings"] = r.warnings;
  j["blockers"] = r.blockers;
  j["authModeSource"] = r.auth_mode_source;
  j["authModeDestination"] = r.auth_mode_destination;
  j["jobType"] = r.job_type;
  j["sourceWillRemainUnchanged"] = r.source_will_remain_unchanged;
  j["existingMessages"] = r.existing_messages;
  j["newMessages"] = r.new_messages;
  j["isIncremental"] = r.is_incremental;
  j["existingCreated"] = json_or_null(r.existing_created);
  j["destinationFreeBytes"] = json_or_null(r.destination_free_bytes);
  j["outputDir"] = json_or_null(r.output_dir);
  j["destinationMessages"] = json_or_null(r.destination_messages);
  return j;
}

}  // namespace korvanta
