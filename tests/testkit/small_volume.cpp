#include "testkit/small_volume.hpp"

#include "testkit/run_process.hpp"

namespace korvanta::testkit {

SmallVolume::SmallVolume(Kind kind, std::uint64_t megabytes) {
  std::filesystem::create_directory(path());
  ProcessResult r;
  if (kind == Kind::Tmpfs) {
    r = run_process({"mount", "-t", "tmpfs", "-o", "size=" + std::to_string(megabytes) + "m", "tmpfs", path().string()});
  } else {
    std::string image = (dir_.path() / "volume.img").string();
    r = run_process({"truncate", "-s", std::to_string(megabytes) + "M", image});
    if (r.exit_code == 0) r = run_process({"mkfs.ext4", "-q", "-F", "-m", "0", image});
    if (r.exit_code == 0) r = run_process({"mount", "-o", "loop", image, path().string()});
  }
  mounted_ = r.exit_code == 0;
  if (!mounted_) why_not_ = r.err + r.out;
}

SmallVolume::~SmallVolume() {
  if (mounted_) run_process({"umount", "-l", path().string()});
}

}  // namespace korvanta::testkit
