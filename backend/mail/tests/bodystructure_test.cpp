// The node reader, the FETCH answers read with it and the attachment decision on BODYSTRUCTURE.
#include <gtest/gtest.h>

#include "mail/attachment_rule.hpp"
#include "mail/response_data.hpp"

namespace korvanta {
namespace {

std::optional<BodyNode> read(std::string_view bytes) {
  ReaderPosition pos{bytes};
  return read_response_item(pos);
}

std::string nested(int depth) { return std::string(depth, '(') + std::string(depth, ')'); }

TEST(NodeReader, ReadsAtomsStringsLiteralsAndLists) {
  auto text = read(R"(("text" "plain" ("charset" "utf-8") NIL NIL "7bit" 1234 20 NIL NIL NIL NIL))");
  ASSERT_TRUE(text && text->is_list());
  EXPECT_EQ(text->items.size(), 12u);
  EXPECT_EQ(node_text(text->items[3]), std::nullopt);  // NIL
  EXPECT_EQ(node_number(text->items[6]), 1234u);
  EXPECT_EQ(find_param(&text->items[2], "charset"), "utf-8");

  for (std::string_view literal : {"{5}\r\nhello", "{5+}\r\nhello", "{5}hello"}) {
    auto node = read(literal);
    ASSERT_TRUE(node) << literal;
    EXPECT_EQ(node->kind, BodyNode::Kind::String);
    EXPECT_EQ(node_text(*node), "hello");
  }
  EXPECT_EQ(node_text(*read(R"("a\"b\\c")")), "a\"b\\c");
  EXPECT_EQ(node_text(*read("\"NIL\"")), "NIL");  // a string NIL is text
  EXPECT_EQ(node_text(*read("nil")), std::nullopt);
  EXPECT_EQ(node_text(*read("\\Seen[x]")), "\\Seen[x]");
  EXPECT_EQ(node_number(*read("+42")), 42u);
  EXPECT_EQ(node_number(*read("18446744073709551616")), std::nullopt);
  EXPECT_EQ(node_text(*read("\"\xff\"")), "\xEF\xBF\xBD");

  for (std::string_view bad : {"\"open", "\"ends with\\", ")", "{5}\r\nhell", "{}x", "{-1}x", "{+}x", "{5", "(a b",
                               "{99999999999999999999}x"})
    EXPECT_FALSE(read(bad)) << bad;
}

TEST(NodeReader, NestingStopsAtFiftyLevels) {
  EXPECT_TRUE(read(nested(50)));
  EXPECT_FALSE(read(nested(51)));
  ReaderPosition pos{"(a) (b)"};
  EXPECT_TRUE(read_response_item(pos));
  EXPECT_TRUE(read_response_item(pos));
  EXPECT_EQ(pos.depth, 0);
  EXPECT_FALSE(read_response_item(pos));
}

TEST(NodeReader, FindParamReadsRfc2231NamesAndSkipsNil) {
  auto params = read(R"(("FILENAME*0*" "a.pdf" "name" NIL "Name" "b.pdf" "last"))");
  EXPECT_EQ(find_param(&*params, "filename"), "a.pdf");
  EXPECT_EQ(find_param(&*params, "name"), "b.pdf");
  EXPECT_EQ(find_param(&*params, "last"), std::nullopt);
  EXPECT_EQ(find_param(nullptr, "name"), std::nullopt);
}

// Structures as Dovecot 2.3 sends them for the seeded corpus, and the edge cases of the test.
TEST(FetchAnswer, ContentsAreKeptByteForByteAndTheFirstOfAMessageCounts) {
  const std::string eight_bit = "Subject: \xff\xfe Gr\xc3\xbc\xc3\r\n\r\n\x80 body\r\n";
  const std::string raw = "* 1 FETCH (UID 7 BODY[] {" + std::to_string(eight_bit.size()) + "}\r\n" + eight_bit +
                          " RFC822 \"second\")\r\n"
                          "* 2 FETCH (UID 8 RFC822 NIL)\r\n"
                          "* 3 FETCH (UID 9 BODY[]<0> \"partial\" RFC822.SIZE 512)\r\n"
                          "* 4 FETCH (UID 4294967296 BODY[] (\"a list\"))\r\n"
                          "* 5 EXISTS\r\n";
  std::vector<FetchedMessage> got;
  read_fetch(raw, got);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].uid, 7u);
  EXPECT_EQ(got[0].content, eight_bit);
  EXPECT_EQ(got[1].uid, 8u);
  EXPECT_EQ(got[1].content, std::nullopt);
  EXPECT_EQ(got[2].content, "partial");
  EXPECT_EQ(got[2].rfc822_size, 512u);
  EXPECT_EQ(got[3].sequence, 4u);
  EXPECT_EQ(got[3].uid, std::nullopt);  // above 32 bits
  EXPECT_EQ(got[3].content, std::nullopt);
}

TEST(AttachmentTest, DecisionTable) {
  const std::string png_related =
      R"((("text" "html" ("charset" "utf-8") NIL NIL "7bit" 26 0 NIL NIL NIL NIL)("image" "png" ("name" "pic.png") "<pic>" NIL "base64" SIZE NIL NIL NIL NIL) "related" ("boundary" "rel") NIL NIL NIL))";
  auto with_size = [&](const char* size) {
    std::string s = png_related;
    return s.replace(s.find("SIZE"), 4, size);
  };
  struct Case {
    const char* name;
    std::string structure;
    bool expected;
  } cases[] = {
      // captured from Dovecot
      {"plain text", R"(("text" "plain" ("charset" "utf-8") NIL NIL "7bit" 8 1 NIL NIL NIL NIL))", false},
      {"mixed with pdf attachment",
       R"((("text" "plain" ("charset" "utf-8") NIL NIL "7bit" 13 0 NIL NIL NIL NIL)("application" "pdf" ("name" "report.pdf") NIL NIL "base64" 20 NIL ("attachment" ("filename" "report.pdf")) NIL NIL) "mixed" ("boundary" "mix") NIL NIL NIL))",
       true},
      {"related, small image", with_size("2740"), false},
      {"related, large image", with_size("136846"), true},
      {"signed", R"((("text" "plain" ("charset" "utf-8") NIL NIL "7bit" 12 0 NIL NIL NIL NIL)("application" "pkcs7-signature" ("name" "smime.p7s") NIL NIL "base64" 20 NIL ("attachment" ("filename" "smime.p7s")) NIL NIL) "signed" ("protocol" "application/pkcs7-signature" "micalg" "sha-256" "boundary" "sig") NIL NIL NIL))", false},
      {"alternative", R"((("text" "plain" ("charset" "utf-8") NIL NIL "7bit" 2 0 NIL NIL NIL NIL)("text" "html" ("charset" "utf-8") NIL NIL "7bit" 9 0 NIL NIL NIL NIL) "alternative" ("boundary" "alt") NIL NIL NIL))", false},
      {"forwarded message", R"((("text" "plain" ("charset" "us-ascii") NIL NIL "7bit" 16 0 NIL NIL NIL NIL)("message" "rfc822" NIL NIL NIL "7bit" 51 (NIL "inner" ((NIL NIL "c" "example.test")) ((NIL NIL "c" "example.test")) ((NIL NIL "c" "example.test")) NIL NIL NIL NIL NIL) ("text" "plain" ("charset" "us-ascii") NIL NIL "7bit" 11 0 NIL NIL NIL NIL) 3 NIL NIL NIL NIL) "mixed" ("boundary" "fwd") NIL NIL NIL))", true},
      {"inline image, small", R"(("image" "jpeg" ("name" "photo.jpg") NIL NIL "base64" 412 NIL ("inline" ("filename" "photo.jpg")) NIL NIL))", false},
      // edge cases
      {"related image of 99999 bytes", with_size("99999"), false},
      {"related image of 100000 bytes", with_size("100000"), true},
      {"related image inside alternative",
       R"(((("text" "plain" NIL NIL NIL "7bit" 1 1)("image" "png" ("name" "p.png") NIL NIL "base64" 99999) "alternative") ("text" "html" NIL NIL NIL "7bit" 1 1) "related"))",
       false},
      {"inline image of 100000 bytes", R"(("image" "png" NIL NIL NIL "base64" 100000 NIL ("inline" ("filename" "a.png"))))", true},
      {"inline pdf", R"(("application" "pdf" NIL NIL NIL "base64" 10 NIL ("inline" ("filename" "a.pdf"))))", true},
      {"pgp-encrypted", R"(("application" "pgp-encrypted" ("name" "x") NIL NIL "7bit" 10 NIL ("attachment" NIL)))", false},
      {"pgp signature with attachment disposition", R"(("application" "pgp-signature" NIL NIL NIL "7bit" 10 NIL ("attachment" NIL)))", false},
      {"message inline without name", R"(("message" "rfc822" NIL NIL NIL "7bit" 5 NIL ("text" "plain" NIL NIL NIL "7bit" 1 1) 1 NIL ("inline" NIL)))", false},
      {"message global", R"(("message" "global" NIL NIL NIL "8bit" 5 NIL ("text" "plain" NIL NIL NIL "7bit" 1 1) 1))", true},
      {"body parameter NAME", R"(("application" "octet-stream" ("NAME" "x.bin") NIL NIL "base64" 10))", true},
      {"disposition filename*0*", R"(("application" "zip" NIL NIL NIL "base64" 10 NIL ("unknown" ("filename*0*" "utf-8''a.zip"))))", true},
      {"body parameter filename only", R"(("application" "zip" ("filename" "a.zip") NIL NIL "base64" 10 NIL NIL))", false},
      {"made-up disposition clears content id", R"(("image" "png" ("name" "a.png") "<cid>" NIL "base64" 10 NIL ("fancy" NIL)))", true},
      {"content id makes a small image embedded", R"(("image" "png" ("name" "a.png") "<cid>" NIL "base64" 10 NIL NIL))", false},
      {"disposition type NIL keeps its parameters", R"(("application" "zip" NIL NIL NIL "base64" 10 NIL (NIL ("filename" "a.zip"))))", true},
      {"short BODY form with name", R"(("application" "pdf" ("name" "a.pdf") NIL NIL "base64" 10))", true},
      {"text part with attachment disposition", R"(("text" "plain" NIL NIL NIL "7bit" 1 1 NIL ("attachment" NIL)))", true},
      {"not a list", "NIL", false},
  };
  for (const auto& c : cases) {
    auto node = read(c.structure);
    ASSERT_TRUE(node) << c.name;
    EXPECT_EQ(has_attachment(*node), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace korvanta
