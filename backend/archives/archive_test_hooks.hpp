#pragma once
// Points in the archive work where a test can step in (a folder swapped after its listing, a file
// changed during its copy, a body held while a second call arrives). Empty in the program.
#include <filesystem>
#include <functional>

namespace korvanta {

struct ArchiveTestHooks {
  // When a source folder's files are listed, before any of them is read; with the folder.
  std::function<void(const std::filesystem::path&)> after_listing;
  // Before a file's bytes are copied, its header already written; with the file's path.
  std::function<void(const std::filesystem::path&)> before_copy;
  // When the blocking body of an archive command has started; with the archive path.
  std::function<void(const std::filesystem::path&)> body_started;
  // When a folder being deleted is seen as a folder, before it is opened; with its path.
  std::function<void(const std::filesystem::path&)> removing_folder;
};

ArchiveTestHooks& archive_test_hooks();

}  // namespace korvanta
