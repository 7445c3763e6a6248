#include "testkit/fake_browser.hpp"

#include <fstream>
#include <sstream>
#include <thread>

namespace korvanta::testkit {
namespace {

constexpr const char* kFetchScript = R"(import pathlib, sys, urllib.request
out = pathlib.Path(sys.argv[2])
try:
    opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
    page = opener.open(sys.argv[1], timeout=30).read()
except Exception as e:
    page = ("fetch failed: %s" % e).encode()
n = len(list(out.glob("page-*.part"))) + len(list(out.glob("page-*.html")))
part = out / ("page-%03d.part" % n)
part.write_bytes(page)
part.rename(out / ("page-%03d.html" % n))
)";

}  // namespace

FakeBrowser::FakeBrowser(const std::filesystem::path& data_home, const std::filesystem::path& config_home)
    : pages_(data_home / "fake-browser-pages"),
      handler_(data_home, config_home, {"x-scheme-handler/https"},
               "/usr/bin/python3 '" + (data_home / "fake-browser.py").string() + "' \"$a\" '" + pages_.string() + "'") {
  std::filesystem::create_directories(pages_);
  std::ofstream(data_home / "fake-browser.py") << kFetchScript;
}

std::vector<std::string> FakeBrowser::pages(size_t count, std::chrono::milliseconds wait) const {
  auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    std::vector<std::string> found;
    for (size_t i = 0;; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "page-%03zu.html", i);
      std::ifstream in(pages_ / name, std::ios::binary);
      if (!in) break;
      std::ostringstream text;
      text << in.rdbuf();
      found.push_back(text.str());
    }
    if (found.size() >= count || std::chrono::steady_clock::now() >= deadline) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace korvanta::testkit
