#pragma once
// A pull reader of JSON text for the records of a backup folder: the caller walks objects member
// by member and reads each value with the type it expects, so a value of the wrong type, a member
// named twice or a missing member fails with a text that names it and ends with the position
// where reading stopped ("... at line 3 column 14").
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

namespace korvanta {

class JsonReadError : public std::runtime_error {
 public:
  enum class Kind {
    Malformed,  // not JSON of the shape asked for
    TooLarge,   // a value of more bytes than the reader's bound
    NotUtf8,    // a string that is not valid UTF-8
    Unreadable  // the text's source could not be read
  };
  explicit JsonReadError(const std::string& what, Kind kind = Kind::Malformed) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Gives the reader more text: fills up to `room` bytes at `into` and answers how many it filled,
// 0 at the end of the text; a failure to read throws (JsonReadError of the kind Unreadable).
using JsonSource = std::function<std::size_t(char* into, std::size_t room)>;

// The bound of one string or number that a reader of a source takes in: each stands whole in its window.
inline constexpr std::size_t kJsonTokenBound = std::size_t{1} << 20;

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}
  // Reads the text from `source` through a window of a few times `token_bound` bytes: a string
  // of more bytes than the bound (as written, escapes counted) fails with the kind TooLarge.
  explicit JsonReader(JsonSource source, std::size_t token_bound = kJsonTokenBound);

  // How many bytes of the text lie before the reader's position.
  std::uint64_t offset() const { return passed_ + pos_; }

  // '{' of an object; then next_key() gives each member's key (the reader then stands before the
  // value) until it returns false at the closing '}'.
  void begin_object();
  bool next_key(std::string& key);
  // '[' of an array; then next_element() is true while another element follows.
  void begin_array();
  bool next_element();

  std::string read_string();
  std::uint64_t read_u64();
  std::uint32_t read_u32();
  bool read_bool();
  // An integer in the signed 64-bit range; a fraction or an exponent fails.
  std::int64_t read_i64();
  // Whether an object or an array begins next; reads nothing, fails at the end of the text.
  bool at_object();
  bool at_array();
  // Fails with "invalid type: <what stands next>, expected <expected>".
  [[noreturn]] void fail_type(const std::string& expected);
  // Reads a null that stands next and returns true; otherwise reads nothing.
  bool take_null();
  void skip_value();
  // Only white space may follow the top-level value.
  void finish();

  [[noreturn]] void fail(const std::string& what, JsonReadError::Kind kind = JsonReadError::Kind::Malformed) const;

 private:
  // With a source: moves the window on once less than a token's bound of it is left ahead (the
  // test stands here, where every token makes it).
  void refill() {
    if (!at_end_ && text_.size() - pos_ < token_bound_ + 2) move_window();
  }
  void move_window();
  // Fails where the text ran out within a token: the end of the text, or of the window past a
  // token longer than the bound.
  [[noreturn]] void fail_at_end(const char* what) const;
  // The end of the number that stands at the reader's position; npos when none stands there.
  std::size_t number_end_here() const;
  void skip_white_space();
  char peek();
  void expect(char c, const char* what);
  std::string parse_string_token();
  // Reads the string token that stands next into `out` (a std::string, or a sink that drops it).
  template <class Out>
  void scan_string_token(Out& out);
  std::string describe_next_value();
  std::uint64_t read_digits(std::size_t start, std::uint64_t limit);
  void skip_literal();

  std::string_view text_;
  std::size_t pos_ = 0;
  JsonSource source_;        // none: `text_` is the whole text
  std::string window_;       // with a source: the text from `passed_` on that `text_` shows
  std::size_t token_bound_ = 0;
  bool at_end_ = true;       // the source has nothing more
  std::uint64_t passed_ = 0;  // bytes before the window, with their lines and the last one's columns
  std::size_t passed_lines_ = 0;
  std::size_t passed_column_ = 0;
  // Per open container: whether a member or element has been read yet.
  std::string first_;
};

// A source that reads the open file `fd` from where it stands (the file stays the caller's).
JsonSource json_file_source(int fd);

// The value of an object member as a text; any other type, null included, fails.
std::string read_json_string(JsonReader& reader);

// Tracks the members of one object: a member named twice fails with "duplicate field `x`".
class MemberSet {
 public:
  void seen(JsonReader& reader, const std::string& key);
  bool has(const std::string& key) const { return keys_.contains(key); }
  // Fails with "missing field `x`" when the member was not read.
  void require(JsonReader& reader, const std::string& key) const;

 private:
  std::unordered_set<std::string> keys_;
};

}  // namespace korvanta
