#include "backup/backup_run.hpp"

#include <cxxabi.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "backup/folder_map.hpp"
#include "backup/folder_selection.hpp"
#include "backup/run_state.hpp"
#include "common/disk_space.hpp"
#include "common/modified_utf7.hpp"
#include "mail/folder_listing.hpp"
#include "mail/message_fetch.hpp"
#include "mail/search_criteria.hpp"

namespace korvanta::backup {
namespace {

bool is_virtual_folder(const ImapFolder& folder) {
  return folder.special_use == "all" || folder.special_use == "flagged" || folder.special_use == "important";
}

class RunSteps {
 public:
  RunSteps(const BackupJob& job, BackupJobLink& link, CopyCheck* check) : run_{job, link, check} {
    run_.connection.account = job.source;
  }

  std::optional<std::string> run() {
    if (auto failure = prepare()) return failure;
    if (auto failure = connect()) return failure;
    if (auto failure = build_folder_list()) return failure;
    if (run_.job.dry_run) return dry_run();
    if (auto end = start_saving()) return end->failure;
    run_.store = open_message_store(job().format, run_.root, run_.dirs, run_.previous_written);
    if (auto end = count_messages()) return end->failure;
    run_.fetch = new_fetch_state(run_.store->needs_envelopes());
    if (auto end = run_.folder_pass()) return end->failure;
    finish();
    return std::nullopt;
  }

 private:
  const BackupJob& job() const { return run_.job; }
  void update(const ProgressUpdate& u) { run_.link.update(u); }

  std::optional<std::string> prepare() {
    if (job().dry_run) {
      run_.root = std::filesystem::temp_directory_path() / "korvanta_dryrun";
    } else {
      auto prepared = prepare_output_dir(BackupDirChoice{job().destination, job().kind, job().format,
                                                         job().source.email, job().source.imap_host,
                                                         job().fresh_folder});
      if (!prepared) return prepared.error();
      run_.root = prepared->path;
      run_.lock.emplace(std::move(prepared->lock));
      ProgressUpdate u;
      u.output_dir = path_text(run_.root);
      update(u);
      run_.previous_manifest = previous_manifest();
      run_.previous = ManifestIndex(run_.previous_manifest);
      run_.previous_written = manifest_write_time();
    }
    run_.manifest = new_export_manifest(job_word(job().kind), job().source.email, job().source.imap_host,
                                        format_word(job().format));
    return std::nullopt;
  }

  // The entries of the manifest that the backup folder holds from its last run. A manifest that
  // exists but cannot be read is reported; its checksums are then taken from the files.
  ExportManifest previous_manifest() {
    if (!std::filesystem::exists(run_.root / kManifestFile)) return {};
    try {
      return read_export_manifest(run_.root);
    } catch (const std::exception& e) {
      update(plain_warning(std::string("The manifest of the last run could not be read (") + e.what() +
                           "); the checksums of saved messages are taken from their files."));
      return {};
    }
  }

  std::optional<std::chrono::nanoseconds> manifest_write_time() const {
    struct stat st {};
    if (run_.previous.empty() || ::stat((run_.root / kManifestFile).c_str(), &st) != 0) return std::nullopt;
    return std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
  }

