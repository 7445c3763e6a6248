#pragma once
// What the explorer's open dialogs offer and how their answers become paths.
#include <optional>
#include <string>

#include "shell/desktop_requests.hpp"

namespace korvanta {

// The open dialog's one filter: named `label` when it holds more than white space (used
// unchanged), else "E-Mail"; the mail-file extensions eml, mbox, msg, pst, ost, olm, zip, kovault.
FileFilter mail_file_filter(const std::optional<std::string>& label);

// A dialog entry as a local path: a path unchanged, a file URL as its path; none for another URL.
std::optional<std::string> local_path_of(const std::string& entry);

// A dialog entry as a path text: a path unchanged, a file URL as its path; none for another URL
// or for a path that is not valid UTF-8.
std::optional<std::string> picked_path_text(const std::string& entry);

}  // namespace korvanta
