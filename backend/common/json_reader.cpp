// Why a reader of its own beside nlohmann::json: the records of a backup folder (manifests, vault
// headers, recovery files) are read from files a user or another program may have changed, and a
// refusal must say where: every failure names the line and column where reading stopped. A member
// named twice fails instead of the last one winning silently; numbers are read exactly as 64-bit
// integers (a fraction, an exponent or a value out of range fails) instead of passing through a
// double; nesting is bounded (kMaxDepth) and strings must be valid UTF-8. It reads straight from
// the text, member by member, without building a tree, so a manifest of many thousand entries
// costs no second copy of itself.
#include "common/json_reader.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/hex.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {
constexpr std::size_t kMaxDepth = 128;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The end of the JSON number at `pos`, or npos when none stands there.
std::size_t number_end(std::string_view s, std::size_t pos) {
  auto digits = [&](std::size_t p) {
    std::size_t start = p;
    while (p < s.size() && is_digit(s[p])) ++p;
    return p == start ? std::string_view::npos : p;
  };
  if (pos < s.size() && s[pos] == '-') ++pos;
  std::size_t p = digits(pos);
  if (p == std::string_view::npos || (s[pos] == '0' && p - pos > 1)) return std::string_view::npos;
  if (p < s.size() && s[p] == '.') p = digits(p + 1);
  if (p != std::string_view::npos && p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    p = digits(p);
  }
  return p;
}

// Where the characters of a string token go when only its end matters: a skipped value is read
// and checked like any other, without building its text.
struct Discarded {
  void append(std::string_view, std::size_t, std::size_t) {}
  Discarded& operator+=(char) { return *this; }
};

void append_code_point(std::string& out, char32_t cp) { append_utf8(out, cp); }
void append_code_point(Discarded&, char32_t) {}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// A mark in the high bit of each byte of `word` that is zero (and possibly of bytes above one).
std::uint64_t zero_bytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

std::uint64_t word_at(std::string_view s, std::size_t pos) {
  std::uint64_t word;
  std::memcpy(&word, s.data() + pos, sizeof word);
  return word;
}

// Whether any of the eight bytes may end a string's plain run: a quote, a backslash, a control
// character or a byte beyond ASCII (a false yes only sends the bytes to the byte-wise scan).
bool may_end_plain_run(std::uint64_t word) {
  return (zero_bytes(word ^ (kOnes * '"')) | zero_bytes(word ^ (kOnes * '\\')) | ((word - kOnes * 0x20) & ~word) |
          word) & kHighBits;
}

// The end of the run of bytes from `pos` on that a string holds as they stand: up to a quote, a
// backslash or a control character.
std::size_t plain_run_end(std::string_view s, std::size_t pos) {
  while (pos + 8 <= s.size() && !may_end_plain_run(word_at(s, pos))) pos += 8;
  while (pos < s.size() && s[pos] != '"' && s[pos] != '\\' && static_cast<unsigned char>(s[pos]) >= 0x20) ++pos;
  return pos;
}

// The closing quote of the string whose text starts at `pos`, or npos when it is not in `s`.
std::size_t closing_quote(std::string_view s, std::size_t pos) {
  while (pos < s.size()) {
    std::size_t quote = s.find('"', pos);
    if (quote == std::string_view::npos) return quote;
    const void* escape = std::memchr(s.data() + pos, '\\', quote - pos);
    if (!escape) return quote;
    pos = static_cast<std::size_t>(static_cast<const char*>(escape) - s.data()) + 2;
  }
  return std::string_view::npos;
}

// The high bit of exactly each byte of `word` that is zero.
std::uint64_t each_zero_byte(std::uint64_t word) {
  std::uint64_t nonzero = (((word & ~kHighBits) + ~kHighBits) | word) & kHighBits;
  return nonzero ^ kHighBits;
}

