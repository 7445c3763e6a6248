#include "backup/folder_pass.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "backup/counted_warning.hpp"
#include "backup/eml_files.hpp"
#include "backup/folder_map.hpp"
#include "backup/folder_selection.hpp"
#include "backup/folder_state.hpp"
#include "backup/legacy_layout.hpp"
#include "backup/mail_request.hpp"
#include "backup/saved_messages.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/modified_utf7.hpp"
#include "common/sha256.hpp"
#include "common/tasks.hpp"
#include "mail/mailbox_commands.hpp"

namespace korvanta::backup {
namespace {

constexpr std::uint32_t kFetchFailuresPerFolder = 50;
// Messages found already saved are told in one update for up to this many of them.
constexpr std::size_t kHeldMessagesAtOnce = 256;

// One connection of the pass: its fetch state and the turn of its worker.
struct PassLane {
  LaneState& state;
  RunTurn& turn;
};

// One folder of the pass.
class FolderWork {
 public:
  FolderWork(const PassParts& parts, PassLane& lane, std::size_t task)
      : plan_(parts.plan), ledger_(parts.ledger), ends_(parts.ends), store_(parts.store), looked_at_(parts.looked_at),
        lane_(lane), turn_(lane.turn), task_index_(task), task_(plan_.tasks[task]), counted_(plan_.counting[task]),
        target_(task_.backup_name) {}

  // A folder renumbered while it was open is searched and saved once more, the renumbered way.
  std::optional<RunEnd> work() {
    if (skipped()) return std::nullopt;
    begin();
    std::optional<RunEnd> end = search_and_save();
    if (end || !renumbered_) return end;
    ledger_.drop_record(turn_, record_);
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
    // What the backup holds of the folder was looked at while the run counted, or is looked at
    // while the server searches it.
    std::string looked_at = target_;
    std::unique_ptr<StoreFolder> looked = std::move(looked_at_[task_index_]);
    bool look_now = !looked;
    if (look_now) looked = store_.open_folder(looked_at, place_of(looked_at));
    // The count's search stands for the first one when it found nothing to fetch; the folder is
    // then opened on this connection only should a message have to be fetched after all.
    selected_ = !(counted_.found && !searched_before_);
    searched_before_ = true;
    auto found = selected_ ? turn_.waiting([&] {
      Task<void> looking;
      if (look_now) looking = start_task([&] { looked->look_at_held(); });
      auto searched = search_export_folder(lane_.state.connection, task_.source_name, plan, counted_.verdicts);
      if (looking.valid()) looking.get();
      return searched;
    })
                           : Expected<FolderSearchResult>(*counted_.found);
    if (!found) return search_failed(plan, found.failure());
    note_header_fallback(plan);
    auto moved = bring_old_layout_in_line();
    if (!moved) {
      plan_.link.update(telling(
          plain_warning(fmt::format("Folder \"{}\" skipped: {}", shown(), failure_text(moved.failure()))),
          moved.failure()));
      FolderRunRecord record =
          new_folder_run_record(task_.source_name, task_.backup_name, plan, found->uids, found->uid_validity);
      if (moved.failure().kind == FailureKind::UnexpectedEntry) record.reason = std::string(kEntryRefusedReason);
      ledger_.add_record(turn_, task_index_, std::move(record));
      return std::nullopt;
    }
    if (*moved) looked.reset();  // the folder's directory is another one now
    std::optional<std::string> former;
    if (found->uid_validity && !compare_uid_validity(*found, plan, former)) return std::nullopt;
    FolderRunRecord record = new_folder_run_record(task_.source_name, target_, plan, found->uids, found->uid_validity);
    record.verdicts = std::move(found->decisions);
    record.former_backup_name = former;
    record_ = ledger_.add_record(turn_, task_index_, std::move(record));
    ledger_.note_target(turn_, target_, task_index_, found->uids.size());
    shown_target_ = decode_modified_utf7(target_);
    folder_ = looked && looked_at == target_ ? std::move(looked) : store_.open_folder(target_, place_of(target_));
    looked.reset();
    if (auto notice = folder_->take_notice()) update(plain_warning(std::move(*notice)));
    turn_.waiting([&] { reset_fetch_state_for_folder(lane_.state.fetch); });
    lane_.state.connection.uid_validity = found->uid_validity;
    std::optional<RunEnd> end = message_loop(found->uids);
    lane_.state.connection.uid_validity.reset();
    return end;
  }

