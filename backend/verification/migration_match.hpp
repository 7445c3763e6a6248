#pragma once
// Folders of a migration matched message by message where their counts prove nothing: a
// destination folder that holds as many messages as the source or more may still lack some when
// the copy tool copied into it or it holds more than the source (duplicates). Messages are known
// by their Message-ID, else by a digest of their envelope (envelope_identity).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mail/account_config.hpp"
#include "mail/folder_snapshot.hpp"
#include "mail/imap_session.hpp"
#include "verification/verification_result.hpp"

namespace korvanta {

// The identities of each folder's messages over the side's session, in the folders' order; none
// for a folder that could not be read. A broken connection ends the session, and with it the
// listing of the folders after it.
std::vector<std::optional<std::vector<std::string>>> side_identities(std::optional<ImapSession>& session,
                                                                     const FolderSearches& folders);

using Identities = std::vector<std::optional<std::vector<std::string>>>;

// side_identities over up to kMatchSessions sessions of the side at once: its own and sessions
// opened for the matching, each given folders of about as many messages (`sizes`, in the folders'
// order): the server reads their envelopes side by side. The folders of a session that cannot be
// opened are listed on the side's own afterwards.
inline constexpr std::size_t kMatchSessions = 4;
std::vector<std::optional<std::vector<std::string>>> spread_identities(std::optional<ImapSession>& session,
                                                                       const AccountConfig& account,
                                                                       const FolderSearches& folders,
                                                                       const std::vector<std::uint64_t>& sizes);

// The folder's row from its messages matched one to one: present the source messages found
// (within those expected), missing the expected ones not found, surplus the destination
// messages matched to none. With the source as it was read `earlier` in the run, the messages
// expected are those it held then and still holds, and only a destination message that was in
// the source at neither time is surplus: mail that arrived or went meanwhile is neither.
void apply_matches(FolderCheck& folder, std::vector<std::string> source, std::vector<std::string> destination,
                   std::optional<std::vector<std::string>> earlier = std::nullopt);

}  // namespace korvanta
