#pragma once
// A keystore in memory that counts its calls and can be told to fail or to throw.
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "accounts/keystore.hpp"

namespace korvanta::testing {

class FakeKeystore : public Keystore {
 public:
  Expected<std::optional<std::string>> read(const std::string& entry) override {
    std::lock_guard guard(mutex_);
    ++reads;
    if (throws) throw std::runtime_error("keystore blew up");
    if (failure) return Failure(FailureKind::Other, *failure);
    auto found = entries.find(entry);
    if (found == entries.end()) return std::optional<std::string>();
    return std::optional<std::string>(found->second);
  }
  Expected<void> write(const std::string& entry, const std::string& secret) override {
    std::lock_guard guard(mutex_);
    ++writes;
    if (failure) return Failure(FailureKind::Other, *failure);
    entries[entry] = secret;
    return {};
  }

  std::map<std::string, std::string> entries;
  std::optional<std::string> failure;  // every call fails with this text
  bool throws = false;
  int reads = 0;
  int writes = 0;

 private:
  std::mutex mutex_;
};

}  // namespace korvanta::testing