  FolderPlace place_of(const std::string& name) {
    return ledger_.with_dirs(turn_, [&](const FolderDirs& dirs) { return folder_place(dirs, name); });
  }

  std::string shown() const { return decode_modified_utf7(task_.backup_name); }
  const std::string& shown_target() const { return shown_target_; }
  void update(const ProgressUpdate& u) {
    tell_held();
    plan_.link.update(u);
  }

  bool skipped() {
    const BackupJob& job = plan_.job;
    if (!should_skip_folder(task_.backup_name, job.exclude_folders, job.skip_spam_junk_trash)) return false;
    if (!excluded_by_entry(task_.backup_name, job.exclude_folders)) update(log_line("Skipping folder: " + shown()));
    return true;
  }

  void begin() {
    std::uint32_t begun = ledger_.begin_folder(turn_);
    ProgressUpdate u = log_line(fmt::format("Folder {}/{}: {}", begun, plan_.tasks.size(), shown()));
    u.current_folder = shown();
    update(u);
  }

  std::optional<RunEnd> search_failed(const SearchPlan& plan, const Failure& failure) {
    if (is_connection_broken(failure)) return ends_.connection_lost(turn_, failure);
    std::string text = failure_text(failure);
    ProgressUpdate u = plain_warning(fmt::format("Skipped folder {}: {}", shown(), text));
    u.log_lines.push_back(fmt::format("WARNING: Skipped {}: {}", shown(), text));
    update(u);
    FolderRunRecord record = new_folder_run_record(task_.source_name, task_.backup_name, plan, {}, std::nullopt);
    record.reason = "list_failed";
    record.unlisted = held_on_server();
    ledger_.add_record(turn_, task_index_, std::move(record));
    return std::nullopt;
  }

  // What a folder that could not be listed holds by the server's count; 0 when it cannot say.
  std::uint32_t held_on_server() {
    auto examined = with_retry<MailboxStatus>(lane_.state.connection, std::nullopt, [&](ImapSession& session) {
      return mail_request([&] { return examine_mailbox(session, task_.source_name); });
    });
    return examined ? examined->exists : 0;
  }

    void note_header_fallback(const SearchPlan& used) {
    const SearchPlan& asked = plan_.job.plan;
    bool changed = used.criteria != asked.criteria || used.attachment_mode != asked.attachment_mode;
    if (changed && used.attachment_mode == AttachmentMode::All && asked.attachment_mode != AttachmentMode::All)
      update(debug_line(fmt::format("WARN: {}: attachment filter by MIME type (server could not deliver BODYSTRUCTURE)",
                                    shown())));
  }

  // Moves the folder's older flat layout to its places; answers whether it moved it.
  Expected<bool> bring_old_layout_in_line() {
    auto moved = ledger_.with_dirs(turn_, [&](const FolderDirs& dirs) {
      return backup::bring_old_layout_in_line(plan_.root, dirs, task_.backup_name);
    });
    if (!moved) return moved.failure();
    if (moved->line) update(log_line(*moved->line));
    return moved->moved;
  }

  // The folder is left with none of its messages saved in this run: false.
  bool leave_unsaved(const FolderSearchResult& found, const SearchPlan& plan, std::uint32_t server,
                     std::string reason) {
    FolderRunRecord record = new_folder_run_record(task_.source_name, task_.backup_name, plan, found.uids, server);
    record.verdicts = found.decisions;
    record.reason = std::move(reason);
    ledger_.add_record(turn_, task_index_, std::move(record));
    return false;
  }

