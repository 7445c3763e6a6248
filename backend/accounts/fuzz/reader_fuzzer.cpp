// libFuzzer target: the strict readers of the vault file and of the saved-job bundle, and the
// bundle's records as an import places them. Any input gives a record or a failure; nothing may
// crash, hang or recurse without bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "accounts/bundle_format.hpp"
#include "accounts/imported_jobs.hpp"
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
  if (auto records = korvanta::read_imported_records(text)) {
    int drawn = 0;
    auto placed = korvanta::place_imported_jobs(
        *records, {{"a_source", "x"}, {"a_b_c", "y"}}, [](const std::string& id) { return id.size() % 2 != 0; },
        [&] { return "fresh_" + std::to_string(++drawn); });
    (void)placed.records.dump();
  }
  return 0;
}
