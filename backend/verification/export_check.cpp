/*
 * Compares an export folder with its manifest and sums up the findings in one status. The store
 * for the manifest's format adds its findings for each folder to a shared tally; the manifest's
 * own total and hash are judged after that, and the tally is then returned or turned into JSON.
 */
#include "verification/export_check.hpp"

#include "backup/folder_map.hpp"
#include "common/json.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using backup::FolderManifest;

class ExportChecker {
 public:
  ExportChecker(const backup::ExportManifest& m, const fs::path& root) : m_(m), root_(root) {
    std::vector<std::string> names;
    for (const FolderManifest& f : m.folders) names.push_back(f.name);
    dirs_ = backup::load_folder_map(root, names, backup::UnreadableMap::Left).dirs;
  }

  ExportCheckResult run() {
    if (auto store = backup::store_named_by(m_.format, root_))
      for (const FolderManifest& f : m_.folders) store->check_saved(f, backup::folder_place(dirs_, f.name), r_);
    r_.tell_unlisted();
    bool cut = entry_count() != m_.total_messages, tampered = cut || hash_differs();
    if (cut) r_.issues.emplace_back(kManifestTotalIssue);
    if (hash_differs()) r_.issues.emplace_back(kManifestIntegrityIssue);
    // Failures and a changed manifest outweigh missing copies: 2 missing and nothing else gives
    // "warnings", but with 9 entries against a total of 10 it is "failed".
    r_.status = r_.failed > 0 || tampered ? "failed" : r_.missing > 0 ? "warnings" : "verified";
    r_.total = m_.total_messages;
    // A member is not moved implicitly on return. The move empties the tally, so run() serves once
    // per object.
    return std::move(r_);
  }

 private:
  // Entries taken out of a manifest, also one without a hash, still leave its total behind.
  std::uint64_t entry_count() const {
    std::uint64_t entries = 0;
    for (const FolderManifest& f : m_.folders) entries += f.entries.size();
    return entries;
  }

  bool hash_differs() const {
    if (m_.manifest_hash.empty()) return false;
    return backup::manifest_hash_of(m_) != m_.manifest_hash;
  }

  // Only references are kept, so the manifest and the path must outlive the checker.
  const backup::ExportManifest& m_;
  const fs::path& root_;
  backup::FolderDirs dirs_;
  ExportCheckResult r_;
};

}  // namespace

ExportCheckResult verify_manifest_and_uids(const backup::ExportManifest& manifest, const fs::path& export_dir) {
  return ExportChecker(manifest, export_dir).run();
}

std::string export_check_json(const ExportCheckResult& r) {
  Json problems = Json::object();
  for (const auto& [folder, count] : r.problems_by_folder) problems[folder] = count;
  Json json{{"verified", r.verified}, {"failed", r.failed}, {"missing", r.missing},
            {"total", r.total},       {"issues", r.issues}, {"status", r.status},
            {"problems_by_folder", std::move(problems)}};
  return json.dump();
}

}  // namespace korvanta
