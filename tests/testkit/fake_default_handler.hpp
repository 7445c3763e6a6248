#pragma once
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvanta::testkit {

// A default handler registered with the desktop (GIO) for some content types, in a private set of
// XDG folders: a .desktop file under the data home and a mimeapps.list under the config home. The
// handler is a script that writes each address or path it is given as one line of a file.
class FakeDefaultHandler {
 public:
  // `types` such as "inode/directory" or "x-scheme-handler/https"; `then`, when given, is a shell
  // command the script runs after writing each address, which it finds in "$a".
  FakeDefaultHandler(const std::filesystem::path& data_home, const std::filesystem::path& config_home,
                     const std::vector<std::string>& types, const std::string& then = "");

  // The environment for a program that should find this handler and no handler of the system.
  std::map<std::string, std::optional<std::string>> environment() const;

  // What the handler was given so far, waiting up to `wait` for at least `count` lines (handlers
  // start in the background).
  std::vector<std::string> received(size_t count, std::chrono::milliseconds wait = std::chrono::seconds(10)) const;

 private:
  std::filesystem::path log_;
  std::filesystem::path empty_;
};

}  // namespace korvanta::testkit
