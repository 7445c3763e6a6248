#pragma once
// What the archive suites share: folders of files, archives read back whole, random bytes.
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "common/json.hpp"

namespace korvanta {

// Writes each relative path with its content below `root`, making the folders on the way.
void write_tree(const std::filesystem::path& root, const std::map<std::string, std::string>& files);

struct ReadEntry {
  std::string name;
  std::string data;
  std::optional<std::int64_t> mtime;
};

// Every entry of an archive, then its end checked; the failure text of the step that failed.
Expected<std::vector<ReadEntry>> read_archive(const std::filesystem::path& archive, const std::string& password);

// The skipped record of an archive made of files alone: {"count": 0, "names": []}.
Json nothing_skipped();

// `size` bytes that do not compress, the same for the same seed.
std::string random_text(std::size_t size, unsigned seed = 1);

// Runs Debian's Python with the script text and arguments; its standard output.
std::string run_python(const std::string& script, const std::vector<std::string>& args, int* exit_code = nullptr);

// Writes an archive of a small export at the strength level with "pässwörd1", then checks that `age -d`
// opens it at work factor 18 + level, that its payload is our gzip header, that GNU tar lists exactly
// the file list (0644, 0/0) and that tarfile extracts every file unchanged.
void expect_peers_open_archive_of_level(int level);

// Holds the blocking body of every archive command at its start (the body_started hook) until
// released; the hook is cleared when the holder ends.
class HeldBody {
 public:
  HeldBody();
  ~HeldBody();
  HeldBody(const HeldBody&) = delete;
  HeldBody& operator=(const HeldBody&) = delete;
  void wait_until_started();
  // Lets the held body and every later one go on.
  void release();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool released_ = false;
};

}  // namespace korvanta