// The number of line feeds in `s`, eight bytes at a time (the marks summed by one multiplication).
std::size_t line_feeds(std::string_view s) {
  std::size_t count = 0, pos = 0;
  for (; pos + 8 <= s.size(); pos += 8)
    count += static_cast<std::size_t>(((each_zero_byte(word_at(s, pos) ^ (kOnes * '\n')) >> 7) * kOnes) >> 56);
  return count + static_cast<std::size_t>(std::count(s.begin() + static_cast<std::ptrdiff_t>(pos), s.end(), '\n'));
}

// Where the first byte that starts no valid UTF-8 sequence stands in the run; npos when there is none.
std::size_t invalid_utf8_at(std::string_view run) {
  if (is_valid_utf8(run)) return std::string_view::npos;
  for (std::size_t at = 0; at < run.size();) {
    std::size_t start = at;
    if (!next_code_point(run, at)) return start;
  }
  return std::string_view::npos;
}
}  // namespace

JsonReader::JsonReader(JsonSource source, std::size_t token_bound)
    : source_(std::move(source)), token_bound_(std::max<std::size_t>(token_bound, 16)), at_end_(false) {
  refill();
}

// A string of the bound's bytes stands whole with its two quotes, a number with the byte after it.
void JsonReader::move_window() {
  std::string_view passed = text_.substr(0, pos_);
  if (std::size_t feeds = line_feeds(passed); feeds > 0) {
    passed_lines_ += feeds;
    passed_column_ = passed.size() - 1 - passed.rfind('\n');
  } else {
    passed_column_ += passed.size();
  }
  passed_ += pos_;
  window_.erase(0, pos_);
  pos_ = 0;
  std::size_t kept = window_.size();
  window_.resize(4 * token_bound_);
  while (!at_end_ && kept < 2 * token_bound_) {
    std::size_t n = source_(window_.data() + kept, window_.size() - kept);
    at_end_ = n == 0;
    kept += n;
  }
  window_.resize(kept);
  text_ = window_;
}

std::size_t JsonReader::number_end_here() const {
  // What may belong to a number running on to the end of the window may go on past it.
  if (!at_end_ && text_.find_first_not_of("0123456789+-.eE", pos_) == std::string_view::npos)
    fail_at_end("EOF while parsing a number");
  return number_end(text_, pos_);
}

void JsonReader::fail_at_end(const char* what) const {
  if (!at_end_) fail("a value longer than " + std::to_string(token_bound_) + " bytes", JsonReadError::Kind::TooLarge);
  fail(what);
}

