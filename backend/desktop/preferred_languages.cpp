/*
 * Turns a null-terminated list of locale names into language tags, keeping the first of equal
 * ones.
 */
#include "desktop/preferred_languages.hpp"

#include <algorithm>
#include <string_view>

namespace korvanta {

std::vector<std::string> preferred_languages(const char* const* names) {
  std::vector<std::string> tags;
  for (; names && *names; ++names) {
    std::string_view name = *names;
    if (name.empty() || name == "C" || name == "POSIX" || name.find_first_of(".@") != std::string_view::npos) continue;
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    // Compared after the replacement, so "en_GB" and "en-GB" give one tag.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) tags.push_back(std::move(tag));
  }
  return tags;
}

}  // namespace korvanta
