#pragma once
// The replay fake of the copy tool (tests/fixtures/fake-imapsync): a folder with the scripts it
// plays and its record of every start, and a copy of the command driver whose resources/ holds
// the fake's bundle in place of the real one.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

class FakeImapsync {
 public:
  FakeImapsync();

  // The script of a pass, "main" or "gmail", one word and its text a line ("out Folder 1/1 …").
  void script(const std::string& pass, const std::vector<std::string>& lines) const;
  // Every start so far, oldest first: {pass, pid, args, cwd, env, tokenFiles}.
  std::vector<Json> calls() const;
  // The variable that points the fake at its folder; a driver run passes it on to its children.
  std::map<std::string, std::optional<std::string>> environment() const;
  // The copy of korvanta-invoke beside resources/imapsync-bundle.tar holding the fake.
  std::filesystem::path driver() const { return dir_.path() / "driver" / "korvanta-invoke"; }
  // The fake's bundle as the build packs it.
  static std::filesystem::path bundle_archive();

 private:
  std::filesystem::path scripts() const { return dir_.path() / "scripts"; }
  TempDir dir_;
};

}  // namespace korvanta::testkit
