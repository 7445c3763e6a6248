// The folder pass of a backup run: for every folder of the list, its search, the older flat
// layout brought in line, the UIDVALIDITY compared, its record for the check, and the message
// loop that saves what the backup does not hold yet.
#include <fmt/format.h>

#include <exception>
#include <mutex>

#include "backup/folder_map.hpp"
#include "backup/folder_selection.hpp"
#include "backup/folder_state.hpp"
#include "backup/mbox_files.hpp"
#include "backup/run_state.hpp"
#include "backup/saved_messages.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/file_io.hpp"
#include "common/modified_utf7.hpp"

namespace korvanta::backup {
namespace {

constexpr std::uint32_t kFetchFailuresPerFolder = 50;
// Messages found already saved are told in one update for up to this many of them.
constexpr std::size_t kHeldMessagesAtOnce = 256;

std::filesystem::file_type type_at(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type();
}

std::string relative_text(const std::filesystem::path& p, const std::filesystem::path& root) {
  auto rel = p.lexically_relative(root);
  return path_text(rel.empty() || rel.native().starts_with("..") ? p : rel);
}

// The run's lock as one worker of the pass holds it: held while the worker works on the run's
// state, let go while it waits for the server.
class RunTurn {
 public:
  explicit RunTurn(std::mutex& mutex) : lock_(mutex) {}

  template <class F>
  decltype(auto) waiting(F&& work) {
    lock_.unlock();
    Again again{lock_};
    return std::forward<F>(work)();
  }

  // For a step that a wait calls back into (it works on the run's state again).
  template <class F>
  decltype(auto) holding(F&& work) {
    if (lock_.owns_lock()) return std::forward<F>(work)();
    lock_.lock();
    Later later{lock_};
    return std::forward<F>(work)();
  }

 private:
  struct Again {
    std::unique_lock<std::mutex>& lock;
    ~Again() { lock.lock(); }
  };
  struct Later {
    std::unique_lock<std::mutex>& lock;
    ~Later() { lock.unlock(); }
  };
  std::unique_lock<std::mutex> lock_;
};

// One connection of the pass: its fetch state and the turn of its worker.
struct PassLane {
  RunConnection& connection;
  FetchState& fetch;
  RunTurn& turn;
};

// One folder of the pass.
class FolderWork {
 public:
  FolderWork(BackupRun& run, PassLane& lane, std::size_t task)
      : run_(run), lane_(lane), task_index_(task), task_(run.tasks[task]), counted_(run.counting[task]),
        target_(task_.backup_name) {}

  // A folder renumbered while it was open is searched and saved once more, the renumbered way.
  std::optional<RunEnd> work() {
    if (skipped()) return std::nullopt;
    begin();
    std::optional<RunEnd> end = search_and_save();
    if (end || !renumbered_) return end;
    run_.record_tasks[record_] = kDroppedRecord;
    renumbered_ = false;
    target_ = task_.backup_name;
    end = search_and_save();
    if (renumbered_)
      update(plain_warning(fmt::format("Folder \"{}\" skipped: it was renumbered twice during the run.", shown())));
    return end;
  }

 private:
  std::optional<RunEnd> search_and_save() {
    SearchPlan plan = counted_.plan;
    auto found = lane_.turn.waiting(
        [&] { return search_export_folder(lane_.connection, task_.source_name, plan, counted_.verdicts); });
    if (!found) return search_failed(plan, found.failure());
    note_header_fallback(plan);
    if (auto moved = bring_old_layout_in_line(); !moved) {
      run_.link.update(plain_warning(fmt::format("Folder \"{}\" skipped: {}", shown(), failure_text(moved.failure()))));
      run_.add_record(task_index_, new_folder_run_record(task_.source_name, task_.backup_name, plan, found->uids,
                                                         found->uid_validity));
      return std::nullopt;
    }
    std::optional<std::string> former;
    if (found->uid_validity && !compare_uid_validity(*found, plan, former)) return std::nullopt;
    FolderRunRecord record = new_folder_run_record(task_.source_name, target_, plan, found->uids, found->uid_validity);
    record.verdicts = std::move(found->decisions);
    record.former_backup_name = former;
    record_ = run_.add_record(task_index_, std::move(record));
    run_.target_tasks.emplace(target_, task_index_);
    shown_target_ = decode_modified_utf7(target_);
    folder_ = run_.store->open_folder(target_);
    lane_.turn.waiting([&] { reset_fetch_state_for_folder(lane_.fetch); });
    lane_.connection.uid_validity = found->uid_validity;
    std::optional<RunEnd> end = message_loop(found->uids);
    lane_.connection.uid_validity.reset();
    return end;
  }

