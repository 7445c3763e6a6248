#pragma once
// The desktop's keystore, where the vault's device secret lives: one text per entry name under
// the application identifier.
#include <optional>
#include <string>

#include "common/expected.hpp"

namespace korvanta {

class Keystore {
 public:
  virtual ~Keystore() = default;
  // The entry's secret, none when there is no such entry, or a failure "Keystore: …".
  virtual Expected<std::optional<std::string>> read(const std::string& entry) = 0;
  // Stores the secret under the entry name, replacing an earlier one; fails with "Keystore: …".
  virtual Expected<void> write(const std::string& entry, const std::string& secret) = 0;
};

// The Secret Service of the session bus through libsecret: items with the attributes `service`
// (the application identifier) and `account` (the entry name) in the default collection. Every
// call blocks on the bus; call it from worker threads only.
class SecretServiceKeystore : public Keystore {
 public:
  Expected<std::optional<std::string>> read(const std::string& entry) override;
  Expected<void> write(const std::string& entry, const std::string& secret) override;
};

}  // namespace korvanta
