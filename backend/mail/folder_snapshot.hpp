#pragma once
// A folder's messages known by their identities (envelope_identity), read together with the status
// the folder had before they were read. When a later EXAMINE reports the same UIDVALIDITY, UIDNEXT
// and EXISTS, no message has come or gone since (every new message takes a new UID, and without
// one a removal lowers EXISTS), so the identities still stand for the folder: provided no other
// folder of the account shows that UIDVALIDITY, which could have been renamed in its place.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mail/imap_session.hpp"
#include "mail/response_data.hpp"

namespace korvanta {

// A folder of one side and the search that selects its messages (blank: all).
using FolderSearches = std::vector<std::pair<std::string, std::string>>;

struct FolderSnapshot {
  std::string search;    // the search that selected the messages
  MailboxStatus status;  // as EXAMINE reported it before the messages were read
  std::vector<std::string> identities;
};

// Folder name -> its snapshot.
using FolderSnapshots = std::map<std::string, FolderSnapshot>;

// The UIDVALIDITYs that more than one folder shows over the readings of an account (each a list of
// folder name and status): such a value cannot tell one folder from another renamed in its place.
std::set<std::uint32_t> shared_uid_validities(const std::vector<std::vector<std::pair<std::string, MailboxStatus>>>& readings);

// Whether `then` and `now` are readings of the same folder: the same UIDVALIDITY, reported both
// times and none of `shared`.
bool same_folder(const MailboxStatus& then, const MailboxStatus& now, const std::set<std::uint32_t>& shared);

// Whether `now` shows the folder as it was at `then`: the same folder (same_folder), its UIDNEXT
// reported and the same, and the same EXISTS.
bool unchanged_since(const MailboxStatus& then, const MailboxStatus& now, const std::set<std::uint32_t>& shared);

// The snapshots of the folders over the session, in the folders' order; none for a folder the
// server refused. The folders read with a blank search have their EXAMINE and UID FETCH sent
// together, up to kSnapshotsInFlight folders in one write. A broken connection ends the session,
// and with it the reading of the folders after it.
inline constexpr std::size_t kSnapshotsInFlight = 50;
std::vector<std::optional<FolderSnapshot>> read_folder_snapshots(std::optional<ImapSession>& session,
                                                                 const FolderSearches& folders);

}  // namespace korvanta