void JsonReader::fail(const std::string& what, JsonReadError::Kind kind) const {
  std::size_t line = 1 + passed_lines_, column = passed_column_;
  for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
    if (text_[i] == '\n') {
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  throw JsonReadError(what + " at line " + std::to_string(line) + " column " + std::to_string(column), kind);
}

void JsonReader::skip_white_space() {
  // Indentation, the common case, is passed over eight blanks at a time.
  constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
  do {
    refill();
    for (std::uint64_t word = 0; pos_ + sizeof word <= text_.size(); pos_ += sizeof word) {
      std::memcpy(&word, text_.data() + pos_, sizeof word);
      if (word != kBlanks) break;
    }
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  } while (pos_ == text_.size() && !at_end_);  // white space beyond the window
  refill();  // the token after the white space stands whole in the window
}

char JsonReader::peek() {
  skip_white_space();
  if (pos_ >= text_.size()) fail("EOF while parsing a value");
  return text_[pos_];
}

void JsonReader::expect(char c, const char* what) {
  if (peek() != c) fail(std::string("expected ") + what);
  ++pos_;
}

void JsonReader::begin_object() {
  if (peek() != '{') fail("invalid type: " + describe_next_value() + ", expected a map");
  ++pos_;
  if (first_.size() >= kMaxDepth) fail("recursion limit exceeded");
  first_.push_back('1');
}

bool JsonReader::next_key(std::string& key) {
  char c = peek();
  if (c == '}') {
    ++pos_;
    first_.pop_back();
    return false;
  }
  if (first_.back() == '0') {
    expect(',', "`,` or `}`");
    c = peek();
  }
  if (c != '"') fail("key must be a string");
  key = parse_string_token();
  expect(':', "`:`");
  first_.back() = '0';
  return true;
}

void JsonReader::begin_array() {
  if (peek() != '[') fail("invalid type: " + describe_next_value() + ", expected a sequence");
  ++pos_;
  if (first_.size() >= kMaxDepth) fail("recursion limit exceeded");
  first_.push_back('1');
}

bool JsonReader::next_element() {
  if (peek() == ']') {
    ++pos_;
    first_.pop_back();
    return false;
  }
  if (first_.back() == '0') expect(',', "`,` or `]`");
  first_.back() = '0';
  return true;
}

template <class Out>
void JsonReader::scan_string_token(Out& out) {
  const std::size_t start = pos_++;  // the opening quote
  // the string must end within the window
  if (!at_end_ && closing_quote(text_, pos_) == std::string_view::npos) fail_at_end("EOF while parsing a string");
  while (true) {
    std::size_t run = plain_run_end(text_, pos_);
    if (std::size_t bad = invalid_utf8_at(text_.substr(pos_, run - pos_)); bad != std::string_view::npos) {
      pos_ += bad;
      fail("invalid UTF-8 in a string", JsonReadError::Kind::NotUtf8);
    }
    out.append(text_, pos_, run - pos_);
    pos_ = run;
    if (pos_ >= text_.size()) fail_at_end("EOF while parsing a string");
    char c = text_[pos_++];
    if (c == '"' && source_ && pos_ - start - 2 > token_bound_) {
      pos_ = start;
      fail("a value longer than " + std::to_string(token_bound_) + " bytes", JsonReadError::Kind::TooLarge);
    }
    if (c == '"') return;
    if (c != '\\') fail("control character (\\u0000-\\u001F) found while parsing a string");
    if (pos_ >= text_.size()) fail_at_end("EOF while parsing a string");
    char e = text_[pos_++];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        auto unit = [&]() {
          if (pos_ + 4 > text_.size()) fail_at_end("EOF while parsing a string");
          char32_t v = 0;
          for (int i = 0; i < 4; ++i) {
            int h = hex_digit_value(text_[pos_++]);
            if (h < 0) fail("invalid escape");
            v = (v << 4) | static_cast<char32_t>(h);
          }
          return v;
        };
        char32_t cp = unit();
        if (cp >= 0xDC00 && cp <= 0xDFFF) fail("lone leading surrogate in hex escape");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u') fail("unexpected end of hex escape");
          pos_ += 2;
          char32_t low = unit();
          if (low < 0xDC00 || low > 0xDFFF) fail("lone leading surrogate in hex escape");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        append_code_point(out, cp);
        break;
      }
      default:
        fail("invalid escape");
    }
  }
}

std::string JsonReader::parse_string_token() {
  std::string out;
  scan_string_token(out);
  return out;
}

std::string JsonReader::describe_next_value() {
  char c = peek();
  if (c == '"') {
    std::size_t saved = pos_;
    std::string s = parse_string_token();
    pos_ = saved;
    return "string \"" + s + "\"";
  }
  if (c == '{') return "map";
  if (c == '[') return "sequence";
  if (text_.substr(pos_).starts_with("null")) return "null";
  if (text_.substr(pos_).starts_with("true")) return "boolean `true`";
  if (text_.substr(pos_).starts_with("false")) return "boolean `false`";
  std::size_t end = number_end_here();
  if (end == std::string_view::npos) fail("expected value");
  std::string_view number = text_.substr(pos_, end - pos_);
  bool fraction = number.find_first_of(".eE") != std::string_view::npos;
  return std::string(fraction ? "floating point `" : "integer `") + std::string(number) + "`";
}

std::string JsonReader::read_string() {
  if (peek() != '"') fail("invalid type: " + describe_next_value() + ", expected a string");
  return parse_string_token();
}

