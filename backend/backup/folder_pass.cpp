// The folder pass of a backup run: for every folder of the list, its search, the older flat
// layout brought in line, the UIDVALIDITY compared, its record for the check, and the message
// loop that saves what the backup does not hold yet.
#include <fmt/format.h>
#include <sys/stat.h>

#include "backup/folder_map.hpp"
#include "backup/folder_selection.hpp"
#include "backup/folder_state.hpp"
#include "backup/message_files.hpp"
#include "backup/run_state.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/file_io.hpp"
#include "common/modified_utf7.hpp"
#include "common/sha256.hpp"

namespace korvanta::backup {
namespace {

constexpr std::uint32_t kFetchFailuresPerFolder = 50;

bool exists_at(const std::filesystem::path& p) {
  std::error_code ec;
  auto type = std::filesystem::symlink_status(p, ec).type();
  return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

std::string relative_text(const std::filesystem::path& p, const std::filesystem::path& root) {
  auto rel = p.lexically_relative(root);
  return path_text(rel.empty() || rel.native().starts_with("..") ? p : rel);
}

// One folder of the pass.
class FolderWork {
 public:
  FolderWork(BackupRun& run, const FolderTask& task, const CountingRecord& counted)
      : run_(run), task_(task), counted_(counted), target_(task.backup_name) {}

  std::optional<RunEnd> work() {
    if (skipped()) return std::nullopt;
    begin();
    SearchPlan plan = counted_.plan;
    auto found = search_export_folder(run_.connection, task_.source_name, plan, counted_.verdicts);
    if (!found) return search_failed(plan, found.failure());
    note_header_fallback(plan);
    if (auto moved = bring_old_layout_in_line(); !moved) {
      run_.link.update(plain_warning(fmt::format("Folder \"{}\" skipped: {}", shown(), failure_text(moved.failure()))));
      run_.records.push_back(new_folder_run_record(task_.source_name, task_.backup_name, plan, found->uids,
                                                   found->uid_validity));
      return std::nullopt;
    }
    std::optional<std::string> former;
    if (found->uid_validity && !compare_uid_validity(*found, plan, former)) return std::nullopt;
    FolderRunRecord record = new_folder_run_record(task_.source_name, target_, plan, found->uids, found->uid_validity);
    record.verdicts = std::move(found->decisions);
    record.former_backup_name = former;
    run_.records.push_back(std::move(record));
    record_ = run_.records.size() - 1;
    shown_target_ = decode_modified_utf7(target_);
    target_dir_ = run_.root / to_path(folder_dir_for(run_.dirs, target_));
    if (run_.mbox()) tracked_ = read_downloaded_uids(run_.root, run_.dirs, target_);
    reset_fetch_state_for_folder(run_.fetch);
    return message_loop(found->uids);
  }

 private:
  std::string shown() const { return decode_modified_utf7(task_.backup_name); }
  const std::string& shown_target() const { return shown_target_; }
  void update(const ProgressUpdate& u) { run_.link.update(u); }
  FolderRunRecord& record() { return run_.records[record_]; }

  bool skipped() {
    const BackupJob& job = run_.job;
    if (!should_skip_folder(task_.backup_name, job.exclude_folders, job.skip_spam_junk_trash)) return false;
    if (!excluded_by_entry(task_.backup_name, job.exclude_folders)) update(log_line("Skipping folder: " + shown()));
    return true;
  }

  void begin() {
    run_.folders_begun += 1;
    ProgressUpdate u = log_line(fmt::format("Folder {}/{}: {}", run_.folders_begun, run_.tasks.size(), shown()));
    u.current_folder = shown();
    update(u);
  }

  std::optional<RunEnd> search_failed(const SearchPlan& plan, const Failure& failure) {
    if (is_connection_broken(failure)) return run_.connection_lost(failure);
    std::string text = failure_text(failure);
    ProgressUpdate u = plain_warning(fmt::format("Skipped folder {}: {}", task_.backup_name, text));
    u.log_lines.push_back(fmt::format("WARNING: Skipped {}: {}", task_.backup_name, text));
    update(u);
    FolderRunRecord record = new_folder_run_record(task_.source_name, task_.backup_name, plan, {}, std::nullopt);
    record.reason = "list_failed";
    run_.records.push_back(std::move(record));
    return std::nullopt;
  }

  void note_header_fallback(const SearchPlan& used) {
    const SearchPlan& asked = run_.job.plan;
    bool changed = used.criteria != asked.criteria || used.attachment_mode != asked.attachment_mode;
    if (changed && used.attachment_mode == AttachmentMode::All && asked.attachment_mode != AttachmentMode::All)
      update(debug_line(fmt::format("WARN: {}: attachment filter by MIME type (server could not deliver BODYSTRUCTURE)",
                                    shown())));
  }

  // Moves the folder's directory and MBOX file of the older flat layout to their places. Fails with
  // the problem that stops the folder; a line about what was done goes to the log.
  Expected<void> bring_old_layout_in_line() {
    auto legacy = legacy_dir_name(task_.backup_name);
    DirPath dir = folder_dir_for(run_.dirs, task_.backup_name);
    if (!legacy || dir == DirPath{*legacy}) return {};
    std::pair<std::filesystem::path, std::filesystem::path> pairs[] = {
        {run_.root / *legacy, run_.root / to_path(dir)},
        {run_.root / (*legacy + ".mbox"), mbox_path_for_folder(run_.dirs, run_.root, task_.backup_name)}};
    if (!exists_at(pairs[0].first) && !exists_at(pairs[1].first)) return {};
    if (run_.dirs.no_legacy_fallback.contains(task_.backup_name)) {
      update(log_line(fmt::format("Old backup folder \"{}\" is shared with another mail folder and was left unchanged; "
                                  "\"{}\" is saved to \"{}\".",
                                  *legacy, shown(), path_text(to_path(dir)))));
      return {};
    }
    for (const auto& [old_path, new_path] : pairs)
      if (exists_at(old_path) && exists_at(new_path))
        return Failure{fmt::format("Both \"{}\" and \"{}\" exist; old backup left unchanged", path_text(old_path),
                                   path_text(new_path))};
    std::vector<std::string> moved;
    for (const auto& [old_path, new_path] : pairs) {
      if (!exists_at(old_path)) continue;
      std::error_code ec;
      std::filesystem::create_directories(new_path.parent_path(), ec);
      if (ec) return Failure{fmt::format("Failed to create {}: {}", path_text(new_path.parent_path()), ec.message())};
      std::filesystem::rename(old_path, new_path, ec);
      if (ec)
        return Failure{
            fmt::format("Failed to rename {} to {}: {}", path_text(old_path), path_text(new_path), ec.message())};
      moved.push_back(relative_text(new_path, run_.root));
    }
    std::string joined;
    for (const std::string& m : moved) joined += (joined.empty() ? "" : "\", \"") + m;
    update(log_line(fmt::format("Renamed backup folder \"{}\" to \"{}\"", *legacy, joined)));
    return {};
  }

  // False when the folder cannot be saved in this run (its renumbering was not handled).
  bool compare_uid_validity(const FolderSearchResult& found, const SearchPlan& plan, std::optional<std::string>& former) {
    std::uint32_t server = *found.uid_validity;
    auto stored = read_uidvalidity(run_.root, run_.dirs, task_.backup_name);
    if (!stored) {
      if (!found.uids.empty())
        if (auto written = write_uidvalidity(run_.root, run_.dirs, task_.backup_name, server); !written)
          update(debug_line("WARN: " + failure_text(written.failure())));
      return true;
    }
    if (*stored == server) return true;
    auto copy = handle_renumbered_folder(run_.root, run_.dirs, task_.backup_name, server,
                                         new_from_date_text(run_.job.locale, std::chrono::system_clock::now()));
    if (!copy) {
      update(plain_warning(fmt::format("Folder \"{}\": {}", shown(), failure_text(copy.failure()))));
      FolderRunRecord record = new_folder_run_record(task_.source_name, task_.backup_name, plan, found.uids, server);
      record.verdicts = found.decisions;
      record.reason = "uidvalidity_changed_earlier";
      run_.records.push_back(std::move(record));
      return false;
    }
    std::string line = fmt::format(
        "Folder \"{}\" was renumbered by the provider (UIDVALIDITY {} -> {}); its messages are saved to \"{}\"", shown(),
        *stored, server, decode_modified_utf7(copy->name));
    update(copy->created_now ? log_line(line) : debug_line(line));
    target_ = copy->name;
    if (copy->created_now) former = task_.backup_name;
    return true;
  }

  // What the file system says of a message's EML file.
  struct EmlFile {
    bool saved = false;  // a regular file of at least one byte
    std::uint64_t size = 0;
    std::chrono::nanoseconds written{};
  };

  std::filesystem::path eml_file(std::uint32_t uid) const { return target_dir_ / (std::to_string(uid) + ".eml"); }

  EmlFile look_at_eml(std::uint32_t uid) const {
    struct stat st {};
    if (::stat(eml_file(uid).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 1) return {};
    return {true, static_cast<std::uint64_t>(st.st_size),
            std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)};
  }

  bool already_saved(std::uint32_t uid) const {
    if (run_.job.format() == ExportFormat::Pst) return false;
    if (run_.mbox()) return tracked_.contains(uid);
    return look_at_eml(uid).saved;
  }

  // What a message, or the commit of written messages, asks of the loop.
  struct Step {
    enum class Kind { LeaveFolder, Abort, ConnectionLost } kind;
    Failure failure{""};  // what ends the run (Abort, ConnectionLost)
  };

  // An EML file written but not yet on the disk under its final name, with its bookkeeping.
  struct Pending {
    std::uint32_t uid;
    std::size_t i, n;
    std::uint64_t size;
    std::string sha256;
    PendingEml file;
  };

  std::optional<RunEnd> end_of(const Step& step) {
    if (step.kind == Step::Kind::Abort) return run_.abort_with_manifest(step.failure);
    if (step.kind == Step::Kind::ConnectionLost) return run_.connection_lost(step.failure);
    return std::nullopt;
  }

  std::optional<RunEnd> message_loop(const std::vector<std::uint32_t>& uids) {
    AlreadySavedTest test = [this](std::uint32_t uid) { return already_saved(uid); };
    FetchFolder folder{task_.source_name, uids, test};
    for (std::size_t i = 0; i < uids.size(); ++i) {
      if (run_.link.stop_requested()) {
        if (auto step = commit_pending()) return end_of(*step);
        return stop();
      }
      if (auto step = message(folder, i)) {
        auto committed = commit_pending();  // what is written already is kept first
        if (!committed && run_.link.stop_requested()) return stop();  // the stop cut the message short
        return end_of(step->kind == Step::Kind::LeaveFolder && committed ? *committed : *step);
      }
    }
    if (auto step = commit_pending()) return end_of(*step);
    return std::nullopt;
  }

  std::optional<Step> message(const FetchFolder& folder, std::size_t i) {
    std::uint32_t uid = folder.uids[i];
    std::size_t n = folder.uids.size();
    EmlFile file;
    if (run_.job.format() == ExportFormat::Eml) file = look_at_eml(uid);
    if (run_.mbox() ? tracked_.contains(uid) : file.saved) {
      keep_saved(uid, i, n, file);
      return std::nullopt;
    }
    auto body = obtain_message_body(run_.fetch, run_.link, run_.connection, folder, i);
    if (!body) return fetch_failed(uid, body.failure());
    if (body->empty()) {
      empty_message(uid);
      return std::nullopt;
    }
    if (!run_.mbox()) return save_eml(uid, i, n, *body);
    auto envelope = obtain_message_envelope(run_.fetch, run_.connection, task_.source_name, uid);
    if (!envelope) return Step{Step::Kind::ConnectionLost, envelope.failure()};
    return save_mbox(uid, i, n, *body, *envelope);
  }

  // A message the backup holds already: its manifest entry and its progress. An entry of the
  // last manifest is kept as it is, so that a file changed since is not given a new checksum; the
  // file is read again only when it may have changed since that manifest was written.
  void keep_saved(std::uint32_t uid, std::size_t i, std::size_t n, const EmlFile& file) {
    const ManifestEntry* earlier = run_.previous.find(target_, uid);
    if (run_.mbox()) {
      if (earlier)
        add_manifest_entry(run_.manifest, target_, *earlier);
      else
        add_manifest_entry(run_.manifest, target_, uid, "");
      record().saved_uids.insert(uid);
      run_.mbox_already_saved += 1;
    } else if (earlier && unchanged_since_manifest(file, *earlier)) {
      add_manifest_entry(run_.manifest, target_, *earlier);
      record().saved_uids.insert(uid);
    } else if (auto bytes = read_file(eml_file(uid))) {
      if (earlier && (earlier->sha256 != sha256_hex(*bytes) || earlier->size_bytes != bytes->size())) {
        ProgressUpdate u;
        u.warnings.push_back(fmt::format("Folder \"{}\": the saved file of UID {} differs from the checksum recorded "
                                         "when it was saved; the recorded checksum is kept.",
                                         shown_target(), uid));
        update(u);
      }
      if (earlier)
        add_manifest_entry(run_.manifest, target_, *earlier);
      else
        add_manifest_entry(run_.manifest, target_, uid, *bytes);
      record().saved_uids.insert(uid);
    }
    run_.processed += 1;
    update(debug_line(fmt::format("  {}: msg {}/{} UID {} \u2014 already exists, skipped", shown_target(), i + 1, n,
                                  uid)));
    ProgressUpdate counts;
    counts.processed_messages = run_.processed;
    counts.elapsed_seconds = run_.elapsed();
    update(counts);
  }

  // The file has the recorded size and was last written before the last manifest was.
  bool unchanged_since_manifest(const EmlFile& file, const ManifestEntry& earlier) const {
    return run_.previous_written && file.size == earlier.size_bytes && file.written < *run_.previous_written;
  }

  std::optional<Step> fetch_failed(std::uint32_t uid, const Failure& failure) {
    if (is_connection_broken(failure)) return Step{Step::Kind::ConnectionLost, failure};
    fetch_failures_ += 1;
    ProgressUpdate u =
        debug_line(fmt::format("WARN: Failed to fetch UID {} in {}: {}", uid, shown_target(), failure_text(failure)));
    if (fetch_failures_ == 1)
      u.plain_warnings.push_back(
          fmt::format("Folder \"{}\": a message could not be read and was skipped (UID {}).", shown_target(), uid));
    if (fetch_failures_ == 10)
      u.plain_warnings.push_back(
          fmt::format("Folder \"{}\" \u2014 {} messages could not be fetched (skipped).", shown_target(), 10));
    update(u);
    if (fetch_failures_ < kFetchFailuresPerFolder) return std::nullopt;
    update(plain_warning(fmt::format("Folder \"{}\" skipped \u2014 too many errors ({}).", shown_target(),
                                     kFetchFailuresPerFolder)));
    return Step{Step::Kind::LeaveFolder};
  }

  void empty_message(std::uint32_t uid) {
    empty_messages_ += 1;
    ProgressUpdate u = debug_line(fmt::format("WARN: UID {} in {} is empty on the server; skipped", uid, shown_target()));
    if (empty_messages_ == 1)
      u.warnings.push_back(
          fmt::format("Folder \"{}\": a message was empty on the server and was skipped (UID {}).", shown_target(), uid));
    if (empty_messages_ == 10)
      u.warnings.push_back(
          fmt::format("Folder \"{}\" \u2014 {} messages were empty on the server (skipped).", shown_target(), 10));
    update(u);
  }

  // EML files are written as their messages arrive and made durable together once the fetched
  // bundle is used up: one flush of the volume for the bundle instead of one per message. Each
  // file gets its final name only after that flush.
  std::optional<Step> save_eml(std::uint32_t uid, std::size_t i, std::size_t n, const std::string& body) {
    auto written = write_eml_part(run_.root, run_.dirs, target_, uid, body);
    if (!written) return save_failed(uid, written.failure());
    pending_.push_back(Pending{uid, i, n, body.size(), sha256_hex(body), std::move(*written)});
    if (run_.fetch.bodies.empty()) return commit_pending();
    return std::nullopt;
  }

  std::optional<Step> commit_pending() {
    if (pending_.empty()) return std::nullopt;
    std::vector<Pending> batch = std::move(pending_);
    pending_.clear();
    bool synced = sync_volume_of(batch.front().file.fd());
    std::optional<Step> step;
    for (Pending& p : batch) {
      if (step) continue;  // left unsaved: the folder is left or the run ends
      if (auto finished = p.file.finish(run_.root, synced); !finished)
        step = save_failed(p.uid, finished.failure());
      else
        step = recorded(p.uid, p.i, p.n, p.size, ManifestEntry{p.uid, p.size, p.sha256});
    }
    return step;
  }

  std::optional<Step> save_mbox(std::uint32_t uid, std::size_t i, std::size_t n, const std::string& body,
                                const SenderDate& envelope) {
    auto saved = save_message_and_record_uid(run_.root, run_.dirs, target_,
                                             mbox_from_line(envelope.sender, envelope.date), body, uid);
    if (!saved) return save_failed(uid, saved.failure());
    run_.mbox_appends.push_back(MboxAppendRecord{target_, *saved});
    return recorded(uid, i, n, body.size(), ManifestEntry{uid, body.size(), saved->message_sha256});
  }

  std::optional<Step> recorded(std::uint32_t uid, std::size_t i, std::size_t n, std::uint64_t size,
                               ManifestEntry entry) {
    run_.streak.reset();
    run_.processed += 1;
    run_.transferred += size;
    add_manifest_entry(run_.manifest, target_, std::move(entry));
    record().saved_uids.insert(uid);
    if (++run_.saved_since_space_check >= kSavesBetweenSpaceChecks) {
      if (auto space = check_free_space(run_.root); !space) return Step{Step::Kind::Abort, space.failure()};
      run_.saved_since_space_check = 0;
    }
    ProgressUpdate u = debug_line(fmt::format("  {}: msg {}/{} UID {} ({} KB) -> {}", target_, i + 1, n, uid,
                                              size / 1024, format_label(run_.job.format())));
    u.processed_messages = run_.processed;
    u.transferred_bytes = run_.transferred;
    u.elapsed_seconds = run_.elapsed();
    u.folder_counter = i + 1 == n ? fmt::format("  {} \u2014 {}/{} \u2713", shown_target(), i + 1, n)
                                  : fmt::format("  {} \u2014 {}/{}...", shown_target(), i + 1, n);
    update(u);
    return std::nullopt;
  }

  std::optional<Step> save_failed(std::uint32_t uid, const Failure& failure) {
    if (failure.kind == FailureKind::DiskFull) return Step{Step::Kind::Abort, failure};
    std::string text = failure_text(failure);
    ProgressUpdate u = debug_line(fmt::format("ERROR: Could not save UID {} in {}: {}", uid, shown_target(), text));
    if (failed_saves_ == 0)
      u.errors.push_back(fmt::format("Could not save messages of \"{}\": {}", shown_target(), text));
    update(u);
    switch (note_failed_save(run_.streak, target_)) {
      case SaveFailureDecision::KeepGoing:
        failed_saves_ += 1;
        return std::nullopt;
      case SaveFailureDecision::SkipFolder:
        update(plain_warning(fmt::format("Folder \"{}\" skipped \u2014 too many errors while saving ({}).",
                                         shown_target(), kFailedSavesInARow)));
        return Step{Step::Kind::LeaveFolder};
      case SaveFailureDecision::StopRun:
        break;
    }
    return Step{Step::Kind::Abort, write_failed(run_.root, text)};
  }

  RunEnd stop() {
    run_.logout_and_write_manifest();
    update(log_line(fmt::format("Job stopped by user. {} messages saved so far ({} MB).", run_.processed,
                                megabytes(run_.transferred))));
    return RunEnd{};
  }

  BackupRun& run_;
  const FolderTask& task_;
  const CountingRecord& counted_;
  std::string target_;
  std::string shown_target_;
  std::filesystem::path target_dir_;
  std::size_t record_ = 0;
  std::unordered_set<std::uint64_t> tracked_;
  std::uint32_t fetch_failures_ = 0;
  std::uint32_t empty_messages_ = 0;
  std::uint32_t failed_saves_ = 0;
  std::vector<Pending> pending_;
};

}  // namespace

std::optional<RunEnd> BackupRun::folder_pass() {
  for (std::size_t i = 0; i < tasks.size(); ++i)
    if (auto end = FolderWork(*this, tasks[i], counting[i]).work()) return end;
  return std::nullopt;
}

}  // namespace korvanta::backup