  std::string shown() const { return decode_modified_utf7(task_.backup_name); }
  const std::string& shown_target() const { return shown_target_; }
  void update(const ProgressUpdate& u) {
    tell_held();
    run_.link.update(u);
  }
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
    run_.add_record(task_index_, std::move(record));
    return std::nullopt;
  }

  void note_header_fallback(const SearchPlan& used) {
    const SearchPlan& asked = run_.job.plan;
    bool changed = used.criteria != asked.criteria || used.attachment_mode != asked.attachment_mode;
    if (changed && used.attachment_mode == AttachmentMode::All && asked.attachment_mode != AttachmentMode::All)
      update(debug_line(fmt::format("WARN: {}: attachment filter by MIME type (server could not deliver BODYSTRUCTURE)",
                                    shown())));
  }

  // A path of the older flat layout and where it goes.
  struct LegacyMove {
    std::filesystem::path old_path, new_path;
  };

  // What of the folder's older flat layout is there to be moved: a directory where its directory
  // was, a plain file where its MBOX file was (another folder's file or directory of that name is
  // not its own).
  std::vector<LegacyMove> legacy_moves(const std::string& legacy, const DirPath& dir) const {
    using Type = std::filesystem::file_type;
    std::vector<LegacyMove> out;
    if (type_at(run_.root / legacy) == Type::directory) out.push_back({run_.root / legacy, run_.root / to_path(dir)});
    if (type_at(run_.root / (legacy + ".mbox")) == Type::regular)
      out.push_back({run_.root / (legacy + ".mbox"), mbox_path_for_folder(run_.dirs, run_.root, task_.backup_name)});
    return out;
  }

  // Moves the folder's directory and MBOX file of the older flat layout to their places, unless
  // they are not the folder's alone. Fails with the problem that stops the folder; a line about
  // what was done goes to the log.
  Expected<void> bring_old_layout_in_line() {
    auto legacy = legacy_dir_name(task_.backup_name);
    DirPath dir = folder_dir_for(run_.dirs, task_.backup_name);
    if (!legacy || dir == DirPath{*legacy}) return {};
    std::vector<LegacyMove> moves = legacy_moves(*legacy, dir);
    if (moves.empty()) return {};
    if (run_.dirs.no_legacy_fallback.contains(task_.backup_name)) {
      update(log_line(fmt::format("Old backup folder \"{}\" is shared with another mail folder and was left unchanged; "
                                  "\"{}\" is saved to \"{}\".",
                                  *legacy, shown(), path_text(to_path(dir)))));
      return {};
    }
    for (const LegacyMove& m : moves)
      if (entry_exists(m.new_path))
        return Failure{fmt::format("Both \"{}\" and \"{}\" exist; old backup left unchanged", path_text(m.old_path),
                                   path_text(m.new_path))};
    std::string joined;
    for (const LegacyMove& m : moves) {
      if (auto moved = carry_out(m); !moved) return moved.failure();
      joined += (joined.empty() ? "" : "\", \"") + relative_text(m.new_path, run_.root);
    }
    update(log_line(fmt::format("Renamed backup folder \"{}\" to \"{}\"", *legacy, joined)));
    return {};
  }

