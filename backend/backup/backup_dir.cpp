#include "backup/backup_dir.hpp"

#include <limits>

#include "backup/manifest.hpp"
#include "backup/own_files.hpp"
#include "common/ascii.hpp"
#include "common/disk_space.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/local_time.hpp"
#include "common/rfc3339.hpp"
#include "common/unicode_text.hpp"

namespace korvanta::backup {
namespace {

using Clock = std::chrono::system_clock;

bool is_dir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

std::string account_text(const BackupDirChoice& c) {
  if (!c.source_email.empty()) return sanitize_account_name(c.source_email);
  if (!c.source_host.empty()) return sanitize_account_name(c.source_host);
  return "unknown";
}

// What a candidate folder says about its source: e-mail and host when known, and its date.
struct StoredSource {
  std::optional<std::pair<std::string, std::string>> email_and_host;
  std::optional<Clock::time_point> created;
};

StoredSource stored_source_of(const std::filesystem::path& dir) {
  if (auto head = read_manifest_head(dir))
    return {std::make_pair(head->source_email, head->source_host), parse_rfc3339(head->created)};
  auto info = read_file(dir / kBackupInfoFile);
  if (!info) return {};
  std::optional<std::string> email, host;
  std::size_t start = 0;
  while (start < info->size()) {
    std::size_t end = info->find('\n', start);
    std::string_view line = std::string_view(*info).substr(start, end == std::string::npos ? std::string::npos
                                                                                          : end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!email && line.starts_with("Source:")) email = std::string(trim_unicode_white_space(line.substr(7)));
    if (!host && line.starts_with("Host:")) host = std::string(trim_unicode_white_space(line.substr(5)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (!email) return {};
  return {std::make_pair(*email, host.value_or("")), std::nullopt};
}

std::optional<std::filesystem::path> fresh_candidate(const BackupDirChoice& c, const std::string& account) {
  std::string job = job_word(c.kind), format = format_word(c.format);
  constexpr std::uint32_t last = std::numeric_limits<std::uint32_t>::max();
  for (std::uint32_t n = 1; n < last; ++n) {
    auto path = backup_dir_candidate(job, account, format, c.destination, n);
    if (!entry_exists(path)) return path;
  }
  return backup_dir_candidate(job, account, format, c.destination, last);
}

bool legacy_folder_fits(const BackupDirChoice& c, const std::filesystem::path& legacy) {
  auto head = read_manifest_head(legacy);
  if (!head || head->format != format_word(c.format)) return false;
  if (!same_backup_source(head->source_email, head->source_host, c.source_email, c.source_host)) return false;
  return !dir_has_files_with_extension(legacy, c.format == ExportFormat::Mbox ? "eml" : "mbox", 1);
}

// Written without following a link; a marker that cannot be written is no reason to stop.
void write_markers(const FolderHandle& dir, const BackupDirChoice& c, bool new_folder) {
  std::string now = local_time_text(Clock::now(), "%Y-%m-%d %H:%M:%S");
  if (new_folder) {
    dir.write_file(kBackupInfoFile, "Source: " + c.source_email + "\nHost: " + c.source_host + "\nType: " +
                                        job_word(c.kind) + "\nFormat: " + format_word(c.format) + "\nCreated: " +
                                        now + "\n", WriteMode::Replace);
  } else {
    dir.write_file(kLastRunFile, "\nLast run: " + now + "\n", WriteMode::Replace);
  }
}

}  // namespace

std::string sanitize_account_name(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch == ' ' || ch == '"' || ch == '*' || ch == '/' || ch == ':' || ch == '<' || ch == '>' || ch == '?' ||
        ch == '\\' || ch == '|')
      ch = '_';
  return out;
}

std::filesystem::path backup_dir_candidate(const std::string& job, const std::string& account,
                                           const std::string& format, const std::filesystem::path& destination,
                                           std::uint32_t n) {
  std::string name = job + "-" + account + "-" + format;
  if (n >= 2) name += " (" + std::to_string(n) + ")";
  return destination / name;
}

bool same_backup_source(std::string_view stored_email, std::string_view stored_host, std::string_view job_email,
                        std::string_view job_host) {
  if (!job_email.empty())
    return ascii_eq_ignore_case(trim_unicode_white_space(stored_email), trim_unicode_white_space(job_email));
  return ascii_eq_ignore_case(trim_unicode_white_space(stored_host), trim_unicode_white_space(job_host));
}

bool dir_has_files_with_extension(const std::filesystem::path& folder, std::string_view extension, int level) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) return false;
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    auto type = it->symlink_status(ec).type();
    if (ec) continue;
    if (type == std::filesystem::file_type::directory) {
      if (level < 3 && dir_has_files_with_extension(it->path(), extension, level + 1)) return true;
      continue;
    }
    if (type == std::filesystem::file_type::symlink) continue;
    std::string name = it->path().filename().string();
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    if (ascii_eq_ignore_case(std::string_view(name).substr(dot + 1), extension)) return true;
  }
  return false;
}

std::optional<std::filesystem::path> resolve_backup_dir(const BackupDirChoice& c) {
  std::string account = account_text(c);
  if (c.fresh_folder) return fresh_candidate(c, account);
  std::string job = job_word(c.kind), format = format_word(c.format);
  std::optional<std::filesystem::path> free_candidate, best;
  std::optional<Clock::time_point> best_date;
  for (int n = 1; n <= kReusedCandidates; ++n) {
    auto path = backup_dir_candidate(job, account, format, c.destination, static_cast<std::uint32_t>(n));
    if (!is_dir(path)) {
      if (!free_candidate) free_candidate = path;
      continue;
    }
    StoredSource stored = stored_source_of(path);
    if (stored.email_and_host && !same_backup_source(stored.email_and_host->first, stored.email_and_host->second,
                                                     c.source_email, c.source_host))
      continue;
    bool better = !best || (stored.created && (!best_date || *stored.created > *best_date));
    if (better) {
      best = path;
      best_date = stored.created;
    }
  }
  if (best) return best;
  auto legacy = c.destination / (job + "-" + account);
  if (legacy_folder_fits(c, legacy)) return legacy;
  return free_candidate;
}

Expected<PreparedBackupDir> prepare_output_dir(const BackupDirChoice& c, std::optional<std::filesystem::path> chosen) {
  auto dir = chosen ? std::move(chosen) : resolve_backup_dir(c);
  if (!dir)
    return Failure{FailureKind::Other,
                   "All " + std::to_string(kReusedCandidates) + " backup folder names for this account in " +
                       path_text(c.destination) +
                       " are taken by backups of other accounts. Please choose another destination folder."};
  bool existed = entry_exists(*dir);
  std::error_code ec;
  std::filesystem::create_directories(dir->parent_path(), ec);
  if (ec) return Failure{FailureKind::Other, "Failed to create output directory: " + ec.message()};
  // A new backup folder is the user's alone (mode 0700); one that is a link is not used.
  auto opened = FolderHandle::open(*dir, {}, IfMissing::Create);
  if (!opened) return Failure{opened.failure().kind, "Failed to create output directory: " + opened.failure().text};
  auto lock = lock_backup_folder(*opened);
  if (!lock) return lock.failure();
  write_markers(*opened, c, !existed);
  return PreparedBackupDir{*dir, std::move(lock.value()), mode_keeping(opened->fd())};
}

}  // namespace korvanta::backup
