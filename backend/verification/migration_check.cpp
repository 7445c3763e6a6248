#include "verification/migration_check.hpp"

#include <algorithm>
#include <future>
#include <set>

#include "common/modified_utf7.hpp"
#include "mail/imap_error.hpp"
#include "mail/folder_counts.hpp"
#include "mail/folder_listing.hpp"

namespace korvanta {
namespace {

using Count = std::optional<std::uint64_t>;

// One side's count of a folder; a broken connection closes the session for every later folder.
Count count_on(std::optional<ImapSession>& session, const std::string& folder, std::string_view search) {
  if (!session) return std::nullopt;
  try {
    if (auto n = count_folder_messages(*session, folder, search)) return *n;
  } catch (const MailError& e) {
    if (e.connection_broken()) session.reset();
  }
  return std::nullopt;
}

// The folder's counts from S (source now), D (destination now) and B (source at the start).
void compare_counts(FolderCheck& f, Count s, Count d, Count b) {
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

using FolderSearches = std::vector<std::pair<std::string, std::string>>;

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

// One side's counts of the folders in order, over a session of its own; a side that cannot be
// reached leaves its note in `record`, which only this side touches. On the destination a folder
// that is not there counts 0.
std::vector<Count> count_side(const AccountConfig& account, std::string_view label, const FolderSearches& folders,
                              VerificationResult& record, bool destination) {
  auto session = connect_for_check(account, label, record);
  std::vector<Count> counts;
  for (const auto& [name, search] : folders) counts.push_back(count_on(session, name, search));
  if (destination) count_absent_as_empty(session, folders, counts);
  close_session(session);
  return counts;
}

// The note of the side that failed last in the order source, destination.
void take_note(VerificationResult& record, const VerificationResult& side) {
  if (!side.note) return;
  record.note = side.note;
  record.note_detail = side.note_detail;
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
    record.note_detail = "imapsync reported no folders";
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
  auto source_counts = std::async(std::launch::async, [&] {
    return count_side(input.source, "source", source_folders, source_note, false);
  });
  auto destination = count_side(input.destination, "destination", destination_folders, destination_note, true);
  auto source = source_counts.get();
  take_note(record, source_note);
  take_note(record, destination_note);
  for (std::size_t i = 0; i < input.folder_pairs.size(); ++i) {
    const auto& [source_name, destination_name] = input.folder_pairs[i];
    FolderCheck folder;
    folder.name = decode_modified_utf7(source_name);
    folder.destination = decode_modified_utf7(destination_name);
    compare_counts(folder, source[i], destination[i], start_count(input, source_name));
    record.folders.push_back(std::move(folder));
  }
  apply_cross_duplicates(record, input.cross_duplicates);
  summarize_verification(record);
  return record;
}

}  // namespace korvanta
