#pragma once
// Reads back one message that a backup run appended to an MBOX file and compares it with what was
// written and with what the server sent.
#include <optional>
#include <string>

#include "backup/mbox_files.hpp"

namespace korvanta::backup {

// None when the written bytes still match their checksum and, with the inserted ">" quoting
// removed, the message matches the server's checksum. Otherwise the problem: "{path}: {system's
// text}" when the file cannot be opened or positioned, else "content differs".
std::optional<std::string> recheck_mbox_message(const MboxAppendInfo& written);

}  // namespace korvanta::backup
