// libFuzzer target: the header reader of the older own layout. Any input gives a record or a
// failure text; a record read back from its own JSON text is the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archives/formats/vault_header_reader.hpp"
#include "common/json_call.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto header = korvanta::read_vault_header(bytes);
  if (!header) return 0;
  std::string text = korvanta::json_text(korvanta::vault_header_json(*header));
  auto again = korvanta::read_vault_header(text);
  if (!again || korvanta::json_text(korvanta::vault_header_json(*again)) != text) __builtin_trap();
  return 0;
}