// The digits from pos_ on, at most `limit`; "number out of range" (at `start`) beyond it.
std::uint64_t JsonReader::read_digits(std::size_t start, std::uint64_t limit) {
  std::uint64_t value = 0;
  while (pos_ < text_.size() && is_digit(text_[pos_])) {
    unsigned digit = static_cast<unsigned>(text_[pos_] - '0');
    if (value > (limit - digit) / 10) {
      pos_ = start;
      fail("number out of range");
    }
    value = value * 10 + digit;
    ++pos_;
  }
  return value;
}

std::uint32_t JsonReader::read_u32() {
  peek();  // the window stands still from here on
  std::size_t start = pos_;
  std::uint64_t value = read_u64();
  if (value > UINT32_MAX) {
    pos_ = start;
    fail("number out of range");
  }
  return static_cast<std::uint32_t>(value);
}

bool JsonReader::read_bool() {
  peek();
  for (bool value : {true, false}) {
    std::string_view word = value ? "true" : "false";
    if (text_.substr(pos_).starts_with(word)) {
      pos_ += word.size();
      return value;
    }
  }
  fail("invalid type: " + describe_next_value() + ", expected a boolean");
}

std::uint64_t JsonReader::read_u64() {
  char c = peek();
  std::size_t start = pos_;
  std::size_t end = number_end_here();
  bool plain = end != std::string_view::npos && c != '-' &&
               text_.substr(start, end - start).find_first_of(".eE") == std::string_view::npos;
  if (!plain) fail("invalid type: " + describe_next_value() + ", expected u64");
  return read_digits(start, UINT64_MAX);
}

std::int64_t JsonReader::read_i64() {
  char c = peek();
  std::size_t start = pos_;
  std::size_t end = number_end_here();
  bool plain = end != std::string_view::npos &&
               text_.substr(start, end - start).find_first_of(".eE") == std::string_view::npos;
  if (!plain) fail("invalid type: " + describe_next_value() + ", expected i64");
  bool negative = c == '-';
  if (negative) ++pos_;
  std::uint64_t value = read_digits(start, negative ? std::uint64_t(INT64_MAX) + 1 : std::uint64_t(INT64_MAX));
  return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

bool JsonReader::at_object() { return peek() == '{'; }

bool JsonReader::at_array() { return peek() == '['; }

void JsonReader::fail_type(const std::string& expected) {
  fail("invalid type: " + describe_next_value() + ", expected " + expected);
}

bool JsonReader::take_null() {
  if (peek() != 'n' || !text_.substr(pos_).starts_with("null")) return false;
  pos_ += 4;
  return true;
}

void JsonReader::skip_literal() {
  using namespace std::string_view_literals;
  bool number = is_digit(text_[pos_]) || text_[pos_] == '-';
  for (std::string_view word : {"null"sv, "true"sv, "false"sv}) {
    if (!number && text_.substr(pos_).starts_with(word)) {
      pos_ += word.size();
      return;
    }
  }
  std::size_t end = number_end_here();
  if (end == std::string_view::npos) fail("expected value");
  pos_ = end;
}

void JsonReader::skip_value() {
  char c = peek();
  std::string key;
  if (c == '{') {
    begin_object();
    while (next_key(key)) skip_value();
  } else if (c == '[') {
    begin_array();
    while (next_element()) skip_value();
  } else if (c == '"') {
    Discarded skipped;
    scan_string_token(skipped);
  } else {
    skip_literal();
  }
}

void JsonReader::finish() {
  skip_white_space();
  if (pos_ != text_.size()) fail("trailing characters");
}

JsonSource json_file_source(int fd) {
  return [fd](char* into, std::size_t room) {
    while (true) {
      ssize_t n = ::read(fd, into, room);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR)
        throw JsonReadError(std::error_code(errno, std::generic_category()).message(), JsonReadError::Kind::Unreadable);
    }
  };
}

std::string read_json_string(JsonReader& reader) { return reader.read_string(); }

void MemberSet::seen(JsonReader& reader, const std::string& key) {
  if (!keys_.insert(key).second) reader.fail("duplicate field `" + key + "`");
}

void MemberSet::require(JsonReader& reader, const std::string& key) const {
  if (!keys_.contains(key)) reader.fail("missing field `" + key + "`");
}

}  // namespace korvanta
