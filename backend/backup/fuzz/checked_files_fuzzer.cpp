// libFuzzer target: the reader of the list of files found whole. Whatever it accepts is written
// back byte for byte; a list it refuses is empty.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backup/checked_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  korvanta::backup::CheckedFiles list = korvanta::backup::CheckedFiles::parse(input);
  if (list.size() > 0 && list.serialize() != input) __builtin_trap();
  return 0;
}
