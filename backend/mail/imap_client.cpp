#include "mail/imap_client.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "common/ascii.hpp"
#include "common/base64.hpp"
#include "common/utf8.hpp"
#include "mail/imap_error.hpp"

namespace korvanta {

namespace {

// The literal length a response line announces at its end ("... {123}\r\n"), if any.
bool announced_literal(std::string_view line, std::uint64_t& length) {
  std::size_t end = line.size();
  if (end > 0 && line[end - 1] == '\n') --end;
  if (end > 0 && line[end - 1] == '\r') --end;
  if (end == 0 || line[end - 1] != '}') return false;
  std::size_t open = line.rfind('{', end - 1);
  if (open == std::string_view::npos) return false;
  std::string_view digits = line.substr(open + 1, end - 1 - open - 1);
  if (!digits.empty() && digits.back() == '+') digits.remove_suffix(1);
  auto value = parse_decimal_u64(digits);
  if (value) length = *value;
  return value.has_value();
}

std::string server_words(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text.empty() ? std::string("no explanation given") : utf8_lossy(text);
}

bool starts_with_tag(std::string_view line, std::string_view tag) {
  return line.size() > tag.size() && line.substr(0, tag.size()) == tag && line[tag.size()] == ' ';
}

// A line "tag OK|NO|BAD ..." of a command that is not the one awaited (a late reply).
bool is_foreign_completion(std::string_view line) {
  std::size_t sp = line.find(' ');
  if (sp == std::string_view::npos || sp == 0) return false;
  std::string_view rest = line.substr(sp + 1);
  for (std::string_view s : {"OK", "NO", "BAD"})
    if (rest.size() > s.size() && ascii_eq_ignore_case(rest.substr(0, s.size()), s) &&
        (rest[s.size()] == ' ' || rest[s.size()] == '\r' || rest[s.size()] == '\n'))
      return true;
  return false;
}

}  // namespace

void ResponseReader::fill() {
  if (begin_ == end_) begin_ = end_ = 0;
  if (end_ == buffer_.size()) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  std::size_t n = stream_->read_some(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) throw ImapFailure(ImapErrorKind::ConnectionLost, "Connection Lost");
  end_ += n;
}

std::string ResponseReader::read_line() {
  std::string line;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (lf) {
      std::size_t len = static_cast<std::size_t>(lf - start) + 1;
      line.append(start, len);
      begin_ += len;
      return line;
    }
    line.append(start, end_ - begin_);
    begin_ = end_;
    fill();
  }
}

std::string ResponseReader::read_response_line() {
  std::string line = read_line();
  std::uint64_t length = 0;
  std::size_t checked = 0;  // the part of `line` whose literals have been read
  while (announced_literal(std::string_view(line).substr(checked), length)) {
    while (length > 0) {
      if (begin_ == end_) fill();
      std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(length, end_ - begin_));
      line.append(buffer_.data() + begin_, take);
      begin_ += take;
      length -= take;
    }
    checked = line.size();
    line += read_line();
  }
  return line;
}

Completion parse_completion(std::string_view rest) {
  std::size_t sp = rest.find_first_of(" \r\n");
  std::string_view status = rest.substr(0, sp);
  std::string text = server_words(sp == std::string_view::npos ? std::string_view() : rest.substr(sp));
  if (ascii_eq_ignore_case(status, "OK")) return {Completion::Status::Ok, text};
  if (ascii_eq_ignore_case(status, "NO")) return {Completion::Status::No, text};
  if (ascii_eq_ignore_case(status, "BAD")) return {Completion::Status::Bad, text};
  throw ImapFailure(ImapErrorKind::Parse, "Unable to parse status response");
}

void require_ok(const Completion& c, const SecretMask& mask) {
  if (c.status == Completion::Status::No) throw ImapFailure(ImapErrorKind::No, "No Response: " + mask.apply(c.text));
  if (c.status == Completion::Status::Bad) throw ImapFailure(ImapErrorKind::Bad, "Bad Response: " + mask.apply(c.text));
}

std::string ImapClient::send(std::string_view text) {
  std::string tag = fmt::format("a{}", ++tag_counter_);
  std::string line;
  line.reserve(tag.size() + text.size() + 3);
  line.append(tag).append(" ").append(text).append("\r\n");
  stream_->write_all(line);
  return tag;
}

template <typename OnContinue>
Completion ImapClient::collect(const std::string& tag, std::string* raw, OnContinue on_continue) {
  for (;;) {
    std::string line = reader_.read_response_line();
    if (starts_with_tag(line, tag)) return parse_completion(std::string_view(line).substr(tag.size() + 1));
    if (line[0] == '*') {
      if (raw) raw->append(line);
    } else if (line[0] == '+') {
      on_continue(line);
    } else if (!is_foreign_completion(line) && raw) {
      raw->append(line);  // a stray line: kept with the untagged data, where readers skip it
    }
  }
}

std::string ImapClient::command(std::string_view text) {
  std::string tag = send(text);
  std::string raw;
  Completion done = collect(tag, &raw, [](const std::string&) {
    throw ImapFailure(ImapErrorKind::Parse, "Encountered unexpected parse response");
  });
  require_ok(done, mask_);
  return raw;
}

void ImapClient::authenticate_xoauth2(std::string_view initial_response, int max_continuations) {
  std::string tag = send("AUTHENTICATE XOAUTH2");
  int continuations = 0;
  std::string answer = std::string(initial_response) + "\r\n";
  Completion done = collect(tag, nullptr, [&](const std::string& line) {
    std::string_view rest = std::string_view(line).substr(1);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!rest.empty() && !base64_decode(rest))
      throw ImapFailure(ImapErrorKind::Parse, "Unable to parse authentication response");
    if (++continuations > max_continuations)
      throw ImapFailure(ImapErrorKind::Parse,
                        fmt::format("the server asked for more than {} authentication continuations", max_continuations));
    stream_->write_all(answer);
  });
  require_ok(done, mask_);
}

std::string quote_imap_string(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    if (c == '\r' || c == '\n')
      throw ImapFailure(ImapErrorKind::InvalidInput,
                        fmt::format("Invalid character in input: '{}'", c == '\r' ? "\\r" : "\\n"));
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace korvanta
