#pragma once
// The reading of an MBOX record's separator line, as other MBOX readers take it: the suites and
// the separator fuzzer hold the lines the backup writes against it.
#include <string_view>

namespace korvanta::backup {

// True for a line (without its line end) that opens an MBOX record: "From ", a sender, a blank
// and a date, in the asctime form or the mail-date form of older folders. Every line
// "From " + mbox_from_line(…) is one.
bool is_separator_line(std::string_view line);

}  // namespace korvanta::backup
