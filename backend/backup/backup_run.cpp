#include "backup/backup_run.hpp"

#include <cxxabi.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_set>

#include "backup/backup_dir.hpp"
#include "backup/early_readings.hpp"
#include "backup/folder_map.hpp"
#include "backup/folder_selection.hpp"
#include "backup/folder_state.hpp"
#include "backup/mail_request.hpp"
#include "backup/folder_pass.hpp"
#include "backup/own_files.hpp"
#include "backup/unsaved_report.hpp"
#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/file_times.hpp"
#include "common/folder_handle.hpp"
#include "common/modified_utf7.hpp"
#include "common/tasks.hpp"
#include "mail/folder_listing.hpp"
#include "mail/folder_counts.hpp"
#include "mail/provider_rules.hpp"
#include "mail/secret_mask.hpp"

namespace korvanta::backup {
namespace {

// What the backup folder holds of its last run: the entries of its manifest. A manifest that
// exists but cannot be read is told in `warning`; a checksum read from a saved file proves nothing
// of it, so each saved copy is then held against the server's message.
struct EarlierRun {
  ExportManifest manifest;
  EarlierEntries entries;  // by folder and UID; with `letting_go`, most of them not in `manifest`
  std::optional<std::string> warning;
};

EarlierRun read_earlier_run(const std::filesystem::path& root, bool letting_go) {
  EarlierRun earlier;
  auto unreadable = [&](const std::exception& e) {
    earlier.entries = EarlierEntries();  // what was taken before the reading failed is no record
    earlier.warning = std::string("The manifest of the last run could not be read (") + e.what() +
                      "); each saved message is compared with the server's before it is kept.";
    return std::move(earlier);
  };
  try {
    if (letting_go) {
      // Each folder's entries go into blocks of their own as they are read, never held twice.
      earlier.manifest = read_export_manifest(
          root, [&](std::size_t folder, ManifestEntry e) { earlier.entries.take(folder, std::move(e)); });
      earlier.entries.settle(earlier.manifest);
    } else {
      earlier.manifest = read_export_manifest(root);
      earlier.entries = EarlierEntries(earlier.manifest);
    }
  } catch (const std::system_error& e) {
    if (e.code() == std::errc::no_such_file_or_directory) return earlier;  // no manifest: no earlier run
    return unreadable(e);
  } catch (const std::exception& e) {
    return unreadable(e);
  }
  return earlier;
}

// When the backup folder's manifest was written, if it is there.
std::optional<std::chrono::nanoseconds> manifest_time(const std::filesystem::path& root) {
  auto dir = FolderHandle::open(root);
  struct stat st {};
  if (!dir || !dir->status(kManifestFile, st) || !S_ISREG(st.st_mode)) return std::nullopt;
  return nanoseconds_of(st.st_mtim);
}

// A server whose folder listing takes this long is far: each exchange costs so much that further
// connections pay for their sign-in also in a pass with nothing to fetch.
constexpr auto kFarServer = std::chrono::milliseconds(20);

class RunSteps {
 public:
  RunSteps(const BackupJob& job, BackupJobLink& link, CopyCheck* check) : plan_{job, link, check} {
    lane_.connection.account = job.source;
    lane_.connection.stop = link.stop_token();
    lane_.connection.on_reconnected = [this](const Failure& cause) {
      update(log_line("Reconnected to the server after: " + failure_text(cause)));
    };
  }

  Expected<void> run() {
    if (auto prepared = prepare(); !prepared) return prepared;
    Expected<void> connected = connect();
    if (!connected) return connected;
    if (auto listed = build_folder_list(); !listed) return listed;
    if (plan_.job.dry_run) return dry_run();
    // Further connections sign in while the run counts when the server is far; near it, only for
    // a pass with messages to fetch, as their sign-ins cost the server more than they save.
    if (far_) open_side_lanes(folder_lanes());
    if (auto end = start_saving()) return end->result;
    store_ = open_message_store(job().format(), plan_.root, plan_.previous_written, early_readings_,
                                &plan_.previous_manifest, &plan_.previous_unreadable);
    if (auto end = count_messages()) return end->result;
    take_earlier_run();
    if (!far_ && !all_held_) open_side_lanes(folder_lanes());
    lane_.fetch = new_fetch_state(store_->needs_envelopes());
    if (auto end = folder_pass(pass_parts(), lane_, side_lanes_.get())) return end->result;
    RunTurn turn(ledger_);
    if (auto ending = ledger_.settle_left_folder(turn)) return ends_.abort_with_manifest(turn, *ending).result;
    ledger_.order_by_tasks(turn);
    return finish(turn);
  }

