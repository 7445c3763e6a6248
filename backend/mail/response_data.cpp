/*
 * Turns untagged IMAP responses into mailbox status, search numbers, folder entries and fetched
 * messages. The readers hand their text to for_each_response, which cuts it into responses,
 * literals included, and calls back for the wanted names only. EXISTS is taken from the number in
 * the head and SEARCH from plain words, while OK, LIST and FETCH are parsed into nodes. A response
 * whose nodes cannot be read is dropped and reading goes on with the next. Results are added to
 * the caller's object, so it can gather several calls.
 */
#include "mail/response_data.hpp"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "common/ascii.hpp"
#include "mail/response_reader.hpp"

namespace korvanta {

namespace {

std::optional<std::uint32_t> as_u32(std::optional<std::uint64_t> n) {
  // A larger value gives nothing instead of being cut to 32 bits, where 4294967297 would turn into
  // 1.
  if (!n || *n > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

std::optional<std::uint32_t> as_u32(const BodyNode& node) { return as_u32(node_number(node)); }

bool is_keyword(const BodyNode& node, std::string_view word) {
  return node.kind == BodyNode::Kind::Atom && ascii_eq_ignore_case(node.bytes, word);
}

// The number inside a response code "[NAME n]", if the atom is one.
std::optional<std::uint32_t> response_code_number(const BodyNode& node, std::string_view name) {
  std::string_view t = node.bytes;
  // The least size covers "[", the name, a space and one more byte, 10 for UIDNEXT, which keeps
  // the indexing on the next line in range.
  if (node.kind != BodyNode::Kind::Atom || t.size() < name.size() + 3 || t.front() != '[') return std::nullopt;
  if (!ascii_eq_ignore_case(t.substr(1, name.size()), name) || t[name.size() + 1] != ' ') return std::nullopt;
  std::string_view rest = t.substr(name.size() + 2);
  std::size_t close = rest.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return as_u32(BodyNode{BodyNode::Kind::Atom, std::string(rest.substr(0, close)), {}});
}

std::vector<std::string> atom_texts(const BodyNode& list) {
  std::vector<std::string> out;
  // A nested list has no bytes of its own and adds an empty string.
  for (const auto& item : list.items) out.push_back(item.bytes);
  return out;
}

// The key must come in capitals. Content and envelope keep the first usable value. A repeated UID,
// size or date overwrites the earlier one, even with nothing when the new value cannot be read.
void read_fetch_attribute(FetchedMessage& m, const std::string& key, BodyNode& value) {
  if (key == "UID") {
    m.uid = as_u32(value);
  } else if (key == "RFC822.SIZE") {
    m.rfc822_size = node_number(value);
  } else if (key == "RFC822" || key == "BODY[]" || key.starts_with("BODY[]<")) {
    // NIL leaves the content unset, while an empty string sets it to zero bytes. The "<" form is
    // the answer to a partial fetch, which names its starting offset, as in BODY[]<0>.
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

bool is_word_byte(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

// The start of an untagged response: "* ", an optional number, the name.
struct ResponseHead {
  std::optional<std::uint64_t> number;
  std::string name;      // in capitals; empty when the text is no untagged response
  std::size_t rest = 0;  // where the words after the name begin
};

ResponseHead read_head(std::string_view response) {
  ResponseHead head;
  if (response.size() < 2 || response[0] != '*' || response[1] != ' ') return head;
  std::size_t i = 2;
  // Stops at "(" and "[" as well as at blanks, so "FETCH(" still yields FETCH, then skips spaces
  // so that i stands on the next word.
  auto word = [&] {
    std::size_t start = i;
    while (i < response.size() && is_word_byte(response[i]) && response[i] != '(' && response[i] != '[') ++i;
    std::string_view w = response.substr(start, i - start);
    while (i < response.size() && response[i] == ' ') ++i;
    return w;
  };
  std::string_view name = word();
  // In "* 3 FETCH (...)" the 3 becomes the number and the second word the name. In "* SEARCH 1 2"
  // the first word is the name and rest points at the 1.
  head.number = parse_decimal_u64(name);
  if (head.number) name = word();
  head.name = ascii_uppercase(name);
  head.rest = i;
  return head;
}

// One untagged response found in a text: its bytes (literals included) and its head.
struct Response {
  std::string_view bytes;
  ResponseHead head;
};

// The end of the response that starts at `start`: after the LF of its last line, the literals
// announced on its way passed over by their lengths.
std::size_t response_end(std::string_view raw, std::size_t start) {
  std::size_t cursor = start;
  for (;;) {
    std::size_t lf = raw.find('\n', cursor);
    if (lf == std::string_view::npos) return raw.size();
    // A line ending in {5} goes on for 5 bytes after its LF, so a line break inside them does not
    // end the response. Searching resumes behind those bytes.
    auto literal = announced_literal(raw.substr(cursor, lf + 1 - cursor));
    if (!literal) return lf + 1;
    // Compared by subtraction because adding a huge announced length could wrap. A literal that
    // reaches or passes the end takes the rest of the text.
    if (*literal >= raw.size() - (lf + 1)) return raw.size();
    cursor = lf + 1 + static_cast<std::size_t>(*literal);
  }
}

// Calls `on_response` for each untagged response of the text whose name is one of `names`.
template <typename OnResponse>
void for_each_response(std::string_view raw, std::initializer_list<std::string_view> names, OnResponse on_response) {
  // response_end returns a position beyond start, so each pass moves forward and the loop ends on
  // malformed text too.
  for (std::size_t start = 0; start < raw.size();) {
    std::size_t end = response_end(raw, start);
    Response r{raw.substr(start, end - start), read_head(raw.substr(start, end - start))};
    start = end;
    if (std::find(names.begin(), names.end(), r.head.name) != names.end()) on_response(r);
  }
}

// The nodes of one response after its "*"; nothing when an item cannot be read.
std::optional<std::vector<BodyNode>> response_nodes(std::string_view bytes) {
  // Offset 1 is just past the "*". Bracketed atoms are on so that "[UIDVALIDITY 7]" arrives as one
  // node.
  ReaderPosition pos{bytes, 1, 0, true};
  std::vector<BodyNode> nodes;
  for (;;) {
    while (pos.offset < bytes.size() && (bytes[pos.offset] == ' ' || bytes[pos.offset] == '\t')) ++pos.offset;
    // The line end has to be caught here, since read_response_item would skip it as white space.
    if (pos.offset >= bytes.size() || bytes[pos.offset] == '\r' || bytes[pos.offset] == '\n') break;
    pos.depth = 0;
    auto node = read_response_item(pos);
    if (!node) return std::nullopt;
    nodes.push_back(std::move(*node));
  }
  return nodes;
}

}  // namespace

std::string response_name(std::string_view response) { return read_head(response).name; }

bool is_response(std::string_view response, std::string_view name) { return response_name(response) == name; }

void read_mailbox_status(std::string_view responses, MailboxStatus& status) {
  for_each_response(responses, {"EXISTS", "OK"}, [&](const Response& r) {
    if (r.head.name == "EXISTS") {
      if (auto n = as_u32(r.head.number)) status.exists = *n;
      return;
    }
    auto nodes = response_nodes(r.bytes);
    // Node 0 is the OK and node 1 the bracketed code. Any other code leaves the status as it was.
    if (!nodes || nodes->size() < 2) return;
    if (auto v = response_code_number((*nodes)[1], "UIDVALIDITY")) status.uid_validity = v;
    if (auto v = response_code_number((*nodes)[1], "UIDNEXT")) status.uid_next = v;
  });
}

void read_search(std::string_view responses, std::vector<std::uint32_t>& uids) {
  for_each_response(responses, {"SEARCH"}, [&](const Response& r) {
    std::string_view words = r.bytes.substr(r.head.rest);
    // Without a line end, find_first_of gives npos and substr keeps all the words.
    words = words.substr(0, words.find_first_of("\r\n"));
    for (std::size_t i = 0; i < words.size();) {
      while (i < words.size() && !is_word_byte(words[i])) ++i;
      std::size_t start = i;
      while (i < words.size() && is_word_byte(words[i])) ++i;
      if (auto n = as_u32(parse_decimal_u64(words.substr(start, i - start)))) uids.push_back(*n);
    }
  });
}

void read_list(std::string_view responses, std::vector<ListEntry>& entries) {
  for_each_response(responses, {"LIST"}, [&](const Response& r) {
    auto nodes = response_nodes(r.bytes);
    if (!nodes) return;
    auto& n = *nodes;
    // For * LIST (\HasNoChildren) "/" "Work" the nodes are the name LIST, the attributes, the
    // delimiter and the folder. A NIL delimiter comes out as absent.
    if (n.size() < 4 || !n[1].is_list() || n[3].is_list()) return;
    entries.push_back(ListEntry{atom_texts(n[1]), node_text(n[2]), std::move(n[3].bytes)});
  });
}

void read_fetch(std::string_view responses, std::vector<FetchedMessage>& messages) {
  for_each_response(responses, {"FETCH"}, [&](const Response& r) {
    auto nodes = response_nodes(r.bytes);
    if (!nodes) return;
    auto& n = *nodes;
    if (n.size() < 3 || !is_keyword(n[1], "FETCH") || !n[2].is_list()) return;
    FetchedMessage m;
    // IMAP counts messages from 1, so 0 marks a sequence number that could not be read.
    m.sequence = as_u32(n[0]).value_or(0);
    auto& items = n[2].items;
    // Items alternate between name and value. A last name without a value is ignored, and a pair
    // whose name is no atom is skipped as a pair, which keeps the later ones aligned.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
      if (items[i].kind != BodyNode::Kind::Atom) continue;
      read_fetch_attribute(m, ascii_uppercase(items[i].bytes), items[i + 1]);
    }
    messages.push_back(std::move(m));
  });
}

}  // namespace korvanta
