/*
 * Lays out a temporary folder where a copy of the built driver finds the fake's archive under
 * resources/. A scripts folder beside it carries the scripts to the fake and the record of its
 * starts back, and environment() names that folder for a run.
 */
#include "testkit/fake_imapsync.hpp"

#include <fstream>

#include "testkit/run_process.hpp"

namespace korvanta::testkit {

namespace fs = std::filesystem;

FakeImapsync::FakeImapsync() {
  fs::create_directories(scripts());
  fs::create_directories(driver().parent_path() / "resources");
  fs::copy_file(built_program("korvanta-invoke"), driver());
  fs::copy_file(bundle_archive(), driver().parent_path() / "resources" / "imapsync-bundle.tar");
}

fs::path FakeImapsync::bundle_archive() {
  return fs::path(KORVANTA_BUILD_DIR) / "tests/fixtures/fake-imapsync/imapsync-bundle.tar";
}

void FakeImapsync::script(const std::string& pass, const std::vector<std::string>& lines) const {
  std::ofstream out(scripts() / (pass + ".script"), std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << line << '\n';
}

std::vector<Json> FakeImapsync::calls() const {
  std::vector<Json> calls;
  // Before the first start there is no file; the stream then fails and the result is empty.
  std::ifstream in(scripts() / "calls.jsonl");
  for (std::string line; std::getline(in, line);) calls.push_back(Json::parse(line));
  return calls;
}

std::map<std::string, std::optional<std::string>> FakeImapsync::environment() const {
  return {{"KORVANTA_FAKE_IMAPSYNC", scripts().string()}};
}

}  // namespace korvanta::testkit