  // Ends what the run still holds beyond its records: the connections, the store (which takes
  // away files it did not hand out) and the backup folder's lock. Letting go of the manifests and
  // records left, tens of thousands of entries, may then wait until the job is marked finished.
  void close() {
    take_earlier_run();
    side_lanes_.reset();
    looked_at_.clear();
    {
      RunTurn turn(ledger_);
      ledger_.drop_left_folder(turn);
    }
    store_.reset();
    lane_.connection.session.reset();
    lock_.reset();
  }

 private:
  const BackupJob& job() const { return plan_.job; }
  void update(const ProgressUpdate& u) { plan_.link.update(u); }

  PassParts pass_parts() { return PassParts{plan_, ledger_, ends_, *store_, looked_at_}; }

  // Opens the connections beyond the run's own for a pass that serves up to `lanes` folders side
  // by side, each on a connection of its own.
  void open_side_lanes(std::size_t lanes) {
    if (lanes > 1)
      side_lanes_ = std::make_unique<SideLanes>(lane_.connection, plan_.link, lanes - 1,
                                                [this](LaneState& lane) { serve_side_lane(pass_parts(), lane); });
  }

  Expected<void> prepare() {
    if (job().dry_run) {
      plan_.root = std::filesystem::temp_directory_path() / "korvanta_dryrun";
    } else {
      auto prepared = prepare_output_dir(job().dir_choice(), job().chosen_dir);
      if (!prepared) return prepared.failure();
      plan_.root = prepared->path;
      lock_.emplace(std::move(prepared->lock));
      if (prepared->modes.fixed_by_mount)
        update(log_line(fmt::format(kNoPermissionsLine, path_text(plan_.root), prepared->modes.file_system)));
      ProgressUpdate u;
      u.output_dir = path_text(plan_.root);
      update(u);
      // The EML files already there are read and hashed while the server is reached, for the
      // folder pass and the check at the end.
      remove_retired_files(plan_.root);
      if (job().format() == ExportFormat::Eml)
        early_readings_ = std::make_shared<EarlyReadings>(plan_.root, [this](std::uint64_t read) {
          ProgressUpdate u;
          u.saved_files_read = read;
          update(u);
        });
      // The MBOX store holds each folder's file against the last manifest's entries itself, the
      // whole pass long; an EML run lets go of those it gathers again.
      earlier_ = start_task([root = plan_.root, letting_go = job().format() != ExportFormat::Mbox] {
        return read_earlier_run(root, letting_go);
      });
      plan_.previous_written = manifest_time(plan_.root);
    }
    RunTurn turn(ledger_);
    ledger_.set_manifest(turn, new_export_manifest(job_word(job_kind(job().type)), job().source.email,
                                                   job().source.imap_host, format_word(job().format())));
    return {};
  }

  // The last run's manifest, read while the server is reached and the messages are counted; its
  // warning is told then.
  void take_earlier_run() {
    if (!earlier_.valid()) return;
    EarlierRun earlier = earlier_.get();
    plan_.previous_manifest = std::move(earlier.manifest);  // its entries stay where they are
    {
      RunTurn turn(ledger_);
      ledger_.set_earlier(turn, std::move(earlier.entries));
    }
    plan_.previous_unreadable = earlier.warning.has_value();
    if (earlier.warning) update(plain_warning(*earlier.warning));
  }

