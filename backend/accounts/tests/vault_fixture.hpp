#pragma once
// A vault in a temporary folder over a fake keystore.
#include <memory>
#include <set>
#include <string>

#include "accounts/profile_bundle.hpp"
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
  // The saved jobs of `saved_ids`; new ids are "new_1", "new_2", …, and ids of the form made
  // here begin with "job_" or "new_".
  SavedJobIds saved_jobs() {
    return {[this] { return Expected<std::set<std::string>>(saved_ids); },
            [this] { return "new_" + std::to_string(++fresh_ids); },
            [](const std::string& id) { return id.starts_with("job_") || id.starts_with("new_"); }};
  }

  testkit::TempDir dir;
  std::shared_ptr<FakeKeystore> keystore;
  VaultState state;
  std::set<std::string> saved_ids;
  int fresh_ids = 0;
};

}  // namespace korvanta::testing
