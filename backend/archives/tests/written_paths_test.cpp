#include <gtest/gtest.h>

#include "archives/written_paths.hpp"

namespace fs = std::filesystem;

namespace korvanta {

TEST(WrittenPaths, EachFolderIsRegisteredOnce) {
  SharedPathList list;
  for (const char* path : {"/data/backup-1", "/data/backup-1/", "/data//backup-1", "/data/./backup-1", "/data/Backup-1",
                           "/data/backup-1/..", "backup-1"})
    remember_written_path(list, path);
  EXPECT_EQ(list.paths, (std::vector<fs::path>{"/data/backup-1", "/data/Backup-1", "/data/backup-1/..", "backup-1"}));
}

}  // namespace korvanta
