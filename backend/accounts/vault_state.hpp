#pragma once
// What the vault keeps for the whole run: the one vault lock, the device-secret cache, the
// keystore and where the vault file lies.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>

#include "accounts/keystore.hpp"
#include "common/expected.hpp"

namespace korvanta {

class VaultState {
 public:
  explicit VaultState(std::shared_ptr<Keystore> keystore,
                      std::function<std::filesystem::path()> path = default_vault_path());

  Keystore& keystore() { return *keystore_; }
  std::filesystem::path path() const { return path_(); }

  // Runs `work` (which returns an Expected) holding the vault lock. When an earlier holder ended
  // with an exception the lock is broken and this fails with "Vault lock error: …"; an exception
  // out of `work` breaks the lock and goes on upward.
  template <class Work>
  auto locked(Work&& work) -> decltype(work()) {
    std::lock_guard guard(mutex_);
    if (broken_) return Failure(FailureKind::Other, broken_text());
    try {
      return work();
    } catch (...) {
      broken_ = true;
      throw;
    }
  }
  // Whether an earlier holder left the lock broken.
  bool lock_broken();

  // The device-secret cache; taken only while the vault lock is held.
  std::optional<std::string> cached_secret();
  void cache_secret(const std::string& secret);
  void clear_cached_secret();

 private:
  static std::function<std::filesystem::path()> default_vault_path();
  static std::string broken_text();

  std::shared_ptr<Keystore> keystore_;
  std::function<std::filesystem::path()> path_;
  std::mutex mutex_;
  bool broken_ = false;
  std::mutex cache_mutex_;
  std::optional<std::string> cached_secret_;
};

}  // namespace korvanta
