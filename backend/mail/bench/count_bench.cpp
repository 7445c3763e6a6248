// Counts a 10,000-message folder filtered by attachment (the exact BODYSTRUCTURE test) against a
// private Dovecot, and reports messages per second and the commands sent per count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mail/filtered_count.hpp"
#include "testkit/dovecot.hpp"

namespace {

// Divisible by four, so the four shapes of seeded_message occur 2,500 times each; the check of the
// count at the end relies on that.
constexpr int kMessages = 10000;

// The shape follows i % 4: a mixed message with a PDF, an alternative text, a plain text, and a
// related HTML with an image. Just the first has an attachment by the exact rule.
std::string seeded_message(int i) {
  std::string head = "From: bench@example.test\r\nSubject: message " + std::to_string(i) +
                     "\r\nMessage-ID: <bench" + std::to_string(i) + "@korvanta.test>\r\nMIME-Version: 1.0\r\n";
  switch (i % 4) {
    case 0:
      return head +
             "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nSee file.\r\n"
             "--b\r\nContent-Type: application/pdf; name=a.pdf\r\nContent-Disposition: attachment; filename=a.pdf\r\n"
             "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQK\r\n--b--\r\n";
    case 1:
      return head +
             "Content-Type: multipart/alternative; boundary=b\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nHi\r\n"
             "--b\r\nContent-Type: text/html\r\n\r\n<p>Hi</p>\r\n--b--\r\n";
    case 2:
      return head + "Content-Type: text/plain; charset=utf-8\r\n\r\nJust text.\r\n";
    default:
      // The hard case: the image has a name, but it is tiny and sits inside multipart/related with
      // a Content-ID, so it must not count. A test by name alone would find 5,000 messages instead
      // of 2,500.
      return head +
             "Content-Type: multipart/related; boundary=b\r\n\r\n--b\r\nContent-Type: text/html\r\n\r\n<img src=cid:p>\r\n"
             "--b\r\nContent-Type: image/png; name=p.png\r\nContent-ID: <p>\r\nContent-Transfer-Encoding: base64\r\n\r\n"
             "iVBORw0KGgo=\r\n--b--\r\n";
  }
}


// Starts and fills the server on the first call and returns the same one afterwards. The library
// may call the benchmark function several times to settle its iteration count, and seeding again
// would add another 10,000 messages each time.
korvanta::testkit::Dovecot& server() {
  static korvanta::testkit::Dovecot dovecot([] {
    korvanta::testkit::DovecotOptions options;
    options.users = {{"bench", "bench", ""}};
    options.special_folders.clear();
    return options;
  }());
  static bool seeded = [] {
    std::vector<std::string> raws;
    for (int i = 0; i < kMessages; ++i) raws.push_back(seeded_message(i));
    dovecot.add_messages("bench", "INBOX", raws);
    return true;
  }();
  (void)seeded;
  return dovecot;
}

void BM_CountWithAttachments(benchmark::State& state) {
  korvanta::AccountConfig account;
  account.email = "bench@example.test";
  account.imap_host = "127.0.0.1";
  account.imap_port = server().plain_port();
  account.encryption = korvanta::Encryption::None;
  account.username = "bench";
  account.password = "bench";
  korvanta::CountFilters filters;
  filters.attachment_filter = "with";
  filters.exact_attachments = true;
  korvanta::count_filtered_in_folders(account, filters);  // Dovecot builds its index and cache first
  // Taken after the warm-up count, so the difference below covers the commands of the timed loop
  // alone.
  std::size_t before = server().commands_received().size();
  std::uint32_t found = 0;
  for (auto _ : state) found = korvanta::count_filtered_in_folders(account, filters).at(0).messages;
  std::size_t commands = server().commands_received().size() - before;
  // The flag multiplies the value by the iterations and divides by the elapsed time: 20 counts in
  // 4 seconds give 50,000 messages per second.
  state.counters["messages_per_second"] =
      benchmark::Counter(static_cast<double>(kMessages), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["commands_per_count"] = static_cast<double>(commands) / static_cast<double>(state.iterations());
  state.counters["with_attachment"] = found;
  // A wrong count marks the run as failed, so a fast but incorrect filter cannot pass as a good
  // result.
  if (found != kMessages / 4) state.SkipWithError("unexpected count");
}
// Real time is measured because much of the work happens in the Dovecot processes, which this
// process's CPU time leaves out.
BENCHMARK(BM_CountWithAttachments)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
