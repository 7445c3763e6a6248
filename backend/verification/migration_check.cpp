#include "verification/migration_check.hpp"

#include <algorithm>
#include <span>
#include <set>

#include "common/modified_utf7.hpp"
#include "common/tasks.hpp"
#include "common/utf8.hpp"
#include "mail/imap_error.hpp"
#include "mail/folder_counts.hpp"
#include "mail/folder_listing.hpp"
#include "mail/folder_snapshot.hpp"
#include "mail/uid_listing.hpp"
#include "verification/migration_match.hpp"

namespace korvanta {
namespace {

using Count = std::optional<std::uint64_t>;

// The side's answers for the folders from `first` on, sent ahead; a broken connection closes the
// session, and the folders after the one it broke on have none.
std::vector<FolderCountAnswer> answers_from(std::optional<ImapSession>& session, const FolderSearches& folders, std::size_t first) {
  if (!session) return {};
  auto answers = count_folders_ahead(*session, std::span(folders).subspan(first));
  if (!answers.empty() && answers.back().failure && answers.back().failure->connection_broken()) session.reset();
  return answers;
}

// The folder's counts from S (source now), D (destination now) and B (source at the start). A
// source folder that could be neither searched nor listed (`unread`) has its S messages (all it
// holds) counted missing.
void compare_counts(FolderCheck& f, Count s, Count d, Count b, bool unread) {
  if (unread && s) {
    f.expected = f.missing = *s;
    return;
  }
  if (!d || (!s && !b)) {
    f.unchecked = "count_failed";
    return;
  }
  std::uint64_t a = s ? *s : *b;
  f.expected = b ? std::min(*b, a) : a;
  f.present = std::min(*d, f.expected);
  f.missing = f.expected - f.present;
  f.new_during_run = (s && b && *s > *b) ? *s - *b : 0;
  std::uint64_t most = b ? std::max(*b, a) : a;
  f.surplus = *d > most ? *d - most : 0;
}

// When the tool found at least as many messages in other folders as are missing in all, every
// missing message is held elsewhere; otherwise nothing moves.
void apply_cross_duplicates(VerificationResult& record, std::uint64_t cross_duplicates) {
  std::uint64_t total = 0;
  for (const FolderCheck& f : record.folders) total += f.missing;
  if (total == 0 || total > cross_duplicates) return;
  for (FolderCheck& f : record.folders) {
    f.elsewhere += f.missing;
    f.present += f.missing;
    f.missing = 0;
  }
}

Count start_count(const MigrationCheckInput& input, const std::string& folder) {
  auto it = input.start_counts.find(folder);
  return it == input.start_counts.end() ? Count{} : Count{it->second};
}

const std::string& source_search(const MigrationCheckInput& input, const std::string& folder) {
  auto it = input.folder_searches.find(folder);
  return it == input.folder_searches.end() ? input.search : it->second;
}

void close_session(std::optional<ImapSession>& session) {
  if (session) logout_quietly(*session);
  session.reset();
}

// A destination folder that could not be counted and that the server's LIST does not show as a
// folder that holds mail is not there: it holds none of the messages.
void count_absent_as_empty(std::optional<ImapSession>& session, const FolderSearches& folders,
                           std::vector<Count>& counts) {
  if (!session || std::all_of(counts.begin(), counts.end(), [](const Count& c) { return c.has_value(); })) return;
  std::set<std::string> listed;
  try {
    for (const ImapFolder& folder : list_folders(*session)) listed.insert(folder.name);
  } catch (const MailError&) {
    return;
  }
  for (std::size_t i = 0; i < folders.size(); ++i)
    if (!counts[i] && !listed.contains(folders[i].first)) counts[i] = 0;
}

// One side of the check: its session (none once it broke) and the folders' counts; on the
// source, the folders that could be neither searched nor listed, counted by EXISTS, and each
// folder's status as its count's EXAMINE reported it (none for a folder counted another way).
struct Side {
  std::optional<ImapSession> session;
  std::vector<Count> counts;
  std::set<std::size_t> unread = {};
  std::vector<MailboxStatus> statuses = {};
};

// Opens the side's session again where it broke; false when it cannot be opened.
bool reopened(Side& side, const AccountConfig& account) {
  VerificationResult ignored;
  if (!side.session) side.session = connect_for_check(account, "source", ignored);
  return side.session.has_value();
}

// A source folder whose search failed (refused, or the connection broken on it), counted without
// it: listed under the job's filter, over a session opened again where needed; where it cannot be
// listed either, the messages it holds (`unread`). None when it cannot even be examined.
Count count_without_search(Side& side, const AccountConfig& account, const std::string& folder,
                           const ListFilter& filter, bool& unread) {
  for (bool listing : {true, false}) {
    if (!reopened(side, account)) return std::nullopt;
    try {
      if (listing) return list_folder_uids(*side.session, folder, filter).uids.size();
      auto held = count_folder_messages(*side.session, folder, "");
      unread = held.has_value();
      return held;
    } catch (const MailError& e) {
      if (e.connection_broken()) side.session.reset();
    }
  }
  return std::nullopt;
}

// The destination's counts of the folders in order, over a session of its own that stays open for the
// matching; a side that cannot be reached leaves its note in `record`, which only this side
// touches. On the destination a folder that is not there counts 0.
Side count_destination(const AccountConfig& account, const FolderSearches& folders, VerificationResult& record) {
  Side side{connect_for_check(account, "destination", record), std::vector<Count>(folders.size())};
  auto answers = answers_from(side.session, folders, 0);
  for (std::size_t i = 0; i < answers.size(); ++i) side.counts[i] = answers[i].count;
  count_absent_as_empty(side.session, folders, side.counts);
  return side;
}

// The source's counts: a folder counted with the job's search (not one of its own) whose search
// fails (refused, or the connection broken on it) is counted without it, where the job's filter
// can list it; the folders after it are then counted over the session that listing opened.
Side count_source(const MigrationCheckInput& input, const FolderSearches& folders, VerificationResult& record) {
  Side side{connect_for_check(input.source, "source", record), std::vector<Count>(folders.size())};
  side.statuses.resize(folders.size());
  for (std::size_t first = 0; first < folders.size() && side.session;) {
    auto answers = answers_from(side.session, folders, first);
    for (std::size_t k = 0; k < answers.size(); ++k) {
      std::size_t i = first + k;
      const auto& [name, search] = folders[i];
      side.statuses[i] = answers[k].status;
      side.counts[i] = answers[k].count;
      bool broken = answers[k].failure && answers[k].failure->connection_broken();
      if (answers[k].count || (answers[k].failure && !broken) || is_blank(search) || search != input.search || !input.listing)
        continue;
      side.statuses[i] = {};
      bool unread = false;
      side.counts[i] = count_without_search(side, input.source, name, *input.listing, unread);
      if (unread) side.unread.insert(i);
    }
    first += std::max<std::size_t>(answers.size(), 1);
  }
  return side;
}

// Whether the folder's counts leave it in doubt: the destination holds all the source had or more,
// but the tool copied into it (a copy may double one and another go missing) or it holds more
// than the source (duplicates).
bool needs_matching(const FolderCheck& f, Count s, Count d, bool copied) {
  if (f.unchecked || !s || !d || *d < f.expected || *d == 0) return false;
  return copied || f.surplus > 0;
}

// The source's readings of the folders in doubt: as they are now, and as read during the copy
// (`earlier`) where that reading is of the same folder and selected all its messages.
struct SourceReadings {
  Identities now;
  Identities earlier;
};

// Which folder each reading is of: the UIDVALIDITYs that more than one folder shows, in the
// reading made during the copy or in the counts now, tell none apart.
std::set<std::uint32_t> shared_values(const FolderSnapshots& kept, const FolderSearches& folders, const Side& source) {
  std::vector<std::pair<std::string, MailboxStatus>> then, now;
  for (const auto& [name, snapshot] : kept) then.emplace_back(name, snapshot.status);
  for (std::size_t i = 0; i < folders.size(); ++i) now.emplace_back(folders[i].first, source.statuses[i]);
  return shared_uid_validities({then, now});
}

// The source's identities of the folders in doubt: those kept from the copy's time where the folder
// is unchanged since and they are as many as it counted, the others read now, over up to
// kMatchSessions sessions; a folder read again keeps its reading of the copy's time as `earlier`
// where that is of the same folder, read whole.
SourceReadings source_identities(const MigrationCheckInput& input, Side& source, const FolderSearches& folders,
                                 const std::vector<std::size_t>& doubtful, const std::vector<std::uint64_t>& sizes) {
  FolderSnapshots kept = input.source_snapshots ? input.source_snapshots() : FolderSnapshots{};
  std::set<std::uint32_t> shared = shared_values(kept, folders, source);
  SourceReadings out{Identities(doubtful.size()), Identities(doubtful.size())};
  FolderSearches unread;
  std::vector<std::uint64_t> unread_sizes;
  std::vector<std::size_t> at;
  for (std::size_t k = 0; k < doubtful.size(); ++k) {
    std::size_t i = doubtful[k];
    auto it = kept.find(folders[i].first);
    if (it != kept.end() && it->second.search == folders[i].second) {
      const FolderSnapshot& then = it->second;
      if (unchanged_since(then.status, source.statuses[i], shared) && then.identities.size() == *source.counts[i]) {
        out.now[k] = then.identities;
        continue;
      }
      if (same_folder(then.status, source.statuses[i], shared) && is_blank(then.search) &&
          then.identities.size() == then.status.exists)
        out.earlier[k] = then.identities;
    }
    unread.push_back(folders[i]);
    unread_sizes.push_back(sizes[k]);
    at.push_back(k);
  }
  Identities read = spread_identities(source.session, input.source, unread, unread_sizes);
  for (std::size_t j = 0; j < at.size(); ++j) out.now[at[j]] = std::move(read[j]);
  return out;
}

// The folders in doubt matched message by message, both sides at the same time over their
// sessions. A folder whose listing does not account for every message it counted keeps its counts.
void match_folders(const MigrationCheckInput& input, Side& source, Side& destination, const FolderSearches& source_folders,
                   const FolderSearches& destination_folders, const std::vector<std::size_t>& doubtful,
                   VerificationResult& record) {
  if (doubtful.empty()) return;
  FolderSearches destinations;
  std::vector<std::uint64_t> sizes;
  for (std::size_t i : doubtful) {
    destinations.push_back(destination_folders[i]);
    sizes.push_back(*destination.counts[i]);
  }
  auto source_listing = start_task([&] {
    return source_identities(input, source, source_folders, doubtful, sizes);
  });
  auto destination_ids = spread_identities(destination.session, input.destination, destinations, sizes);
  auto [source_ids, earlier] = source_listing.get();
  for (std::size_t k = 0; k < doubtful.size(); ++k) {
    std::size_t i = doubtful[k];
    if (!source_ids[k] || !destination_ids[k] || source_ids[k]->size() != *source.counts[i] ||
        destination_ids[k]->size() != *destination.counts[i])
      continue;
    apply_matches(record.folders[i], std::move(*source_ids[k]), std::move(*destination_ids[k]), std::move(earlier[k]));
  }
}

// A folder the tool planned and never reached: what it held before the run is missing; one that
// held nothing, or was not counted, cannot be checked.
FolderCheck unreached_folder(const MigrationCheckInput& input, const std::string& source_name) {
  FolderCheck folder;
  folder.name = decode_modified_utf7(source_name);
  Count b = start_count(input, source_name);
  if (b.value_or(0) == 0)
    folder.unchecked = "count_failed";
  else
    folder.expected = folder.missing = *b;
  return folder;
}

// The note of the side that failed last in the order source, destination.
void take_note(VerificationResult& record, const VerificationResult& side) {
  if (!side.note) return;
  record.note = side.note;
  record.note_detail = side.note_detail;
}

// Why the tool named no folder when it ended unconnected: the connection failure of the first
// side, source then destination, that the check cannot open a session to either.
std::string unconnected_detail(const MigrationCheckInput& input) {
  for (const auto& [account, label] : {std::pair{&input.source, "source"}, std::pair{&input.destination, "destination"}}) {
    VerificationResult side;
    auto session = connect_for_check(*account, label, side);
    close_session(session);
    if (side.note) return side.note_detail;
  }
  return "imapsync could not connect to a server";
}

}  // namespace

std::optional<ImapSession> connect_for_check(const AccountConfig& account, std::string_view label,
                                             VerificationResult& record) {
  try {
    return open_imap_session(account);
  } catch (const MailError& e) {
    record.note = "not_verified";
    record.note_detail = std::string(label) + ": " + e.what();
    return std::nullopt;
  }
}

VerificationResult count_messages_task(const MigrationCheckInput& input) {
  VerificationResult record;
  record.kind = "migration";
  record.tool_missing = input.tool_missing;
  record.tool_errors = input.tool_errors;
  if (input.folder_pairs.empty()) {
    record.note = "not_verified";
    record.note_detail = input.tool_unconnected ? unconnected_detail(input) : "imapsync reported no folders";
    summarize_verification(record);
    return record;
  }
  FolderSearches source_folders, destination_folders;
  for (const auto& [source_name, destination_name] : input.folder_pairs) {
    source_folders.emplace_back(source_name, source_search(input, source_name));
    destination_folders.emplace_back(destination_name, "");
  }
  // Both sides are counted at the same time, each on its own connection.
  VerificationResult source_note, destination_note;
  auto source_counts = start_task([&] { return count_source(input, source_folders, source_note); });
  Side destination = count_destination(input.destination, destination_folders, destination_note);
  Side source = source_counts.get();
  take_note(record, source_note);
  take_note(record, destination_note);
  std::vector<std::size_t> doubtful;
  for (std::size_t i = 0; i < input.folder_pairs.size(); ++i) {
    const auto& [source_name, destination_name] = input.folder_pairs[i];
    FolderCheck folder;
    folder.name = decode_modified_utf7(source_name);
    folder.destination = decode_modified_utf7(destination_name);
    Count s = source.counts[i], d = destination.counts[i];
    bool unread = source.unread.contains(i);
    // The tool's output is read as UTF-8: a name it wrote in bytes that are not holds U+FFFD in
    // their place, a name no server has, whose counts prove nothing.
    if (source_name.find(kReplacementCharacter) != std::string::npos ||
        destination_name.find(kReplacementCharacter) != std::string::npos)
      s = d = std::nullopt;
    compare_counts(folder, s, d, start_count(input, source_name), unread);
    if (!unread && needs_matching(folder, s, d, input.copied_from.contains(source_name))) doubtful.push_back(i);
    record.folders.push_back(std::move(folder));
  }
  match_folders(input, source, destination, source_folders, destination_folders, doubtful, record);
  for (const std::string& name : input.never_announced) record.folders.push_back(unreached_folder(input, name));
  close_session(source.session);
  close_session(destination.session);
  apply_cross_duplicates(record, input.cross_duplicates);
  summarize_verification(record);
  return record;
}

}  // namespace korvanta