  static Expected<void> carry_out(const LegacyMove& m) {
    std::error_code ec;
    std::filesystem::create_directories(m.new_path.parent_path(), ec);
    if (ec) return Failure{fmt::format("Failed to create {}: {}", path_text(m.new_path.parent_path()), ec.message())};
    std::filesystem::rename(m.old_path, m.new_path, ec);
    if (ec)
      return Failure{
          fmt::format("Failed to rename {} to {}: {}", path_text(m.old_path), path_text(m.new_path), ec.message())};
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
      run_.add_record(task_index_, std::move(record));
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

  bool already_saved(std::uint32_t uid) const { return !run_.store->rewrites_held() && folder_->holds(uid); }

  std::optional<HeldMessage> held_copy(std::uint32_t uid) const {
    if (run_.store->rewrites_held()) return std::nullopt;
    return folder_->held(uid, run_.previous.find(target_, uid));
  }

  using Step = LoopStep;

  std::optional<RunEnd> end_of(const Step& step) {
    if (step.kind == Step::Kind::Abort) return run_.abort_with_manifest(step.failure);
    if (step.kind == Step::Kind::ConnectionLost) return run_.connection_lost(step.failure);
    if (step.kind == Step::Kind::Renumbered) {
      renumbered_ = true;
      update(log_line(fmt::format("Folder \"{}\": {}; it is searched again.", shown(), step.failure.text)));
    }
    return std::nullopt;
  }

  std::optional<RunEnd> message_loop(const std::vector<std::uint32_t>& uids) {
    AlreadySavedTest test = [this](std::uint32_t uid) { return lane_.turn.holding([&] { return already_saved(uid); }); };
    FetchFolder folder{task_.source_name, uids, test};
    saved_ = std::make_shared<SavedMessages>(run_, target_, record_, uids.size());
    std::optional<Step> step = walk(folder);
    drop_sent_requests(lane_.fetch);  // the connection is the loop's alone again
    if (!step && !folder_->settles_at_once()) return leave_settling();
    auto committed = commit_pending();  // what is written already is kept first
    if (!step) return committed ? end_of(*committed) : std::nullopt;
    if (step->kind == Step::Kind::Stopped) return committed ? end_of(*committed) : run_.stopped();
    bool leaves = step->kind == Step::Kind::LeaveFolder || step->kind == Step::Kind::Renumbered;
    return end_of(leaves && committed ? *committed : *step);
  }

  // The messages in turn, up to the first that asks something of the loop or the stop request.
  std::optional<Step> walk(const FetchFolder& folder) {
    std::optional<Step> step;
    for (std::size_t i = 0; i < folder.uids.size() && !step; ++i) {
      if (run_.link.stop_requested() || run_.pending_end)
        step = Step{Step::Kind::Stopped};
      else
        step = message(folder, i);
    }
    tell_held();
    return step;
  }

  std::optional<Step> message(const FetchFolder& folder, std::size_t i) {
    std::uint32_t uid = folder.uids[i];
    std::size_t n = folder.uids.size();
    if (auto held = held_copy(uid)) {
      keep_saved(uid, i, n, *held);
      return std::nullopt;
    }
    tell_held();  // before the fetch, which may wait and tell lines of its own
    auto body = lane_.turn.waiting([&] { return obtain_message_body(lane_.fetch, run_.link, lane_.connection, folder, i); });
    if (!body) return fetch_failed(uid, body.failure());
    if (body->empty()) {
      empty_message(uid);
      return std::nullopt;
    }
    if (!run_.store->needs_envelopes()) return save(MessageToSave{uid, i, *body, nullptr});
    auto envelope = lane_.turn.waiting(
        [&] { return obtain_message_envelope(lane_.fetch, lane_.connection, task_.source_name, uid); });
    if (!envelope) return fetch_failed(uid, envelope.failure());
    return save(MessageToSave{uid, i, *body, &*envelope});
  }

  // A message the backup holds already: its manifest entry and its progress.
  void keep_saved(std::uint32_t uid, std::size_t i, std::size_t n, const HeldMessage& held) {
    if (held.differs_from_record) {
      ProgressUpdate u;
      u.warnings.push_back(fmt::format("Folder \"{}\": the saved file of UID {} differs from the checksum recorded "
                                       "when it was saved; the recorded checksum is kept.",
                                       shown_target(), uid));
      update(u);
    }
    if (held.entry) {
      add_manifest_entry(run_.manifest, target_, *held.entry);
      record().saved_uids.insert(uid);
    }
    run_.processed += 1;
    held_.debug_lines.push_back(
        fmt::format("  {}: msg {}/{} UID {} \u2014 already exists, skipped", shown_target(), i + 1, n, uid));
    if (held_.debug_lines.size() == kHeldMessagesAtOnce) tell_held();
  }

  // The messages found already saved since the last update, in one update: their debug lines in
  // order, then the processed count and the elapsed time as they are now.
  void tell_held() {
    if (held_.debug_lines.empty()) return;
    held_.processed_messages = run_.processed;
    held_.elapsed_seconds = run_.elapsed();
    run_.link.update(held_);
    held_ = ProgressUpdate{};
  }

  std::optional<Step> fetch_failed(std::uint32_t uid, const Failure& failure) {
    if (is_connection_broken(failure)) return Step{Step::Kind::ConnectionLost, failure};
    if (failure.kind == FailureKind::FolderRenumbered) return Step{Step::Kind::Renumbered, failure};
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
    record().empty_uids.insert(uid);
    ProgressUpdate u = debug_line(fmt::format("WARN: UID {} in {} is empty on the server; skipped", uid, shown_target()));
    if (empty_messages_ == 1)
      u.warnings.push_back(
          fmt::format("Folder \"{}\": a message was empty on the server and was skipped (UID {}).", shown_target(), uid));
    if (empty_messages_ == 10)
      u.warnings.push_back(
          fmt::format("Folder \"{}\" \u2014 {} messages were empty on the server (skipped).", shown_target(), 10));
    update(u);
  }

  // Hands the message to the store; a store may keep it waiting to make several durable at once,
  // so its outcome, or that of messages before it, may come now or with a later message. The
  // folder left before is settled first once that needs no wait.
  std::optional<Step> save(const MessageToSave& message) {
    if (run_.left_folder_ready())
      if (auto ending = run_.settle_left_folder()) return Step{Step::Kind::Abort, *ending};
    std::optional<Step> step;
    folder_->save(message, saved_->into(step));
    return step;
  }

  std::optional<Step> commit_pending() {
    if (auto ending = run_.settle_left_folder()) return Step{Step::Kind::Abort, *ending};
    std::optional<Step> step;
    folder_->settle(saved_->into(step));
    return step;
  }

  // At the loop's end the folder's last messages are made durable while the pass goes on.
  std::optional<RunEnd> leave_settling() {
    if (auto ending = run_.settle_left_folder()) return end_of(Step{Step::Kind::Abort, *ending});
    folder_->begin_settle();
    run_.left_folder.emplace(LeftFolder{std::move(folder_), std::move(saved_)});
    return std::nullopt;
  }

  BackupRun& run_;
  PassLane& lane_;
  std::size_t task_index_;
  const FolderTask& task_;
  const CountingRecord& counted_;
  std::string target_;
  std::string shown_target_;
  std::size_t record_ = 0;
  std::unique_ptr<StoreFolder> folder_;
  std::shared_ptr<SavedMessages> saved_;
  std::uint32_t fetch_failures_ = 0;
  std::uint32_t empty_messages_ = 0;
  bool renumbered_ = false;
  ProgressUpdate held_;  // messages found already saved, not yet told
};

// Takes the folders of the pass in turn until none is left or the run ends.
std::optional<RunEnd> serve_folders(BackupRun& run, PassLane& lane) {
  while (!run.pending_end && run.next_task < run.tasks.size())
    if (auto end = FolderWork(run, lane, run.next_task++).work()) return end;
  return std::nullopt;
}

// The pass's counts of fetches, over all its connections.
void add_fetch_counts(FetchState& into, const FetchState& from) {
  into.bundled_messages += from.bundled_messages;
  into.single_fetches += from.single_fetches;
  into.bundles += from.bundles;
  into.bundles_off = into.bundles_off || from.bundles_off;
}

}  // namespace

// A further connection of the pass and its worker: it signs in as soon as it is made, then waits
// for the pass and serves folders until none is left. A sign-in the server refuses leaves the
// folders to the other connections, told once in the log.
class SideLane {
 public:
  SideLane(BackupRun& run, SideLanes& group) : run_(run), group_(group), connection_(another_connection(run.connection)) {}

