#include "mail/message_contents.hpp"

#include "common/ascii.hpp"
#include "mail/bodystructure.hpp"
#include "mail/response_data.hpp"

namespace korvanta {
namespace {

bool is_atom(const BodyNode& node, std::string_view word) {
  return node.kind == BodyNode::Kind::Atom && ascii_eq_ignore_case(node.bytes, word);
}

bool is_content_key(const BodyNode& key) {
  if (key.kind != BodyNode::Kind::Atom) return false;
  std::string upper = ascii_uppercase(key.bytes);
  return upper == "RFC822" || upper == "BODY[]" || upper.starts_with("BODY[]<");
}

}  // namespace

std::vector<FetchedContent> fetch_message_contents(ImapSession& session, std::string_view uid_set,
                                                   std::string_view items) {
  std::string command = "UID FETCH ";
  command.append(uid_set).append(" ").append(items);
  std::vector<FetchedContent> out;
  for (auto& r : split_untagged(session.run_raw_command(command))) {
    if (r.size() < 3 || !is_atom(r[1], "FETCH") || !r[2].is_list()) continue;
    FetchedContent m;
    auto& attributes = r[2].items;
    for (std::size_t i = 0; i + 1 < attributes.size(); i += 2) {
      BodyNode& value = attributes[i + 1];
      if (is_atom(attributes[i], "UID")) {
        auto uid = node_number(value);
        if (uid && *uid <= UINT32_MAX) m.uid = static_cast<std::uint32_t>(*uid);
      } else if (is_content_key(attributes[i]) && !m.content && !value.is_list() && !is_atom(value, "NIL")) {
        m.content = std::move(value.bytes);
      }
    }
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace korvanta
