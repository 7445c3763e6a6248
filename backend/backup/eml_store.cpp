#include "backup/eml_store.hpp"

#include <sys/stat.h>

#include "backup/eml_files.hpp"
#include "backup/message_files.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"

namespace korvanta::backup {
namespace {

using Nanoseconds = std::chrono::nanoseconds;

// What the file system says of a message's EML file.
struct EmlFile {
  bool saved = false;  // a regular file of at least one byte
  std::uint64_t size = 0;
  Nanoseconds written{};
};

// One folder's EML files. Files are written as their messages arrive and made durable together
// once the fetched bundle is used up: one flush of the volume for the bundle instead of one per
// message. Each file gets its final name only after that flush.
class EmlFolder : public StoreFolder {
 public:
  EmlFolder(const std::filesystem::path& root, const FolderDirs& dirs, std::string_view name,
            std::optional<Nanoseconds> manifest_written)
      : root_(root), dirs_(dirs), name_(name), dir_(folder_path(root, dirs, name)),
        manifest_written_(manifest_written) {}

  bool holds(std::uint64_t uid) const override { return look_at(uid).saved; }

  // An entry of the last manifest is kept as it is, so that a file changed since is not given a
  // new checksum; the file is read again only when it may have changed since that manifest.
  std::optional<HeldMessage> held(std::uint64_t uid, const ManifestEntry* earlier) override {
    EmlFile file = look_at(uid);
    if (!file.saved) return std::nullopt;
    if (earlier && unchanged_since_manifest(file, *earlier)) return HeldMessage{*earlier, false};
    auto bytes = read_file(file_of(uid));
    if (!bytes) return HeldMessage{};
    bool differs = earlier && (earlier->sha256 != sha256_hex(*bytes) || earlier->size_bytes != bytes->size());
    return HeldMessage{earlier ? *earlier : ManifestEntry{uid, bytes->size(), sha256_hex(*bytes)}, differs};
  }

  void save(const MessageToSave& message, bool bundle_done, const OnSaved& on_saved) override {
    auto written = write_eml_part(root_, dirs_, name_, message.uid, message.bytes);
    if (!written) {
      on_saved(SaveOutcome{message.uid, message.position, written.failure()});
      return;
    }
    pending_.push_back(Pending{message.uid, message.position, message.bytes.size(), sha256_hex(message.bytes),
                               std::move(*written)});
    if (bundle_done) settle(on_saved);
  }

  void settle(const OnSaved& on_saved) override {
    if (pending_.empty()) return;
    std::vector<Pending> batch = std::move(pending_);
    pending_.clear();
    bool synced = sync_volume_of(batch.front().file.fd());
    for (Pending& p : batch) {
      auto finished = p.file.finish(root_, synced);
      Expected<ManifestEntry> entry = finished ? Expected<ManifestEntry>(ManifestEntry{p.uid, p.size, p.sha256})
                                               : Expected<ManifestEntry>(finished.failure());
      if (!on_saved(SaveOutcome{p.uid, p.position, std::move(entry)})) return;  // the rest go unsaved
    }
  }

 private:
  // An EML file written but not yet on the disk under its final name, with its bookkeeping.
  struct Pending {
    std::uint32_t uid;
    std::size_t position;
    std::uint64_t size;
    std::string sha256;
    PendingEml file;
  };

  std::filesystem::path file_of(std::uint64_t uid) const { return dir_ / (std::to_string(uid) + ".eml"); }

  EmlFile look_at(std::uint64_t uid) const {
    struct stat st {};
    if (::stat(file_of(uid).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 1) return {};
    return {true, static_cast<std::uint64_t>(st.st_size),
            std::chrono::seconds(st.st_mtim.tv_sec) + Nanoseconds(st.st_mtim.tv_nsec)};
  }

  // The file has the recorded size and was last written before the last manifest was.
  bool unchanged_since_manifest(const EmlFile& file, const ManifestEntry& earlier) const {
    return manifest_written_ && file.size == earlier.size_bytes && file.written < *manifest_written_;
  }

  const std::filesystem::path& root_;
  const FolderDirs& dirs_;
  std::string name_;
  std::filesystem::path dir_;
  std::optional<Nanoseconds> manifest_written_;
  std::vector<Pending> pending_;
};

}  // namespace

std::unique_ptr<StoreFolder> EmlStore::open_folder(std::string_view name) {
  return std::make_unique<EmlFolder>(root_, dirs_, name, manifest_written_);
}

}  // namespace korvanta::backup
