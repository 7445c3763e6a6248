#pragma once
// What the vault keeps for the whole run: the one vault lock, the keystore and where the vault
// file lies.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "accounts/keystore.hpp"
#include "common/expected.hpp"
#include "common/file_lock.hpp"

namespace korvanta {

class VaultState {
 public:
  // How long a vault call waits for the lock file while another process holds it.
  static constexpr std::chrono::milliseconds kLockWait{20000};

  explicit VaultState(std::shared_ptr<Keystore> keystore,
                      std::function<std::filesystem::path()> path = default_vault_path(),
                      std::chrono::milliseconds lock_wait = kLockWait);

  Keystore& keystore() { return *keystore_; }
  std::filesystem::path path() const { return path_(); }

  // Runs `work` (which returns an Expected) holding the vault lock: this process's lock, then the
  // lock file "vault.enc.lock" beside the vault (FileLock, waited for up to the state's lock wait),
  // which every process on the same data folder takes for its read, change and write of the vault.
  // When an earlier holder ended with an exception the lock is broken and this fails with "Vault
  // lock error: …", as it does when the lock file cannot be locked in time or the data folder or
  // the lock file is another user's; an exception out of `work` breaks the lock and goes on upward.
  template <class Work>
  auto locked(Work&& work) -> decltype(work()) {
    std::lock_guard guard(mutex_);
    if (broken_) return Failure(FailureKind::Other, broken_text());
    auto across_processes = lock_across_processes();
    if (!across_processes) return Failure(FailureKind::Other, lock_error_text(across_processes.failure()));
    try {
      return work();
    } catch (...) {
      broken_ = true;
      throw;
    }
  }
  // Whether an earlier holder left the lock broken.
  bool lock_broken();

 private:
  static std::function<std::filesystem::path()> default_vault_path();
  static std::string broken_text();
  static std::string lock_error_text(const Failure& failure);
  Expected<FileLock> lock_across_processes() const;

  std::shared_ptr<Keystore> keystore_;
  std::function<std::filesystem::path()> path_;
  std::chrono::milliseconds lock_wait_;
  std::mutex mutex_;
  bool broken_ = false;
};

}  // namespace korvanta
