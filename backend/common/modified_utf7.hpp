#pragma once
#include <string>
#include <string_view>

namespace korvanta {

// Decodes an IMAP mailbox name from modified UTF-7 (RFC 3501, 5.1.3). Lenient: a run that does not
// decode stays in the output as "&", the run as written, "-"; text outside runs is copied as it is.
std::string decode_modified_utf7(std::string_view name);

}  // namespace korvanta
