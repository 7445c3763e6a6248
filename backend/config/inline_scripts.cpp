/*
 * Finds the inline scripts of a page and turns a script's text into a policy hash source. One
 * index walks the HTML from "<" to "<", stepping over comments; at a script element the tag scan
 * gives the start of the body and the search for the closing tag gives its end. The text is copied
 * byte for byte, because a single changed blank would give another hash.
 */
#include "config/inline_scripts.hpp"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cctype>

namespace korvanta {
namespace {

// `at` must not exceed the text's size, since the subtraction is unsigned, and `prefix` must be in
// lower case, as only the text is folded.
bool starts_with_nocase(std::string_view text, std::size_t at, std::string_view prefix) {
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) return false;
  return true;
}

std::size_t find_nocase(std::string_view text, std::size_t from, std::string_view needle) {
  for (std::size_t i = from; i < text.size(); ++i)
    if (starts_with_nocase(text, i, needle)) return i;
  return std::string_view::npos;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Reads the attributes of a tag from `at` (just after its name) to its ">"; tells whether one of
// them is named "src" and where the tag ends (the position after ">", or npos).
std::size_t scan_tag(std::string_view html, std::size_t at, bool& has_src) {
  has_src = false;
  std::size_t i = at;
  while (i < html.size()) {
    while (i < html.size() && (is_space(html[i]) || html[i] == '/')) ++i;
    if (i >= html.size()) return std::string_view::npos;
    if (html[i] == '>') return i + 1;
    std::size_t name_start = i;
    while (i < html.size() && !is_space(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/') ++i;
    std::string name(html.substr(name_start, i - name_start));
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "src") has_src = true;
    while (i < html.size() && is_space(html[i])) ++i;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && is_space(html[i])) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        // A quoted value is skipped whole, so the ">" in data-x='a>b' does not end the tag.
        auto close = html.find(html[i], i + 1);
        if (close == std::string_view::npos) return std::string_view::npos;
        i = close + 1;
      } else {
        while (i < html.size() && !is_space(html[i]) && html[i] != '>') ++i;
      }
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<std::string> inline_scripts(std::string_view html) {
  std::vector<std::string> scripts;
  std::size_t i = 0;
  while ((i = html.find('<', i)) != std::string_view::npos) {
    if (html.substr(i, 4) == "<!--") {
      auto end = html.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = end + 3;
      continue;
    }
    // The character after "<script" must end the name, so "<scripts>" is no match and the search
    // resumes one character on.
    if (!starts_with_nocase(html, i, "<script") || i + 7 >= html.size() ||
        !(is_space(html[i + 7]) || html[i + 7] == '>' || html[i + 7] == '/')) {
      ++i;
      continue;
    }
    bool has_src = false;
    auto body = scan_tag(html, i + 7, has_src);
    if (body == std::string_view::npos) break;
    auto close = find_nocase(html, body, "</script");
    if (close == std::string_view::npos) break;
    if (!has_src) scripts.emplace_back(html.substr(body, close - body));
    i = close + 8;
  }
  return scripts;
}

std::string csp_hash_source(std::string_view script) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(script.data()), script.size(), digest);
  // Base64 takes four characters for each group of up to three bytes: 4 * 11 = 44 for the 32-byte
  // digest, plus one for the null that EVP_EncodeBlock appends but leaves out of its returned
  // length.
  unsigned char encoded[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
  int length = EVP_EncodeBlock(encoded, digest, SHA256_DIGEST_LENGTH);
  return "'sha256-" + std::string(reinterpret_cast<char*>(encoded), static_cast<std::size_t>(length)) + "'";
}

}  // namespace korvanta
