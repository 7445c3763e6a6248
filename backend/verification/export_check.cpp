#include "verification/export_check.hpp"

#include <fmt/format.h>

#include "backup/folder_map.hpp"
#include "backup/folder_state.hpp"
#include "backup/mbox_files.hpp"
#include "common/file_io.hpp"
#include "common/json.hpp"
#include "common/sha256.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using backup::FolderManifest;

constexpr std::size_t kShownHashBytes = 12;

bool has_metadata(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The first 12 bytes of a checksum text when they end on a character boundary, else all of it.
std::string shown_hash(const std::string& hash) {
  if (hash.size() <= kShownHashBytes || (static_cast<unsigned char>(hash[kShownHashBytes]) & 0xC0) == 0x80) return hash;
  return hash.substr(0, kShownHashBytes);
}

std::string path_text(const fs::path& path) { return utf8_lossy(path.native()); }

std::string relative_to(const fs::path& path, const fs::path& root) {
  fs::path rel = path.lexically_relative(root);
  if (rel.empty() || rel.native().starts_with("..")) return path_text(path);
  return path_text(rel);
}

std::uint64_t tracked_lines(std::string_view text) {
  std::uint64_t count = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!trim_unicode_white_space(line).empty()) ++count;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return count;
}

class ExportChecker {
 public:
  ExportChecker(const backup::ExportManifest& m, const fs::path& root) : m_(m), root_(root) {
    std::vector<std::string> names;
    for (const FolderManifest& f : m.folders) names.push_back(f.name);
    dirs_ = backup::load_folder_map(root, names, true).dirs;
  }

  ExportCheckResult run() {
    for (const FolderManifest& f : m_.folders) {
      fs::path dir = backup::folder_dir_with_legacy_fallback(dirs_, root_, f.name);
      if (m_.format == "mbox") check_mbox_folder(f, dir);
      if (m_.format == "eml") check_eml_folder(f, dir);
    }
    bool tampered = manifest_changed();
    if (tampered) r_.issues.emplace_back(kManifestIntegrityIssue);
    r_.status = r_.failed > 0 || tampered ? "failed" : r_.missing > 0 ? "warnings" : "verified";
    r_.total = m_.total_messages;
    return std::move(r_);
  }

 private:
  fs::path mbox_file(const FolderManifest& f) const {
    fs::path path = backup::mbox_path_for_folder(dirs_, root_, f.name);
    if (has_metadata(path)) return path;
    fs::path legacy = root_ / (backup::sanitize_file_name(f.name) + ".mbox");
    return has_metadata(legacy) ? legacy : path;
  }

  void check_mbox_folder(const FolderManifest& f, const fs::path& dir) {
    fs::path mbox = mbox_file(f);
    if (!has_metadata(mbox)) {
      r_.issues.push_back("Missing MBOX file: " + relative_to(mbox, root_));
      r_.missing += f.entries.size();
      return;
    }
    fs::path tracking = dir / backup::kDownloadedUidsFile;
    if (!has_metadata(tracking)) {
      r_.issues.push_back(fmt::format("Warning: no UID tracking file for {} (MBOX file exists)", f.name));
      r_.verified += f.entries.size();
      return;
    }
    std::string text;
    std::error_code ec = read_file(tracking, text);
    if (ec || !is_valid_utf8(text)) {
      std::string why = ec ? ec.message() : "stream did not contain valid UTF-8";
      r_.issues.push_back(fmt::format("Warning: could not read UID tracking for {}: {}", f.name, why));
      r_.verified += f.entries.size();
      return;
    }
    std::uint64_t listed = tracked_lines(text);
    if (listed < f.message_count) {
      r_.issues.push_back(
          fmt::format("MBOX folder {}: expected {} UIDs, found {} in tracking file", f.name, f.message_count, listed));
      r_.missing += f.message_count - listed;
      r_.verified += listed;
      return;
    }
    r_.verified += f.entries.size();
  }

  void check_eml_folder(const FolderManifest& f, const fs::path& dir) {
    for (const backup::ManifestEntry& e : f.entries) {
      std::string shown = fmt::format("{}/{}.eml", f.name, e.uid);
      fs::path file = dir / fmt::format("{}.eml", e.uid);
      if (!has_metadata(file)) {
        problem(f, "Missing: " + shown);
        r_.missing += 1;
        continue;
      }
      std::string bytes;
      if (std::error_code ec = read_file(file, bytes)) {
        problem(f, fmt::format("Read error: {} \u2014 {}", shown, ec.message()));
        r_.failed += 1;
        continue;
      }
      std::string got = sha256_hex(bytes);
      if (got != e.sha256) {
        problem(f, fmt::format("Hash mismatch: {} (expected {}, got {})", shown, shown_hash(e.sha256), shown_hash(got)));
        r_.failed += 1;
        continue;
      }
      r_.verified += 1;
    }
  }

  void problem(const FolderManifest& f, std::string issue) {
    r_.problems_by_folder[f.name] += 1;
    r_.issues.push_back(std::move(issue));
  }

  bool manifest_changed() const {
    if (m_.manifest_hash.empty()) return false;
    Sha256 hash;
    for (const FolderManifest& f : m_.folders)
      for (const backup::ManifestEntry& e : f.entries) hash.update(e.sha256);
    return hash.hex_digest() != m_.manifest_hash;
  }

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