  void work() {
    bool open = false;
    try {
      open = sign_in();
      if (open && group_.wait_for_pass()) serve();
    } catch (...) {
      fault_ = std::current_exception();
    }
    group_.served();
    if (open && !fault_) logout_quietly(*connection_.session);
  }

  // What escaped the worker, rethrown on the run's thread.
  void rethrow_fault() const {
    if (fault_) std::rethrow_exception(fault_);
  }
  const FetchState& fetch() const { return fetch_; }

 private:
  bool sign_in() {
    auto opened = open_new_session(connection_);
    if (!opened) group_.refused(opened.failure());
    return opened.ok();
  }

  void serve() {
    fetch_ = new_fetch_state(run_.store->needs_envelopes());
    RunTurn turn(run_.pass_mutex);
    PassLane lane{connection_, fetch_, turn};
    serve_folders(run_, lane);
  }

  BackupRun& run_;
  SideLanes& group_;
  RunConnection connection_;
  FetchState fetch_;
  std::exception_ptr fault_;
};

SideLanes::SideLanes(BackupRun& run, std::size_t count) : run_(run) {
  for (std::size_t i = 0; i < count; ++i) lanes_.push_back(std::make_unique<SideLane>(run, *this));
  for (auto& lane : lanes_) workers_.emplace_back([lane = lane.get()] { lane->work(); });
}

void SideLanes::begin_pass() { let_go(Turn::Serve); }

SideLanes::~SideLanes() {
  let_go(Turn::Leave);
  workers_.clear();  // joins
}

void SideLanes::served() {
  std::lock_guard lock(mutex_);
  served_ += 1;
  changed_.notify_all();
}

void SideLanes::wait_served() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return served_ == lanes_.size(); });
}

