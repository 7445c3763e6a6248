// libFuzzer target: the files a page asks for in one batch read, as JSON, read as the request's
// list and answered with no folder allowed. Neither may crash; a list read keeps its bounds, and
// the answer's header names every file and the bytes that follow it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "common/json.hpp"
#include "common/little_endian.hpp"
#include "explorer/file_batch.hpp"

namespace {

void check_answer(const std::vector<std::uint8_t>& answer, std::size_t files) {
  std::string all(answer.begin(), answer.end());
  if (all.size() < 4) std::abort();
  std::size_t head = korvanta::read_little_endian(std::string_view(all).substr(0, 4));
  if (4 + head > all.size()) std::abort();
  korvanta::Json header = korvanta::Json::parse(all.substr(4, head), nullptr, false);
  if (!header.is_array() || header.size() != files) std::abort();
  for (const auto& entry : header)
    if (!entry.is_string()) std::abort();  // nothing is allowed: every file fails
  if (4 + head != all.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  korvanta::Json value = korvanta::Json::parse(data, data + size, nullptr, false);
  if (value.is_discarded()) return 0;
  try {
    auto asks = korvanta::read_file_asks(value);
    if (!asks) return 0;
    if (asks->size() > korvanta::kMaxBatchFiles) std::abort();
    std::uint64_t total = 0;
    for (const auto& ask : *asks) {
      if (ask.path.find('\0') != std::string::npos) std::abort();
      total += ask.length;
    }
    if (total > korvanta::kMaxBatchLength) std::abort();
    check_answer(korvanta::files_answer(korvanta::read_files_task({}, {}, *asks)), asks->size());
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
