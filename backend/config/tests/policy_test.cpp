// The built-in configuration: the main window's record, the version parse, the content security
// policy with its script hashes and the shell-open rule. The version the user sees is the pages' (the
// welcome screen and the settings' about lines), held to the top-level CMakeLists.txt by the page build's
// test (frontend/build/version.test.ts).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "config/app_context.hpp"
#include "config/inline_scripts.hpp"
#include "config/shell_open_rule.hpp"

namespace korvanta {
namespace {

// The one window record is the main window, which opens within its own limits.
TEST(AppContext, MainWindowRecordAndIdentity) {
  auto context = build_app_context({});
  EXPECT_EQ(context.product_name, "Korvanta");
  EXPECT_EQ(context.identifier, "com.korvanta.app");
  ASSERT_EQ(context.windows.size(), 1u);
  const WindowConfig* main = context.window("main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(context.window("Main"), nullptr);
  EXPECT_FALSE(main->create_at_start);
  EXPECT_EQ(main->page, "index.html");
  EXPECT_EQ(main->title, context.product_name);
  ASSERT_TRUE(main->min_size && main->max_size);
  EXPECT_LE(main->min_size->width, main->size.width);
  EXPECT_LE(main->size.width, main->max_size->width);
  EXPECT_LE(main->min_size->height, main->size.height);
  EXPECT_LE(main->size.height, main->max_size->height);
  EXPECT_TRUE(main->centered);
  EXPECT_TRUE(main->drops_reported);
  EXPECT_FALSE(main->developer_tools);
  EXPECT_FALSE(main->zoom_hotkeys);
  EXPECT_EQ(context.default_icon.size(), 4096u);
}

TEST(AppContext, SemanticVersions) {
  EXPECT_EQ(parse_semantic_version("1.20.3+build.7").build, "build.7");
  auto ours = parse_semantic_version("0.3.4-beta11");
  EXPECT_EQ(std::tie(ours.major, ours.minor, ours.patch, ours.pre_release, ours.build),
            std::make_tuple(0u, 3u, 4u, std::string("beta11"), std::string()));
  auto full = parse_semantic_version("10.0.1-rc-1.x+a-b.2");
  EXPECT_EQ(std::tie(full.major, full.pre_release, full.build),
            std::make_tuple(10u, std::string("rc-1.x"), std::string("a-b.2")));
  for (const char* bad : {"0.3", "01.2.3", "1.2.3-", "1.2.3-be..ta", "v1.2.3", "1.2.3 ", "1.2.3.4", "1..3", "1.2.3+",
                          "1.2.3-a+b+c", "1.2.3-a.", "+1.2.3", "1.2.-3", "1.2.3-é"})
    EXPECT_THROW(parse_semantic_version(bad), std::invalid_argument) << bad;
}

TEST(ContentSecurityPolicy, HeaderExtendsScriptAndConnectSourcesOnly) {
  auto policy = built_in_content_security_policy();
  EXPECT_EQ(policy.header_for("/index.html", {"'sha256-AAA='", "'sha256-BBB='"}),
            "default-src 'self'; script-src 'self' 'sha256-AAA=' 'sha256-BBB='; "
            "style-src 'self' 'unsafe-inline'; connect-src 'self' ipc: https://autoconfig.thunderbird.net; "
            "img-src 'self' data: blob: https:; font-src 'self'; worker-src 'self' blob:; media-src blob:; "
            "frame-src 'self' blob:; object-src 'none'; base-uri 'self'; form-action 'self'");
  EXPECT_NE(policy.header_for("/explorer.html", {}, {"http://127.0.0.1:4711"})
                .find("; connect-src 'self' ipc: https://autoconfig.thunderbird.net http://127.0.0.1:4711; img-src"),
            std::string::npos);
  policy.exempt = {"script-src", "connect-src"};
  EXPECT_NE(policy.header_for("/index.html", {"'sha256-AAA='"}).find("script-src 'self'; "), std::string::npos);
  EXPECT_NE(policy.header_for("/index.html", {}, {"http://127.0.0.1:4711"}).find("thunderbird.net; img-src"),
            std::string::npos);
}

// A policy's directives by their names ("img-src" → "'self' data:").
std::map<std::string, std::string> directives(const std::string& header) {
  std::map<std::string, std::string> out;
  std::istringstream parts(header);
  for (std::string part; std::getline(parts, part, ';');) {
    part.erase(0, part.find_first_not_of(' '));
    auto space = part.find(' ');
    out[part.substr(0, space)] = space == std::string::npos ? "" : part.substr(space + 1);
  }
  return out;
}

// The other pages may show a message's images once the user asks; the print page, which shows what
// was marked, fetches none: its images are its own or inline, and nothing else of it is looser.
TEST(ContentSecurityPolicy, ThePrintPageLoadsNoRemoteImage) {
  auto policy = built_in_content_security_policy();
  for (const char* page : {"/index.html", "/explorer.html"})
    EXPECT_EQ(directives(policy.header_for(page, {}))["img-src"], "'self' data: blob: https:") << page;
  auto print = directives(policy.header_for("/print.html", {}));
  auto main = directives(policy.header_for("/index.html", {}));
  EXPECT_EQ(print["img-src"], "'self' data:");
  print.erase("img-src");
  main.erase("img-src");
  EXPECT_EQ(print, main);
}

TEST(InlineScripts, FindsTheTextOfScriptsWithoutSource) {
  std::string html =
      "<html><head><script type=\"module\" crossorigin src=\"/a.js\"></script></head>\n"
      "<body><!-- <script>commented()</script> -->\n"
      "<SCRIPT data-x='a>b'>\n  first();\n</SCRIPT>\n"
      "<scripts>not a script</scripts><script>second()</script></body></html>";
  auto scripts = inline_scripts(html);
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[0], "\n  first();\n");
  EXPECT_EQ(scripts[1], "second()");
  EXPECT_TRUE(inline_scripts("<p>no scripts</p><script src=x>").empty());
}

TEST(InlineScripts, PolicyHashOfAScript) {
  // The SHA-256 of the text, in base64, as a policy source.
  EXPECT_EQ(csp_hash_source("document.title='inline-ran';"), "'sha256-lLpnBvmo4P2PwTzc6pr2weLro4sKp57MfRnLZHz5k3I='");
  EXPECT_EQ(csp_hash_source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

TEST(ShellOpenRule, AddressesTheDefaultHandlerMayOpen) {
  auto context = build_app_context({});
  struct Case {
    const char* address;
    bool allowed;
  } cases[] = {
      {"https://example.com", true},     {"http://example.com/a?b#c", true}, {"mailto:anna@example.com", true},
      {"tel:+4912345", false},           {"tel:012345", true},               {"https://", false},
      {"https://x", false},              {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},     {"HTTPS://example.com", false},     {"https://example.com\nx", false},
  };
  for (const auto& c : cases) EXPECT_EQ(context.may_open_with_shell(c.address), c.allowed) << c.address;
}

// The rule's one pass lets through exactly what its pattern "^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+"
// matches, over every short address made of these beginnings and characters (std::regex is fine here:
// the texts are a few bytes long).
TEST(ShellOpenRule, AcceptsWhatThePatternMatches) {
  const std::regex pattern(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  const std::string beginnings[] = {"mailto:", "tel:",   "http://", "https://", "https:/",
                                    "Mailto:", "ftp://", "",        "tel"};
  const std::string characters[] = {"a",        "Z", "7", "_", "-", ":", "/", "\n", "\r", std::string(1, '\0'),
                                    "\xc3\xa9", " "};
  std::vector<std::string> tails = {""};
  for (std::size_t start = 0, length = 1; length <= 3; ++length) {
    std::size_t end = tails.size();
    for (std::size_t i = start; i < end; ++i)
      for (const auto& c : characters) tails.push_back(tails[i] + c);
    start = end;
  }
  for (const auto& beginning : beginnings)
    for (const auto& tail : tails)
      EXPECT_EQ(matches_shell_open_rule(beginning + tail), std::regex_match(beginning + tail, pattern))
          << beginning + tail;
}

// A link as long as a mail may carry: checked at once, without recursing per character; one over
// the bound is refused.
TEST(ShellOpenRule, LongAddresses) {
  for (const std::string scheme : {"https://", "mailto:", "tel:"}) {
    std::string address = scheme + "x" + std::string(kShellAddressLimit - scheme.size() - 1, 'a');
    EXPECT_TRUE(matches_shell_open_rule(address)) << scheme;
    EXPECT_FALSE(matches_shell_open_rule(address + "a")) << scheme;
    EXPECT_FALSE(matches_shell_open_rule(scheme + std::string(100'000, 'a'))) << scheme;
  }
}

}  // namespace
}  // namespace korvanta
