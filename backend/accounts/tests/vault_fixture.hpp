#pragma once
// A vault in a temporary folder over a fake keystore.
#include <memory>

#include "accounts/tests/fake_keystore.hpp"
#include "accounts/vault_file.hpp"
#include "accounts/vault_state.hpp"
#include "common/file_io.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::testing {

class VaultHome {
 public:
  VaultHome() : keystore(std::make_shared<FakeKeystore>()), state(keystore, [this] { return path(); }) {}

  std::filesystem::path path() const { return dir.path() / "vault.enc"; }
  std::string file() const { return read_file(path()).value_or("<missing>"); }
  Vault vault() const { return load_vault(path()).value(); }

  testkit::TempDir dir;
  std::shared_ptr<FakeKeystore> keystore;
  VaultState state;
};

}  // namespace korvanta::testing
