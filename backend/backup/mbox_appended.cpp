#include "backup/mbox_appended.hpp"

#include <utility>

namespace korvanta::backup {
namespace {

std::string key_of(const std::string& folder, const std::filesystem::path& mbox_path) {
  return mbox_path.native() + '\0' + folder;
}

}  // namespace

AppendedFiles::AppendedFiles(std::vector<MboxAppended> files) {
  for (MboxAppended& f : files) {
    places_.emplace(key_of(f.folder, f.mbox_path), files_.size());
    files_.push_back(std::move(f));
  }
}

std::vector<MboxAppendInfo>& AppendedFiles::of(const std::string& folder, const std::filesystem::path& mbox_path) {
  auto [place, added] = places_.try_emplace(key_of(folder, mbox_path), files_.size());
  if (added) files_.push_back(MboxAppended{folder, mbox_path, {}});
  return files_[place->second].records;
}

}  // namespace korvanta::backup
