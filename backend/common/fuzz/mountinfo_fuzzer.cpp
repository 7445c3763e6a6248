// libFuzzer target: mountinfo text of any bytes, asked for a device its first two bytes name.
// A type found is one field of the text: not empty, without blanks or line ends.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/mount_modes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
  auto type = korvanta::mount_type_of_device(text, data[0] % 8, data[1] % 8);
  if (type && (type->empty() || type->find_first_of(" \n") != std::string_view::npos ||
               text.find(*type) == std::string_view::npos))
    __builtin_trap();
  return 0;
}
