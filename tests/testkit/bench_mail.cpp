#include "testkit/bench_mail.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace korvanta::testkit {

std::string bench_message(int i, std::size_t size) {
  std::string m = "From: Sender <sender" + std::to_string(i % 97) + "@example.org>\r\nTo: bench@example.org\r\n"
                  "Subject: Benchmark message " + std::to_string(i) + "\r\nDate: Tue, 1 Dec 2026 10:00:00 +0100\r\n"
                  "Message-ID: <bench" + std::to_string(i) + "@example.org>\r\n\r\n";
  std::string line = "The quick brown fox jumps over the lazy dog, message " + std::to_string(i) + ".\r\n";
  while (m.size() < size) m += line;
  return m;
}

std::string bench_folder_name(int k) { return k == 0 ? "INBOX" : "Folder" + std::to_string(k); }

double seconds_of(const std::function<void()>& work) {
  ::sync();
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::uint64_t seed_bench_folders(const AddMessages& add, int count, std::size_t size, int folders) {
  std::uint64_t bytes = 0;
  for (int k = 0; k < folders; ++k) {
    std::vector<std::string> raws;
    for (int i = k; i < count; i += folders) {
      raws.push_back(bench_message(i, size));
      bytes += raws.back().size();
    }
    add(bench_folder_name(k), raws);
  }
  return bytes;
}

std::uint64_t seed_bench_mailbox(Dovecot& server, const std::string& user, int count, std::size_t size, int folders) {
  std::uint64_t bytes = seed_bench_folders(
      [&](const std::string& folder, const std::vector<std::string>& raws) { server.add_messages(user, folder, raws); },
      count, size, folders);
  std::printf("%d messages in %d folders, %.1f MB, Dovecot on 127.0.0.1:%u\n", count, folders, bytes / 1048576.0,
              server.plain_port());
  return bytes;
}

BenchArguments bench_arguments(int argc, char** argv) {
  BenchArguments parsed;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--rtt-ms" && i + 1 < argc)
      parsed.rtt_ms = std::atoi(argv[++i]);
    else
      parsed.positional.push_back(argv[i]);
  }
  return parsed;
}

}  // namespace korvanta::testkit