void SideLanes::let_go(Turn turn) {
  std::lock_guard lock(mutex_);
  if (turn_ == Turn::Wait) turn_ = turn;
  changed_.notify_all();
}

bool SideLanes::wait_for_pass() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return turn_ != Turn::Wait; });
  return turn_ == Turn::Serve;
}

void SideLanes::refused(const Failure& failure) {
  if (run_.link.stop_requested() || refusal_told_.exchange(true)) return;
  run_.link.update(log_line(fmt::format(
      "The server did not accept another connection ({}); the folders are saved over the connections already open.",
      failure_text(failure))));
}

void SideLanes::collect(FetchState& into) const {
  for (const auto& lane : lanes_) {
    lane->rethrow_fault();
    add_fetch_counts(into, lane->fetch());
  }
}

void BackupRun::open_side_lanes(std::size_t lanes) {
  if (lanes > 1) side_lanes = std::make_unique<SideLanes>(*this, lanes - 1);
}

std::optional<RunEnd> BackupRun::folder_pass() {
  next_task = 0;
  RunTurn turn(pass_mutex);
  PassLane lane{connection, fetch, turn};
  if (!side_lanes) return serve_folders(*this, lane);
  ends_deferred = true;
  side_lanes->begin_pass();
  serve_folders(*this, lane);
  turn.waiting([&] { side_lanes->wait_served(); });
  ends_deferred = false;
  side_lanes->collect(fetch);
  if (pending_end) return carry_out(*pending_end);
  return std::nullopt;
}

}  // namespace korvanta::backup