  Expected<void> connect() {
    update(log_line("Connecting to " + job().source.imap_host + " ..."));
    if (auto opened = open_new_session(lane_.connection); !opened) return opened;
    update(log_line(fmt::format("Connected. Starting {} {} to {}", job().dry_run ? "dry run" : "export",
                                format_label(job().format()), path_text(plan_.root))));
    if (job().limits.any()) {
      plan_.pace = std::make_unique<RateLimiter>(job().limits, [&link = plan_.link] { return link.stop_requested(); });
      update(log_line(rate_limits_line(job().limits)));
    }
    return {};
  }

  Expected<void> build_folder_list() {
    std::vector<std::string> selection;
    for (const std::string& name : job().include_folders)
      if (std::find(selection.begin(), selection.end(), name) == selection.end()) selection.push_back(name);
    // The listing for the selection and the listing for all names, in one exchange.
    auto asked = std::chrono::steady_clock::now();
    auto [listed, all_listed] = list_folders_twice(*lane_.connection.session);
    far_ = std::chrono::steady_clock::now() - asked >= kFarServer;
    if (selection.empty()) {
      if (!listed) return listed.failure();
      for (const ImapFolder& f : *listed)
        if (!is_aggregate_folder(f.special_use)) selection.push_back(f.name);
    }
    std::optional<std::string> all_mail;
    if (all_listed) {
      for (const ImapFolder& f : *all_listed) {
        plan_.all_names.push_back(f.name);
        if (!all_mail && is_all_mail_folder(f.special_use)) all_mail = f.name;
      }
    } else {
      update(plain_warning(fmt::format("Could not list all folders ({}); folder names are assigned from the selection.",
                                       failure_text(all_listed.failure()))));
    }
    plan_.all_names.insert(plan_.all_names.end(), selection.begin(), selection.end());
    for (const std::string& name : selection) plan_.tasks.push_back(FolderTask{name, name, job().plan});
    bool selected = all_mail && std::find(selection.begin(), selection.end(), *all_mail) != selection.end();
    if (all_mail && is_gmail_host(job().source.imap_host) && !selected) {
      plan_.tasks.push_back(FolderTask{*all_mail, std::string(kGmailArchiveFolder),
                                      SearchPlan{gmail_unlabeled_query(job().plan.criteria), job().plan.attachment_mode}});
      plan_.all_names.emplace_back(kGmailArchiveFolder);
    }
    return {};
  }

  std::optional<RunEnd> start_saving() {
    FolderMapReading reading = read_or_recover_folder_map(plan_.root, plan_.all_names, UnreadableMap::MovedAside);
    RunTurn turn(ledger_);
    if (!reading.warnings.empty()) {
      ProgressUpdate u;
      u.plain_warnings = reading.warnings;
      update(u);
    }
    auto written = ledger_.with_dirs(turn, [&](FolderDirs& dirs) {
      dirs = assign_folder_dirs(reading.map, plan_.all_names);
      return write_folder_map(dirs.dirs, plan_.root);
    });
    if (!written)
      return RunEnd{
          written.failure().kind == FailureKind::DiskFull
              ? written.failure()
              : Failure{FailureKind::Other, "Cannot write to the backup folder: " + failure_text(written.failure())}};
    if (auto space = check_free_space(plan_.root); !space) {
      logout_quietly(*lane_.connection.session);  // the run ends with the full disk all the same
      return RunEnd{space.failure()};
    }
    return std::nullopt;
  }

  // How many folders the pass may serve side by side: the job's connections within the
  // provider's limit, no more than there are folders to save.
  std::size_t folder_lanes() const {
    std::size_t lanes = std::max<std::uint32_t>(1, job().connections);
    if (auto limit = connection_limit(job().source.imap_host)) lanes = std::min<std::size_t>(lanes, *limit);
    std::size_t folders = 0;
    for (const FolderTask& task : plan_.tasks)
      folders += should_skip_folder(task.backup_name, job().exclude_folders, job().skip_spam_junk_trash) ? 0 : 1;
    return std::max<std::size_t>(1, std::min(lanes, folders));
  }

