#include "mail/folder_snapshot.hpp"

#include <span>

#include "mail/envelopes.hpp"
#include "mail/folder_search.hpp"
#include "mail/imap_error.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/search_criteria.hpp"
#include "mail/uid_sets.hpp"

namespace korvanta {
namespace {

constexpr std::size_t kIdentityChunk = 500;

using Snapshots = std::vector<std::optional<FolderSnapshot>>;

// A folder read with a search: its status first, then the identities of the messages it selects.
// Throws ImapFailure or MailError.
FolderSnapshot read_searched(ImapSession& session, const std::string& folder, const std::string& search) {
  FolderSnapshot snapshot{search, examine_mailbox(session, folder), {}};
  std::vector<std::uint32_t> uids = search_folder_uids(session, folder, server_only_plan(search), {}).uids;
  for (std::span<const std::uint32_t> group : uid_groups(uids, uid_fetch_around(kIdentityItems), kIdentityChunk))
    for (std::string& identity : fetch_identities(session, uid_set_string(group)))
      snapshot.identities.push_back(std::move(identity));
  return snapshot;
}

// The answers of one folder's EXAMINE and UID FETCH sent ahead. A FETCH after a refused EXAMINE
// may have read another folder, so it counts for nothing; a refused FETCH of an empty folder
// (some servers refuse "1:*" there) leaves it empty. Throws ImapFailure when the connection broke.
std::optional<FolderSnapshot> await_folder(ImapSession& session, const std::string& examine, const std::string& fetch) {
  FolderSnapshot snapshot;
  auto refused = session.await_answer(examine, [&](std::string_view r) { read_mailbox_status(r, snapshot.status); });
  bool fetched = true;
  try {
    await_uid_fetch(session, fetch, [&](FetchedMessage& m) {
      if (auto identity = envelope_identity(m)) snapshot.identities.push_back(std::move(*identity));
    });
  } catch (const ImapFailure& e) {
    if (!e.is_refusal()) throw;
    fetched = false;
  }
  if (refused || (!fetched && snapshot.status.exists > 0)) return std::nullopt;
  if (!fetched) snapshot.identities.clear();
  return snapshot;
}

// The folders of `group` (all read with a blank search), their commands sent in one write.
void read_group(ImapSession& session, const FolderSearches& folders, const std::vector<std::size_t>& group, Snapshots& out) {
  std::vector<std::pair<std::string, std::string>> tags;
  for (std::size_t i : group) {
    std::string examine = session.send_ahead("EXAMINE " + quote_imap_string(folders[i].first));
    tags.emplace_back(std::move(examine), send_uid_fetch(session, "1:*", kIdentityItems));
  }
  for (std::size_t k = 0; k < group.size(); ++k) {
    out[group[k]] = await_folder(session, tags[k].first, tags[k].second);
    if (out[group[k]]) out[group[k]]->search = folders[group[k]].second;
  }
}

// One step of the reading: a group of blank-search folders or one searched folder. False when
// the connection broke.
bool read_step(ImapSession& session, const FolderSearches& folders, const std::vector<std::size_t>& step, Snapshots& out) {
  try {
    if (step.size() == 1 && !is_blank(folders[step[0]].second))
      out[step[0]] = read_searched(session, folders[step[0]].first, folders[step[0]].second);
    else
      read_group(session, folders, step, out);
  } catch (const MailError& e) {
    return !e.connection_broken();
  } catch (const ImapFailure& e) {
    return e.is_refusal();
  }
  return true;
}

// The folders in steps: the blank-search ones kSnapshotsInFlight at a time, each searched one alone.
std::vector<std::vector<std::size_t>> reading_steps(const FolderSearches& folders) {
  std::vector<std::vector<std::size_t>> steps;
  std::vector<std::size_t> group;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (!is_blank(folders[i].second)) {
      steps.push_back({i});
      continue;
    }
    group.push_back(i);
    if (group.size() == kSnapshotsInFlight) steps.push_back(std::move(group)), group.clear();
  }
  if (!group.empty()) steps.push_back(std::move(group));
  return steps;
}

}  // namespace

std::set<std::uint32_t> shared_uid_validities(const std::vector<std::vector<std::pair<std::string, MailboxStatus>>>& readings) {
  std::map<std::uint32_t, std::set<std::string>> folders_of;
  for (const auto& reading : readings)
    for (const auto& [name, status] : reading)
      if (status.uid_validity) folders_of[*status.uid_validity].insert(name);
  std::set<std::uint32_t> shared;
  for (const auto& [value, names] : folders_of)
    if (names.size() > 1) shared.insert(value);
  return shared;
}

bool same_folder(const MailboxStatus& then, const MailboxStatus& now, const std::set<std::uint32_t>& shared) {
  return then.uid_validity && then.uid_validity == now.uid_validity && !shared.contains(*then.uid_validity);
}

bool unchanged_since(const MailboxStatus& then, const MailboxStatus& now, const std::set<std::uint32_t>& shared) {
  return same_folder(then, now, shared) && then.uid_next && then.uid_next == now.uid_next && then.exists == now.exists;
}

std::vector<std::optional<FolderSnapshot>> read_folder_snapshots(std::optional<ImapSession>& session,
                                                                 const FolderSearches& folders) {
  Snapshots out(folders.size());
  for (const std::vector<std::size_t>& step : reading_steps(folders)) {
    if (!session) break;
    if (!read_step(*session, folders, step, out)) session.reset();
  }
  return out;
}

}  // namespace korvanta
