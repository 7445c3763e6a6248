#include "migration/pattern.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace korvanta {
namespace {

pcre2_code* code_of(void* code) { return static_cast<pcre2_code*>(code); }

struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataFree>;

[[noreturn]] void compile_failed(std::string_view expression, int code, PCRE2_SIZE offset) {
  PCRE2_UCHAR message[256];
  pcre2_get_error_message(code, message, sizeof message);
  std::fprintf(stderr, "pattern %.*s does not compile at %zu: %s\n", static_cast<int>(expression.size()),
               expression.data(), static_cast<size_t>(offset), reinterpret_cast<const char*>(message));
  std::abort();
}

pcre2_code* compile(std::string_view expression, int& error, PCRE2_SIZE& offset) {
  auto options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(), options,
                                   &error, &offset, nullptr);
  if (code) pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);  // without JIT the interpreter matches the same
  return code;
}

}  // namespace

Pattern::Pattern(std::string_view expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_ = compile(expression, error, offset);
  if (!code_) compile_failed(expression, error, offset);
}

std::unique_ptr<Pattern> Pattern::compiled(std::string_view expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = compile(expression, error, offset);
  return code ? std::unique_ptr<Pattern>(new Pattern(Compiled{code})) : nullptr;
}

Pattern::~Pattern() { pcre2_code_free(code_of(code_)); }

std::optional<std::vector<std::string_view>> Pattern::first_match(std::string_view text) const {
  MatchData data(pcre2_match_data_create_from_pattern(code_of(code_), nullptr));
  int found = pcre2_match(code_of(code_), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                          data.get(), nullptr);
  if (found < 0) return std::nullopt;
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  std::uint32_t groups = pcre2_get_ovector_count(data.get());
  std::vector<std::string_view> result(groups);
  for (std::uint32_t i = 0; i < groups && static_cast<int>(i) < found; ++i)
    if (ovector[2 * i] != PCRE2_UNSET) result[i] = text.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]);
  return result;
}

bool Pattern::found_in(std::string_view text) const { return first_match(text).has_value(); }

std::string Pattern::replace_all(std::string_view text, std::string_view replacement, Replacement kind) const {
  std::uint32_t options = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
  if (kind == Replacement::Literal) options |= PCRE2_SUBSTITUTE_LITERAL;
  std::string out(text.size() + 64, '\0');
  for (;;) {
    PCRE2_SIZE length = out.size();
    int done = pcre2_substitute(code_of(code_), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, options,
                                nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()),
                                replacement.size(), reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
    if (done >= 0) {
      out.resize(length);
      return out;
    }
    if (done != PCRE2_ERROR_NOMEMORY) return std::string(text);
    out.resize(length);
  }
}

}  // namespace korvanta