  std::optional<RunEnd> count_messages() {
    lane_.connection.reconnect_count = 0;
    plan_.counting_start = std::chrono::steady_clock::now();
    update(log_line(fmt::format("Counting messages in {} folders...", plan_.tasks.size())));
    std::vector<std::size_t> counted;
    std::vector<FolderToSearch> searches;
    for (std::size_t i = 0; i < plan_.tasks.size(); ++i) {
      const FolderTask& task = plan_.tasks[i];
      plan_.counting.push_back(CountingRecord{task.plan, {}});
      if (should_skip_folder(task.backup_name, job().exclude_folders, job().skip_spam_junk_trash)) continue;
      counted.push_back(i);
    }
    for (std::size_t i : counted) searches.push_back({plan_.tasks[i].source_name, &plan_.counting[i].plan});
    // What the backup holds of the folders is looked at while the server counts.
    std::vector<NamedPlace> held = places_of(counted);
    auto looking = start_task([&] { return look_at_held(counted, held); });
    auto together = search_folders_together(lane_.connection, searches);
    looked_at_ = looking.get();
    std::uint64_t total = 0;
    for (std::size_t k = 0; k < counted.size(); ++k) {
      CountingRecord& record = plan_.counting[counted[k]];
      auto found = together[k] && *together[k] ? std::move(*together[k])
                               : search_export_folder(lane_.connection, searches[k].folder, record.plan, {});
      if (found) {
        total += found->uids.size();
        all_held_ = all_held_ && holds_all(looked_at_[counted[k]].get(), found->uids);
        record.verdicts = found->decisions;
        record.found = std::move(*found);
      } else if (is_connection_broken(found.failure())) {
        return stopped_or_lost(found.failure());
      } else {
        all_held_ = false;  // the pass searches it again and may find messages to fetch
      }
    }
    // With messages to fetch, the pass searches each folder again as it comes to it.
    if (!all_held_)
      for (CountingRecord& record : plan_.counting) record.found.reset();
    ProgressUpdate u;
    u.total_messages = total;
    update(u);
    return std::nullopt;
  }

  RunEnd stopped_or_lost(const Failure& failure) {
    if (!plan_.link.stop_requested()) {
      update(interruption_update(plan_.tasks, {}, 0));
      return RunEnd{connection_lost_failure(failure)};
    }
    take_earlier_run();  // the manifest written keeps the last run's entries
    RunTurn turn(ledger_);
    return ends_.stopped(turn);
  }

  // Whether the folder, looked at ahead, holds every one of the UIDs.
  static bool holds_all(const StoreFolder* looked, const std::vector<std::uint32_t>& uids) {
    return looked && std::all_of(uids.begin(), uids.end(), [&](std::uint32_t uid) { return looked->holds(uid); });
  }

  // The folders of the `counted` tasks and their places in the backup.
  std::vector<NamedPlace> places_of(const std::vector<std::size_t>& counted) {
    RunTurn turn(ledger_);
    return ledger_.with_dirs(turn, [&](const FolderDirs& dirs) {
      std::vector<NamedPlace> places;
      for (std::size_t i : counted)
        places.push_back({plan_.tasks[i].backup_name, folder_place(dirs, plan_.tasks[i].backup_name)});
      return places;
    });
  }

  // Per task: its folder opened and looked at when it is one of `counted` and the store looks at
  // folders ahead; `places`: theirs.
  std::vector<std::unique_ptr<StoreFolder>> look_at_held(const std::vector<std::size_t>& counted,
                                                         const std::vector<NamedPlace>& places) {
    std::vector<std::unique_ptr<StoreFolder>> per_task(plan_.tasks.size());
    if (store_->rewrites_held()) return per_task;
    auto opened = store_->open_looked_at(places);
    for (std::size_t k = 0; k < opened.size(); ++k) per_task[counted[k]] = std::move(opened[k]);
    return per_task;
  }

