// The test kit's small volume for the end-to-end tests: mounts a size-limited tmpfs of the size given in
// megabytes, prints one JSON line {"path": …} (or {"error": …} when it cannot be mounted) and unmounts it
// when its standard input closes.
#include <iostream>
#include <string>

#include "common/json.hpp"
#include "testkit/small_volume.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: e2e_small_volume <megabytes>\n";
    return 2;
  }
  korvanta::testkit::SmallVolume volume(korvanta::testkit::SmallVolume::Kind::Tmpfs, std::stoull(argv[1]));
  korvanta::Json ready = volume.available() ? korvanta::Json{{"path", volume.path().string()}}
                                            : korvanta::Json{{"error", volume.why_not()}};
  std::cout << ready.dump() << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
