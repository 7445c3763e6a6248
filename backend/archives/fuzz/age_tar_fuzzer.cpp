// The age header and payload readers and the tar reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archives/formats/age_file.hpp"
#include "archives/formats/tar_reader.hpp"

namespace {

void read_all(korvanta::ByteSource& source) {
  char buffer[4096];
  for (auto n = source.read(buffer, sizeof buffer); n && *n > 0; n = source.read(buffer, sizeof buffer)) {
  }
}

void read_age(std::string_view bytes) {
  korvanta::StringSource source(bytes);
  korvanta::AgeUnlock unlocked =
      korvanta::unlock_age_with_file_key(source, [](const auto&) { return korvanta::AgeFileKey("YELLOW SUBMARINE"); });
  if (const auto* key = std::get_if<korvanta::Key32>(&unlocked)) {
    korvanta::AgeStreamReader payload(source, *key);
    read_all(payload);
  }
  korvanta::StringSource again(bytes);
  korvanta::unlock_age_with_passphrase(again, "password", 1);
}

void read_tar(std::string_view bytes) {
  korvanta::StringSource source(bytes);
  korvanta::TarReader reader(source);
  for (int i = 0; i < 1000; ++i) {
    auto next = reader.next();
    if (!next || !*next) return;
    korvanta::TarEntrySource data(reader);
    read_all(data);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  read_age(bytes);
  read_tar(bytes);
  return 0;
}
