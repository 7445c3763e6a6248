#pragma once
// The MBOX records appended in a run, kept file by file so that the check at its end reads each
// file's records back in one go.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backup/manifest.hpp"

namespace korvanta::backup {

// The records appended in this run to one folder's MBOX file, in their order, with the name of
// the folder they were saved under. Each record has its entry in the run's manifest, which holds
// its place, its length, its quotes and its message's size and checksum; kept here is only what
// the entries do not hold: the SHA-256 of each record as written, and where the records lie as the
// stretches of the file they fill one after the other (a new one where a record does not begin at
// the end of the one before), so that each record's entry is found by its place.
class MboxAppended {
 public:
  // Records that fill the bytes from `offset` to `end`, the first being the `first`-th of the file's.
  struct Stretch {
    std::uint64_t offset = 0;
    std::uint64_t end = 0;
    std::size_t first = 0;
  };

  MboxAppended(std::string folder, std::filesystem::path mbox_path)
      : folder_(std::move(folder)), mbox_path_(std::move(mbox_path)) {}

  // The record written at `offset`, of `length` bytes, whose bytes have the SHA-256 `written`.
  void add(std::uint64_t offset, std::uint64_t length, const Digest& written);

  const std::string& folder() const { return folder_; }
  const std::filesystem::path& mbox_path() const { return mbox_path_; }
  const std::vector<Stretch>& stretches() const { return stretches_; }
  // The records' SHA-256, in their order.
  const std::deque<Digest>& written() const { return written_; }

 private:
  std::string folder_;
  std::filesystem::path mbox_path_;
  std::vector<Stretch> stretches_;
  std::deque<Digest> written_;  // in blocks: no record's growth copies those before it
};

// Every file's records, in the order of each file's first record. A file's list stays where it is
// while others are added, so a folder may keep it for the run.
class AppendedFiles {
 public:
  explicit AppendedFiles(std::vector<MboxAppended> files = {});

  // The records of the folder's file, none at its first call.
  MboxAppended& of(const std::string& folder, const std::filesystem::path& mbox_path);
  const std::deque<MboxAppended>& files() const { return files_; }

 private:
  std::deque<MboxAppended> files_;
  std::unordered_map<std::string, std::size_t> places_;  // by folder and file, its place in files_
};

}  // namespace korvanta::backup
