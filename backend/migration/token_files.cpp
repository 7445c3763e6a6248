/*
 * Writes OAuth tokens into private files and ties the life of those files to a TokenFileSet. A
 * writer replaces each token in copied accounts by a file path and collects the paths in its own
 * set, which it gives up only when both accounts have succeeded. On an early return the writer's
 * set is destroyed and deletes what was written.
 */
#include "migration/token_files.hpp"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "common/file_io.hpp"
#include "common/hex.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {

namespace fs = std::filesystem;

// The exchange leaves the source with no paths, so its destructor deletes none of the files that
// now belong to this set.
TokenFileSet::TokenFileSet(TokenFileSet&& other) noexcept
    : paths_(std::exchange(other.paths_, {})), exit_list_(std::move(other.exit_list_)) {}

TokenFileSet& TokenFileSet::operator=(TokenFileSet&& other) noexcept {
  // Without this check, assigning a set to itself would release it and delete the files it should
  // keep.
  if (this != &other) {
    release();
    paths_ = std::exchange(other.paths_, {});
    exit_list_ = std::move(other.exit_list_);
  }
  return *this;
}

// Deletes files before taking their paths off the exit list, so a path stays listed until its
// removal has been tried. Ends with no paths and no link, so a second call does nothing.
void TokenFileSet::release() {
  std::error_code ignored;
  for (const auto& path : paths_) fs::remove(path, ignored);
  if (exit_list_) {
    std::lock_guard lock(exit_list_->mutex);
    // Matches by path, under the list's mutex, so entries that other sets put there stay.
    std::erase_if(exit_list_->paths,
                  [&](const fs::path& p) { return std::find(paths_.begin(), paths_.end(), p) != paths_.end(); });
  }
  paths_.clear();
  exit_list_.reset();
}

void register_exit_cleanup(TokenFileSet& set, const std::shared_ptr<ExitCleanupList>& exit_list) {
  register_exit_cleanup(exit_list, set.paths_);
  set.exit_list_ = exit_list;
}

// Writes the files of one call into its set, which deletes them again when the call fails.
class TokenFileWriter {
 public:
  explicit TokenFileWriter(const fs::path& folder) : folder_(folder) {}

  // Replaces the account's token by the path of a new file holding it, when it has one.
  Expected<void> hand_over(AccountConfig& account) {
    if (!account.uses_oauth2() || !account.oauth_access_token) return {};
    auto path = write_file_for(*account.oauth_access_token);
    if (!path) return path.failure();
    account.oauth_access_token = path->string();
    return {};
  }
  TokenFileSet take() { return std::move(set_); }

 private:
  static Failure failure(int error) {
    return Failure(FailureKind::Other,
                   "Could not write the access token file: " + std::generic_category().message(error));
  }

  Expected<void> make_folder() const {
    std::error_code ec;
    // Only the parents are made here; the last folder is left to mkdir, which can give it mode
    // 0700 at creation. EEXIST is accepted because the second account finds the folder the first
    // one made.
    fs::create_directories(folder_.parent_path(), ec);
    if (ec) return failure(ec.value());
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) return failure(errno);
    return {};
  }

  Expected<fs::path> write_file_for(const std::string& token) {
    if (auto made = make_folder(); !made) return made.failure();
    std::array<std::uint8_t, 16> random{};
    if (RAND_bytes(random.data(), random.size()) != 1) return failure(EIO);
    fs::path path = folder_ / ("korvanta-token-" + hex_lower(random));
    // O_EXCL makes an existing name an error instead of overwriting it, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    OwnedFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) return failure(errno);
    set_.paths_.push_back(path);  // from here on the set deletes it, whatever follows
    std::error_code written = write_all(fd.get(), token + "\n");
    // The file is closed even after a failed write, and the write's error wins; a close error
    // counts only when the write went well.
    if (std::error_code closed = fd.close(); !written) written = closed;
    if (written) return failure(written.value());
    return path;
  }

  fs::path folder_;
  TokenFileSet set_;
};

Expected<TokenFiles> write_token_files(const fs::path& folder, const AccountConfig& source,
                                       const AccountConfig& destination) {
  TokenFiles files{source, destination, {}};
  TokenFileWriter writer(folder);
  for (AccountConfig* account : {&files.source, &files.destination})
    if (auto handed = writer.hand_over(*account); !handed) return handed.failure();
  files.files = writer.take();
  return Expected<TokenFiles>(std::move(files));
}

}  // namespace korvanta
