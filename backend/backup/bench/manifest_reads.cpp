// Reads a backup folder's manifest of many messages as each step of a run reads it: its head
// (which backup folder a job takes), its folders' counts (the check before the job) and its
// entries (the run itself, into its index of them). The manifest is written first (default a
// million messages in one folder, as a run writes it); prints the median seconds of each reading
// over the rounds and the manifest's size.
// Usage: manifest_reads [messages] [folders] [rounds]
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backup/manifest.hpp"
#include "common/folder_handle.hpp"
#include "common/sha256.hpp"
#include "testkit/temp_dir.hpp"

namespace {

using namespace korvanta;
using namespace korvanta::backup;

double seconds_of(const std::function<void()>& step) {
  auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t messages = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
  const std::uint64_t folders = argc > 2 ? std::max<std::uint64_t>(1, std::strtoull(argv[2], nullptr, 10)) : 1;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  testkit::TempDir root;
  {
    ExportManifest m = new_export_manifest("backup", "me@example.org", "imap.example.org", "eml");
    for (std::uint64_t i = 0; i < messages; ++i) {
      std::string folder = "Folder " + std::to_string(i * folders / messages);
      add_manifest_entry(m, folder, ManifestEntry{i + 1, 3000 + i % 997, sha256_digest(std::to_string(i))});
    }
    if (!write_export_manifest(root.path(), m, ExportManifest{})) return 1;
  }
  auto dir = FolderHandle::open(root.path());
  if (!dir) return 1;
  std::vector<double> head, counts, entries;
  std::uint64_t seen = 0;
  for (int round = 0; round < rounds; ++round) {
    head.push_back(seconds_of([&] { seen += read_manifest(*dir, kManifestFile, ManifestPart::Head).format.size(); }));
    counts.push_back(
        seconds_of([&] { seen += read_manifest(*dir, kManifestFile, ManifestPart::Counts).folders.size(); }));
    entries.push_back(
        seconds_of([&] { seen += read_manifest(*dir, kManifestFile, ManifestPart::Entries).folders.size(); }));
  }
  struct stat st {};
  dir->status(kManifestFile, st);
  std::printf("%llu messages in %llu folders, manifest %.1f MB; medians of %d rounds (%llu)\n",
              static_cast<unsigned long long>(messages), static_cast<unsigned long long>(folders),
              static_cast<double>(st.st_size) / 1e6, rounds, static_cast<unsigned long long>(seen % 10));
  std::printf("| reading | seconds |\n|---|---|\n");
  std::printf("| head | %.4f |\n| counts | %.4f |\n| entries kept | %.4f |\n", median(head), median(counts),
              median(entries));
  return 0;
}
