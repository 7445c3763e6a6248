#include "mail/folder_listing.hpp"

#include <array>

#include "common/ascii.hpp"
#include "common/modified_utf7.hpp"

namespace korvanta {

namespace {

constexpr std::array<std::string_view, 8> kSpecialUseKinds = {"all",     "junk",    "sent",    "trash",
                                                              "drafts", "flagged", "archive", "important"};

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

std::vector<ImapFolder> list_folders(ImapSession& session) {
  std::vector<ImapFolder> folders;
  auto add = [&](std::string_view response) {
    std::vector<ListEntry> entries;
    read_list(response, entries);
    for (const auto& entry : entries)
      if (auto folder = folder_from_list_entry(entry)) folders.push_back(std::move(*folder));
  };
  try {
    session.run_command("LIST \"\" *", add);
  } catch (const ImapFailure& e) {
    throw MailError(std::string("Failed to list folders: ") + e.what());
  }
  return folders;
}

}  // namespace korvanta
