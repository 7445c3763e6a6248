/*
 * Runs the bundled copy tool for tests under limits on memory and time: SetUp installs the bundle
 * in the test's own folder, run_copy_tool runs it from there, and peak_kib reads the memory figure
 * from the run's error output.
 */
#include "jobs/tests/copy_tool_run.hpp"

#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "testkit/mail_server.hpp"

namespace korvanta::copy_tool_run {

AccountConfig account_at(std::uint16_t port) {
  AccountConfig a = mailtest::local_account(port);
  a.username = "user";
  a.password = "pw";
  return a;
}

std::uint64_t peak_kib(const testkit::ProcessResult& r) {
  // The last mark wins, and 9 is its length: "peak-kib 51234" gives 51234, and no mark gives 0.
  std::size_t at = r.err.rfind("peak-kib ");
  return at == std::string::npos ? 0 : std::stoull(r.err.substr(at + 9));
}

void CopyToolRun::SetUp() {
  auto installed = install_bundle(std::filesystem::path(testkit::built_bundle_archive()), place.path() / "imapsync-bundle");
  ASSERT_TRUE(installed) << installed.error();
  dir = *installed;
}

testkit::ProcessResult CopyToolRun::run_copy_tool(const AccountConfig& source, const AccountConfig& destination,
                                                  const JobOptions& options, const std::string& bounds, int kill_after,
                                                  std::optional<std::string> timeout) const {
  ImapsyncArgs args = build_imapsync_args(source, destination, options);
  // Each value follows its option, so the argument after every one that starts with --timeout is
  // replaced; without a timeout the loop does not run.
  for (std::size_t i = 1; i < args.size() && timeout; ++i)
    if (args[i - 1].starts_with("--timeout")) args[i] = *timeout;
  // The wrappers nest from left to right, so the limit of 536870912 bytes set by prlimit holds for
  // all that it starts.
  std::vector<std::string> argv = {"/usr/bin/env", "-C", dir.string(), "prlimit", "--as=" + std::to_string(512u << 20),
                                   "timeout", "-s", "KILL", std::to_string(kill_after), "/usr/bin/time", "-f", "peak-kib %M",
                                   bundled_perl_path(dir).string(), "imapsync", "--testbounds", bounds};
  argv.insert(argv.end(), args.begin(), args.end());
  return testkit::run_process(argv, "", {{"IMAPSYNC_PASSWORD1", "pw"}, {"IMAPSYNC_PASSWORD2", "pw"}});
}

}  // namespace korvanta::copy_tool_run
