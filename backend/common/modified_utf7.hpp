#pragma once
#include <string>
#include <string_view>

namespace korvanta {

// Decodes an IMAP mailbox name from modified UTF-7 (RFC 3501, 5.1.3). Lenient: a run that does not
// decode stays in the output as "&", the run as written, "-"; text outside runs is copied as it is.
std::string decode_modified_utf7(std::string_view name);

// Encodes a UTF-8 mailbox name in modified UTF-7: printable ASCII stays, "&" becomes "&-", every
// run of other characters a base64 run of its UTF-16 units. A byte that is no UTF-8 counts as
// U+FFFD.
std::string encode_modified_utf7(std::string_view utf8);

}  // namespace korvanta
