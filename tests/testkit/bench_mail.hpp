#pragma once
// What the benchmarks share: their messages, their folders and their stopwatch.
#include <cstddef>
#include <functional>
#include <string>

namespace korvanta::testkit {

// Message i of a benchmark, of at least `size` bytes, with its own Message-ID.
std::string bench_message(int i, std::size_t size);

// "INBOX" for 0, else "Folder{k}".
std::string bench_folder_name(int k);

// The seconds the work takes.
double seconds_of(const std::function<void()>& work);

}  // namespace korvanta::testkit
