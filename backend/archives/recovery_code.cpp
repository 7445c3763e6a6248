#include "archives/recovery_code.hpp"

#include <openssl/rand.h>

#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

bool is_separator(char32_t c) { return c == U'-' || c == U'_' || (c >= 0x2010 && c <= 0x2015) || c == 0x2212; }

}  // namespace

std::string recovery_code_of(const std::array<unsigned char, 20>& bytes) {
  std::string code;
  for (int group = 0; group < 32; ++group) {
    if (group > 0 && group % 4 == 0) code += '-';
    int value = 0;
    for (int bit = group * 5; bit < group * 5 + 5; ++bit) value = (value << 1) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1);
    code += kRecoveryAlphabet[value];
  }
  return code;
}

Expected<std::string> make_recovery_code() {
  std::array<unsigned char, 20> bytes{};
  if (RAND_bytes(bytes.data(), bytes.size()) != 1)
    return Failure(FailureKind::Other, "Recovery code could not be made");
  return recovery_code_of(bytes);
}

std::optional<std::string> normalize_recovery_code(std::string_view text) {
  std::string code;
  for (char32_t c : code_points(text)) {
    if (is_unicode_white_space(c) || is_separator(c)) continue;
    if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
    append_utf8(code, c);
  }
  if (code.size() != 32 || code.find_first_not_of(kRecoveryAlphabet) != std::string::npos) return std::nullopt;
  return code;
}

std::filesystem::path recovery_file_path(const std::filesystem::path& archive) {
  return archive.native() + ".recovery";
}

}  // namespace korvanta
