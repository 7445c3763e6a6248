#pragma once
// OAuth access tokens handed to imapsync in short-lived private files: a folder of mode 0700,
// files "korvanta-token-" + 32 random hexadecimal digits of mode 0600 holding the token and one
// LF. Only the file's path goes on imapsync's command line.
#include <filesystem>
#include <memory>
#include <vector>

#include "common/expected.hpp"
#include "mail/account_config.hpp"
#include "migration/exit_cleanup.hpp"

namespace korvanta {

// The token files of one job, in the order written (source first). The set owns them: when it is
// released or destroyed, the files are deleted (a file already gone is no error) and, once the
// set is registered, their paths are taken off the exit list.
class TokenFileSet {
 public:
  TokenFileSet() = default;
  TokenFileSet(TokenFileSet&& other) noexcept;
  TokenFileSet& operator=(TokenFileSet&& other) noexcept;
  TokenFileSet(const TokenFileSet&) = delete;
  TokenFileSet& operator=(const TokenFileSet&) = delete;
  ~TokenFileSet() { release(); }

  const std::vector<std::filesystem::path>& paths() const { return paths_; }
  // Deletes the files and takes them off the exit list; the set is empty afterwards.
  void release();

 private:
  friend class TokenFileWriter;
  friend void register_exit_cleanup(TokenFileSet& set, const std::shared_ptr<ExitCleanupList>& exit_list);
  std::vector<std::filesystem::path> paths_;
  std::shared_ptr<ExitCleanupList> exit_list_;
};

struct TokenFiles {
  AccountConfig source;       // oauth_access_token holds the token file's path when it got one
  AccountConfig destination;  // likewise
  TokenFileSet files;
};

// Writes a token file into `folder` (created when needed) for each "oauth2" account with a token,
// source first; the given accounts are not changed. Fails with "Could not write the access token
// file: {system error}", leaving no file of this call behind.
Expected<TokenFiles> write_token_files(const std::filesystem::path& folder, const AccountConfig& source,
                                       const AccountConfig& destination);

// Adds the set's paths to the exit list and links the set to it (replacing an earlier link).
void register_exit_cleanup(TokenFileSet& set, const std::shared_ptr<ExitCleanupList>& exit_list);

}  // namespace korvanta
