#pragma once
// What the benchmarks share: their messages, their folders and their stopwatch.
#include <cstddef>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/dovecot.hpp"

namespace korvanta::testkit {

// Message i of a benchmark, of at least `size` bytes, with its own Message-ID.
std::string bench_message(int i, std::size_t size);

// "INBOX" for 0, else "Folder{k}".
std::string bench_folder_name(int k);

// Seeds `user`'s mailbox with `count` benchmark messages of `size` bytes spread over `folders`
// folders (message i in folder i % folders), prints the mailbox's figures and returns its bytes.
std::uint64_t seed_bench_mailbox(Dovecot& server, const std::string& user, int count, std::size_t size, int folders);
// The same messages handed to `add`, folder by folder, for another server; returns their bytes.
using AddMessages = std::function<void(const std::string& folder, const std::vector<std::string>& raws)>;
std::uint64_t seed_bench_folders(const AddMessages& add, int count, std::size_t size, int folders);

// The seconds the work takes, the disk written out before it starts, so that the work does not
// pay for the write-back of what came before it.
double seconds_of(const std::function<void()>& work);

// A benchmark's command line: `--rtt-ms N` anywhere, and the positional arguments in order.
struct BenchArguments {
  int rtt_ms = 0;
  std::vector<std::string> positional;
};
BenchArguments bench_arguments(int argc, char** argv);

}  // namespace korvanta::testkit
