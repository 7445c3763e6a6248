/*
 * Tests a master password, reads the mode and moves the vault file away, working under the state's
 * lock. They treat a broken lock differently: open_vault_with_master answers false and vault_mode
 * reads without it.
 */
#include "accounts/vault_admin.hpp"

#include "accounts/vault_file.hpp"
#include "accounts/vault_keys.hpp"
#include "common/file_io.hpp"
#include "common/local_time.hpp"

namespace korvanta {
namespace {

std::filesystem::path free_aside_name(const std::filesystem::path& path) {
  std::string base = path.string() + ".bad-" + local_time_text(std::chrono::system_clock::now(), "%Y%m%d-%H%M%S");
  std::filesystem::path candidate = base;
  // A second vault put aside within the same second gets "-2", the next "-3".
  for (unsigned counter = 2; entry_exists(candidate); ++counter) candidate = base + "-" + std::to_string(counter);
  return candidate;
}

}  // namespace

bool open_vault_with_master(VaultState& state, const std::string& master) {
  if (state.lock_broken()) return false;
  auto opened = state.locked([&]() -> Expected<bool> {
    auto vault = load_vault(state.path());
    // Without an entry there is nothing to try the password on, so an empty vault answers false
    // even for the right one.
    if (!vault || vault->mode != "master" || vault->salt.empty() || vault->entries.empty()) return false;
    auto key = derive_key(master, vault->salt);
    return key && decrypt_entry(*key, vault->entries.begin()->second).ok();
  });
  return opened && *opened;
}

Expected<std::string> vault_mode(VaultState& state) {
  auto mode = [&]() -> Expected<std::string> {
    auto vault = load_vault(state.path());
    if (!vault) return vault.failure();
    return vault->mode;
  };
  if (state.lock_broken()) return mode();
  return state.locked(mode);
}

Expected<void> put_vault_aside(VaultState& state) {
  return state.locked([&]() -> Expected<void> {
    std::filesystem::path path = state.path();
    if (!entry_exists(path)) return {};
    std::error_code ec;
    // The name is chosen under the same lock as the rename, because a POSIX rename would silently
    // replace an existing file.
    std::filesystem::rename(path, free_aside_name(path), ec);
    if (ec) return Failure(FailureKind::Other, "Failed to put the credential vault aside: " + ec.message());
    return {};
  });
}

}  // namespace korvanta
