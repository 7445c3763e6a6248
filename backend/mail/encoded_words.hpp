#pragma once
#include <string>
#include <string_view>

namespace korvanta {

// Decodes the MIME encoded words (RFC 2047, B and Q) of a header text; UTF-8, US-ASCII and
// Latin-1 (also for ISO-8859-15 and Windows-1252) are understood. Words that do not decode stay
// as they are; white space between two decoded words is dropped.
std::string decode_encoded_words(std::string_view text);

}  // namespace korvanta
