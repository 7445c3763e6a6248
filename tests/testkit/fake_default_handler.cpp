#include "testkit/fake_default_handler.hpp"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace korvanta::testkit {

FakeDefaultHandler::FakeDefaultHandler(const std::filesystem::path& data_home,
                                       const std::filesystem::path& config_home,
                                       const std::vector<std::string>& types, const std::string& then)
    : log_(data_home / "fake-handler-received"), empty_(data_home / "fake-handler-system") {
  std::filesystem::create_directories(data_home / "applications");
  std::filesystem::create_directories(config_home);
  std::filesystem::create_directories(empty_);
  auto script = data_home / "fake-handler.sh";
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log_.string() << "'; "
                        << then << (then.empty() ? "" : "; ") << "done\n";
  chmod(script.c_str(), 0755);
  std::string mime_types, defaults;
  for (const auto& type : types) {
    mime_types += type + ";";
    defaults += type + "=korvanta-fake-handler.desktop\n";
  }
  std::ofstream(data_home / "applications" / "korvanta-fake-handler.desktop")
      << "[Desktop Entry]\nType=Application\nName=Fake handler\nExec=" << script.string() << " %u\nMimeType="
      << mime_types << "\n";
  std::ofstream(config_home / "mimeapps.list") << "[Default Applications]\n" << defaults;
}

std::map<std::string, std::optional<std::string>> FakeDefaultHandler::environment() const {
  return {{"XDG_DATA_DIRS", empty_.string()},
          {"XDG_CONFIG_DIRS", empty_.string()},
          {"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}};
}

std::vector<std::string> FakeDefaultHandler::received(size_t count, std::chrono::milliseconds wait) const {
  auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() >= count || std::chrono::steady_clock::now() >= deadline) return lines;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace korvanta::testkit
