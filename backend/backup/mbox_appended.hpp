#pragma once
// The MBOX records appended in a run, kept file by file so that the check at its end reads each
// file's records back in one go.
#include <deque>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "backup/mbox_files.hpp"

namespace korvanta::backup {

// The records appended in this run to one folder's MBOX file, in their order, with the name of
// the folder they were saved under.
struct MboxAppended {
  std::string folder;
  std::filesystem::path mbox_path;
  std::vector<MboxAppendInfo> records;
};

// Every file's records, in the order of each file's first record. A file's list stays where it is
// while others are added, so a folder may keep it for the run.
class AppendedFiles {
 public:
  explicit AppendedFiles(std::vector<MboxAppended> files = {});

  // The list of the folder's file, made empty at its first call.
  std::vector<MboxAppendInfo>& of(const std::string& folder, const std::filesystem::path& mbox_path);
  const std::deque<MboxAppended>& files() const { return files_; }

 private:
  std::deque<MboxAppended> files_;
  std::unordered_map<std::string, std::size_t> places_;  // by folder and file, its place in files_
};

}  // namespace korvanta::backup
