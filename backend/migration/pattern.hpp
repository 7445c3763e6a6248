#pragma once
// Regular expressions over UTF-8 lines, compiled once with PCRE2: Unicode classes for digits,
// white space and word boundaries, JIT-compiled where the platform allows, and tolerant of lines
// that are not valid UTF-8 (such a line is matched piece by piece, never rejected). A compiled
// pattern is immutable and may be used by several threads at once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

class Pattern {
 public:
  // Compiles the expression; an expression that does not compile is a defect of the program,
  // which then stops.
  explicit Pattern(std::string_view expression);
  // The same for an expression that comes from outside the program: none when it does not compile.
  static std::unique_ptr<Pattern> compiled(std::string_view expression);
  ~Pattern();
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  // The groups of the leftmost match (0 the whole match; a group that took no part is empty), or
  // none when the text holds no match.
  std::optional<std::vector<std::string_view>> first_match(std::string_view text) const;
  bool found_in(std::string_view text) const;

  // How replace_all takes its replacement: as it is, or with "$1", "$2" … standing for the groups.
  enum class Replacement { Literal, WithGroups };
  // Every non-overlapping match, left to right, replaced by `replacement`.
  std::string replace_all(std::string_view text, std::string_view replacement,
                          Replacement kind = Replacement::Literal) const;

 private:
  struct Compiled {
    void* code;
  };
  explicit Pattern(Compiled compiled) : code_(compiled.code) {}
  void* code_;  // pcre2_code_8
};

}  // namespace korvanta
