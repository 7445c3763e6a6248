// The page table compiled into the program: every file decompresses to its stored size, and
// the policy hashes computed at build time admit exactly the inline scripts of each document.
#include <gtest/gtest.h>

#include "config/embedded_assets.hpp"
#include "config/inline_scripts.hpp"

namespace korvanta {
namespace {

TEST(EmbeddedPages, EntryDocumentsAndTheirScriptHashes) {
  const auto& pages = compiled_pages();
  for (const char* entry : {"/index.html", "/explorer.html", "/print.html"}) {
    const EmbeddedFile* file = pages.find(entry);
    // The assertion ends the test here, before a null pointer could be dereferenced below.
    ASSERT_NE(file, nullptr) << entry;
    std::vector<std::string> expected;
    // The scripts are strings of their own, so they outlast the decompressed page. Their hashes
    // are gathered in document order, and the comparison below holds the stored list to that order
    // too.
    for (const auto& script : inline_scripts(decompress(*file))) expected.push_back(csp_hash_source(script));
    EXPECT_EQ(pages.inline_script_hashes.at(entry), expected) << entry;
  }
  EXPECT_EQ(pages.inline_script_hashes.at("/index.html").size(), 1u);
  EXPECT_EQ(pages.inline_script_hashes.at("/explorer.html").size(), 1u);
  // A document without inline scripts still needs its key in the map, since at() throws for a
  // missing one.
  EXPECT_TRUE(pages.inline_script_hashes.at("/print.html").empty());
  EXPECT_EQ(pages.find("/missing.html"), nullptr);
}

TEST(EmbeddedPages, EveryFileDecompresses) {
  for (const auto& file : compiled_pages().files) {
    EXPECT_EQ(decompress(file).size(), file.size) << file.path;
    // Compression may make a small or dense file slightly larger; a 10-byte file may take up to 74
    // bytes.
    EXPECT_LE(file.compressed.size(), file.size + 64) << file.path;
  }
  // The copy shares only views with the table, so pointing it at the junk bytes leaves the table
  // as it was.
  EmbeddedFile damaged = compiled_pages().files.front();
  std::vector<std::uint8_t> junk(damaged.compressed.size(), 0xff);
  damaged.compressed = junk;
  EXPECT_THROW(decompress(damaged), std::runtime_error);
}

// "/assets/A.CSS" shows that the letter case of an extension is ignored, and "/dir.d/noext" that a
// dot in a folder's name starts none.
TEST(EmbeddedPages, ContentTypes) {
  struct Case {
    const char* path;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html; charset=utf-8"}, {"/assets/a-1.js", "text/javascript; charset=utf-8"},
      {"/assets/A.CSS", "text/css; charset=utf-8"}, {"/fonts/x.woff2", "font/woff2"},
      {"/logo.svg", "image/svg+xml"},               {"/logo.png", "image/png"},
      {"/fonts/LICENSES.txt", "text/plain; charset=utf-8"}, {"/noext", "application/octet-stream"},
      {"/dir.d/noext", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace korvanta
