#pragma once
// The verification report as a file: "<file word>-<YYYY-MM-DD-HHMM>.txt" ("…-2.txt" for a second one
// of the same minute), UTF-8 with a byte order
// mark, in the folder the runner names; and the rules by which report files are recognised.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/expected.hpp"
#include "verification/report_document.hpp"
#include "verification/verification_result.hpp"

namespace korvanta {

// Writes the report of `result` into `folder` (created with its parents when missing), under a
// name of its own when a report of the same minute is there ("…-2.txt", never replacing it), and sets the record's reportPath and reportText. Fails with "Could
// not create report folder: {}" or "Could not write verification report: {}".
Expected<std::filesystem::path> write_verification_report(VerificationResult& result,
                                                          const std::filesystem::path& folder,
                                                          const ReportContext& context);

// Whether a file name begins with the file word of one of the six languages and "-", and ends in
// ".txt" (case-sensitive).
bool is_verification_report_name(std::string_view name);

// The time stamp of a report file and its full path; none for a file that is no report. The stamp
// is the last 15 bytes of the name without ".txt" (the whole of it when shorter); a later report of
// the same minute ("…-1405-2.txt") has the stamp of its minute with "-0002".
std::optional<std::pair<std::string, std::filesystem::path>> parse_report_file_name(
    const std::filesystem::path& entry);

}  // namespace korvanta
