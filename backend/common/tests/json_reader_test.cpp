#include "common/json_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace korvanta {
namespace {

// A record as the backup folder's files hold them: {"uid": u64, "name": text, "kept": bool}, with
// members in any order, others skipped. Answers what it read, or the reader's failure text.
std::string read_record(JsonReader&& reader) {
  try {
    MemberSet members;
    std::string key, out;
    reader.begin_object();
    while (reader.next_key(key)) {
      members.seen(reader, key);
      if (key == "uid")
        out += "uid=" + std::to_string(reader.read_u64()) + ";";
      else if (key == "name")
        out += "name=" + read_json_string(reader) + ";";
      else if (key == "kept")
        out += std::string("kept=") + (reader.read_bool() ? "1" : "0") + ";";
      else
        reader.skip_value();
    }
    members.require(reader, "uid");
    reader.finish();
    return out;
  } catch (const JsonReadError& e) {
    return std::string("! ") + e.what();
  }
}

// A source that hands out `text` a few bytes at a time, as a slow file would.
JsonSource trickle(std::string text, std::size_t step = 3) {
  return [text = std::move(text), at = std::size_t{0}, step](char* into, std::size_t room) mutable {
    std::size_t n = std::min({step, room, text.size() - at});
    text.copy(into, n, at);
    at += n;
    return n;
  };
}

TEST(JsonReader, ReadsRecordsAndNamesWhereReadingStopped) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::string deep = "{\"uid\": 1, \"x\": " + std::string(200, '[') + std::string(200, ']') + "}";
  const Case cases[] = {
      {R"({"uid": 7, "name": "a\"b\u00e9\ud83d\ude00", "kept": true})", "uid=7;name=a\"b\u00e9\U0001F600;kept=1;"},
      {"{\n  \"x\": {\"y\": [1, -2.5e3, null, \"s\", false]},\n  \"uid\": 18446744073709551615\n}",
       "uid=18446744073709551615;"},
      {R"({"uid": 1, "uid": 2})", "! duplicate field `uid` at line 1 column 17"},
      {R"({"name": "n"})", "! missing field `uid` at line 1 column 13"},
      {"{\n\"uid\": \"7\"}", "! invalid type: string \"7\", expected u64 at line 2 column 7"},
      {R"({"uid": -1})", "! invalid type: integer `-1`, expected u64 at line 1 column 8"},
      {R"({"uid": 1.5})", "! invalid type: floating point `1.5`, expected u64 at line 1 column 8"},
      {R"({"uid": 18446744073709551616})", "! number out of range at line 1 column 8"},
      {R"({"uid": 1, "kept": null})", "! invalid type: null, expected a boolean at line 1 column 19"},
      {R"({"uid": 1} x)", "! trailing characters at line 1 column 11"},
      {R"({"uid": 1,})", "! key must be a string at line 1 column 10"},
      {R"({"uid" 1})", "! expected `:` at line 1 column 7"},
      {R"({"uid": 1)", "! EOF while parsing a value at line 1 column 9"},
      {"{\"uid\": 1, \"name\": \"a\x01\"}",
       "! control character (\\u0000-\\u001F) found while parsing a string at line 1 column 22"},
      {"{\"uid\": 1, \"name\": \"a\xff\"}", "! invalid UTF-8 in a string at line 1 column 21"},
      {R"({"uid": 1, "name": "\ud800x"})", "! unexpected end of hex escape at line 1 column 26"},
      {R"({"uid": 1, "name": "\q"})", "! invalid escape at line 1 column 22"},
      {"[1]", "! invalid type: sequence, expected a map at line 1 column 0"},
      {deep, "! recursion limit exceeded at line 1 column 144"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_record(JsonReader(c.text)), c.expected) << c.text;
    // Read through a window a few times smaller than the text, each failure names the same place.
    EXPECT_EQ(read_record(JsonReader(trickle(c.text), 32)), c.expected) << c.text;
  }
}