  // The update that tells the failure: a link or another entry in the place of a file or folder
  // the run writes is also the run's error; another failure is told only.
  ProgressUpdate telling(ProgressUpdate u, const Failure& failure) const {
    if (failure.kind == FailureKind::UnexpectedEntry)
      u.errors.push_back(fmt::format("Folder \"{}\": {}", shown(), failure_text(failure)));
    return u;
  }

  // False when the folder cannot be saved in this run (its renumbering was not handled).
  bool compare_uid_validity(const FolderSearchResult& found, const SearchPlan& plan, std::optional<std::string>& former) {
    std::uint32_t server = *found.uid_validity;
    auto stored = ledger_.with_dirs(
        turn_, [&](const FolderDirs& dirs) { return read_uidvalidity(plan_.root, dirs, task_.backup_name); });
    if (!stored) {
      if (!found.uids.empty())
        if (auto written = ledger_.with_dirs(turn_, [&](const FolderDirs& dirs) {
              return write_uidvalidity(plan_.root, dirs, task_.backup_name, server);
            });
            !written) {
          update(telling(debug_line("WARN: " + failure_text(written.failure())), written.failure()));
          if (written.failure().kind == FailureKind::UnexpectedEntry)
            return leave_unsaved(found, plan, server, std::string(kEntryRefusedReason));
        }
      return true;
    }
    if (*stored == server) return true;
    auto copy = ledger_.with_dirs(turn_, [&](FolderDirs& dirs) {
      return handle_renumbered_folder(plan_.root, dirs, task_.backup_name, server,
                                      new_from_date_text(plan_.job.locale, std::chrono::system_clock::now()));
    });
    if (!copy) {
      update(plain_warning(fmt::format("Folder \"{}\": {}", shown(), failure_text(copy.failure()))));
      return leave_unsaved(found, plan, server, "uidvalidity_changed_earlier");
    }
    std::string line = fmt::format(
        "Folder \"{}\" was renumbered by the provider (UIDVALIDITY {} -> {}); its messages are saved to \"{}\"", shown(),
        *stored, server, decode_modified_utf7(copy->name));
    update(copy->created_now ? log_line(line) : debug_line(line));
    target_ = copy->name;
    if (copy->created_now) former = task_.backup_name;
    return true;
  }

  // Whether the message is not to be fetched: a held copy without a readable last manifest is
  // held against the server's message, fetched with the others.
  bool already_saved(std::uint32_t uid) const {
    return !store_.rewrites_held() && !plan_.previous_unreadable && folder_->holds(uid);
  }

  std::optional<HeldMessage> held_copy(std::uint32_t uid) const {
    if (store_.rewrites_held()) return std::nullopt;
    return folder_->held(uid, ledger_.earlier_entry(turn_, target_, uid));
  }

  using Step = LoopStep;

  std::optional<RunEnd> end_of(const Step& step) {
    if (step.kind == Step::Kind::Abort) return ends_.abort_with_manifest(turn_, step.failure);
    if (step.kind == Step::Kind::ConnectionLost) return ends_.connection_lost(turn_, step.failure);
    if (step.kind == Step::Kind::Renumbered) {
      renumbered_ = true;
      update(log_line(fmt::format("Folder \"{}\": {}; it is searched again.", shown(), step.failure.text)));
    }
    return std::nullopt;
  }

  std::optional<RunEnd> message_loop(const std::vector<std::uint32_t>& uids) {
    AlreadySavedTest test = [this](std::uint32_t uid) { return turn_.holding([&] { return already_saved(uid); }); };
    FetchFolder folder{task_.source_name, uids, test};
    saved_ = std::make_shared<SavedMessages>(plan_, ledger_, target_, record_, uids.size());
    std::optional<Step> step = walk(folder);
    tell_skipped();
    if (!step) tell_unproven(uids);
    drop_sent_requests(lane_.state.fetch);  // the connection is the loop's alone again
    if (!step && !folder_->settles_at_once()) return leave_settling();
    auto committed = commit_pending();  // what is written already is kept first
    if (!step) return committed ? end_of(*committed) : std::nullopt;
    if (step->kind == Step::Kind::Stopped) return committed ? end_of(*committed) : ends_.stopped(turn_);
    bool leaves = step->kind == Step::Kind::LeaveFolder || step->kind == Step::Kind::Renumbered;
    return end_of(leaves && committed ? *committed : *step);
  }

