// The bundled copy tool's peak memory copying one large message between two scripted servers, with
// the arguments the back end gives it: the message's size, the tool's peak resident size (GNU time)
// and their ratio, the seconds, and whether the message arrived whole. With --messages, one folder
// of that many small messages instead: the peak of the copy and of a second run that compares
// every message (its folder readings of the first run gone), and their bytes a message; with
// --by-header after them, the job avoids duplicates (messages compared by header, not by UID).
// With --tool PATH another copy of the tool's script runs in the bundle in place of its own (a
// version to compare with).
// Usage: copy_tool_memory_bench [--tool PATH] [--messages [--by-header]] [megabytes or messages]...
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "migration/imapsync_args.hpp"
#include "testkit/bench_mail.hpp"
#include "testkit/fake_mailbox.hpp"
#include "testkit/mail_server.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace {

using namespace korvanta;
namespace fs = std::filesystem;

AccountConfig account_at(std::uint16_t port) {
  AccountConfig a = mailtest::local_account(port);
  a.username = "user";
  a.password = "pw";
  return a;
}

struct Run {
  long peak_kib = 0;
  double seconds = 0;
  int exit_code = -1;
  bool whole = false;
};

// One run of the tool from the source's to the destination's account, with the back end's arguments.
Run run_tool(const fs::path& dir, const testkit::FakeMailbox& source, const testkit::FakeMailbox& destination,
             const JobOptions& options = {}) {
  ImapsyncArgs args = build_imapsync_args(account_at(source.port()), account_at(destination.port()), options);
  std::vector<std::string> argv = {"/usr/bin/env", "-C", dir.string(), "/usr/bin/time", "-f", "peak-kib %M",
                                   bundled_perl_path(dir).string(), "imapsync"};
  argv.insert(argv.end(), args.begin(), args.end());
  auto start = std::chrono::steady_clock::now();
  auto result = testkit::run_process(argv, "", {{"IMAPSYNC_PASSWORD1", "pw"}, {"IMAPSYNC_PASSWORD2", "pw"}});
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exit_code = result.exit_code;
  std::size_t at = result.err.rfind("peak-kib ");
  if (at != std::string::npos) run.peak_kib = std::atol(result.err.c_str() + at + 9);
  return run;
}

Run copy_one(const fs::path& dir, std::size_t bytes) {
  std::string body = testkit::bench_message(1, bytes);
  testkit::FakeMailbox source, destination;
  source.add_folder("INBOX", {body});
  destination.add_folder("INBOX");
  Run run = run_tool(dir, source, destination);
  auto stored = destination.messages("INBOX");
  run.whole = stored.size() == 1 && stored[0].body.size() == body.size() && stored[0].body.ends_with(body.substr(body.size() - 64));
  return run;
}

// One folder of `count` small messages copied, then compared message by message.
void copy_many(const fs::path& dir, std::size_t count, const JobOptions& options) {
  std::vector<std::string> bodies;
  for (std::size_t i = 0; i < count; ++i) bodies.push_back(testkit::bench_message(int(i), 300));
  testkit::FakeMailbox source, destination;
  source.add_folder("INBOX", bodies);
  destination.add_folder("INBOX");
  Run first = run_tool(dir, source, destination, options);
  fs::remove_all(dir.parent_path() / "imapsync-tmp" / "korvanta-pairstate");  // the tmpdir the arguments name
  Run again = run_tool(dir, source, destination, options);
  for (const auto& [name, run] : {std::pair{"copy", first}, std::pair{"compare", again}})
    std::printf("| %zu | %s | %ld | %.0f | %.1f | %d | %zu |\n", count, name, run.peak_kib, run.peak_kib * 1024.0 / double(count),
                run.seconds, run.exit_code, destination.messages("INBOX").size());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> given(argv + 1, argv + argc);
  std::string tool;
  if (given.size() >= 2 && given[0] == "--tool") {
    tool = given[1];
    given.erase(given.begin(), given.begin() + 2);
  }
  bool many = !given.empty() && given[0] == "--messages";
  if (many) given.erase(given.begin());
  JobOptions options;
  if (many && !given.empty() && given[0] == "--by-header") {
    options.avoid_duplicates = true;
    given.erase(given.begin());
  }
  if (given.empty()) given = {many ? "100000" : "200"};
  testkit::TempDir place;
  auto installed = install_bundle(fs::path(testkit::built_bundle_archive()), place.path() / "imapsync-bundle");
  if (!installed) {
    std::fprintf(stderr, "%s\n", installed.error().c_str());
    return 1;
  }
  if (!tool.empty()) fs::copy_file(tool, *installed / "imapsync", fs::copy_options::overwrite_existing);
  std::printf("tool: %s\n", tool.empty() ? "the build's" : tool.c_str());
  if (many) {
    std::printf("| messages | run | peak KiB | bytes a message | seconds | exit | stored |\n|---|---|---|---|---|---|---|\n");
    std::printf("compared by %s\n", options.avoid_duplicates ? "header" : "UID");
    for (const auto& n : given) copy_many(*installed, std::stoul(n), options);
    return 0;
  }
  std::printf("| message bytes | peak KiB | x message | seconds | exit | copied whole |\n|---|---|---|---|---|---|\n");
  for (const auto& mb : given) {
    std::size_t bytes = std::stoul(mb) << 20;
    Run run = copy_one(*installed, bytes);
    std::printf("| %zu | %ld | %.2f | %.1f | %d | %s |\n", bytes, run.peak_kib, run.peak_kib * 1024.0 / double(bytes),
                run.seconds, run.exit_code, run.whole ? "yes" : "no");
    std::fflush(stdout);
  }
  return 0;
}