TEST(JsonReader, ASourceTakesAStringUpToItsBoundAndRefusesALongerOne) {
  constexpr std::size_t kBound = 64;
  const std::string padding(5 * kBound, ' ');  // white space beyond a window is passed over
  for (std::size_t length : {kBound - 1, kBound, kBound + 1, 10 * kBound}) {
    std::string name(length, 'n');
    std::string text = "{" + padding + "\"uid\": 3,\n\"name\": \"" + name + "\"}" + padding;
    JsonReader reader(trickle(text, 1000), kBound);
    std::string got = read_record(std::move(reader));
    if (length <= kBound) {
      EXPECT_EQ(got, "uid=3;name=" + name + ";") << length;
      continue;
    }
    EXPECT_EQ(got.substr(0, got.find(" at ")), "! a value longer than 64 bytes") << length;
    try {
      JsonReader again(trickle(text), kBound);
      again.begin_object();
      std::string key;
      while (again.next_key(key)) again.skip_value();
      ADD_FAILURE() << "read " << length;
    } catch (const JsonReadError& e) {
      EXPECT_EQ(e.kind(), JsonReadError::Kind::TooLarge);
    }
  }
}

TEST(JsonReader, ATokenAfterWhiteSpaceIsReadWholeWhereverTheWindowEnds) {
  constexpr std::size_t kBound = 32;
  const std::string name(kBound, 'n');
  for (std::size_t blanks = 0; blanks <= 3 * kBound; ++blanks) {
    std::string text = "{\"uid\": 3," + std::string(blanks, '\n') + "\"name\": \"" + name + "\"," +
                       std::string(blanks, ' ') + "\"kept\": false}";
    EXPECT_EQ(read_record(JsonReader(trickle(text, 7), kBound)), "uid=3;name=" + name + ";kept=0;") << blanks;
  }
}

// Strings are scanned eight bytes at a time: whatever ends a plain run is found at every place in
// or across those steps, and a failure there names its column, after lines passed in the window.
TEST(JsonReader, WhatEndsAStringsPlainRunIsFoundAtEveryPlace) {
  struct Case {
    std::string in, out;  // `out` "!" + the column past the text before it
  };
  const Case cases[] = {{"\\\"", "\""}, {"\\u00e9", "\u00e9"}, {"\u00e9", "\u00e9"}, {"\xF0\x9F\x93\xA7", "\U0001F4E7"},
                        {"\x01", "!control"},   {"\xff", "!UTF-8"},     {"\x7f", "\x7f"}};
  for (const Case& c : cases)
    for (std::size_t at = 0; at <= 17; ++at) {
      std::string before(at, 'a'), after(9, 'b');
      std::string lines = std::string(at % 3, '\n') + std::string(300 + at, ' ');  // past a window
      std::string text = "{" + lines + "\"uid\": 1, \"name\": \"" + before + c.in + after + "\"}";
      std::string expected = "uid=1;name=" + before + c.out + after + ";";
      if (c.out[0] == '!') {
        std::size_t place = text.size() - c.in.size() - after.size() - 2;  // before `"}`
        std::size_t line_start = text.find_last_of('\n', place);
        std::size_t column = place - (line_start == std::string::npos ? 0 : line_start + 1);
        expected = std::string("! ") + (c.out == "!control" ? "control character (\\u0000-\\u001F) found while parsing a string"
                                                            : "invalid UTF-8 in a string") +
                   " at line " + std::to_string(1 + at % 3) + " column " + std::to_string(column + (c.out == "!control"));
      }
      EXPECT_EQ(read_record(JsonReader(text)), expected) << at << " " << testing::PrintToString(c.in);
      EXPECT_EQ(read_record(JsonReader(trickle(text, 5), 64)), expected) << at << " " << testing::PrintToString(c.in);
    }
}

}  // namespace
}  // namespace korvanta
