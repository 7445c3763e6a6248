// libFuzzer target: the ZIP import over any file given as a ZIP. It may fail, but must not crash,
// hang, or write anything outside the folder it creates beside the ZIP.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "explorer/zip_import.hpp"

namespace {

namespace fs = std::filesystem;

// The run's folder, removed when the fuzzer ends.
struct WorkFolder {
  fs::path path;
  WorkFolder() {
    char pattern[] = "/tmp/zip-import-fuzz-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& work_folder() {
  static const WorkFolder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = work_folder();
  fs::path zip = folder / "input.zip";
  std::ofstream(zip, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  korvanta::unpack_zip_task(zip, {}, {fs::canonical(folder)});
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path() != zip && entry.path().filename() != "input") std::abort();  // written outside its folder
  fs::remove_all(folder / "input");
  return 0;
}
