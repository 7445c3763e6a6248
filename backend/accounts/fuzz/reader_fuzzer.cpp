// libFuzzer target: the strict readers of the vault file and of the saved-job bundle. Any input
// gives a record or JsonReadError; nothing may crash, hang or recurse without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "accounts/bundle_format.hpp"
#include "accounts/vault_file.hpp"
#include "common/json_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    korvanta::Vault vault = korvanta::read_vault_text(text);
    auto again = korvanta::vault_text(vault);
    if (again && korvanta::read_vault_text(*again).entries != vault.entries) __builtin_trap();
  } catch (const korvanta::JsonReadError&) {
  }
  try {
    korvanta::read_export_bundle(text);
  } catch (const korvanta::JsonReadError&) {
  }
  return 0;
}