  std::optional<std::string> connect() {
    update(log_line("Connecting to " + job().source.imap_host + " ..."));
    try {
      run_.connection.session = std::make_unique<ImapSession>(open_imap_session(job().source));
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    update(log_line(fmt::format("Connected. Starting {} {} to {}", job().dry_run ? "dry run" : "export",
                                format_label(job().format), path_text(run_.root))));
    return std::nullopt;
  }

  std::optional<std::string> build_folder_list() {
    std::vector<std::string> selection = job().include_folders;
    if (selection.empty()) {
      try {
        for (const ImapFolder& f : list_folders(*run_.connection.session))
          if (!is_virtual_folder(f)) selection.push_back(f.name);
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
    }
    std::optional<std::string> all_mail;
    try {
      for (const ImapFolder& f : list_folders(*run_.connection.session)) {
        run_.all_names.push_back(f.name);
        if (!all_mail && f.special_use == "all") all_mail = f.name;
      }
    } catch (const std::exception& e) {
      update(plain_warning(fmt::format("Could not list all folders ({}); folder names are assigned from the selection.",
                                       e.what())));
    }
    run_.all_names.insert(run_.all_names.end(), selection.begin(), selection.end());
    for (const std::string& name : selection) run_.tasks.push_back(FolderTask{name, name, job().plan});
    bool selected = all_mail && std::find(selection.begin(), selection.end(), *all_mail) != selection.end();
    if (all_mail && is_gmail_host(job().source.imap_host) && !selected) {
      run_.tasks.push_back(FolderTask{*all_mail, "Gmail Archive",
                                      SearchPlan{gmail_unlabeled_query(job().plan.criteria), job().plan.attachment_mode}});
      run_.all_names.push_back("Gmail Archive");
    }
    return std::nullopt;
  }

  std::optional<RunEnd> start_saving() {
    FolderMapReading reading = read_folder_map(run_.root, true);
    run_.dirs = assign_folder_dirs(reading.map, run_.all_names);
    if (!reading.warnings.empty()) {
      ProgressUpdate u;
      u.plain_warnings = reading.warnings;
      update(u);
    }
    if (auto failure = write_folder_map(run_.dirs.dirs, run_.root))
      return RunEnd{is_disk_full_text(*failure) ? *failure : "Cannot write to the backup folder: " + *failure};
    if (auto failure = check_free_space(run_.root)) {
      try {
        logout_session(*run_.connection.session);
      } catch (const std::exception&) {
        // The run ends with the full disk; a failed logout changes nothing about that.
      }
      return RunEnd{*failure};
    }
    return std::nullopt;
  }

  std::optional<RunEnd> count_messages() {
    run_.connection.reconnect_count = 0;
    run_.counting_start = std::chrono::steady_clock::now();
    update(log_line(fmt::format("Counting messages in {} folders...", run_.tasks.size())));
    std::uint64_t total = 0;
    for (const FolderTask& task : run_.tasks) {
      CountingRecord record{task.plan, {}};
      if (!should_skip_folder(task.backup_name, job().exclude_folders, job().skip_spam_junk_trash)) {
        auto found = search_export_folder(run_.connection, task.source_name, record.plan, {});
        if (found) {
          total += found->uids.size();
          record.verdicts = std::move(found->decisions);
        } else if (is_connection_broken(found.error())) {
          return RunEnd{"Connection to the mail server lost: " + found.error()};
        }
      }
      run_.counting.push_back(std::move(record));
    }
    ProgressUpdate u;
    u.total_messages = total;
    update(u);
    return std::nullopt;
  }

  void finish() {
    update(debug_line(fetch_summary_line(run_.fetch.bundled_messages, run_.fetch.bundles, run_.fetch.single_fetches,
                                         run_.fetch.bundles_off)));
    update(log_line("Checking the copy \u2026"));
    std::optional<CopyCheckResult> result;
    if (run_.check)
      result = run_.check->check_local_copy(
          CopyCheckRequest{run_.connection, run_.records, run_.manifest, *run_.store, run_.link});
    try {
      logout_session(*run_.connection.session);
    } catch (const std::exception&) {
      // The copy is complete; a failed logout is of no consequence.
    }
    compute_manifest_hash(run_.manifest);
    auto written = write_export_manifest(run_.root, run_.manifest);
    update(written ? debug_line("Manifest written: " + path_text(*written)) : plain_warning(written.error()));
    if (result) report(*result);
    ProgressUpdate closing = log_line(fmt::format("Job completed successfully. {} messages saved to {} ({} MB)",
                                                  run_.processed, path_text(run_.root), megabytes(run_.transferred)));
    closing.total_messages = run_.processed;
    update(closing);
  }

  void report(CopyCheckResult& result) {
    auto report_path = run_.check->write_verification_report(
        result, run_.root,
        ReportContext{job().locale, job().kind, job().source.email, path_text(run_.root),
                      std::chrono::system_clock::now()});
    ProgressUpdate u = log_line(check_line(result));
    if (report_path)
      u.debug_lines.push_back("Verification report written: " + path_text(*report_path));
    else
      u.plain_warnings.push_back(report_path.error());
    u.verification = result.verification;
    update(u);
  }

  std::optional<std::string> dry_run() {
    std::vector<const FolderTask*> sized;
    for (const FolderTask& t : run_.tasks)
      if (!should_skip_folder(t.backup_name, job().exclude_folders, job().skip_spam_junk_trash)) sized.push_back(&t);
    std::uint64_t messages = 0, bytes = 0;
    bool all_exact = true;
    for (std::size_t i = 0; i < sized.size() && !run_.link.stop_requested(); ++i) {
      auto size = size_folder(*sized[i]);
      if (!size) return "Connection to the mail server lost: " + size.error();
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
    try {
      logout_session(*run_.connection.session);
    } catch (const std::exception&) {
      // Nothing was written; the dry run's figures stand.
    }
    update(log_line(fmt::format("Dry run finished: {} messages, {}{} MB in {} folders would be saved to {}. Nothing "
                                "was downloaded.",
                                messages, all_exact ? "" : "approx. ", megabytes(bytes), sized.size(),
                                path_text(job().destination))));
    return std::nullopt;
  }

  Expected<SizeEstimate> size_folder(const FolderTask& task) {
    auto sizes = [&](const SearchPlan& plan) -> Expected<SizeEstimate> {
      try {
        return fetch_folder_sizes(*run_.connection.session, task.source_name, plan);
      } catch (const std::exception& e) {
        return Failure{e.what()};
      }
    };
    auto size = sizes(task.plan);
    if (size || size.error().find("BODYSTRUCTURE in folder") == std::string::npos) return size;
    try {
      run_.connection.session = std::make_unique<ImapSession>(open_imap_session(job().source));
    } catch (const std::exception& e) {
      return Failure{e.what()};
    }
    return sizes(header_fallback_plan(task.plan));
  }

  BackupRun run_;
};

std::string type_name(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? name.get() : type.name();
}

// The account's password and access token, should a fault's text carry them, are masked.
std::string without_secrets(std::string text, const AccountConfig& account) {
  for (const std::optional<std::string>& secret : {std::optional(account.password), account.oauth_access_token}) {
    if (!secret || secret->empty()) continue;
    for (std::size_t at = text.find(*secret); at != std::string::npos; at = text.find(*secret, at))
      text.replace(at, secret->size(), "[REDACTED]");
  }
  return text;
}

// The debug line that tells what escaped the run: the fault's type and its own text.
std::string fault_line(const std::exception_ptr& fault, const AccountConfig& account) {
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    return fmt::format("ERROR: Unexpected fault during export ({}): {}", type_name(typeid(e)),
                       without_secrets(e.what(), account));
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return fmt::format("ERROR: Unexpected fault during export ({})", type ? type_name(*type) : "unknown type");
  }
}

}  // namespace

std::uint64_t BackupRun::elapsed() const {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - counting_start).count());
}

void BackupRun::keep_unreached_entries() {
  ManifestIndex gathered(manifest);
  for (const FolderManifest& folder : previous_manifest.folders) {
    std::unique_ptr<StoreFolder> saved = store->open_folder(folder.name);
    for (const ManifestEntry& entry : folder.entries) {
      if (gathered.find(folder.name, entry.uid)) continue;
      if (saved->holds(entry.uid)) add_manifest_entry(manifest, folder.name, entry);
    }
  }
}

void BackupRun::write_manifest_quietly() {
  keep_unreached_entries();
  compute_manifest_hash(manifest);
  // On an early end the run's own failure is what counts; the manifest is written if it can be.
  (void)write_export_manifest(root, manifest);
}

void BackupRun::logout_and_write_manifest() {
  try {
    logout_session(*connection.session);
  } catch (const std::exception&) {
    // The connection may already be gone; the manifest is written all the same.
  }
  write_manifest_quietly();
}

RunEnd BackupRun::abort_with_manifest(std::string error) {
  logout_and_write_manifest();
  return RunEnd{std::move(error)};
}

RunEnd BackupRun::connection_lost(const std::string& failure) {
  write_manifest_quietly();
  return RunEnd{"Connection to the mail server lost: " + failure};
}

std::string check_line(const CopyCheckResult& r) {
  return fmt::format("Check: {} of {} messages in the copy, {} missing, {} new during the run; {} of {} files "
                     "verified by SHA-256 \u2014 {}",
                     r.present, r.expected, r.missing, r.new_during_run, r.hash_verified, r.hash_checked, r.status);
}

std::optional<std::string> run_local_export(const BackupJob& job, BackupJobLink& link, CopyCheck* check) {
  return RunSteps(job, link, check).run();
}

void run_local_export_thread(const BackupJob& job, BackupJobLink& link, CopyCheck* check) {
  std::optional<std::string> failure;
  std::optional<std::string> fault;
  try {
    failure = run_local_export(job, link, check);
  } catch (...) {
    failure = "Internal error during export. Already saved messages are kept.";
    fault = fault_line(std::current_exception(), job.source);
  }
  if (failure) {
    ProgressUpdate u;
    if (fault) u.debug_lines.push_back(*fault);
    u.errors.push_back(*failure);
    u.log_lines = {"ERROR: " + *failure, "Job completed with errors."};
    link.update(u);
  }
  ProgressUpdate end;
  end.finish_with_elapsed = link.elapsed_since_start();
  link.update(end);
  link.clear_running();
}

}  // namespace korvanta::backup
