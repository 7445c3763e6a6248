#include "testkit/streamed_reply.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "testkit/sequence_set.hpp"

namespace korvanta::testkit {

namespace {

constexpr std::uint64_t kMiB = 1 << 20;

}  // namespace

FakeReply streamed(std::vector<Streamed> items, std::uint64_t bytes_per_second) {
  struct At {
    std::size_t item = 0;
    bool started = false;
    std::uint64_t left = 0;
    std::uint64_t sent = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  };
  auto at = std::make_shared<At>();
  auto pieces = std::make_shared<std::vector<Streamed>>(std::move(items));
  auto paced = [at, bytes_per_second](std::string piece) {
    at->sent += piece.size();
    if (bytes_per_second)
      std::this_thread::sleep_until(at->start + std::chrono::microseconds(at->sent * 1'000'000 / bytes_per_second));
    return piece;
  };
  return {"", false, [=]() -> std::string {
            while (at->item < pieces->size()) {
              const Streamed& piece = (*pieces)[at->item];
              if (!at->started) {
                at->started = true;
                at->left = piece.filler;
                if (!piece.text.empty()) return paced(piece.text);
              }
              if (at->left) {
                std::uint64_t n = std::min(at->left, kMiB);
                at->left -= n;
                return paced(std::string(n, 'x'));
              }
              ++at->item;
              at->started = false;
            }
            return std::string();
          }};
}

std::string uid_set_of(const ImapCommand& c) {
  std::size_t from = c.text.find(' ', 4) + 1;
  return c.text.substr(from, c.text.find(' ', from) - from);
}

FakeMailbox::Scenario streamed_source(std::uint32_t count, std::uint64_t size, std::uint64_t declared,
                                      std::uint64_t bytes_per_second) {
  return [=](const ImapCommand& c) -> std::optional<FakeReply> {
    if (c.verb() != "UID FETCH") return std::nullopt;
    std::string set = uid_set_of(c);
    std::vector<Streamed> items;
    std::string text;
    for (std::uint32_t uid = 1; uid <= count; ++uid) {
      if (!in_sequence_set(set, uid, count)) continue;
      std::string n = std::to_string(uid);
      if (c.text.find("BODY.PEEK[]") == std::string::npos) {
        text += "* " + n + " FETCH (UID " + n + " FLAGS () INTERNALDATE \"01-Jan-2024 00:00:00 +0000\" RFC822.SIZE " +
                std::to_string(declared) + ")\r\n";
        continue;
      }
      std::string head = "Message-Id: <big" + n + "@x>\r\n\r\n";
      items.push_back({text + "* " + n + " FETCH (UID " + n + " BODY[] {" + std::to_string(size) + "}\r\n" + head,
                       size - head.size()});
      text = ")\r\n";
    }
    items.push_back({(items.empty() ? text : ")\r\n") + tagged(c, "OK done")});
    return streamed(std::move(items), bytes_per_second);
  };
}

FakeMailbox::Scenario TakingDestination::scenario() const {
  return [taken = taken, mutex = mutex](const ImapCommand& c) -> std::optional<FakeReply> {
    std::lock_guard lock(*mutex);
    if (c.verb() == "APPEND" && !c.literals.empty()) {
      taken->push_back(c.literals.back().size());
      return FakeReply{tagged(c, "OK [APPENDUID 7 " + std::to_string(taken->size()) + "] taken")};
    }
    if (c.verb() == "STATUS")
      return FakeReply{"* STATUS \"INBOX\" (UIDNEXT " + std::to_string(taken->size() + 1) + ")\r\n" + tagged(c, "OK done")};
    return std::nullopt;
  };
}

}  // namespace korvanta::testkit
