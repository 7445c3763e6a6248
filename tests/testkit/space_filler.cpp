#include "testkit/space_filler.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/disk_space.hpp"

namespace korvanta::testkit {

bool leave_free(const std::filesystem::path& filler, std::uint64_t bytes) {
  int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A file system may keep blocks of its own for what a file grows by: a few rounds reach the edge.
  for (int round = 0; round < 8; ++round) {
    auto free = available_space(filler.parent_path());
    struct stat st {};
    if (!free || ::fstat(fd, &st) != 0 || *free == bytes) break;
    off_t size = st.st_size + static_cast<off_t>(*free) - static_cast<off_t>(bytes);
    if (size < 0 || (*free < bytes ? ::ftruncate(fd, size) : ::posix_fallocate(fd, 0, size)) != 0) break;
  }
  ::close(fd);
  return available_space(filler.parent_path()) == bytes;
}

void at_kept_free_edges(const std::filesystem::path& folder, std::uint64_t kept,
                        const std::function<void(const FreeEdge&)>& check) {
  constexpr std::uint64_t kBlock = 4096;
  for (const FreeEdge& edge : {FreeEdge{"a block below", kept - kBlock, 0}, FreeEdge{"at", kept, 0},
                               FreeEdge{"a block above", kept + kBlock, kBlock}}) {
    SCOPED_TRACE(std::string(edge.name) + " the kept " + std::to_string(kept) + " bytes free");
    ASSERT_TRUE(leave_free(folder / "filler", edge.free));
    check(edge);
  }
}

}  // namespace korvanta::testkit
