// The room a folder's count makes for its entries before they are read, seen as the largest block
// the reading asks for: the count's room up to the cap, the cap's from there on, whatever a
// manifest says its folder holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backup/manifest.hpp"
#include "testkit/allocations/allocations.hpp"

namespace korvanta::backup {
namespace {

std::size_t largest_block_reading(std::uint64_t count) {
  std::string text = R"({"version": 1, "app_version": "x", "created": "c", "job_type": "backup", "source_email": "",
      "source_host": "", "format": "eml", "total_messages": 2, "total_bytes": 0, "manifest_hash": "", "folders": [
      {"name": "A", "message_count": )" + std::to_string(count) + R"(, "entries": [{"uid": 1, "size_bytes": 1,
      "sha256": "a"}, {"uid": 2, "size_bytes": 2, "sha256": "b"}]}]})";
  testkit::watch_allocations();
  JsonReader reader(text);
  ExportManifest m = read_manifest_stream(reader, ManifestPart::Entries);
  std::size_t largest = testkit::largest_allocation();
  EXPECT_EQ(m.folders.at(0).entries.size(), 2u);
  return largest;
}

TEST(ManifestRoom, AFoldersCountMakesRoomUpToTheCapAndNoFurther) {
  constexpr std::uint64_t kCap = kEntriesReservedAhead;
  for (std::uint64_t count : {kCap - 1, kCap, kCap + 1, 10 * kCap, ~std::uint64_t{0}}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(largest_block_reading(count), std::min(count, kCap) * sizeof(ManifestEntry));
  }
  // What the cap lets a lying count take stays small beside the run's own memory.
  EXPECT_LE(kCap * sizeof(ManifestEntry), std::size_t{128} << 20);
}

}  // namespace
}  // namespace korvanta::backup
