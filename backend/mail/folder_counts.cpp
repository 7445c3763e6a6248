/*
 * Counts messages and adds up their sizes, per folder or for many folders with commands sent
 * ahead. EXAMINE opens a folder and gives its message count; UID SEARCH narrows that where a
 * filter is set, and FETCH of RFC822.SIZE supplies the bytes. Sizes gather in a SizeSum, which
 * completed() turns into a SizeEstimate, filling in what the server did not report. A refusal by
 * the server affects the folder's result, while other failures become MailErrors. FETCH and SEARCH
 * act on the folder opened last, so the order of commands matters throughout.
 */
#include "mail/folder_counts.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/modified_utf7.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/rfc822_size.hpp"
#include "mail/uid_sets.hpp"
#include "mail/search_criteria.hpp"

namespace korvanta {

namespace {

constexpr std::uint32_t kSizeRange = 5000;
// Folders whose EXAMINE and size FETCH go out in one write.
constexpr std::size_t kFoldersInFlight = 50;
constexpr std::size_t kSizeChunk = 500;
constexpr std::string_view kSizeItems = "(RFC822.SIZE)";
constexpr std::uint64_t kAssumedMessageBytes = 50000;

// Sticks at the largest 64-bit value on overflow, so an absurd estimate cannot wrap round to a
// small one.
std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

// Messages without a reported size are assumed to have the average of those found, or 50000 bytes
// when none were. With count 10 and 4 found holding 2000 bytes, the average is 500, the 6 missing
// add 3000, and the result is 5000, not exact.
SizeEstimate completed(std::uint32_t count, const SizeSum& sum) {
  if (sum.found >= count) return {count, sum.bytes, true};
  std::uint64_t missing = count - sum.found;
  std::uint64_t each = sum.found > 0 ? sum.bytes / sum.found : kAssumedMessageBytes;
  return {count, saturating_add(sum.bytes, saturating_mul(missing, each)), false};
}

// Sends one size command and adds what it finds; false when the server refused it.
bool add_sizes(ImapSession& session, const std::string& command, SizeSum& sum) {
  try {
    session.run_command(command, [&](std::string_view response) {
      if (is_response(response, "FETCH")) add_size_sum(sum, parse_rfc822_size(response));
    });
  } catch (const ImapFailure& e) {
    // Sizes that arrived before the refusal stay in `sum`, so the caller can still base its
    // estimate on them.
    if (e.is_refusal()) return false;
    throw MailError(e, command);
  }
  return true;
}

}  // namespace

std::optional<std::uint32_t> count_folder_messages(ImapSession& session, std::string_view folder,
                                                   std::string_view search) {
  MailboxStatus status;
  return count_folder_messages(session, folder, search, status);
}

std::optional<std::uint32_t> count_folder_messages(ImapSession& session, std::string_view folder,
                                                   std::string_view search, MailboxStatus& status) {
  // The search text becomes part of a command line, where a line break would end the command
  // early, so it is checked before anything is sent.
  if (auto checked = check_no_control_chars(search); !checked) throw MailError(checked.failure());
  try {
    status = examine_mailbox(session, folder);
  } catch (const ImapFailure& e) {
    if (e.is_refusal()) return std::nullopt;
    throw MailError(e, fmt::format("EXAMINE {}", decode_modified_utf7(folder)));
  }
  // EXISTS already answers these two cases, which saves the search.
  if (is_blank(search) || status.exists == 0) return status.exists;
  std::vector<std::uint32_t> uids;
  try {
    uids = uid_search_checked(session, search);
  } catch (const ImapFailure& e) {
    if (e.is_refusal()) return std::nullopt;
    throw MailError(e, fmt::format("SEARCH {}", decode_modified_utf7(folder)));
  }
  keep_folder_uids(uids, status);
  return static_cast<std::uint32_t>(uids.size());
}

namespace {

// The tags of a folder's count sent ahead; no EXAMINE tag where the search could not be sent.
struct CountSent {
  std::string examine;
  std::optional<std::string> search;
};

// Sends the folder's commands; a search the client refuses to send is the folder's failure, and
// its folder is not asked. Throws ImapFailure when the connection broke.
CountSent send_count(ImapSession& session, std::string_view folder, std::string_view search, FolderCountAnswer& answer) {
  if (auto checked = check_no_control_chars(search); !checked) {
    answer.failure = MailError(checked.failure());
    // The empty EXAMINE tag tells await_count that there is no answer to read, so the failure just
    // stored remains the folder's answer.
    return {};
  }
  CountSent sent{send_examine(session, folder), std::nullopt};
  // Goes out before the EXAMINE answer is known, so even an empty or refused folder may have a
  // search to be read back.
  if (!is_blank(search)) sent.search = send_uid_search(session, search);
  return sent;
}

// Reads the answers of a folder's count into `answer`. Throws ImapFailure (with the command that
// failed in `context`) when the connection broke.
void await_count(ImapSession& session, const CountSent& sent, FolderCountAnswer& answer, std::string& context) {
  if (sent.examine.empty()) return;
  context = "EXAMINE";
  bool refused = await_examine(session, sent.examine, answer.status).has_value();
  std::vector<std::uint32_t> uids;
  // Set before the wait, so that a broken connection is reported under the command being awaited.
  context = "SEARCH";
  // Read even when EXAMINE was refused: the search is already on its way, and its answer has to be
  // taken before the next folder's.
  bool search_refused = sent.search && await_uid_search(session, *sent.search, uids).has_value();
  if (refused) return;
  if (!sent.search || answer.status.exists == 0) {
    answer.count = answer.status.exists;
  } else if (!search_refused) {
    keep_folder_uids(uids, answer.status);
    answer.count = static_cast<std::uint32_t>(uids.size());
  }
}

}  // namespace

std::vector<FolderCountAnswer> count_folders_ahead(ImapSession& session,
                                             std::span<const std::pair<std::string, std::string>> folders) {
  std::vector<FolderCountAnswer> answers(folders.size());
  std::vector<CountSent> sent(folders.size());
  std::size_t next = 0;  // the first folder not sent
  for (std::size_t i = 0; i < folders.size(); ++i) {
    std::string context = "EXAMINE";
    try {
      // Keeps a sliding window of 50 folders. With 120 folders the first pass sends 0 to 49; after
      // that each pass sends one more, folder 50 at i = 1, until all are out.
      for (; next < folders.size() && next < i + kCountsInFlight; ++next)
        sent[next] = send_count(session, folders[next].first, folders[next].second, answers[next]);
      await_count(session, sent[i], answers[i], context);
    } catch (const ImapFailure& e) {
      // A break while sending a later folder is also charged to folder i, the first whose answer
      // is not complete. Cutting the list here makes it shorter than `folders`, which callers must
      // allow for when pairing the two.
      answers[i] = FolderCountAnswer{std::nullopt, {}, MailError(e, fmt::format("{} {}", context, decode_modified_utf7(folders[i].first)))};
      answers.resize(i + 1);
      break;
    }
  }
  return answers;
}

SizeEstimate examine_folder(ImapSession& session, std::string_view folder) {
  std::uint32_t n = 0;
  try {
    n = examine_mailbox(session, folder).exists;
  } catch (const ImapFailure& e) {
    if (e.is_refusal()) return {0, 0, false};
    throw MailError(e, fmt::format("EXAMINE {}", decode_modified_utf7(folder)));
  }
  if (n == 0) return {0, 0, true};
  SizeSum sum;
  // The ranges are sequence numbers, not UIDs: 12000 messages give 1:5000, 5001:10000 and
  // 10001:12000. The 64-bit counter cannot wrap when n is close to the 32-bit limit.
  for (std::uint64_t start = 1; start <= n; start += kSizeRange) {
    std::uint64_t end = std::min<std::uint64_t>(start + kSizeRange - 1, n);
    // After a refused range the remaining ones are not asked; completed() estimates them.
    if (!add_sizes(session, fmt::format("FETCH {}:{} (RFC822.SIZE)", start, end), sum)) break;
  }
  return completed(n, sum);
}

namespace {

// Size ranges of a folder of n messages: "1:5000", "5001:10000", ...
std::vector<std::string> size_ranges(std::uint32_t n) {
  std::vector<std::string> ranges;
  for (std::uint64_t start = 1; start <= n; start += kSizeRange)
    ranges.push_back(fmt::format("FETCH {}:{} (RFC822.SIZE)", start, std::min<std::uint64_t>(start + kSizeRange - 1, n)));
  return ranges;
}

std::vector<std::optional<ImapFailure>> run_folder_commands(ImapSession& session, const std::vector<PipelinedCommand>& commands,
                                                            const std::string& first_folder) {
  try {
    return session.run_pipelined(commands);
  } catch (const ImapFailure& e) {
    // One exception stands for the whole batch, so the text names the group's first folder,
    // whichever command was under way.
    throw MailError(e, fmt::format("EXAMINE {}", decode_modified_utf7(first_folder)));
  }
}

// The folders' message counts, their EXAMINEs sent together; nothing for a folder refused.
std::vector<std::optional<std::uint32_t>> examine_counts(ImapSession& session, const std::vector<std::string>& folders) {
  // Sized before the callbacks are built, since they hold references into it; k is captured by
  // value because each callback needs its own folder's index.
  std::vector<MailboxStatus> status(folders.size());
  std::vector<PipelinedCommand> commands;
  for (std::size_t k = 0; k < folders.size(); ++k)
    commands.push_back({"EXAMINE " + quote_imap_string(folders[k]), [&, k](std::string_view r) { read_mailbox_status(r, status[k]); }});
  std::vector<std::optional<ImapFailure>> refused = run_folder_commands(session, commands, folders.front());
  std::vector<std::optional<std::uint32_t>> counts;
  for (std::size_t k = 0; k < folders.size(); ++k)
    counts.push_back(refused[k] ? std::nullopt : std::optional<std::uint32_t>{status[k].exists});
  return counts;
}

// Each folder holding messages examined again and its sizes asked in ranges, all in one write.
// What a range answers before a NO or BAD is kept; the ranges after it are still asked.
std::vector<SizeEstimate> measure_group(ImapSession& session, const std::vector<std::string>& folders) {
  // The first round is needed because the size ranges cannot be written without the counts. It
  // leaves only its last folder open, so each folder is examined again right before its own
  // ranges.
  std::vector<std::optional<std::uint32_t>> counts = examine_counts(session, folders);
  std::vector<MailboxStatus> status(folders.size());
  std::vector<SizeSum> sums(folders.size());
  std::vector<PipelinedCommand> commands;
  // SIZE_MAX marks a folder with no commands in the batch; the result loop handles those folders
  // before it would use the index.
  std::vector<std::size_t> examine_at(folders.size(), SIZE_MAX);
  for (std::size_t k = 0; k < folders.size(); ++k) {
    if (!counts[k] || *counts[k] == 0) continue;
    examine_at[k] = commands.size();
    commands.push_back({"EXAMINE " + quote_imap_string(folders[k]), [&, k](std::string_view r) { read_mailbox_status(r, status[k]); }});
    for (std::string& range : size_ranges(*counts[k]))
      commands.push_back({std::move(range), [&sum = sums[k]](std::string_view r) {
                            if (is_response(r, "FETCH")) add_size_sum(sum, parse_rfc822_size(r));
                          }});
  }
  std::vector<std::optional<ImapFailure>> refused;
  if (!commands.empty()) refused = run_folder_commands(session, commands, folders.front());
  std::vector<SizeEstimate> sizes;
  for (std::size_t k = 0; k < folders.size(); ++k) {
    // When the second EXAMINE is refused, the sums are ignored and the estimate rests on the first
    // count: 3 messages give 150000 bytes, not exact. Otherwise the second count applies, since
    // the sizes were read after it. If a folder grew from 100 to 102 in between, the ranges cover
    // 100 and the other two are estimated.
    if (!counts[k]) sizes.push_back({0, 0, false});
    else if (*counts[k] == 0) sizes.push_back({0, 0, true});
    else if (refused[examine_at[k]]) sizes.push_back(completed(*counts[k], SizeSum{}));
    else sizes.push_back(status[k].exists == 0 ? SizeEstimate{0, 0, true} : completed(status[k].exists, sums[k]));
  }
  return sizes;
}

}  // namespace

std::vector<SizeEstimate> examine_folders(ImapSession& session, const std::vector<std::string>& folders) {
  std::vector<SizeEstimate> sizes;
  for (std::size_t first = 0; first < folders.size(); first += kFoldersInFlight) {
    // Groups of at most 50: 120 folders make 50, 50 and 20.
    std::vector<std::string> group(folders.begin() + first, folders.begin() + std::min(folders.size(), first + kFoldersInFlight));
    for (SizeEstimate& e : measure_group(session, group)) sizes.push_back(e);
  }
  return sizes;
}

SizeEstimate fetch_folder_sizes(ImapSession& session, std::string_view folder, const SearchPlan& plan) {
  // With nothing to filter, sizes are asked by sequence range and no search is made.
  if (is_blank(plan.criteria) && plan.attachment_mode == AttachmentMode::All) return examine_folder(session, folder);
  return sizes_of_uids(session, search_folder_uids(session, folder, plan, {}).uids);
}

SizeEstimate sizes_of_uids(ImapSession& session, std::vector<std::uint32_t> uids) {
  // The list is this function's own copy, so callers may pass UIDs in any order.
  std::sort(uids.begin(), uids.end());
  auto count = static_cast<std::uint32_t>(uids.size());
  if (count == 0) return {0, 0, true};
  SizeSum sum;
  // A refused group ends the loop, and its unreported messages and those of later groups are
  // estimated.
  for (std::span<const std::uint32_t> group : uid_groups(uids, uid_fetch_around(kSizeItems), kSizeChunk))
    if (!add_sizes(session, fmt::format("UID FETCH {} {}", uid_set_string(group), kSizeItems), sum)) break;
  return completed(count, sum);
}

}  // namespace korvanta
