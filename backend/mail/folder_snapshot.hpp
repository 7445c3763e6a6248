#pragma once
// A folder's messages known by their identities (envelope_identity), read together with the status
// the folder had before they were read. When a later EXAMINE reports the same UIDVALIDITY, UIDNEXT
// and EXISTS, no message has come or gone since (every new message takes a new UID, and without
// one a removal lowers EXISTS), so the identities still stand for the folder.
#include <map>
#include <optional>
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

// Whether `now` shows the folder as it was at `then`: UIDVALIDITY, UIDNEXT and EXISTS all
// reported and the same.
bool unchanged_since(const MailboxStatus& then, const MailboxStatus& now);

// The snapshots of the folders over the session, in the folders' order; none for a folder the
// server refused. The folders read with a blank search have their EXAMINE and UID FETCH sent
// together, up to kSnapshotsInFlight folders in one write. A broken connection ends the session,
// and with it the reading of the folders after it.
inline constexpr std::size_t kSnapshotsInFlight = 50;
std::vector<std::optional<FolderSnapshot>> read_folder_snapshots(std::optional<ImapSession>& session,
                                                                 const FolderSearches& folders);

}  // namespace korvanta
