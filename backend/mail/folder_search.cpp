/*
 * Finds the UIDs of a folder that match a plan, first by the server's search and then, where the
 * plan asks, by whether each message has an attachment. search_folder_uids drives this:
 * find_candidates searches or lists the folder, structure_states reads BODYSTRUCTUREs, and
 * header_states steps in when the server refuses those. The last two send no EXAMINE of their own,
 * so they must follow the first. They share the plan's listed flag: once it is set, both the
 * prefilter and the header test are left out.
 */
#include "mail/folder_search.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/modified_utf7.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/uid_sets.hpp"
#include "mail/search_criteria.hpp"
#include "mail/structure_scan.hpp"

namespace korvanta {

// OR is a prefix with two operands, so this reads: multipart, or else not text/, or else marked as
// an attachment. A lone text/plain message passes only by its disposition, an image/png by the
// NOT.
const std::string_view kAttachmentPrefilter =
    "OR HEADER Content-Type multipart OR NOT HEADER Content-Type text/ HEADER Content-Disposition attachment";

namespace {

// The attachment state of one UID under test; nothing while undetermined.
using States = std::unordered_map<std::uint32_t, std::optional<bool>>;

// A NO or BAD answer on the structure way: the header test decides instead.
struct StructureRefused {};

MailError structure_error(const ImapFailure& e, std::string_view folder) {
  return MailError(
      Failure{FailureKind::StructureLost, fmt::format("BODYSTRUCTURE in folder '{}': {}", decode_modified_utf7(folder), e.what())});
}

std::vector<std::uint32_t> prefilter(ImapSession& session, std::string_view folder, const SearchPlan& plan) {
  try {
    return uid_search_checked(session, join_criteria(plan.criteria, kAttachmentPrefilter));
  } catch (const ImapFailure& e) {
    // Only a refusal leads on to the header test; any other failure ends the search as
    // StructureLost.
    if (e.is_refusal()) throw StructureRefused{};
    throw structure_error(e, folder);
  }
}

// The structure step: prefilter, then BODYSTRUCTURE of the candidates in batches.
States structure_states(ImapSession& session, std::string_view folder, const SearchPlan& plan,
                        const std::vector<std::uint32_t>& under_test) {
  // A listed plan sends no search, so each UID under test is a candidate.
  std::vector<std::uint32_t> passed = plan.listed ? under_test : prefilter(session, folder, plan);
  States states;
  // UIDs that the prefilter leaves out keep this false: they count as having no attachment,
  // without a fetch.
  for (auto uid : under_test) states[uid] = false;
  std::vector<std::uint32_t> candidates;
  // Both ranges must be ascending; under_test is, because it is filled in the order of the found
  // UIDs.
  std::set_intersection(under_test.begin(), under_test.end(), passed.begin(), passed.end(),
                        std::back_inserter(candidates));
  constexpr std::string_view kItems = "(UID BODYSTRUCTURE)";
  for (std::span<const std::uint32_t> batch : uid_groups(candidates, uid_fetch_around(kItems), kStructureBatch)) {
    // Undetermined until its structure arrives. A UID for which the server sends none stays so,
    // and keep lets it through.
    for (auto uid : batch) states[uid] = std::nullopt;
    auto note = [&](std::string_view response) {
      if (!is_response(response, "FETCH")) return;
      for (const auto& [uid, result] : scan_structure_response(response)) {
        auto it = states.find(uid);
        if (it != states.end()) it->second = result;
      }
    };
    try {
      session.run_command(fmt::format("UID FETCH {} {}", uid_set_string(batch), kItems), note);
    } catch (const ImapFailure& e) {
      // This drops the answers of earlier batches too, so the header test decides for all UIDs
      // under test, not just the remaining ones.
      if (e.is_refusal()) throw StructureRefused{};
      throw structure_error(e, folder);
    }
  }
  return states;
}

States header_states(ImapSession& session, std::string_view folder, const SearchPlan& plan,
                     const std::vector<std::uint32_t>& under_test) {
  std::vector<std::uint32_t> with;
  try {
    with = uid_search_checked(session, join_criteria(plan.criteria, kHeaderAttachmentTest));
  } catch (const ImapFailure& e) {
    throw MailError(e, fmt::format("Failed to search folder '{}'", decode_modified_utf7(folder)));
  }
  States states;
  // The search decides both ways, so no state stays undetermined here; binary_search needs its
  // result in ascending order.
  for (auto uid : under_test) states[uid] = std::binary_search(with.begin(), with.end(), uid);
  return states;
}

// An undetermined message is kept in both modes, so doubt does not hide it. A known state is kept
// only under the mode that asks for it; AttachmentMode::All would drop both, so the caller must
// deal with that mode earlier.
bool keep(const std::optional<bool>& state, AttachmentMode mode) {
  if (!state) return true;
  return *state ? mode == AttachmentMode::With : mode == AttachmentMode::Without;
}

}  // namespace

SearchPlan server_only_plan(std::string criteria) { return SearchPlan{std::move(criteria), AttachmentMode::All}; }

bool can_be_listed(const SearchPlan& plan) { return is_blank(plan.criteria) || plan.filter_is_criteria; }

namespace {

// The plan with the filter of the plan it stands for, and listed as it is where it asks the same.
SearchPlan with_filter_of(SearchPlan plan, const SearchPlan& from) {
  plan.filter = from.filter;
  // An added term such as the header test makes the criteria differ, and the filter no longer
  // covers them. This must be set before can_be_listed reads it: a listed With plan turned into a
  // header plan then comes out not listed.
  plan.filter_is_criteria = from.filter_is_criteria && plan.criteria == from.criteria;
  plan.listed = from.listed && can_be_listed(plan);
  return plan;
}

}  // namespace

SearchPlan build_count_plan(const std::optional<std::string>& after, const std::optional<std::string>& before,
                            std::string_view attachment_filter, std::optional<std::uint32_t> min_size_kb,
                            std::optional<std::uint32_t> max_size_kb, SearchDialect dialect) {
  ListFilter filter = build_list_filter(after, before, min_size_kb, max_size_kb);
  if (dialect == SearchDialect::Gmail)  // Gmail's attachment test is one of its terms, which no filter tests
    return SearchPlan{build_search_criteria(after, before, attachment_filter, min_size_kb, max_size_kb, dialect),
                      AttachmentMode::All, filter, attachment_filter != "with" && attachment_filter != "without"};
  AttachmentMode mode = attachment_filter == "with"      ? AttachmentMode::With
                        : attachment_filter == "without" ? AttachmentMode::Without
                                                         : AttachmentMode::All;
  // Passing "all" keeps the attachment question out of the criteria. The client answers it through
  // the mode, and the filter covers the dates and sizes that remain.
  return SearchPlan{.criteria = build_search_criteria(after, before, "all", min_size_kb, max_size_kb, dialect),
                    .attachment_mode = mode,
                    .filter = filter,
                    .filter_is_criteria = true};
}

SearchPlan header_fallback_plan(const SearchPlan& plan) {
  switch (plan.attachment_mode) {
    case AttachmentMode::With:
      return with_filter_of(server_only_plan(join_criteria(plan.criteria, kHeaderAttachmentTest)), plan);
    case AttachmentMode::Without:
      // NOT applies to the one search key after it, so kHeaderAttachmentTest has to be a single
      // key; an OR with its two operands counts as one.
      return with_filter_of(server_only_plan(join_criteria(plan.criteria, "NOT " + std::string(kHeaderAttachmentTest))), plan);
    case AttachmentMode::All:
      break;
  }
  return with_filter_of(server_only_plan(plan.criteria), plan);
}

namespace {

MailError examine_failure(const ImapFailure& e, std::string_view folder) {
  return MailError(e, fmt::format("Failed to examine folder '{}'", decode_modified_utf7(folder)));
}

ExamineSearchResult examine_result(ExamineAndSearch& found, std::string_view folder) {
  if (found.failure && found.examine_failed) throw examine_failure(*found.failure, folder);
  if (found.failure) throw MailError(*found.failure, fmt::format("Failed to search folder '{}'", decode_modified_utf7(folder)));
  ExamineSearchResult result{std::move(found.uids), found.status.uid_validity};
  keep_folder_uids(result.uids, found.status);
  return result;
}

}  // namespace

namespace {

// The answers to the folder's EXAMINE and search, whatever they are; a broken exchange throws.
ExamineAndSearch examined_and_searched(ImapSession& session, std::string_view folder, std::string_view criteria) {
  // Checked before anything is sent, because a line break in the criteria would end the command
  // early.
  if (auto checked = check_no_control_chars(criteria); !checked) throw MailError(checked.failure());
  try {
    return examine_and_search_pipelined(session, folder, criteria);
  } catch (const ImapFailure& e) {
    throw examine_failure(e, folder);
  }
}

}  // namespace

ExamineSearchResult examine_and_search(ImapSession& session, std::string_view folder, std::string_view criteria) {
  ExamineAndSearch found = examined_and_searched(session, folder, criteria);
  return examine_result(found, folder);
}

std::vector<Expected<ExamineSearchResult>> examine_and_search_folders_checked(ImapSession& session,
                                                                             const std::vector<FolderQuery>& queries) {
  std::vector<Expected<ExamineSearchResult>> out(queries.size(), Failure{FailureKind::Other, ""});
  std::vector<FolderQuery> sent;
  // at[k] is the place in queries of sent[k]. With three queries of which the second is refused,
  // at is {0, 2}, and found[1] goes to out[2].
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < queries.size(); ++i) {
    if (auto checked = check_no_control_chars(queries[i].criteria); !checked) {
      out[i] = checked.failure();
      continue;
    }
    sent.push_back(queries[i]);
    at.push_back(i);
  }
  if (sent.empty()) return out;
  std::vector<ExamineAndSearch> found;
  try {
    found = examine_and_search_folders(session, sent);
  } catch (const ImapFailure& e) {
    throw examine_failure(e, sent.front().folder);
  }
  for (std::size_t k = 0; k < found.size(); ++k) {
    try {
      out[at[k]] = examine_result(found[k], sent[k].folder);
    } catch (const MailError& e) {
      out[at[k]] = e.failure();
    }
  }
  return out;
}

