// libFuzzer target: the group mark an MBOX writer leaves in a folder's directory, read from any
// bytes. A text read as a mark is written again byte for byte; no other text is read as one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backup/mbox_group_mark.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto mark = korvanta::backup::parse_group_mark(input);
  if (mark && korvanta::backup::group_mark_text(*mark) != input) std::abort();
  return 0;
}