  // The messages in turn, up to the first that asks something of the loop or the stop request.
  std::optional<Step> walk(const FetchFolder& folder) {
    std::optional<Step> step;
    for (std::size_t i = 0; i < folder.uids.size() && !step; ++i) {
      if (plan_.link.stop_requested() || ledger_.pending_end(turn_))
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
    std::optional<HeldMessage> unproven;  // held, with no checksum recorded to hold it against
    if (auto held = held_copy(uid)) {
      if (held->set_aside) {
        saved_->repairing(uid, held->aside_name);
      } else if (plan_.previous_unreadable && held->entry) {
        unproven = std::move(held);
      } else {
        keep_saved(uid, i, n, *held);
        return std::nullopt;
      }
    }
    tell_held();  // before the fetch, which may wait and tell lines of its own
    if (!selected_)
      if (auto opened = open_for_fetch(); !opened) return fetch_failed(uid, opened.failure());
    auto body = turn_.waiting([&] { return paced_body(folder, i); });
    if (!body) return fetch_failed(uid, body.failure());
    if (body->empty()) {
      empty_message(uid);
      return std::nullopt;
    }
    if (unproven && !prove_held(uid, i, n, *unproven, *body)) return std::nullopt;
    if (!store_.needs_envelopes()) return save(MessageToSave{uid, i, *body, nullptr});
    auto envelope = turn_.waiting(
        [&] { return obtain_message_envelope(lane_.state.fetch, lane_.state.connection, task_.source_name, uid); });
    if (!envelope) return fetch_failed(uid, envelope.failure());
    return save(MessageToSave{uid, i, *body, &*envelope});
  }

  // The content of the message at `index`, within the job's limits.
  Expected<std::string> paced_body(const FetchFolder& folder, std::size_t index) {
    RateLimiter* pace = plan_.pace.get();
    if (pace) pace->before_message();
    auto body = obtain_message_body(lane_.state.fetch, plan_.link, lane_.state.connection, folder, index);
    if (pace && body) pace->after_message(body->size());
    return body;
  }

  // Holds the copy against the server's message `body`; whether the message is to be saved. An
  // equal copy is kept as it is; one that differs is set aside for the message to be saved again,
  // or, where it cannot be, kept out of the manifest and named.
  bool prove_held(std::uint32_t uid, std::size_t i, std::size_t n, const HeldMessage& held, std::string_view body) {
    if (held.entry->size_bytes == body.size() && held.entry->sha256 == EntryChecksum(sha256_digest(body))) {
      keep_saved(uid, i, n, held);
      return false;
    }
    HeldMessage aside = folder_->set_aside_held(uid);
    if (aside.set_aside) {
      saved_->repairing(uid, aside.aside_name, true);
      return true;
    }
    update(plain_warning(fmt::format("Folder \"{}\": the saved copy of UID {} differs from the server's message and "
                                     "could not be set aside ({}); it is not counted as saved.",
                                     shown_target(), uid, aside.not_set_aside.value_or(""))));
    keep_saved(uid, i, n, HeldMessage{});
    return false;
  }

  // A message the backup holds already: its manifest entry and its progress.
  void keep_saved(std::uint32_t uid, std::size_t i, std::size_t n, const HeldMessage& held) {
    if (held.not_set_aside) {
      ProgressUpdate u;
      u.warnings.push_back(fmt::format("Folder \"{}\": the saved file of UID {} no longer matches its checksum and "
                                       "could not be set aside ({}); it is kept as it is.",
                                       shown_target(), uid, *held.not_set_aside));
      update(u);
    }
    ledger_.keep_held(turn_, record_, target_, uid, held.entry);
    held_.debug_lines.push_back(
        fmt::format("  {}: msg {}/{} UID {} \u2014 already exists, skipped", shown_target(), i + 1, n, uid));
    if (held_.debug_lines.size() == kHeldMessagesAtOnce) tell_held();
  }

  // The messages found already saved since the last update, in one update: their debug lines in
  // order, then the processed count and the elapsed time as they are now.
  void tell_held() {
    if (held_.debug_lines.empty()) return;
    held_.processed_messages = ledger_.processed(turn_);
    held_.elapsed_seconds = plan_.elapsed();
    plan_.link.update(held_);
    held_ = ProgressUpdate{};
  }

  // Opens the folder, whose search was the count's, on this connection for its first fetch; a
  // folder renumbered since is searched again.
  Expected<void> open_for_fetch() {
    RunConnection& connection = lane_.state.connection;
    auto opened = turn_.waiting([&] {
      return with_retry<MailboxStatus>(connection, std::nullopt, [&](ImapSession& session) {
        return mail_request([&] { return examine_mailbox(session, task_.source_name); });
      });
    });
    if (!opened) return opened.failure();
    selected_ = true;
    if (connection.uid_validity && opened->uid_validity != connection.uid_validity)
      return Failure{FailureKind::FolderRenumbered,
                     fmt::format("UIDVALIDITY changed from {} to {}", *connection.uid_validity,
                                 opened->uid_validity ? std::to_string(*opened->uid_validity) : "none")};
    return {};
  }

  std::optional<Step> fetch_failed(std::uint32_t uid, const Failure& failure) {
    if (is_connection_broken(failure)) return Step{Step::Kind::ConnectionLost, failure};
    if (failure.kind == FailureKind::FolderRenumbered) return Step{Step::Kind::Renumbered, failure};
    ProgressUpdate u =
        debug_line(fmt::format("WARN: Failed to fetch UID {} in {}: {}", uid, shown_target(), failure_text(failure)));
    fetch_failures_.note(u.plain_warnings, shown_target(), uid);
    update(u);
    if (fetch_failures_.count() < kFetchFailuresPerFolder) return std::nullopt;
    update(plain_warning(fmt::format("Folder \"{}\" skipped \u2014 too many errors ({}).", shown_target(),
                                     kFetchFailuresPerFolder)));
    return Step{Step::Kind::LeaveFolder};
  }

  // The messages of the folder that were skipped, all of them named (the first ten) when there were several.
  void tell_skipped() {
    ProgressUpdate u;
    fetch_failures_.tell_all(u.plain_warnings, shown_target());
    empty_messages_.tell_all(u.warnings, shown_target());
    if (!u.plain_warnings.empty() || !u.warnings.empty()) update(u);
  }

  // Without a readable last manifest a saved copy is kept only once held against the server's
  // message: the copies of messages the folder's walk did not meet (gone from the server, or
  // outside the job's search) stay as they are, left out of the manifest, and are named.
  void tell_unproven(std::vector<std::uint32_t> walked) {
    if (!plan_.previous_unreadable) return;
    std::sort(walked.begin(), walked.end());
    std::vector<std::string> names;
    std::size_t count = 0;
    for (std::uint64_t uid : folder_->held_uids()) {
      if (uid <= UINT32_MAX && std::binary_search(walked.begin(), walked.end(), static_cast<std::uint32_t>(uid)))
        continue;
      if (++count <= kListedProblemsPerFolder) names.push_back(eml_file_name(uid));
    }
    if (count == 0) return;
    std::string more = count > names.size() ? fmt::format(" and {} more", count - names.size()) : "";
    std::string which = count == 1 ? "the saved file " + names.front() + " to hold it against; it is kept as it was"
                                   : fmt::format("{} saved files to hold them against; they are kept as they were",
                                                 count);
    std::string list = count == 1 ? "" : fmt::format(": {}{}", fmt::join(names, ", "), more);
    update(plain_warning(fmt::format("Folder \"{}\": the last manifest could not be read, and the server gave no "
                                     "message for {} found, left out of the manifest{}.",
                                     shown_target(), which, list)));
  }

  void empty_message(std::uint32_t uid) {
    ledger_.with_record(turn_, record_, [&](FolderRunRecord& record) { record.empty_uids.insert(uid); });
    ProgressUpdate u = debug_line(fmt::format("WARN: UID {} in {} is empty on the server; skipped", uid, shown_target()));
    empty_messages_.note(u.warnings, shown_target(), uid);
    update(u);
  }

  // Hands the message to the store; a store may keep it waiting to make several durable at once,
  // so its outcome, or that of messages before it, may come now or with a later message. The
  // folder left before is settled first once that needs no wait.
  std::optional<Step> save(const MessageToSave& message) {
    if (ledger_.left_folder_ready(turn_))
      if (auto ending = ledger_.settle_left_folder(turn_)) return Step{Step::Kind::Abort, *ending};
    std::optional<Step> step;
    folder_->save(message, saved_->into(turn_, step));
    return step;
  }

  std::optional<Step> commit_pending() {
    if (auto ending = ledger_.settle_left_folder(turn_)) return Step{Step::Kind::Abort, *ending};
    std::optional<Step> step;
    folder_->settle(saved_->into(turn_, step));
    return step;
  }

  // At the loop's end the folder's last messages are made durable while the pass goes on.
  std::optional<RunEnd> leave_settling() {
    if (auto ending = ledger_.settle_left_folder(turn_)) return end_of(Step{Step::Kind::Abort, *ending});
    folder_->begin_settle();
    ledger_.leave_folder(turn_, LeftFolder{std::move(folder_), std::move(saved_)});
    return std::nullopt;
  }

  const RunPlan& plan_;
  RunLedger& ledger_;
  RunEnds& ends_;
  MessageStore& store_;
  std::vector<std::unique_ptr<StoreFolder>>& looked_at_;
  PassLane& lane_;
  RunTurn& turn_;
  std::size_t task_index_;
  const FolderTask& task_;
  const CountingRecord& counted_;
  std::string target_;
  std::string shown_target_;
  std::size_t record_ = 0;
  std::unique_ptr<StoreFolder> folder_;
  std::shared_ptr<SavedMessages> saved_;
  CountedWarning fetch_failures_{"could not be read", "could not be fetched"};
  CountedWarning empty_messages_{"was empty on the server", "were empty on the server"};
  bool renumbered_ = false;
  bool searched_before_ = false;  // a second search of the folder asks the server again
  bool selected_ = true;          // the folder is open on this connection
  ProgressUpdate held_;  // messages found already saved, not yet told
};

// Takes the folders of the pass in turn until none is left or the run ends.
std::optional<RunEnd> serve_folders(const PassParts& parts, PassLane& lane) {
  while (auto task = parts.ledger.next_task(lane.turn, parts.plan.tasks.size()))
    if (auto end = FolderWork(parts, lane, *task).work()) return end;
  return std::nullopt;
}

}  // namespace

void serve_side_lane(const PassParts& parts, LaneState& lane) {
  lane.fetch = new_fetch_state(parts.store.needs_envelopes());
  RunTurn turn(parts.ledger);
  PassLane pass{lane, turn};
  serve_folders(parts, pass);
}

std::optional<RunEnd> folder_pass(const PassParts& parts, LaneState& own, SideLanes* side) {
  RunTurn turn(parts.ledger);
  PassLane lane{own, turn};
  if (!side) return serve_folders(parts, lane);
  parts.ledger.defer_ends(turn, true);
  side->begin_pass();
  serve_folders(parts, lane);
  turn.waiting([&] { side->wait_served(); });
  parts.ledger.defer_ends(turn, false);
  side->collect(own.fetch);
  if (auto end = parts.ledger.pending_end(turn)) return parts.ends.carry_out(turn, *end);
  return std::nullopt;
}

}  // namespace korvanta::backup
