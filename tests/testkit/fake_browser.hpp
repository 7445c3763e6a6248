#pragma once
// A browser for sign-in tests: the desktop's https handler in a private set of XDG folders
// (FakeDefaultHandler). For each address it is given it fetches the page, follows redirects (to
// the loopback redirect of a sign-in among them) and keeps the page it ends on. It trusts what
// SSL_CERT_FILE names and uses no proxy. It runs on the system's Python (/usr/bin/python3).
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "testkit/fake_default_handler.hpp"

namespace korvanta::testkit {

class FakeBrowser {
 public:
  FakeBrowser(const std::filesystem::path& data_home, const std::filesystem::path& config_home);

  std::map<std::string, std::optional<std::string>> environment() const { return handler_.environment(); }
  // The addresses it was given, waiting up to `wait` for `count`.
  std::vector<std::string> opened(size_t count, std::chrono::milliseconds wait = std::chrono::seconds(10)) const {
    return handler_.received(count, wait);
  }
  // The pages it ended on, one per address in order, waiting up to `wait` for `count`; a fetch
  // that failed gives "fetch failed: {reason}".
  std::vector<std::string> pages(size_t count, std::chrono::milliseconds wait = std::chrono::seconds(20)) const;

 private:
  std::filesystem::path pages_;
  FakeDefaultHandler handler_;
};

}  // namespace korvanta::testkit
