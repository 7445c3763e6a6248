// Where a window may navigate, and what is handed to the default handler.
#include "desktop/navigation_rules.hpp"

#include <gtest/gtest.h>

#include <span>

#include "config/shell_open_rule.hpp"
#include "desktop/mail_link.hpp"

namespace korvanta {
namespace {

// The page scheme stays only with the exact host localhost and no port; another port or host is
// refused, not handed on. Web addresses go to the default handler even if their host looks like
// the page's own, and a web address without a host is refused. A telephone link is refused here,
// although the shell:open operation accepts one.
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

struct TargetCase {
  const char* uri;
  const char* target;  // null: none
};

// Compares the whole rewritten address, so a dropped field must also take its separator along. A
// null target demands that there is none at all, which differs from an empty text.
void expect_targets(std::span<const TargetCase> cases) {
  for (const auto& c : cases) {
    auto target = external_target_of(c.uri);
    if (c.target)
      EXPECT_EQ(target, std::optional<std::string>(c.target)) << c.uri;
    else
      EXPECT_FALSE(target) << c.uri;
  }
}

// Web addresses pass unchanged with their fragment, while mail addresses lose the fragment and the
// fields that are not kept. If no field is left, the question mark goes too. A kept field name
// retains its own spelling, as BODY shows.
TEST(NavigationRules, ExternalTargets) {
  TargetCase cases[] = {
      {"https://example.com/a?b=c#frag", "https://example.com/a?b=c#frag"},
      {"mailto:anna@example.com", "mailto:anna@example.com"},
      {"mailto:anna@example.com?subject=Hi&attach=/etc/passwd&BODY=Text",
       "mailto:anna@example.com?subject=Hi&BODY=Text"},
      {"mailto:anna@example.com?attach=x&&", "mailto:anna@example.com"},
      {"mailto:a@example.com,b@example.com?cc=c@example.com#frag",
       "mailto:a@example.com,b@example.com?cc=c@example.com"},
      {"mailto:a@example.com?subject%7=x", "mailto:a@example.com"},
      {"file:///tmp/x", nullptr},
      {"https://", nullptr},
  };
  expect_targets(cases);
  // The prefix makes this link 20 characters longer than the limit. Cut to exactly the limit it is
  // accepted, so the bound itself is still allowed.
  std::string long_link = "https://example.com/" + std::string(kShellAddressLimit, 'a');
  EXPECT_FALSE(external_target_of(long_link));
  EXPECT_TRUE(external_target_of(long_link.substr(0, kShellAddressLimit)));
}

// A mail link is decoded and written again: fields that name files to attach are dropped also where
// they hide in an escape, in the recipients or inside the value of a kept field.
TEST(MailLinks, OnlyKeptFieldsReachTheMailProgram) {
  // A broken escape or invalid UTF-8 costs only its field when it is in a field, but the whole
  // link when it is in the recipients. A question mark within ordinary body text stays text and is
  // escaped. A plus sign is taken literally and becomes %2B, not a space.
  TargetCase cases[] = {
      {"mailto:anna@example.com%3Fattach=/etc/passwd", "mailto:anna@example.com"},
      {"mailto:anna@example.com?cc=b@example.com%26attach%3D%2Fetc%2Fpasswd",
       "mailto:anna@example.com?cc=b@example.com"},
      {"mailto:anna@example.com?body=x?attach=/etc/passwd", "mailto:anna@example.com?body=x"},
      {"mailto:anna@example.com?body=x%3FAttachment=/etc/passwd%26subject=Hi",
       "mailto:anna@example.com?body=x&subject=Hi"},
      {"mailto:a@example.com%3Fsubject%3DHi?attach=/etc/passwd&x-attach=1", "mailto:a@example.com?subject=Hi"},
      {"mailto:a@example.com?%73ubject=x", "mailto:a@example.com?subject=x"},
      {"MAILTO:a@example.com?Body=a%20b+c%25d%23e&BCC", "mailto:a@example.com?Body=a%20b%2Bc%25d%23e&BCC="},
      {"mailto:a@example.com?body=Are you there? Call me %26 Bob = 2",
       "mailto:a@example.com?body=Are%20you%20there%3F%20Call%20me%20%26%20Bob%20%3D%202"},
      {"mailto:a@example.com?body=%E2%82%AC&subject=%ZZ", "mailto:a@example.com?body=%E2%82%AC"},
      {"mailto:a@example.com?body=%FF", "mailto:a@example.com"},
      {"mailto:a@example.com%", nullptr},
      {"mailto:a%C3", nullptr},
      {"mailto:?body=%26", "mailto:?body=%26"},
  };
  expect_targets(cases);
  // Long bodies are read in one pass; escaping that would outgrow the bound gives none.
  std::string body(20'000, 'a');
  EXPECT_EQ(external_target_of("mailto:a@example.com?body=" + body), "mailto:a@example.com?body=" + body);
  // Each space is written as %20, so 30,000 of them grow to 90,000 characters: the bound applies
  // to the escaped result too.
  EXPECT_FALSE(external_target_of("mailto:a@example.com?body=" + std::string(30'000, ' ')));
  // The body value ends at the first hidden field, and all 5,000 of them are dropped, which leaves
  // body with an empty value.
  std::string hidden;
  for (int i = 0; i < 5'000; ++i) hidden += "?attach=x&";
  EXPECT_EQ(external_target_of("mailto:a@example.com?body=" + hidden), "mailto:a@example.com?body=");
}

// The name is decoded before it is compared, without regard to case, so %62ody counts as body. A
// field without an equals sign is kept, but a broken escape or an extra character such as the plus
// in "subject+" makes the name unknown.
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
