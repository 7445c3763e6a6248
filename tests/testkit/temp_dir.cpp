/*
 * Creates a uniquely named folder on construction and deletes its tree on destruction.
 */
#include "testkit/temp_dir.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace korvanta::testkit {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; mkdtemp then replaces the X's in place.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/korvanta-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace korvanta::testkit
