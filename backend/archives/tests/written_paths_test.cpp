#include <gtest/gtest.h>

#include <stdexcept>

#include "archives/written_paths.hpp"

namespace fs = std::filesystem;

namespace korvanta {

TEST(WrittenPaths, EachFolderIsRegisteredOnceWhateverItsSeparators) {
  SharedPathList list;
  for (const char* path : {"/t/x", "/t//x/./", "\\t\\x", "/t/./x", "/T/x", "t/x", "/t/x/..", "/t/x\\.."})
    remember_written_path(list, path);
  EXPECT_EQ(list.paths, (std::vector<fs::path>{"/t/x", "/T/x", "t/x", "/t/x/.."}));
}

TEST(WrittenPaths, AnUnusableRegisterDropsRegistrationsAndGivesNoCopy) {
  SharedPathList thrown;
  remember_written_path(thrown, "/t/a");
  EXPECT_THROW(change_path_list(thrown, [](auto&) { throw std::runtime_error("holder failed"); }), std::runtime_error);
  remember_written_path(thrown, "/t/b");
  EXPECT_EQ(thrown.paths, std::vector<fs::path>{"/t/a"});
  EXPECT_EQ(copy_path_list(thrown), std::nullopt);
}

}  // namespace korvanta
