#include "preflight/preflight_checks.hpp"

#include "backup/backup_dir.hpp"
#include "backup/backup_lock.hpp"
#include "common/disk_space.hpp"
#include "common/tasks.hpp"
#include "mail/connection_check.hpp"
#include "mail/folder_listing.hpp"
#include "mail/folder_counts.hpp"
#include "mail/provider_rules.hpp"
#include "preflight/destination_owner.hpp"
#include "preflight/fetch_count.hpp"
#include "preflight/preflight_backup.hpp"
#include "preflight/preflight_destination.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> path_or_none(const std::optional<fs::path>& path) {
  return path ? std::optional<std::string>(path_text(*path)) : std::nullopt;
}

PreflightResult unreachable_source_report(const PreflightRequest& r, const std::string& failure,
                                          const std::optional<fs::path>& backup_dir) {
  PreflightResult report;
  report.blockers = {failure};
  report.auth_mode_source = "password";
  report.auth_mode_destination = "password";
  report.job_type = std::string(job_type_word(r.job_type));
  report.output_dir = path_or_none(backup_dir);
  return report;
}

// The warning that names a folder no command can name: its name holds CR or LF.
std::string unnamable_folder_warning(const std::string& name) {
  std::string shown;
  for (char c : name) shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return "Folder \"" + shown + "\" cannot be copied: its name holds a line break";
}

std::vector<std::string> folder_names(const std::vector<ImapFolder>& folders) {
  std::vector<std::string> names;
  for (const auto& folder : folders) names.push_back(folder.name);
  return names;
}

// The folders listed over the session, in listing order; a folder whose name holds CR or LF is
// left out of what can be chosen and named in `warnings`.
std::vector<ImapFolder> listed_folders(ImapSession& session, std::vector<std::string>& warnings) {
  std::vector<ImapFolder> folders;
  for (ImapFolder& folder : list_folders(session)) {
    if (folder.name.find_first_of("\r\n") == std::string::npos) folders.push_back(std::move(folder));
    else warnings.push_back(unnamable_folder_warning(folder.name));
  }
  return folders;
}

void measure_folders(ImapSession& session, std::vector<ImapFolder>& folders) {
  std::vector<SizeEstimate> sizes = examine_folders(session, folder_names(folders));
  for (std::size_t i = 0; i < folders.size(); ++i) {
    folders[i].messages = sizes[i].messages;
    folders[i].size_estimate = sizes[i].bytes;
    folders[i].size_exact = sizes[i].exact;
  }
}

void add_folders(PreflightResult& report, const std::vector<ImapFolder>& folders) {
  for (const auto& f : folders) {
    report.folders.push_back(f.name);
    report.folder_details.push_back({f.name, f.display_name, f.messages, f.size_estimate, f.size_exact, f.special_use, {}, {}});
    if (is_aggregate_folder(f.special_use)) continue;
    report.total_messages += f.messages;
    report.source_mailbox_estimated_bytes += f.size_estimate;
  }
  report.folder_count = static_cast<std::uint32_t>(folders.size());
}

void add_destination(PreflightResult& report, const PreflightRequest& r) {
  report.destination_messages.reset();
  if (r.job_type != JobType::Migration) {
    report.destination_reachable = true;
    report.auth_mode_destination = "local";
    return;
  }
  report.auth_mode_destination = r.destination.auth_method;
  if (r.destination.imap_host.empty()) {
    // nothing to test: a migration needs a destination account
    report.destination_reachable = false;
    report.blockers.push_back(std::string(kDestinationRequired));
    return;
  }
  auto check = check_connection_blocking(r.destination);
  report.destination_reachable = check.ok;
  // A destination that cannot be reached or refuses the sign-in blocks the run with its server's words.
  if (!check.ok) {
    report.blockers.push_back(check.message);
    return;
  }
  report.destination_messages = count_destination_in_time(r.destination, kDestinationCountLimit);
}

// The destination's part of the report (add_destination), found while the source is measured.
Task<PreflightResult> destination_part(const PreflightRequest& r) {
  return start_task([&r] {
    PreflightResult part;
    add_destination(part, r);
    return part;
  });
}

void take_destination(PreflightResult& report, PreflightResult part) {
  report.destination_reachable = part.destination_reachable;
  report.destination_messages = part.destination_messages;
  report.auth_mode_destination = std::move(part.auth_mode_destination);
  for (std::string& blocker : part.blockers) report.blockers.push_back(std::move(blocker));
}

