#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// The inline scripts of an HTML document, in document order: the text between the opening and
// the closing tag of every script element without a "src" attribute, exactly as written (line
// breaks and indentation included). Comments are passed over.
std::vector<std::string> inline_scripts(std::string_view html);

// The policy source that admits a script text: "'sha256-" + base64 of its SHA-256 digest + "'".
std::string csp_hash_source(std::string_view script);

}  // namespace korvanta