  // A run that did not save all it found names what it did not save and ends with that failure.
  Expected<void> finish(RunTurn& turn) {
    const FetchState& fetch = lane_.fetch;
    update(debug_line(fetch_summary_line(fetch.bundled_messages, fetch.bundles, fetch.single_fetches, fetch.bundles_off)));
    ProgressUpdate checking = log_line("Checking the copy \u2026");
    checking.current_folder = "CHECKING";  // the page names the step
    update(checking);
    // The check takes the entries this run gathered; the manifest, which also keeps those of
    // messages gone from the server whose files are still there, is written meanwhile from the
    // gathered entries and those kept, neither changed while the check reads.
    const ExportManifest gathered = ledger_.take_manifest(turn);
    // The last run's entries gathered again are let go before the check reads (most of them were
    // as the pass gathered them): only those left may be kept.
    ledger_.give_back_earlier(turn, plan_.previous_manifest);
    drop_gathered_entries(plan_.previous_manifest, gathered);
    ExportManifest kept;
    std::vector<std::string> damaged_kept;
    const FolderDirs dirs = ledger_.dirs_copy(turn);
    auto writing = start_task([&] {
      damaged_kept = keep_unreached_entries(plan_.previous_manifest, *store_, dirs, gathered, kept);
      return write_export_manifest(plan_.root, gathered, kept);
    });
    const std::vector<FolderRunRecord> records = ledger_.take_records(turn);
    std::optional<CopyCheckResult> result;
    if (plan_.check)
      result = plan_.check->check_local_copy(CopyCheckRequest{lane_.connection, records, gathered, *store_, plan_.link});
    logout_quietly(*lane_.connection.session);
    auto written = writing.get();
    update(written ? debug_line("Manifest written: " + path_text(*written)) : plain_warning(written.error()));
    if (!damaged_kept.empty()) {
      ProgressUpdate u;
      u.warnings = std::move(damaged_kept);
      update(u);
    }
    Expected<void> reported = result ? report(*result) : Expected<void>{};
    UnsavedReport unsaved = unsaved_report(records);
    if (!unsaved.names.empty()) {
      ProgressUpdate u;
      u.errors = unsaved.texts;
      update(u);
      return Failure{FailureKind::Other, unsaved_summary(unsaved)};
    }
    // A link or another entry where the manifest or the report belongs ends the run with it.
    if (!written && written.failure().kind == FailureKind::UnexpectedEntry) return written.failure();
    if (!reported && reported.failure().kind == FailureKind::UnexpectedEntry) return reported.failure();
    // The copy may hold more than the run found (messages gone from the server, or outside the
    // filters), and the run may have saved none of what it found.
    ProgressUpdate closing =
        log_line(fmt::format("Job completed successfully. {} messages saved to {} in this run ({} MB); the copy holds {}.",
                             ledger_.saved(turn), path_text(plan_.root), megabytes(ledger_.transferred(turn)),
                             gathered.total_messages + kept.total_messages));
    closing.total_messages = ledger_.processed(turn);
    update(closing);
    return {};
  }

  Expected<void> report(CopyCheckResult& result) {
    auto report_path = plan_.check->write_verification_report(
        result, plan_.root,
        ReportContext{job().locale, job().type, job().source.email, path_text(plan_.root),
                      std::chrono::system_clock::now()});
    ProgressUpdate u;
    u.log_lines = check_lines(result);
    if (report_path)
      u.debug_lines.push_back("Verification report written: " + path_text(*report_path));
    else
      u.plain_warnings.push_back(report_path.error());
    u.verification = result.verification;
    update(u);
    if (!report_path) return report_path.failure();
    return {};
  }

  Expected<void> dry_run() {
    std::vector<const FolderTask*> sized;
    for (const FolderTask& t : plan_.tasks)
      if (!should_skip_folder(t.backup_name, job().exclude_folders, job().skip_spam_junk_trash)) sized.push_back(&t);
    std::uint64_t messages = 0, bytes = 0;
    bool all_exact = true;
    for (std::size_t i = 0; i < sized.size() && !plan_.link.stop_requested(); ++i) {
      auto size = size_folder(*sized[i]);
      if (!size && plan_.link.stop_requested()) break;  // the stop cut the sizing short
      if (!size) return connection_lost_failure(size.failure());
      messages += size->messages;
      bytes += size->bytes;
      all_exact = all_exact && size->exact;
      std::string name = decode_modified_utf7(sized[i]->backup_name);
      ProgressUpdate u = log_line(fmt::format("Folder {}/{}: {} \u2014 {} messages, {}{} MB", i + 1, sized.size(), name,
                                              size->messages, size->exact ? "" : "approx. ", megabytes(size->bytes)));
      u.current_folder = name;
      u.folder_counter = fmt::format("{}/{}", i + 1, sized.size());
      u.processed_messages = messages;
      u.total_messages = messages;
      update(u);
    }
    logout_quietly(*lane_.connection.session);
    update(log_line(fmt::format("Dry run finished: {} messages, {}{} MB in {} folders would be saved to {}. Nothing "
                                "was downloaded.",
                                messages, all_exact ? "" : "approx. ", megabytes(bytes), sized.size(),
                                path_text(job().destination.folder_path))));
    return {};
  }

