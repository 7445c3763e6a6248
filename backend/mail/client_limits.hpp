#pragma once
// The bounds of what the client reads from a server, in one place. A server that goes beyond one
// ends the command with an ImapFailure of kind Limit whose text names the bound; the session is
// then no longer used.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mail/imap_error.hpp"

namespace korvanta {

inline constexpr std::uint64_t kMiB = 1024 * 1024;

// The largest message the client takes from a server: a literal announced longer is refused before
// any of its bytes are read.
inline constexpr std::uint64_t kLargestMessage = 256 * kMiB;
// One response line outside its literals; a SEARCH answer of a folder with millions of messages
// is one line.
inline constexpr std::size_t kLongestLine = 64 * kMiB;
// Every byte of the answer to one command, untagged responses that the client passes over
// included: one message of the largest size with its line.
inline constexpr std::uint64_t kLongestResponse = kLargestMessage + kLongestLine;
// What is taken of the greeting line and of each line of the ID reply, CRLF included; the rest of a
// longer line is passed over.
inline constexpr std::size_t kLongestGreeting = 8192;
// The time a whole answer (the greeting, the reply to one command) may take, however its bytes
// trickle in; each wait for the next bytes is besides bounded by the socket's idle time-out.
inline constexpr std::chrono::milliseconds kResponseDeadline = std::chrono::minutes(10);

// "server {what} longer than {limit}", e.g. "server line longer than 64 MiB".
ImapFailure too_long(std::string_view what, std::uint64_t limit);

// "server answer not complete within {allowed}", e.g. "... within 10 minutes".
ImapFailure too_slow(std::chrono::milliseconds allowed);

}  // namespace korvanta
