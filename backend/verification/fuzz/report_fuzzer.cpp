// libFuzzer target: the strict reader of a page's job report and its JSON form. Any call text
// gives a record or the reader's refusal; a record read once is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "common/json.hpp"
#include "common/json_call.hpp"
#include "verification/job_report.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (korvanta::nests_deeper_than(text, korvanta::kCallNestingLimit)) return 0;
  korvanta::Json value = korvanta::Json::parse(text, nullptr, false);
  if (value.is_discarded()) return 0;
  try {
    korvanta::JobReport report = korvanta::read_job_report(value);
    std::string written = korvanta::job_report_json(report);
    if (korvanta::job_report_json(korvanta::read_job_report(korvanta::Json::parse(written))) != written)
      __builtin_trap();
  } catch (const std::invalid_argument&) {
  } catch (const korvanta::Json::exception&) {
  }
  return 0;
}
