#pragma once
// The header of an age v1 file: its recipient stanzas and MAC, read line by line with bounds, and
// written for one scrypt stanza.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "archives/formats/age_crypto.hpp"
#include "archives/formats/byte_stream.hpp"

namespace korvanta {

// The 21 characters with which every age v1 file begins.
inline constexpr std::string_view kAgeVersionLine = "age-encryption.org/v1";

struct AgeStanza {
  std::string type;
  std::vector<std::string> args;
  std::string body;
};

struct AgeHeader {
  std::vector<AgeStanza> stanzas;
  std::string mac;        // 32 bytes
  std::string mac_input;  // the header's bytes up to and including "---"
};

enum class AgeHeaderFault { Incomplete, Invalid };

struct AgeHeaderFailure {
  AgeHeaderFault fault;
  std::string text;  // "Incomplete header", "Header is invalid" or "failed to fill whole buffer"
};

struct AgeHeaderRead {
  AgeHeader header;
  std::string nonce;  // the 16-byte payload nonce behind the header
};

// Reads the header and the payload nonce behind it. A header line may hold 64 KiB, the whole
// header 1 MiB. A scrypt stanza beside any other stanza makes the header invalid.
std::variant<AgeHeaderRead, AgeHeaderFailure> read_age_header(ByteSource& source);

// The MAC a header must carry for this file key.
Key32 age_header_mac(std::string_view file_key, std::string_view mac_input);

// The whole header of a file with one stanza, MAC line included.
std::string write_age_header(const AgeStanza& stanza, std::string_view file_key);

}  // namespace korvanta
