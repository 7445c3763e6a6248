#include "accounts/vault_state.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "accounts/vault_file.hpp"
#include "common/disk_space.hpp"
#include "common/regular_file.hpp"

namespace korvanta {

VaultState::VaultState(std::shared_ptr<Keystore> keystore, std::function<std::filesystem::path()> path,
                       std::chrono::milliseconds lock_wait)
    : keystore_(std::move(keystore)), path_(std::move(path)), lock_wait_(lock_wait) {}

std::function<std::filesystem::path()> VaultState::default_vault_path() { return [] { return vault_path(); }; }

std::string VaultState::broken_text() { return "Vault lock error: poisoned lock: another task failed inside"; }

std::string VaultState::lock_error_text(const Failure& failure) { return "Vault lock error: " + failure.text; }

// The data folder may be reached through a link the user made, but must be the user's own.
Expected<FileLock> VaultState::lock_across_processes() const {
  std::filesystem::path vault = path();
  auto folder = FolderHandle::open_chosen(vault.parent_path());
  if (!folder) return folder.failure();
  struct stat st {};
  if (::fstat(folder->fd(), &st) != 0)
    return Failure(FailureKind::Other, path_text(folder->path()) + ": " + std::strerror(errno));
  if (auto why = other_owner_reason(st))
    return Failure(FailureKind::UnexpectedEntry, path_text(folder->path()) + ": " + why->text());
  return FileLock::take(*folder, vault.filename().native() + ".lock", lock_wait_);
}

bool VaultState::lock_broken() {
  std::lock_guard guard(mutex_);
  return broken_;
}

}  // namespace korvanta
