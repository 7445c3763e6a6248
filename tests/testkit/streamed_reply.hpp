#pragma once
// Answers of hundreds of MB for the scripted IMAP server, made as they are sent so that they cost
// the server no memory of their size, optionally at a rate; and a destination that takes APPENDs
// without keeping them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testkit/fake_mailbox.hpp"

namespace korvanta::testkit {

// One piece of a streamed reply: its text, then `filler` bytes of 'x'.
struct Streamed {
  std::string text;
  std::uint64_t filler = 0;
};

// The pieces in order, the filler a MiB at a time; with `bytes_per_second`, no faster than that.
FakeReply streamed(std::vector<Streamed> items, std::uint64_t bytes_per_second = 0);

// A source of `count` messages of `size` bytes each (UIDs 1 on, each with the Message-Id
// <big{uid}@x>), listed as `declared` bytes, their bodies streamed as they are asked for.
FakeMailbox::Scenario streamed_source(std::uint32_t count, std::uint64_t size, std::uint64_t declared,
                                      std::uint64_t bytes_per_second = 0);

// The UID set of a "UID FETCH set items" command.
std::string uid_set_of(const ImapCommand& c);

// A destination that takes each APPEND without keeping its message: the sizes it took, and a
// STATUS that counts them.
struct TakingDestination {
  std::shared_ptr<std::vector<std::size_t>> taken = std::make_shared<std::vector<std::size_t>>();
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
  FakeMailbox::Scenario scenario() const;
};

}  // namespace korvanta::testkit