  Expected<SizeEstimate> size_folder(const FolderTask& task) {
    auto sizes = [&](const SearchPlan& plan) {
      return mail_request([&] { return fetch_folder_sizes(*lane_.connection.session, task.source_name, plan); });
    };
    auto size = sizes(task.plan);
    if (size || size.failure().kind != FailureKind::StructureLost) return size;
    if (auto opened = open_new_session(lane_.connection); !opened) return opened.failure();
    return sizes(header_fallback_plan(task.plan));
  }

  RunPlan plan_;
  std::optional<FileLock> lock_;
  LaneState lane_;  // the run's own connection
  std::unique_ptr<MessageStore> store_;
  // Per task: its folder of the store, opened and looked at while the run counted, until the pass
  // takes it (lives no longer than the store).
  std::vector<std::unique_ptr<StoreFolder>> looked_at_;
  RunLedger ledger_;  // lives no longer than the store
  RunEnds ends_{plan_, ledger_, lane_.connection, store_};
  // Last, so that its workers end before anything they use goes.
  std::unique_ptr<SideLanes> side_lanes_;
  Task<EarlierRun> earlier_;
  std::shared_ptr<const EarlyReadings> early_readings_;
  bool all_held_ = true;  // the counted folders hold every message found, as far as they were looked at
  bool far_ = false;      // the folder listing took kFarServer or longer
};

std::string type_name(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? name.get() : type.name();
}

// The debug line that tells what escaped the run: the fault's type and its own text, the account's
// secrets masked should it carry them.
std::string fault_line(const std::exception_ptr& fault, const AccountConfig& account) {
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    return fmt::format("ERROR: Unexpected fault during export ({}): {}", type_name(typeid(e)),
                       SecretMask(account).apply(e.what()));
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return fmt::format("ERROR: Unexpected fault during export ({})", type ? type_name(*type) : "unknown type");
  }
}

}  // namespace

std::vector<std::string> check_lines(const CopyCheckResult& r) {
  return {fmt::format("Check: {} of {} messages in the copy, {} missing, {} new during the run; {} of {} files "
                      "verified by SHA-256 \u2014 {}",
                      r.present, r.expected, r.missing, r.new_during_run, r.hash_verified, r.hash_checked, r.status)};
}

BackupDirChoice BackupJob::dir_choice() const {
  return backup_dir_choice(destination, type, source.email, source.imap_host);
}

void run_local_export_thread(const BackupJob& job, BackupJobLink& link, CopyCheck* check) {
  Expected<void> result;
  std::optional<std::string> fault;
  std::unique_ptr<RunSteps> steps;  // what it gathered is let go once the job is over
  try {
    steps = std::make_unique<RunSteps>(job, link, check);
    result = steps->run();
    steps->close();
  } catch (...) {
    steps.reset();
    result = Failure{FailureKind::Other, "Internal error during export. Already saved messages are kept."};
    fault = fault_line(std::current_exception(), job.source);
  }
  if (!result) {
    std::string text = failure_text(result.failure());
    ProgressUpdate u;
    if (fault) u.debug_lines.push_back(*fault);
    u.errors.push_back(text);
    u.log_lines = {"ERROR: " + text, "Job completed with errors."};
    link.update(u);
  }
  ProgressUpdate end;
  end.finish_with_elapsed = link.elapsed_since_start();
  link.clear_running();
  link.update(end);
}

}  // namespace korvanta::backup
