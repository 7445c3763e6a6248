/*
 * Lists an account's folders with LIST and turns each entry into a folder record with a decoded
 * display name and a special use. One sink does this for both the single and the double listing,
 * so they filter and convert alike. The single listing throws on failure, while the double one
 * keeps a separate outcome per listing. Sizes and message counts are left at their defaults here.
 */
#include "mail/folder_listing.hpp"

#include <array>

#include "common/ascii.hpp"
#include "common/modified_utf7.hpp"

namespace korvanta {

namespace {

constexpr std::array<std::string_view, 8> kSpecialUseKinds = {"all",     "junk",    "sent",    "trash",
                                                              "drafts", "flagged", "archive", "important"};

// Leading backslashes and case are ignored, so "\Sent" gives "sent". With several matching
// attributes the first in the server's order wins, not the first in the table.
std::optional<std::string> special_use_kind(const std::vector<std::string>& attributes) {
  for (const auto& attribute : attributes) {
    std::string_view a = attribute;
    while (!a.empty() && a.front() == '\\') a.remove_prefix(1);
    std::string kind = ascii_lowercase(a);
    for (std::string_view k : kSpecialUseKinds)
      if (kind == k) return kind;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImapFolder> folder_from_list_entry(const ListEntry& entry) {
  for (const auto& a : entry.attributes)
    if (ascii_eq_ignore_case(a, "\\Noselect")) return std::nullopt;
  ImapFolder folder;
  folder.name = entry.name;
  folder.display_name = decode_modified_utf7(entry.name);
  folder.special_use = special_use_kind(entry.attributes);
  return folder;
}

namespace {

constexpr std::string_view kListCommand = "LIST \"\" *";

// Takes the LIST lines of an answer into `folders`.
UntaggedSink listing_into(std::vector<ImapFolder>& folders) {
  // Holds only a reference, so the vector must outlive the command that uses the sink.
  return [&folders](std::string_view response) {
    std::vector<ListEntry> entries;
    read_list(response, entries);
    for (const auto& entry : entries)
      if (auto folder = folder_from_list_entry(entry)) folders.push_back(std::move(*folder));
  };
}

// A refusal of the server, or the broken connection, behind the listing's name.
MailError listing_failed(const ImapFailure& e) { return MailError(e, "Failed to list folders"); }

}  // namespace

std::vector<ImapFolder> list_folders(ImapSession& session) {
  std::vector<ImapFolder> folders;
  try {
    session.run_command(kListCommand, listing_into(folders));
  } catch (const ImapFailure& e) {
    throw listing_failed(e);
  }
  return folders;
}

std::array<Expected<std::vector<ImapFolder>>, 2> list_folders_twice(ImapSession& session) {
  std::array<std::vector<ImapFolder>, 2> folders;
  std::array<std::optional<Failure>, 2> failed;
  std::size_t answered = 0;
  try {
    std::array<std::string, 2> tags = {session.send_ahead(kListCommand), session.send_ahead(kListCommand)};
    // A refused listing still moves `answered` on, so the other one is read all the same.
    for (; answered < 2; ++answered)
      if (auto refusal = session.await_answer(tags[answered], listing_into(folders[answered])))
        failed[answered] = listing_failed(*refusal).failure();
  } catch (const ImapFailure& e) {
    // `answered` is the first listing without a full answer: a break while sending fails both, a
    // break during the second leaves the first intact.
    for (std::size_t i = answered; i < 2; ++i) failed[i] = listing_failed(e).failure();  // not answered
  }
  auto listing = [&](std::size_t i) -> Expected<std::vector<ImapFolder>> {
    // A failure outweighs any folders that arrived before it. The vector is moved out below, so
    // each index may be asked for only once.
    if (failed[i]) return *failed[i];
    return std::move(folders[i]);
  };
  return {listing(0), listing(1)};
}

}  // namespace korvanta
