#include "mail/response_data.hpp"

#include <limits>

#include "common/ascii.hpp"

namespace korvanta {

namespace {

std::optional<std::uint32_t> as_u32(const BodyNode& node) {
  auto n = node_number(node);
  if (!n || *n > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

bool is_keyword(const BodyNode& node, std::string_view word) {
  return node.kind == BodyNode::Kind::Atom && ascii_eq_ignore_case(node.bytes, word);
}

// The number inside a response code "[NAME n]", if the atom is one.
std::optional<std::uint32_t> response_code_number(const BodyNode& node, std::string_view name) {
  std::string_view t = node.bytes;
  if (node.kind != BodyNode::Kind::Atom || t.size() < name.size() + 3 || t.front() != '[') return std::nullopt;
  if (!ascii_eq_ignore_case(t.substr(1, name.size()), name) || t[name.size() + 1] != ' ') return std::nullopt;
  std::string_view rest = t.substr(name.size() + 2);
  std::size_t close = rest.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return as_u32(BodyNode{BodyNode::Kind::Atom, std::string(rest.substr(0, close)), {}});
}

std::vector<std::string> atom_texts(const BodyNode& list) {
  std::vector<std::string> out;
  for (const auto& item : list.items) out.push_back(item.bytes);
  return out;
}

void read_fetch_attribute(FetchedMessage& m, const std::string& key, BodyNode& value) {
  if (key == "UID") {
    m.uid = as_u32(value);
  } else if (key == "RFC822.SIZE") {
    m.rfc822_size = node_number(value);
  } else if (key == "RFC822" || key == "BODY[]" || key.starts_with("BODY[]<")) {
    if (!m.content && has_bytes(value)) m.content = std::move(value.bytes);
  } else if (key == "ENVELOPE") {
    if (!m.envelope && value.is_list()) m.envelope = std::move(value);
  } else if (key == "FLAGS") {
    if (value.is_list()) m.flags = atom_texts(value);
  } else if (key == "INTERNALDATE") {
    m.internal_date = node_text(value);
  } else if (key == "BODYSTRUCTURE" || key == "BODY") {
    if (value.is_list()) m.body_structure = std::move(value);
  }
}

}  // namespace

std::vector<UntaggedResponse> split_untagged(std::string_view raw) {
  std::vector<UntaggedResponse> out;
  ReaderPosition pos{raw, 0, 0, true};
  while (pos.offset < raw.size()) {
    std::size_t line_start = pos.offset;
    UntaggedResponse response;
    bool broken = false;
    for (;;) {
      while (pos.offset < raw.size() && (raw[pos.offset] == ' ' || raw[pos.offset] == '\t')) ++pos.offset;
      if (pos.offset >= raw.size() || raw[pos.offset] == '\r' || raw[pos.offset] == '\n') break;
      pos.depth = 0;
      auto node = parse_bodystructure(pos);
      if (!node) {
        broken = true;
        break;
      }
      response.push_back(std::move(*node));
    }
    if (broken) {
      std::size_t lf = raw.find('\n', line_start);
      pos.offset = lf == std::string_view::npos ? raw.size() : lf + 1;
      continue;
    }
    while (pos.offset < raw.size() && (raw[pos.offset] == '\r' || raw[pos.offset] == '\n')) ++pos.offset;
    if (!response.empty() && response.front().kind == BodyNode::Kind::Atom && response.front().bytes == "*") {
      response.erase(response.begin());
      out.push_back(std::move(response));
    }
  }
  return out;
}

MailboxStatus parse_mailbox_status(std::string_view raw) {
  MailboxStatus status;
  for (const auto& r : split_untagged(raw)) {
    if (r.size() >= 2 && is_keyword(r[1], "EXISTS")) {
      if (auto n = as_u32(r[0])) status.exists = *n;
    } else if (r.size() >= 2 && is_keyword(r[0], "OK")) {
      if (auto v = response_code_number(r[1], "UIDVALIDITY")) status.uid_validity = v;
      if (auto v = response_code_number(r[1], "UIDNEXT")) status.uid_next = v;
    }
  }
  return status;
}

std::vector<std::uint32_t> parse_search(std::string_view raw) {
  std::vector<std::uint32_t> out;
  for (const auto& r : split_untagged(raw)) {
    if (r.empty() || !is_keyword(r[0], "SEARCH")) continue;
    for (std::size_t i = 1; i < r.size(); ++i)
      if (auto n = as_u32(r[i])) out.push_back(*n);
  }
  return out;
}

std::vector<ListEntry> parse_list(std::string_view raw) {
  std::vector<ListEntry> out;
  for (auto& r : split_untagged(raw)) {
    if (r.size() < 4 || !is_keyword(r[0], "LIST") || !r[1].is_list() || r[3].is_list()) continue;
    ListEntry e;
    e.attributes = atom_texts(r[1]);
    e.delimiter = node_text(r[2]);
    e.name = r[3].bytes;
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<FetchedMessage> parse_fetch(std::string_view raw) {
  std::vector<FetchedMessage> out;
  for (auto& r : split_untagged(raw)) {
    if (r.size() < 3 || !is_keyword(r[1], "FETCH") || !r[2].is_list()) continue;
    FetchedMessage m;
    m.sequence = as_u32(r[0]).value_or(0);
    auto& items = r[2].items;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
      if (items[i].kind != BodyNode::Kind::Atom) continue;
      read_fetch_attribute(m, ascii_uppercase(items[i].bytes), items[i + 1]);
    }
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace korvanta
