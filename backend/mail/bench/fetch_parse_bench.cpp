// Reads the answer to one bundle of a backup (50 messages of 300 KB with 8-bit text) with the
// client's FETCH reader, beside the node reader alone: the contents must cost no more than the
// reading of the nodes they come in. Then the whole way from the stream: the response reader
// taking the answer as a socket hands it over and the FETCH reader on each response, for large
// messages and for many small ones (target: at least 1 GB/s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "mail/response_data.hpp"
#include "mail/response_reader.hpp"

namespace {

constexpr int kMessages = 50;
constexpr std::size_t kMessageBytes = 300'000;

std::string bundle_answer(int messages = kMessages, std::size_t message_bytes = kMessageBytes) {
  std::string line = "Gr\xc3\xbc\xc3\x9f\xe9 aus dem Archiv, eine Zeile mit 8-bit-Text\r\n";
  std::string message = "Subject: bench\r\n\r\n";
  while (message.size() < message_bytes) message += line;
  std::string raw;
  for (int i = 0; i < messages; ++i)
    raw += "* " + std::to_string(i + 1) + " FETCH (UID " + std::to_string(1000 + i) + " BODY[] {" +
           std::to_string(message.size()) + "}\r\n" + message + ")\r\n";
  return raw;
}

void BM_ParseFetchBundle(benchmark::State& state) {
  const std::string raw = bundle_answer();
  for (auto _ : state) {
    std::vector<korvanta::FetchedMessage> messages;
    korvanta::read_fetch(raw, messages);
    benchmark::DoNotOptimize(messages);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw.size()));
}

// The node reader alone over the same bytes, node after node.
void BM_ReadNodesOfBundle(benchmark::State& state) {
  const std::string raw = bundle_answer();
  for (auto _ : state) {
    korvanta::ReaderPosition pos{raw, 0, 0, true};
    while (pos.offset < raw.size()) {
      pos.depth = 0;
      if (auto node = korvanta::read_response_item(pos)) benchmark::DoNotOptimize(node);
      else ++pos.offset;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw.size()));
}

// The answer as a socket gives it: up to 256 KiB a read.
class MemoryStream : public korvanta::ByteStream {
 public:
  explicit MemoryStream(std::string_view bytes) : rest_(bytes) {}
  std::size_t read_some(char* buffer, std::size_t size, const korvanta::Deadline&) override {
    std::size_t n = std::min({size, rest_.size(), std::size_t{256 * 1024}});
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
  }
  void write_all(std::string_view) override {}

 private:
  std::string_view rest_;
};

// Arguments: messages and bytes per message.
void BM_ReadAndParseFromTheStream(benchmark::State& state) {
  const std::string raw = bundle_answer(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  for (auto _ : state) {
    MemoryStream stream(raw);
    korvanta::ResponseReader reader(stream);
    reader.begin_answer(korvanta::Deadline::after(std::chrono::minutes(1)));
    std::vector<korvanta::FetchedMessage> messages;
    for (std::int64_t i = 0; i < state.range(0); ++i) korvanta::read_fetch(reader.read_response_line(), messages);
    benchmark::DoNotOptimize(messages);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw.size()));
}

BENCHMARK(BM_ParseFetchBundle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndParseFromTheStream)->Args({50, 300'000})->Args({5'000, 3'000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNodesOfBundle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
