// libFuzzer target: server bytes through the response reader, the client's collection of a
// command's answer, the untagged-data readers and the BODYSTRUCTURE node reader with the
// attachment test, the listing filter with its date reader, and the identity of an envelope. None of them may crash, hang or read out of bounds on any input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "mail/attachment_rule.hpp"
#include "mail/imap_client.hpp"
#include "mail/imap_error.hpp"
#include "mail/message_identity.hpp"
#include "mail/response_data.hpp"
#include "mail/search_criteria.hpp"
#include "mail/structure_scan.hpp"

namespace {

// The server's side of a connection, replayed from the input; what the client writes is dropped.
class ReplayStream : public korvanta::ByteStream {
 public:
  explicit ReplayStream(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read_some(char* buffer, std::size_t size, const korvanta::Deadline&) override {
    std::size_t n = std::min(size, bytes_.size());
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }
  void write_all(std::string_view) override {}

 private:
  std::string_view bytes_;
};

void read_lines(std::string_view bytes) {
  ReplayStream stream(bytes);
  korvanta::ResponseReader reader(stream);
  try {
    for (;;) reader.read_response_line();
  } catch (const korvanta::ImapFailure&) {
  }
}

// Every reader of untagged data over the text of one or more responses.
void read_untagged(std::string_view responses) {
  std::vector<korvanta::FetchedMessage> messages;
  korvanta::read_fetch(responses, messages);
  std::vector<korvanta::ListEntry> entries;
  korvanta::read_list(responses, entries);
  korvanta::MailboxStatus status;
  korvanta::read_mailbox_status(responses, status);
  std::vector<std::uint32_t> uids;
  korvanta::read_search(responses, uids);
  korvanta::scan_structure_response(responses);
  korvanta::ListFilter filter{korvanta::CalendarDate{2024, 1, 5}, korvanta::CalendarDate{2024, 3, 1}, 10, 20};
  for (const korvanta::FetchedMessage& m : messages) {
    (void)korvanta::list_filter_keeps(filter, m.internal_date, m.rfc822_size);
    if (!m.envelope) continue;
    auto text = [&](std::size_t i) {
      return i < m.envelope->items.size() ? korvanta::node_text(m.envelope->items[i]).value_or("") : std::string();
    };
    (void)korvanta::digest_identity(text(0), text(2), text(1));
  }
}

// The answer to one command, each response handed to the readers as it arrives.
void run_command(std::string_view bytes) {
  ReplayStream stream(bytes);
  korvanta::ImapClient client(stream);
  try {
    client.command("NOOP", read_untagged);
  } catch (const korvanta::ImapFailure&) {
  }
}

void read_nodes(std::string_view bytes) {
  korvanta::ReaderPosition pos{bytes};
  while (pos.offset < bytes.size()) {
    std::size_t start = pos.offset;
    pos.depth = 0;
    if (auto node = korvanta::read_response_item(pos)) {
      korvanta::has_attachment(*node);
      korvanta::node_number(*node);
    } else if (pos.offset <= start) {
      pos.offset = start + 1;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  read_lines(bytes);
  run_command(bytes);
  read_untagged(bytes);
  read_nodes(bytes);
  return 0;
}
