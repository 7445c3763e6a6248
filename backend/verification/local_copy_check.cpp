#include "verification/local_copy_check.hpp"

#include "backup/folder_selection.hpp"
#include "backup/mail_request.hpp"
#include "common/modified_utf7.hpp"
#include "common/tasks.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/envelopes.hpp"
#include "mail/uid_set.hpp"

namespace korvanta {
namespace {

using backup::FolderRunRecord;

constexpr std::size_t kMissingItemBudget = 50;
constexpr std::size_t kDebugIssueLines = 20;

class LocalCopyCheck {
 public:
  explicit LocalCopyCheck(const backup::CopyCheckRequest& request) : q_(request) {
    r_.kind = "local";
    r_.format = q_.store.format_word();
    r_.mbox_counted = q_.store.kept_unread();
  }

  // The copies are read again while the server is asked for its UIDs.
  VerificationResult run() {
    auto copies = start_task([this] { return q_.store.recheck(q_.manifest, q_.records); });
    search_together();
    for (std::size_t i = 0; i < q_.records.size(); ++i) r_.folders.push_back(check_folder(q_.records[i], i));
    take_recheck(copies.get());
    summarize_verification(r_);
    push_debug_lines();
    return std::move(r_);
  }

 private:
  // The folders whose searches need nothing but the server's answers are searched at once; a
  // folder the run could not read is not asked for.
  void search_together() {
    std::vector<backup::FolderToSearch> folders;
    std::vector<std::size_t> at;  // the records searched, by their places
    for (std::size_t i = 0; i < q_.records.size(); ++i)
      if (q_.records[i].reason != "list_failed") {
        folders.push_back({q_.records[i].source_name, &q_.records[i].plan});
        at.push_back(i);
      }
    auto found = backup::search_folders_together(q_.connection, folders);
    together_.resize(q_.records.size());
    for (std::size_t k = 0; k < at.size(); ++k) together_[at[k]] = std::move(found[k]);
  }

  Expected<FolderSearchResult> search(const FolderRunRecord& record, std::size_t index) {
    if (together_[index]) return std::move(*together_[index]);
    return backup::with_retry<FolderSearchResult>(q_.connection, std::nullopt, [&](ImapSession& session) {
      return backup::mail_request(
          [&] { return search_folder_uids(session, record.source_name, record.plan, record.verdicts); });
    });
  }

  // The server's UIDs of the folder now, when it can be asked and has not renumbered it.
  std::optional<WireUidSet> server_uids(const FolderRunRecord& record, std::size_t index, FolderCheck& check) {
    if (!usable_) return std::nullopt;
    auto found = search(record, index);
    if (!found) {
      usable_ = usable_ && !is_connection_broken(found.failure());
      return std::nullopt;
    }
    // A folder that holds no message on the server and none in the backup has nothing to keep
    // apart: a new UIDVALIDITY of it is no renumbering.
    bool empty = found->uids.empty() && record.uids.empty() && record.saved_uids.empty();
    if (found->uid_validity && record.uid_validity && *found->uid_validity != *record.uid_validity && !empty) {
      check.unchecked = "uidvalidity_changed";
      return std::nullopt;
    }
    return WireUidSet(std::move(found->uids));
  }

  FolderCheck check_folder(const FolderRunRecord& record, std::size_t index) {
    FolderCheck check;
    check.name = decode_modified_utf7(record.backup_name);
    if (record.former_backup_name)
      r_.renumbered.push_back(RenumberedFolder{decode_modified_utf7(*record.former_backup_name), check.name});
    // A folder that could not be listed: what the server said it holds is missing.
    if (record.reason == "list_failed") {
      check.unchecked = "list_failed";
      check.expected = check.missing = record.unlisted;
      return check;
    }
    check.unchecked = record.reason;
    auto server = server_uids(record, index, check);
    std::vector<std::uint32_t> missing;
    const WireUidSet seen(record.uids);  // the search may have given a UID twice
    seen.for_each([&](WireUid uid) {
      if (record.saved_uids.contains(uid))
        check.present += 1;
      else if (!server || server->contains(uid))
        missing.push_back(uid);
      else
        check.gone_during_run += 1;
    });
    if (server) server->for_each([&](WireUid uid) { check.new_during_run += seen.contains(uid) ? 0 : 1; });
    check.expected = record.uids.size();
    check.missing = missing.size();
    name_missing(record, index, missing, server.has_value(), check);
    return check;
  }

  void name_missing(const FolderRunRecord& record, std::size_t index, const std::vector<std::uint32_t>& missing,
                    bool folder_open,
                    FolderCheck& check) {
    // The folders were searched in one go: the one whose messages are named is opened again.
    if (folder_open && usable_ && !missing.empty() && listed_ < kMissingItemBudget && together_[index])
      folder_open = reopen(record);
    for (std::size_t i = 0; i < missing.size() && listed_ < kMissingItemBudget; ++i, ++listed_) {
      MissingItem item{missing[i], "", ""};
      if (folder_open && usable_) {
        auto envelope = backup::with_retry<SubjectDate>(q_.connection, record.source_name, [&](ImapSession& session) {
          return backup::mail_request([&] { return fetch_subject_and_date(session, missing[i]); });
        });
        if (envelope) {
          item.subject = envelope->subject;
          item.date = envelope->date;
        } else {
          usable_ = !is_connection_broken(envelope.failure());
        }
      }
      check.missing_items.push_back(std::move(item));
    }
  }

  bool reopen(const FolderRunRecord& record) {
    auto opened = backup::with_retry<MailboxStatus>(q_.connection, std::nullopt, [&](ImapSession& session) {
      return backup::mail_request([&] { return examine_mailbox(session, record.source_name); });
    });
    if (!opened) usable_ = !is_connection_broken(opened.failure());
    return opened.ok();
  }

  void take_recheck(backup::StoreRecheck copies) {
    r_.hash_checked = copies.checked;
    r_.hash_verified = copies.verified;
    r_.hash_failed = copies.failed;
    r_.hash_issues = std::move(copies.issues);
    for (std::size_t i = 0; i < r_.folders.size(); ++i) r_.folders[i].hash_failed = copies.failed_by_record[i];
  }

  void push_debug_lines() {
    if (r_.hash_issues.empty()) return;
    backup::ProgressUpdate update;
    for (std::size_t i = 0; i < r_.hash_issues.size() && i < kDebugIssueLines; ++i)
      update.debug_lines.push_back("CHECK: " + r_.hash_issues[i]);
    q_.link.update(update);
  }

  const backup::CopyCheckRequest& q_;
  VerificationResult r_;
  // Per record: its search of the folders searched at once (kept after use), none for the others.
  std::vector<std::optional<Expected<FolderSearchResult>>> together_;
  bool usable_ = true;
  std::size_t listed_ = 0;
};

}  // namespace

VerificationResult check_local_copy(const backup::CopyCheckRequest& request) { return LocalCopyCheck(request).run(); }

}  // namespace korvanta
