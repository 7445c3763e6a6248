#pragma once
// The items of an IMAP response as a tree: atoms, strings (quoted or literal) and lists, read one
// at a time from the response bytes, and the texts and numbers they carry. The readers of FETCH
// data, of response codes and of BODYSTRUCTURE all stand on it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// One parsed item of an IMAP response: an atom, a string (quoted or literal) or a list.
struct BodyNode {
  enum class Kind { Atom, String, List };
  Kind kind = Kind::Atom;
  std::string bytes;             // the atom's or string's bytes, as received
  std::vector<BodyNode> items;  // the list's children

  bool is_list() const { return kind == Kind::List; }
};

// Where the node reader stands in the response bytes.
struct ReaderPosition {
  std::string_view bytes;
  std::size_t offset = 0;
  int depth = 0;  // lists open around the offset
  // Read "BODY[HEADER.FIELDS (A B)]" and "[UIDVALIDITY 1]" as one atom (brackets kept whole);
  // off for BODYSTRUCTURE, where an atom ends at any parenthesis.
  bool bracketed_atoms = false;
};

// Deepest list nesting the reader accepts.
inline constexpr int kMaxNodeDepth = 50;

// Reads the next node at the offset and moves past it; nothing when the bytes there form no node.
std::optional<BodyNode> read_response_item(ReaderPosition& pos);

// Whether the node carries bytes: a string, or an atom other than NIL.
bool has_bytes(const BodyNode& node);

// The node's text (UTF-8, invalid sequences replaced) when it has bytes.
std::optional<std::string> node_text(const BodyNode& node);

// The node's text as an unsigned decimal number: an optional "+", then digits only.
std::optional<std::uint64_t> node_number(const BodyNode& node);

}  // namespace korvanta