// What the run would refuse of the backup folder, as one blocker: every entry that is not the user's
// own with the command that mends it, or else a lock file the run could not lock (no regular file).
std::optional<std::string> refused_entries(const std::filesystem::path& backup_dir) {
  if (auto blocker = not_own_blocker(backup_dir)) return blocker;
  if (auto usable = backup::check_backup_folder(backup_dir); !usable) return usable.error();
  return std::nullopt;
}

ExportFormat backup_format(const PreflightRequest& r) {
  return r.local_destination ? r.local_destination->format : ExportFormat::Eml;
}

// What the check finds in the backup folder: an earlier backup, and what the run would refuse of the
// folder.
struct BackupFolderPart {
  std::optional<EarlierBackup> earlier;
  std::optional<std::string> blocker;
};

// The backup folder's part of the report and, for the job's options, what the run will fetch (in the
// folder details of `fetch`), both found while the source's folders are measured: they need only the
// folders' names and kinds. What to fetch is counted, over a session of its own, wherever the folder
// holds an earlier backup, and taken only where that backup holds messages.
struct BackupPart {
  Task<BackupFolderPart> folder;
  Task<std::optional<PreflightResult>> fetch;
};

BackupPart backup_part(const PreflightRequest& r, const std::optional<fs::path>& backup_dir,
                       const std::vector<ImapFolder>& folders) {
  PreflightResult listed;
  add_folders(listed, folders);
  BackupPart part;
  part.folder = start_task([&r, &backup_dir, names = listed.folders] {
    BackupFolderPart found{read_earlier_backup(names, backup_dir, backup_format(r)), std::nullopt};
    if (backup_dir) found.blocker = refused_entries(*backup_dir);
    return found;
  });
  part.fetch = start_task([&r, &backup_dir, listed = std::move(listed)]() mutable {
    std::optional<PreflightResult> counted;
    if (!r.options || !backup_dir || !is_earlier_backup(*backup_dir)) return counted;
    count_messages_to_fetch(listed, r.source, *r.options, *backup_dir, backup_format(r));
    counted = std::move(listed);
    return counted;
  });
  return part;
}

void take_backup_part(PreflightResult& report, BackupPart& part) {
  BackupFolderPart folder = part.folder.get();
  add_earlier_backup(report, folder.earlier);
  if (folder.blocker) report.blockers.push_back(std::move(*folder.blocker));
  if (!report.is_incremental) return;
  std::optional<PreflightResult> fetch = part.fetch.get();
  if (!fetch) return;
  for (std::size_t i = 0; i < report.folder_details.size(); ++i)
    report.folder_details[i].new_messages = fetch->folder_details[i].new_messages;
  report.new_messages = fetch->new_messages;
}

}  // namespace

std::optional<fs::path> planned_backup_dir(const PreflightRequest& r) {
  if (!r.local_destination || r.job_type == JobType::Migration) return std::nullopt;
  return backup::resolve_backup_dir(
      backup_dir_choice(*r.local_destination, r.job_type, r.source.email, r.source.imap_host));
}

AccountConfig empty_destination_account() {
  AccountConfig account;
  account.imap_port = 0;
  account.encryption = Encryption::None;
  return account;
}

PreflightResult preflight_checks(const PreflightRequest& r) {
  auto backup_dir = planned_backup_dir(r);
  // One session of the source: its sign-in is the source's connection check.
  CheckedSession source = open_checked_session(r.source);
  if (!source.session) return unreachable_source_report(r, source.check.message, backup_dir);
  Task<PreflightResult> destination = destination_part(r);
  PreflightResult report;
  ImapSession& session = *source.session;
  std::vector<ImapFolder> folders = listed_folders(session, report.warnings);
  BackupPart backup = backup_part(r, backup_dir, folders);
  measure_folders(session, folders);
  logout_quietly(session);
  add_folders(report, folders);
  take_backup_part(report, backup);
  take_destination(report, destination.get());
  report.source_reachable = true;
  report.auth_mode_source = r.source.auth_method;
  report.job_type = std::string(job_type_word(r.job_type));
  report.output_dir = path_or_none(backup_dir);
  return report;
}

}  // namespace korvanta
