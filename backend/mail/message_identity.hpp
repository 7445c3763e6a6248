#pragma once
// How a message without a Message-ID is known when two copies of a folder are matched: by values
// that survive a server's rewriting of its header in ENVELOPE (one adds the weekday, pads the day,
// drops a zone's comment, or gives the date in another zone). The copy tool computes the same from
// the header fields (its header_digest); tests/fixtures/message-identity/cases.tsv holds both to it.
#include <string>
#include <string_view>

namespace korvanta {

// The text with every run of blanks (space, tab, CR, LF) made one space, none at either end.
std::string blanks_made_one(std::string_view text);

// What the identity digests, one line each, invalid UTF-8 replaced: the date's instant in seconds
// (or "text " and the date with its blanks made one, when it is not a date), the sender's address
// in ASCII lower case, the subject with its encoded words decoded and its blanks made one.
std::string identity_text(std::string_view date, std::string_view sender, std::string_view subject);

// "digest " and the SHA-256 of identity_text, in hex.
std::string digest_identity(std::string_view date, std::string_view sender, std::string_view subject);

}  // namespace korvanta
