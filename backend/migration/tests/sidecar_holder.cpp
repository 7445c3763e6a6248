// A program that starts a sidecar and then waits to be killed: `sidecar_holder SCRIPT` runs
// "/bin/sh SCRIPT" through start_sidecar, prints "<process group> <pid>" and a line feed, and sleeps.
#include <unistd.h>

#include <cstdio>

#include "migration/sidecar.hpp"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  auto sidecar = korvanta::start_sidecar("/bin/sh", {argv[1]}, {}, std::nullopt);
  if (!sidecar) {
    std::fprintf(stderr, "%s\n", sidecar.error().c_str());
    return 1;
  }
  std::printf("%d %d\n", static_cast<int>(sidecar->child.process_group()), static_cast<int>(sidecar->child.pid()));
  std::fflush(stdout);
  for (;;) pause();
}
