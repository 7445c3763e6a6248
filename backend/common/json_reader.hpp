#pragma once
// A pull reader of JSON text for the records of a backup folder: the caller walks objects member
// by member and reads each value with the type it expects, so a value of the wrong type, a member
// named twice or a missing member fails with a text that names it and ends with the position
// where reading stopped ("... at line 3 column 14").
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

namespace korvanta {

class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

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

  [[noreturn]] void fail(const std::string& what) const;

 private:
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
  // Per open container: whether a member or element has been read yet.
  std::string first_;
};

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
