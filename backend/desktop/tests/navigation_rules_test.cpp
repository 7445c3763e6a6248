// Where a window may navigate, and what is handed to the default handler.
#include <gtest/gtest.h>

#include "desktop/navigation_rules.hpp"

namespace korvanta {
namespace {

TEST(NavigationRules, Decisions) {
  using D = NavigationDecision;
  struct Case {
    const char* uri;
    D decision;
  } cases[] = {
      {"about:blank", D::Stay},
      {"about:srcdoc", D::Stay},
      {"blob:korvanta://localhost/6f1c2a", D::Stay},
      {"korvanta://localhost/index.html", D::Stay},
      {"korvanta://localhost/explorer.html?x=1#y", D::Stay},
      {"korvanta://localhost:8080/index.html", D::Refuse},
      {"korvanta://other/index.html", D::Refuse},
      {"http://korvanta.localhost/index.html", D::HandToShell},
      {"https://korvanta.localhost:1420/", D::HandToShell},
      {"https://example.com/", D::HandToShell},
      {"http://example.com:8080/a?b=c#d", D::HandToShell},
      {"mailto:anna@example.com", D::HandToShell},
      {"https:///nohost", D::Refuse},
      {"file:///etc", D::Refuse},
      {"javascript:alert(1)", D::Refuse},
      {"data:text/html,<p>x</p>", D::Refuse},
      {"ftp://example.com/", D::Refuse},
      {"tel:+4912345", D::Refuse},
      {"not a uri", D::Refuse},
  };
  for (const auto& c : cases) EXPECT_EQ(decide_navigation(c.uri), c.decision) << c.uri;
}

TEST(NavigationRules, ExternalTargets) {
  struct Case {
    const char* uri;
    const char* target;  // null: none
  } cases[] = {
      {"https://example.com/a?b=c#frag", "https://example.com/a?b=c#frag"},
      {"mailto:anna@example.com", "mailto:anna@example.com"},
      {"mailto:anna@example.com?subject=Hi&attach=/etc/passwd&BODY=Text", "mailto:anna@example.com?subject=Hi&BODY=Text"},
      {"mailto:anna@example.com?attach=x&&", "mailto:anna@example.com"},
      {"mailto:a@example.com,b@example.com?cc=c@example.com#frag", "mailto:a@example.com,b@example.com?cc=c@example.com"},
      {"mailto:a@example.com?%73ubject=x", "mailto:a@example.com?%73ubject=x"},
      {"mailto:a@example.com?subject%7=x", "mailto:a@example.com"},
      {"file:///tmp/x", nullptr},
      {"https://", nullptr},
  };
  for (const auto& c : cases) {
    auto target = external_target_of(c.uri);
    if (c.target)
      EXPECT_EQ(target, std::optional<std::string>(c.target)) << c.uri;
    else
      EXPECT_FALSE(target) << c.uri;
  }
}

TEST(NavigationRules, KeptMailFields) {
  struct Case {
    const char* piece;
    bool kept;
  } cases[] = {
      {"subject=x", true}, {"Subject=x", true}, {"BCC", true},   {"cc=", true},       {"%62ody=x", true},
      {"attach=x", false}, {"", false},         {"subj%=x", false}, {"sub%e9=x", false}, {"subject+=x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_kept_mailto_field(c.piece), c.kept) << c.piece;
}

}  // namespace
}  // namespace korvanta
