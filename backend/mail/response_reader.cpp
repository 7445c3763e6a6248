#include "mail/response_reader.hpp"

#include <algorithm>
#include <cstring>

#include "common/ascii.hpp"
#include "mail/client_limits.hpp"
#include "mail/imap_error.hpp"

namespace korvanta {

namespace {

// Room kept behind a literal for the rest of its line, so that a message of the largest size is
// not copied once more when its closing parenthesis arrives.
constexpr std::size_t kLineTail = 4096;

// How far a literal's room is made ready ahead of the bytes that have arrived.
constexpr std::size_t kLiteralPiece = 1 << 20;

}  // namespace

std::optional<std::uint64_t> announced_literal(std::string_view line) {
  std::size_t end = line.size();
  if (end > 0 && line[end - 1] == '\n') --end;
  if (end > 0 && line[end - 1] == '\r') --end;
  if (end == 0 || line[end - 1] != '}') return std::nullopt;
  std::size_t open = line.rfind('{', end - 1);
  if (open == std::string_view::npos) return std::nullopt;
  std::string_view digits = line.substr(open + 1, end - 1 - open - 1);
  if (!digits.empty() && digits.back() == '+') digits.remove_suffix(1);
  return parse_decimal_u64(digits);
}

void ResponseReader::begin_answer(const Deadline& deadline) {
  deadline_ = deadline;
  budget_ = kLongestResponse;
}

void ResponseReader::fill() {
  if (begin_ == end_) begin_ = end_ = 0;
  if (end_ == buffer_.size()) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  std::size_t n = stream_->read_some(buffer_.data() + end_, buffer_.size() - end_, deadline_);
  if (n == 0) throw ImapFailure(ImapErrorKind::ConnectionLost, "Connection Lost");
  end_ += n;
}

// Counts bytes taken from the buffer against the answer's budget.
void ResponseReader::take(std::size_t bytes) {
  if (bytes > budget_) throw too_long("response", kLongestResponse);
  budget_ -= bytes;
  begin_ += bytes;
}

std::string ResponseReader::read_line(std::size_t longest, std::string_view what) {
  std::string line;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    std::size_t available = end_ - begin_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    std::size_t len = lf ? static_cast<std::size_t>(lf - start) + 1 : available;
    // Without its LF yet, a line of `longest` bytes is already longer than allowed.
    if (line.size() + len + (lf ? 0 : 1) > longest) throw too_long(what, longest);
    line.append(start, len);
    take(len);
    if (lf) return line;
    fill();
  }
}

std::string ResponseReader::read_cut_line(std::size_t kept) {
  std::string line;
  std::size_t seen = 0;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    std::size_t available = end_ - begin_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    std::size_t len = lf ? static_cast<std::size_t>(lf - start) + 1 : available;
    if (seen + len + (lf ? 0 : 1) > kLongestLine) throw too_long("line", kLongestLine);
    line.append(start, std::min(len, kept - line.size()));
    seen += len;
    take(len);
    if (lf) return line;
    fill();
  }
}

// What the buffer holds of the literal is copied; the rest is read straight into the line, so a
// large message is copied from the stream once, in reads as large as the stream gives. The line
// grows a piece ahead of what has arrived, so that a literal announced but never sent costs no
// memory of its size.
void ResponseReader::read_literal(std::string& line, std::uint64_t length) {
  if (length > kLargestMessage) throw too_long("literal", kLargestMessage);
  if (length > budget_) throw too_long("response", kLongestResponse);
  line.reserve(line.size() + length + kLineTail);
  std::size_t buffered = static_cast<std::size_t>(std::min<std::uint64_t>(length, end_ - begin_));
  line.append(buffer_.data() + begin_, buffered);
  take(buffered);
  std::size_t done = line.size();
  const std::size_t end = done + static_cast<std::size_t>(length - buffered);
  while (done < end) {
    if (done == line.size()) line.resize(std::min(end, done + kLiteralPiece));
    std::size_t n = stream_->read_some(line.data() + done, line.size() - done, deadline_);
    if (n == 0) throw ImapFailure(ImapErrorKind::ConnectionLost, "Connection Lost");
    budget_ -= n;
    done += n;
  }
}

std::string ResponseReader::read_response_line() {
  std::string line = read_line(kLongestLine, "line");
  std::size_t checked = 0;  // the part of `line` whose literals have been read
  while (auto length = announced_literal(std::string_view(line).substr(checked))) {
    read_literal(line, *length);
    checked = line.size();
    line += read_line(kLongestLine, "line");
  }
  return line;
}

}  // namespace korvanta
