#include "verification/migration_match.hpp"

#include <algorithm>

#include "mail/envelopes.hpp"
#include "mail/folder_search.hpp"
#include "mail/imap_error.hpp"
#include "mail/imap_session.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/search_criteria.hpp"

namespace korvanta {
namespace {

constexpr std::size_t kIdentityChunk = 500;

std::vector<std::string> folder_identities(ImapSession& session, const std::string& folder, const std::string& search) {
  if (is_blank(search)) {
    if (examine_mailbox(session, folder).exists == 0) return {};
    return fetch_identities(session, "1:*");
  }
  std::vector<std::uint32_t> uids = search_folder_uids(session, folder, server_only_plan(search), {}).uids;
  std::vector<std::string> identities;
  for (std::size_t start = 0; start < uids.size(); start += kIdentityChunk) {
    std::vector<std::uint32_t> chunk(uids.begin() + start, uids.begin() + std::min(uids.size(), start + kIdentityChunk));
    for (std::string& identity : fetch_identities(session, uid_set_string(chunk))) identities.push_back(std::move(identity));
  }
  return identities;
}

}  // namespace

std::vector<std::optional<std::vector<std::string>>> side_identities(std::optional<ImapSession>& session,
                                                                     const FolderSearches& folders) {
  std::vector<std::optional<std::vector<std::string>>> out(folders.size());
  for (std::size_t i = 0; i < folders.size() && session; ++i) {
    try {
      out[i] = folder_identities(*session, folders[i].first, folders[i].second);
    } catch (const MailError& e) {
      if (e.connection_broken()) session.reset();
    } catch (const ImapFailure& e) {
      if (!e.is_refusal()) session.reset();
    }
  }
  return out;
}

void apply_matches(FolderCheck& folder, std::vector<std::string> source, std::vector<std::string> destination) {
  std::sort(source.begin(), source.end());
  std::sort(destination.begin(), destination.end());
  std::uint64_t matched = 0;
  for (auto s = source.begin(), d = destination.begin(); s != source.end() && d != destination.end();) {
    if (*s < *d) {
      ++s;
    } else if (*d < *s) {
      ++d;
    } else {
      ++matched, ++s, ++d;
    }
  }
  folder.present = std::min<std::uint64_t>(matched, folder.expected);
  folder.missing = folder.expected - folder.present;
  folder.surplus = destination.size() - matched;
}

}  // namespace korvanta
