/*
 * Parses and writes the text header of an age file. Reading goes line by line through LineReader,
 * which keeps each byte it consumed, so the input of the MAC is cut from the exact bytes of the
 * file and not rebuilt from parsed fields. The version line comes first, then stanzas up to the
 * MAC line, then the binary payload nonce. Only the form is checked here: comparing the MAC needs
 * the file key and is left to the caller, who computes the expected value with age_header_mac.
 */
#include "archives/formats/age_header.hpp"

#include <openssl/crypto.h>

#include <algorithm>

#include "common/base64.hpp"

namespace korvanta {
namespace {

constexpr std::size_t kMaxLine = 64 * 1024;
constexpr std::size_t kMaxHeader = 1024 * 1024;
constexpr std::size_t kBodyColumns = 64;

// Asks the source for one byte at a time so that it never takes bytes beyond the line feed;
// whatever follows the header is still in the source for the next reader.
struct LineReader {
  ByteSource& source;
  std::string consumed;  // every header byte read so far

  // The next line without its line feed; nothing at the end of the input or on a read failure.
  std::optional<std::string> next(bool& too_long) {
    std::string line;
    char c;
    while (true) {
      Expected<std::size_t> n = source.read(&c, 1);
      // A line cut off by the end of the input is dropped. too_long stays unset, which is how the
      // caller tells an incomplete header from an invalid one.
      if (!n || *n == 0) return std::nullopt;
      consumed += c;
      if (c == '\n') return line;
      if (line.size() >= kMaxLine || consumed.size() > kMaxHeader) {
        too_long = true;
        return std::nullopt;
      }
      line += c;
    }
  }
};

bool is_vchar_text(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x21 && c <= 0x7E; });
}

// Always returns at least one part, so taking the front is valid even for empty text. Adjacent
// blanks give an empty part, "a  b" becoming "a", "" and "b", which is_vchar_text then rejects.
std::vector<std::string> split_on_blank(std::string_view s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = s.find(' ', start);
    parts.emplace_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

AgeHeaderFailure invalid() { return {AgeHeaderFault::Invalid, "Header is invalid"}; }
AgeHeaderFailure incomplete() { return {AgeHeaderFault::Incomplete, "Incomplete header"}; }

bool is_scrypt_beside_others(const std::vector<AgeStanza>& stanzas) {
  return stanzas.size() > 1 &&
         std::any_of(stanzas.begin(), stanzas.end(), [](const AgeStanza& s) { return s.type == "scrypt"; });
}

}  // namespace

std::variant<AgeHeaderRead, AgeHeaderFailure> read_age_header(ByteSource& source) {
  LineReader lines{source, {}};
  bool too_long = false;
  auto next_line = [&]() -> std::variant<std::string, AgeHeaderFailure> {
    std::optional<std::string> line = lines.next(too_long);
    if (line) return *line;
    return too_long ? invalid() : incomplete();
  };
  AgeHeaderRead read;
  auto first = next_line();
  if (auto* f = std::get_if<AgeHeaderFailure>(&first)) return *f;
  if (std::get<std::string>(first) != kAgeVersionLine) return invalid();
  auto line = next_line();
  while (true) {
    // Handles a failed read of the line before the loop as well as of the one fetched after each
    // stanza.
    if (auto* f = std::get_if<AgeHeaderFailure>(&line)) return *f;
    const std::string& text = std::get<std::string>(line);
    if (text.starts_with("--- ")) {
      std::optional<std::string> mac = base64_decode_unpadded(std::string_view(text).substr(4));
      if (!mac || mac->size() != 32 || read.header.stanzas.empty() || is_scrypt_beside_others(read.header.stanzas))
        return invalid();
      read.header.mac = *mac;
      // consumed ends with this line and its line feed, so taking both off gives the start of the
      // line, and 3 more keeps the dashes. With 200 bytes consumed and a 47-character MAC line,
      // 200 - 47 - 1 + 3 = 155 bytes are covered.
      read.header.mac_input = lines.consumed.substr(0, lines.consumed.size() - text.size() - 1 + 3);
      break;
    }
    if (!text.starts_with("-> ")) return invalid();
    std::vector<std::string> args = split_on_blank(std::string_view(text).substr(3));
    if (!std::all_of(args.begin(), args.end(), is_vchar_text)) return invalid();
    AgeStanza stanza{args.front(), {args.begin() + 1, args.end()}, {}};
    while (true) {
      auto body_line = next_line();
      if (auto* f = std::get_if<AgeHeaderFailure>(&body_line)) return *f;
      const std::string& body = std::get<std::string>(body_line);
      std::optional<std::string> bytes = body.size() <= kBodyColumns ? base64_decode_unpadded(body) : std::nullopt;
      if (!bytes) return invalid();
      stanza.body += *bytes;
      // A line of exactly 64 columns announces another one; the first shorter line ends the body.
      if (body.size() < kBodyColumns) break;
    }
    read.header.stanzas.push_back(std::move(stanza));
    line = next_line();
  }
  read.nonce.resize(16);
  // Read directly from the source because the nonce is binary and may contain line feeds; it is
  // not part of the MAC input.
  if (Expected<void> nonce = read_exact(source, read.nonce.data(), read.nonce.size()); !nonce)
    return AgeHeaderFailure{AgeHeaderFault::Incomplete, "failed to fill whole buffer"};
  return read;
}

Key32 age_header_mac(std::string_view file_key, std::string_view mac_input) {
  // The info text keeps this key apart from the payload key, which is derived from the same file
  // key with another text.
  return hmac_sha256(hkdf_sha256(file_key, "", "header"), mac_input);
}

std::string write_age_header(const AgeStanza& stanza, std::string_view file_key) {
  std::string header = std::string(kAgeVersionLine) + "\n-> " + stanza.type;
  for (const std::string& arg : stanza.args) header += " " + arg;
  header += "\n";
  std::string body = base64_encode_unpadded(stanza.body);
  // The <= matters when the encoded body fills its last line: 64 characters give a full line and
  // then an empty one, which read_age_header needs to see the end. With 43 characters the loop
  // runs once.
  for (std::size_t i = 0; i <= body.size(); i += kBodyColumns) header += body.substr(i, kBodyColumns) + "\n";
  header += "---";
  // Computed while the header ends in "---", the same span that read_age_header stores as
  // mac_input.
  Key32 mac = age_header_mac(file_key, header);
  return header + " " + base64_encode_unpadded({reinterpret_cast<const char*>(mac.data()), mac.size()}) + "\n";
}

}  // namespace korvanta