namespace {

ExamineSearchResult listed_result(ImapSession& session, std::string_view folder, const SearchPlan& plan) {
  ListedUids listed = list_folder_uids(session, folder, plan.filter);
  return {std::move(listed.uids), listed.uid_validity};
}

// The folder examined and searched, or listed where the plan says so or the server refuses the
// search; the plan's attachment test is then the structures' alone.
ExamineSearchResult find_candidates(ImapSession& session, std::string_view folder, SearchPlan& plan) {
  if (plan.listed) return listed_result(session, folder, plan);
  ExamineAndSearch found = examined_and_searched(session, folder, plan.criteria);
  // Listing replaces only a refused search, after an EXAMINE that worked and under a plan that can
  // be listed. Otherwise examine_result returns the UIDs or throws the failure.
  if (!found.failure || found.examine_failed || !found.failure->is_refusal() || !can_be_listed(plan))
    return examine_result(found, folder);
  // The plan is the caller's own copy, so the flag also steers the attachment step that follows.
  plan.listed = true;
  return listed_result(session, folder, plan);
}

}  // namespace

FolderSearchResult search_folder_uids(ImapSession& session, std::string_view folder, const SearchPlan& asked,
                                      const AttachmentDecisions& known) {
  SearchPlan plan = asked;
  // A flag the plan cannot honour is dropped: a listing tests just the filter and would let
  // through messages that the criteria exclude.
  plan.listed = plan.listed && can_be_listed(plan);
  ExamineSearchResult found = find_candidates(session, folder, plan);
  FolderSearchResult result{{}, found.uid_validity, {}, plan.listed};
  if (plan.attachment_mode == AttachmentMode::All) {
    result.uids = std::move(found.uids);
    return result;
  }
  std::vector<std::uint32_t> under_test;
  // Known answers are taken over only for UIDs still found, so those of vanished messages drop
  // out. Only the others cost a fetch.
  for (auto uid : found.uids) {
    auto it = known.find(uid);
    if (it != known.end())
      result.decisions[uid] = it->second;
    else
      under_test.push_back(uid);
  }
  if (!under_test.empty()) {
    States states;
    try {
      states = structure_states(session, folder, plan, under_test);
    } catch (const StructureRefused&) {
      // A listed plan has no search to fall back on, so states stays empty, and the lookup below
      // yields an undetermined state for each UID.
      if (!plan.listed) states = header_states(session, folder, plan, under_test);
    }
    // An undetermined state is stored as true like a real answer, so a caller that hands it back
    // does not have it tested again.
    for (auto uid : under_test) result.decisions[uid] = keep(states[uid], plan.attachment_mode);
  }
  // Each found UID has a decision by now, and walking them in order keeps the result ascending.
  for (auto uid : found.uids)
    if (result.decisions[uid]) result.uids.push_back(uid);
  return result;
}

}  // namespace korvanta
