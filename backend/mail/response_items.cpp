/*
 * Parses IMAP response bytes into BodyNode trees, one item per call. read_response_item picks a
 * reader by the first byte, and read_list calls it again for each child, so nesting is handled by
 * recursion. The readers share one ReaderPosition: success leaves it just after the item, but a
 * failure may leave it partway, so callers should give up on the response.
 */
#include "mail/response_items.hpp"

#include "common/ascii.hpp"
#include "common/utf8.hpp"

namespace korvanta {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void skip_space(ReaderPosition& pos) {
  while (pos.offset < pos.bytes.size() && is_space(pos.bytes[pos.offset])) ++pos.offset;
}

std::optional<BodyNode> read_quoted(ReaderPosition& pos) {
  BodyNode node{BodyNode::Kind::String, {}, {}};
  std::size_t i = pos.offset + 1;
  const std::string_view b = pos.bytes;
  while (i < b.size()) {
    char c = b[i];
    if (c == '"') {
      pos.offset = i + 1;
      return node;
    }
    // Both bytes are taken at once, so an escaped quote does not end the string: "a\"b" gives a"b.
    if (c == '\\') {
      if (i + 1 >= b.size()) return std::nullopt;
      node.bytes += b[i + 1];
      i += 2;
      continue;
    }
    node.bytes += c;
    ++i;
  }
  pos.offset = i;
  return std::nullopt;
}

std::optional<std::uint64_t> literal_length(std::string_view text) {
  if (!is_valid_utf8(text)) return std::nullopt;
  while (!text.empty() && text.back() == '+') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return parse_decimal_u64(text);
}

std::optional<BodyNode> read_literal(ReaderPosition& pos) {
  const std::string_view b = pos.bytes;
  std::size_t close = b.find('}', pos.offset + 1);
  if (close == std::string_view::npos) return std::nullopt;
  auto length = literal_length(b.substr(pos.offset + 1, close - pos.offset - 1));
  pos.offset = close + 1;
  if (!length) return std::nullopt;
  // This line break is not among the counted bytes. At most one CR and one LF are skipped, so a
  // literal that itself begins with a line break keeps it.
  if (pos.offset < b.size() && b[pos.offset] == '\r') ++pos.offset;
  if (pos.offset < b.size() && b[pos.offset] == '\n') ++pos.offset;
  // A literal cut short gives nothing instead of a shorter string.
  if (*length > b.size() - pos.offset) return std::nullopt;
  BodyNode node{BodyNode::Kind::String, std::string(b.substr(pos.offset, *length)), {}};
  pos.offset += *length;
  return node;
}

bool ends_atom(char c) { return is_space(c) || c == '"' || c == '(' || c == ')'; }

// With bracketed_atoms, "BODY[HEADER.FIELDS (TO)]" is one atom; without it, the atom ends at the
// space. The caller comes here only on a byte that cannot end an atom, so at least one byte is
// consumed.
BodyNode read_atom(ReaderPosition& pos) {
  const std::string_view b = pos.bytes;
  std::size_t i = pos.offset;
  int brackets = 0;
  while (i < b.size()) {
    char c = b[i];
    if (pos.bracketed_atoms && c == '[') ++brackets;
    if (pos.bracketed_atoms && c == ']' && brackets > 0) --brackets;
    if (brackets == 0 && ends_atom(c)) break;
    // An unclosed bracket ends with its line instead of swallowing what follows.
    if (brackets > 0 && (c == '\r' || c == '\n')) break;
    ++i;
  }
  BodyNode node{BodyNode::Kind::Atom, std::string(b.substr(pos.offset, i - pos.offset)), {}};
  pos.offset = i;
  return node;
}

std::optional<BodyNode> read_list(ReaderPosition& pos) {
  // Each level is a recursive call, so this bounds the stack: with 50 lists open, one more fails
  // the whole item.
  if (pos.depth >= kMaxNodeDepth) return std::nullopt;
  ++pos.depth;
  ++pos.offset;
  BodyNode list{BodyNode::Kind::List, {}, {}};
  for (;;) {
    skip_space(pos);
    if (pos.offset >= pos.bytes.size()) break;
    if (pos.bytes[pos.offset] == ')') {
      ++pos.offset;
      --pos.depth;
      return list;
    }
    auto child = read_response_item(pos);
    // One unreadable child fails the whole list, and depth is restored on this way out as well.
    if (!child) break;
    list.items.push_back(std::move(*child));
  }
  --pos.depth;
  return std::nullopt;
}

}  // namespace

std::optional<BodyNode> read_response_item(ReaderPosition& pos) {
  skip_space(pos);
  if (pos.offset >= pos.bytes.size()) return std::nullopt;
  switch (pos.bytes[pos.offset]) {
    case '"':
      return read_quoted(pos);
    case '(':
      return read_list(pos);
    // read_list consumes its own closing parenthesis, so one met here closes nothing.
    case ')':
      return std::nullopt;
    case '{':
      return read_literal(pos);
    default:
      return read_atom(pos);
  }
}

bool has_bytes(const BodyNode& node) {
  if (node.kind == BodyNode::Kind::List) return false;
  // Only the bare atom NIL means no value; a quoted "NIL" is a string and counts as text.
  return node.kind != BodyNode::Kind::Atom || !ascii_eq_ignore_case(node.bytes, "NIL");
}

std::optional<std::string> node_text(const BodyNode& node) {
  if (!has_bytes(node)) return std::nullopt;
  return utf8_lossy(node.bytes);
}

std::optional<std::uint64_t> node_number(const BodyNode& node) {
  auto text = node_text(node);
  if (!text) return std::nullopt;
  std::string_view t = *text;
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  return parse_decimal_u64(t);
}

}  // namespace korvanta
