#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/client_limits.hpp"
#include "mail/imap_transport.hpp"

namespace korvanta {

// The literal length a response line announces at its end ("... {123}\r\n" or "{123+}"), if any.
std::optional<std::uint64_t> announced_literal(std::string_view line);

// The reader's buffer: large enough that a stream of small answers takes few reads.
inline constexpr std::size_t kReadBufferBytes = 256 * 1024;

// Reads IMAP response lines through a buffer of kReadBufferBytes within the client's bounds
// (client_limits.hpp). A line that announces a literal is read together with the literal's bytes
// and the rest of the line. Every read belongs to the answer begun last, which has its deadline
// and a budget of kLongestResponse bytes.
class ResponseReader {
 public:
  explicit ResponseReader(ByteStream& stream) : stream_(&stream) {}

  // Starts an answer whose reads end at `deadline`.
  void begin_answer(const Deadline& deadline);

  // One line up to and including LF, of at most `longest` bytes; a longer one is a Limit failure
  // "server {what} longer than ...". Throws ImapFailure (ConnectionLost) at the end of the stream.
  std::string read_line(std::size_t longest, std::string_view what);
  // The first `kept` bytes of one line up to and including LF; the rest of a longer line is passed
  // over, up to kLongestLine bytes in all (beyond them a Limit failure "server line longer than ...").
  std::string read_cut_line(std::size_t kept);
  // One whole response line with its literals inline: each stretch of line text at most
  // kLongestLine bytes, each literal at most kLargestMessage.
  std::string read_response_line();

 private:
  void fill();
  void take(std::size_t bytes);
  void read_literal(std::string& line, std::uint64_t length);

  ByteStream* stream_;
  std::vector<char> buffer_ = std::vector<char>(kReadBufferBytes);
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  Deadline deadline_;
  std::uint64_t budget_ = kLongestResponse;
};

}  // namespace korvanta
