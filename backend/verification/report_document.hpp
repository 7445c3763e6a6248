#pragma once
// The text of a verification report: title, header, result sentence and notes, the folder table,
// how the copy was checked and the missing messages, in the job's language.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/local_time.hpp"
#include "model/report_context.hpp"
#include "verification/verification_result.hpp"

namespace korvanta {

// The report text, every line ending with a line feed.
std::string build_verification_report(const VerificationResult& result, const ReportContext& context);

// The first character, "***", then everything from the first "@" on: "a***@example.org".
std::string mask_email(std::string_view address);

// The text followed by blanks up to `width` columns (display_width: East Asian wide characters
// take two); never shortened.
std::string pad_right(std::string_view text, std::size_t width);

}  // namespace korvanta
