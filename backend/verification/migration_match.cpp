/*
 * Lists the message identities of mail folders over IMAP and compares a source list with a
 * destination list to fill one folder's counts. spread_identities lists one group of folders on
 * the caller's session while tasks with sessions of their own list the others, then takes up what
 * is left over. The tasks share the result vector, where a group writes just its own places, and
 * the list of left folders, which a mutex guards. apply_matches needs no session, only the
 * finished lists.
 */
#include "verification/migration_match.hpp"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <numeric>

#include "common/tasks.hpp"
#include "mail/imap_error.hpp"
#include "mail/imap_session.hpp"

namespace korvanta {
namespace {

// The folders' indexes dealt into `groups` groups of about as many messages, the largest first.
std::vector<std::vector<std::size_t>> balanced_groups(const std::vector<std::uint64_t>& sizes, std::size_t groups) {
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  std::vector<std::vector<std::size_t>> out(groups);
  std::vector<std::uint64_t> load(groups, 0);
  // The next folder goes to the group with the smallest load, the first one on a tie. Sizes 9, 5,
  // 3, 3 in two groups: 9 to group 0, 5 and 3 to group 1, and at loads 10 and 10 the last 3 to
  // group 0.
  for (std::size_t i : order) {
    std::size_t g = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    out[g].push_back(i);
    // The extra 1 gives an empty folder some weight, else such folders would pile up in one group.
    load[g] += sizes[i] + 1;
  }
  return out;
}

// side_identities of the group's folders, put in their places of `out`.
void list_group(std::optional<ImapSession>& session, const FolderSearches& folders, const std::vector<std::size_t>& group,
                Identities& out) {
  FolderSearches chosen;
  for (std::size_t i : group) chosen.push_back(folders[i]);
  auto listed = side_identities(session, chosen);
  for (std::size_t k = 0; k < group.size(); ++k) out[group[k]] = std::move(listed[k]);
}

}  // namespace

std::vector<std::optional<std::vector<std::string>>> side_identities(std::optional<ImapSession>& session,
                                                                     const FolderSearches& folders) {
  std::vector<std::optional<std::vector<std::string>>> out;
  for (auto& snapshot : read_folder_snapshots(session, folders))
    out.push_back(snapshot ? std::optional{std::move(snapshot->identities)} : std::nullopt);
  return out;
}

std::vector<std::optional<std::vector<std::string>>> spread_identities(std::optional<ImapSession>& session,
                                                                       const AccountConfig& account,
                                                                       const FolderSearches& folders,
                                                                       const std::vector<std::uint64_t>& sizes) {
  Identities out(folders.size());
  if (!session || folders.empty()) return out;
  auto groups = balanced_groups(sizes, std::min(kMatchSessions, folders.size()));
  std::mutex mutex;
  std::vector<std::size_t> left;  // folders of a session that could not be opened
  std::vector<Task<void>> others;
  for (std::size_t g = 1; g < groups.size(); ++g) {
    // `g` is copied because the loop moves on while the task may still run.
    others.push_back(start_task([&, g] {
      std::optional<ImapSession> own;
      try {
        own.emplace(open_imap_session(account));
      } catch (const MailError&) {
        std::lock_guard lock(mutex);
        left.insert(left.end(), groups[g].begin(), groups[g].end());
        return;
      }
      list_group(own, folders, groups[g], out);
      if (own) logout_quietly(*own);
    }));
  }
  list_group(session, folders, groups[0], out);
  // Waiting for the tasks here makes `left` complete, so it can be read below without the lock.
  for (auto& other : others) other.get();
  list_group(session, folders, left, out);
  return out;
}

void apply_matches(FolderCheck& folder, std::vector<std::string> source, std::vector<std::string> destination,
                   std::optional<std::vector<std::string>> earlier) {
  // The set algorithms and the walk further down need sorted lists.
  std::sort(source.begin(), source.end());
  std::sort(destination.begin(), destination.end());
  if (earlier) {
    std::sort(earlier->begin(), earlier->end());
    std::vector<std::string> held_throughout, held_once, not_copied, beyond;
    // Earlier {a,b,c}, source {b,c,d}, destination {b,d,x}: b and c were held throughout, c is not
    // copied, and only x is beyond what the source held at either time, so missing is 1 and
    // surplus 1.
    std::set_intersection(earlier->begin(), earlier->end(), source.begin(), source.end(), std::back_inserter(held_throughout));
    std::set_union(earlier->begin(), earlier->end(), source.begin(), source.end(), std::back_inserter(held_once));
    std::set_difference(held_throughout.begin(), held_throughout.end(), destination.begin(), destination.end(),
                        std::back_inserter(not_copied));
    std::set_difference(destination.begin(), destination.end(), held_once.begin(), held_once.end(), std::back_inserter(beyond));
    // The cap keeps the subtraction on the next line from wrapping below zero.
    folder.missing = std::min<std::uint64_t>(not_copied.size(), folder.expected);
    folder.present = folder.expected - folder.missing;
    folder.surplus = beyond.size();
    return;
  }
  std::uint64_t matched = 0;
  // Duplicates pair off one to one: source {a,a,b} and destination {a,b,b} give 2 matches, and
  // with 3 expected that is 1 missing and 1 surplus.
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
