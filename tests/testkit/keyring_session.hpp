#pragma once
// A Secret Service of its own for a test: gnome-keyring, unlocked, on a private session bus
// started by dbus-run-session, with its keyrings in a temporary folder. Ends with the object.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/child_process.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

class KeyringSession {
 public:
  KeyringSession();
  ~KeyringSession();
  KeyringSession(const KeyringSession&) = delete;
  KeyringSession& operator=(const KeyringSession&) = delete;

  const std::string& bus_address() const { return bus_; }
  // The environment that puts a program on this session's bus.
  std::map<std::string, std::optional<std::string>> env() const;
  // Runs secret-tool with the arguments (and `input` as the secret for "store") on this bus.
  ProcessResult secret_tool(const std::vector<std::string>& args, const std::string& input = "") const;

 private:
  TempDir dir_;
  std::optional<ChildProcess> session_;
  std::string bus_;
};

}  // namespace korvanta::testkit
