// The user's languages handed to the pages, from the locale names the system lists.
#include <gtest/gtest.h>

#include "desktop/preferred_languages.hpp"

namespace korvanta {
namespace {

TEST(PreferredLanguages, TakesTheSystemsLanguageNamesAsTags) {
  struct Case {
    std::vector<const char*> names;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {{"en_GB.UTF-8", "en_GB", "en.UTF-8", "en", "C"}, {"en-GB", "en"}},
      {{"de_DE@euro", "de_DE", "de", "en_GB", "en", "C"}, {"de-DE", "de", "en-GB", "en"}},
      {{"C.UTF-8", "C"}, {}},
      {{"POSIX"}, {}},
      {{"en_GB", "en-GB", ""}, {"en-GB"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<const char*> names = c.names;
    names.push_back(nullptr);
    EXPECT_EQ(preferred_languages(names.data()), c.tags) << (c.names.empty() ? "(none)" : c.names[0]);
  }
  EXPECT_TRUE(preferred_languages(nullptr).empty());
}

}  // namespace
}  // namespace korvanta
