// Reads the answer to one bundle of a backup (50 messages of 300 KB with 8-bit text) with the
// client's FETCH reader, beside the node reader alone: the contents must cost no more than the
// reading of the nodes they come in.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mail/response_data.hpp"

namespace {

constexpr int kMessages = 50;
constexpr std::size_t kMessageBytes = 300'000;

std::string bundle_answer() {
  std::string line = "Gr\xc3\xbc\xc3\x9f\xe9 aus dem Archiv, eine Zeile mit 8-bit-Text\r\n";
  std::string message = "Subject: bench\r\n\r\n";
  while (message.size() < kMessageBytes) message += line;
  std::string raw;
  for (int i = 0; i < kMessages; ++i)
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
      if (auto node = korvanta::parse_bodystructure(pos)) benchmark::DoNotOptimize(node);
      else ++pos.offset;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * raw.size()));
}

BENCHMARK(BM_ParseFetchBundle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNodesOfBundle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
